// Each placed view has four variables in the window's content-view space, counted from its top left:
// left, top, width and height. A view keeps its place relative to its superview by four constraints,
// required when its autoresizing mask stands for its constraints and weakest of all otherwise; a view
// with an intrinsic size hugs it (width <= intrinsic) and resists compression (width >= intrinsic) at
// its priorities.
#include "ui/kit/LayoutEngine.h"

#include "ui/kit/LayoutConstraint.h"
#include "ui/kit/View.h"
#include "ui/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kit {
namespace {

using layout::Expression;
using layout::Relation;

// Below every priority a constraint can have.
constexpr double StayStrength = 0.1;

double strengthOf(LayoutPriority priority) {
    return priority >= LayoutPriorityRequired ? layout::Required : std::pow(10.0, priority / 125.0);
}

Relation relationOf(LayoutRelation r) {
    switch (r) {
        case LayoutRelation::LessThanOrEqual: return Relation::LessOrEqual;
        case LayoutRelation::GreaterThanOrEqual: return Relation::GreaterOrEqual;
        case LayoutRelation::Equal: break;
    }
    return Relation::Equal;
}

bool sameShape(const Expression& a, const Expression& b) {
    if (a.terms.size() != b.terms.size()) return false;
    for (std::size_t i = 0; i < a.terms.size(); ++i)
        if (a.terms[i].variable != b.terms[i].variable || a.terms[i].coefficient != b.terms[i].coefficient) return false;
    return true;
}

void append(Expression& into, const Expression& e, double factor) {
    for (auto t : e.terms) into.terms.push_back({t.variable, t.coefficient * factor});
    into.constant += e.constant * factor;
}

// Whole numbers stay whole despite rounding in the solver.
double snap(double v) {
    double r = std::round(v);
    return std::abs(v - r) < 1e-6 ? r : v;
}

std::size_t depth(const View& v) {
    std::size_t d = 0;
    for (auto s = v.superview(); s; s = s->superview()) ++d;
    return d;
}

void collect(const std::shared_ptr<View>& v, std::vector<std::shared_ptr<LayoutConstraint>>& out) {
    for (auto& c : v->constraints()) out.push_back(c);
    for (auto& sub : v->subviews()) collect(sub, out);
}

}  // namespace

bool LayoutEngine::followsFrameOf(const View& view) const {
    auto it = views_.find(&view);
    if (it == views_.end()) return false;
    // The pass sets the frames of the views it places; those that keep their own frames are followed.
    return !applying_ || view.translatesAutoresizingMaskIntoConstraints();
}

LayoutEngine::ViewRecord& LayoutEngine::record(const std::shared_ptr<View>& view) {
    auto it = views_.find(view.get());
    if (it != views_.end() && it->second.view.lock() != view) {
        // Another view at the address of one that is gone.
        for (auto& [kind, g] : it->second.generated) drop(g);
        views_.erase(it);
        it = views_.end();
    }
    if (it == views_.end()) {
        ViewRecord r;
        r.view = view;
        r.left = solver_.newVariable();
        r.top = solver_.newVariable();
        r.width = solver_.newVariable();
        r.height = solver_.newVariable();
        it = views_.emplace(view.get(), std::move(r)).first;
    }
    return it->second;
}

Expression LayoutEngine::attribute(const View& view, int which) {
    auto& r = views_.at(&view);
    Expression e;
    switch (static_cast<LayoutAttribute>(which)) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading: e.terms = {{r.left, 1}}; break;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing: e.terms = {{r.left, 1}, {r.width, 1}}; break;
        case LayoutAttribute::Top: e.terms = {{r.top, 1}}; break;
        case LayoutAttribute::Bottom: e.terms = {{r.top, 1}, {r.height, 1}}; break;
        case LayoutAttribute::Width: e.terms = {{r.width, 1}}; break;
        case LayoutAttribute::Height: e.terms = {{r.height, 1}}; break;
        case LayoutAttribute::CenterX: e.terms = {{r.left, 1}, {r.width, 0.5}}; break;
        case LayoutAttribute::CenterY: e.terms = {{r.top, 1}, {r.height, 0.5}}; break;
        case LayoutAttribute::NotAnAttribute: break;
    }
    return e;
}

void LayoutEngine::drop(Generated& g) {
    if (g.id) solver_.remove(*g.id);
    g.id.reset();
}

void LayoutEngine::sync(Generated& have, Generated want, const std::function<void()>& onConflict) {
    bool same = have.id && have.relation == want.relation && have.strength == want.strength &&
                sameShape(have.expression, want.expression);
    if (same) {
        if (have.expression.constant == want.expression.constant) return;
        have.expression.constant = want.expression.constant;
        if (!solver_.setConstant(*have.id, want.expression.constant)) {
            have.id.reset();  // the solver took it out
            onConflict();
        }
        return;
    }
    drop(have);
    have = std::move(want);
    have.id = solver_.add(have.expression, have.relation, have.strength);
    if (!have.id) onConflict();
}

void LayoutEngine::layout(Window& window) {
    auto root = window.contentView();
    std::vector<std::shared_ptr<LayoutConstraint>> all;
    if (root) collect(root, all);
    auto me = window.self<Window>();

    // The views the constraints place, with every ancestor up to the content view.
    std::vector<std::shared_ptr<LayoutConstraint>> live;
    std::vector<std::shared_ptr<View>> placed;
    std::unordered_set<const View*> known;
    auto involve = [&](std::shared_ptr<View> v) {
        for (; v && known.insert(v.get()).second; v = v->superview()) placed.push_back(v);
    };
    for (auto& c : all) {
        auto first = c->firstItem(), second = c->secondItem();
        if (!first || first->window() != me) continue;
        if (c->secondAttribute() != LayoutAttribute::NotAnAttribute && (!second || second->window() != me)) continue;
        live.push_back(c);
        involve(first);
        if (second) involve(second);
    }
    std::stable_sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return depth(*a) < depth(*b); });

    // Out first what is gone, so that constraints replacing others never meet them.
    for (auto& [p, r] : views_) r.seen = false;
    for (auto& [p, r] : constraints_) r.seen = false;
    for (auto& v : placed) record(v).seen = true;
    for (auto& c : live) {
        auto it = constraints_.find(c.get());
        if (it != constraints_.end() && it->second.constraint.lock() == c) it->second.seen = true;
    }
    for (auto it = constraints_.begin(); it != constraints_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        drop(it->second.entry);
        it = constraints_.erase(it);
    }
    for (auto it = views_.begin(); it != views_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        for (auto& [kind, g] : it->second.generated) drop(g);
        it = views_.erase(it);
    }

    for (auto& v : placed) {
        auto& r = views_.at(v.get());
        auto fixed = [](std::initializer_list<layout::Term> terms, double constant, double strength) {
            Generated g;
            g.expression.terms = terms;
            g.expression.constant = constant;
            g.strength = strength;
            return g;
        };
        auto ignore = [] {};
        Rect f = v->frame();
        if (v == root) {
            Size s = window.contentSize();
            sync(r.generated[0], fixed({{r.left, 1}}, 0, layout::Required), ignore);
            sync(r.generated[1], fixed({{r.top, 1}}, 0, layout::Required), ignore);
            sync(r.generated[2], fixed({{r.width, 1}}, -s.width, layout::Required), ignore);
            sync(r.generated[3], fixed({{r.height, 1}}, -s.height, layout::Required), ignore);
            continue;
        }
        auto& s = views_.at(v->superview().get());
        bool translates = v->translatesAutoresizingMaskIntoConstraints();
        double strength = translates ? layout::Required : StayStrength;
        sync(r.generated[0], fixed({{r.left, 1}, {s.left, -1}}, -f.origin.x, strength), ignore);
        if (v->superview()->isFlipped())
            sync(r.generated[1], fixed({{r.top, 1}, {s.top, -1}}, -f.origin.y, strength), ignore);
        else  // a y-up superview: the distance of the bottoms
            sync(r.generated[1], fixed({{s.top, 1}, {s.height, 1}, {r.top, -1}, {r.height, -1}}, -f.origin.y, strength), ignore);
        sync(r.generated[2], fixed({{r.width, 1}}, -f.size.width, strength), ignore);
        sync(r.generated[3], fixed({{r.height, 1}}, -f.size.height, strength), ignore);
        Size intrinsic = translates ? Size{ViewNoIntrinsicMetric, ViewNoIntrinsicMetric} : v->intrinsicContentSize();
        auto size = [&](int kind, int variable, double metric, LayoutOrientation o) {
            if (metric < 0) {
                drop(r.generated[kind]);
                drop(r.generated[kind + 1]);
                return;
            }
            Generated hug = fixed({{variable, 1}}, -metric, strengthOf(v->contentHuggingPriority(o)));
            hug.relation = Relation::LessOrEqual;
            Generated resist = fixed({{variable, 1}}, -metric, strengthOf(v->contentCompressionResistancePriority(o)));
            resist.relation = Relation::GreaterOrEqual;
            sync(r.generated[kind], std::move(hug), ignore);
            sync(r.generated[kind + 1], std::move(resist), ignore);
        };
        size(4, r.width, intrinsic.width, LayoutOrientation::Horizontal);
        size(6, r.height, intrinsic.height, LayoutOrientation::Vertical);
    }

    for (auto& c : live) {
        auto& cr = constraints_[c.get()];
        if (cr.constraint.lock() != c) {
            drop(cr.entry);
            cr = ConstraintRecord{};
            cr.constraint = c;
        }
        // first - multiplier * second - constant, related to 0
        Generated want;
        append(want.expression, attribute(*c->firstItem(), static_cast<int>(c->firstAttribute())), 1);
        if (auto second = c->secondItem(); second && c->secondAttribute() != LayoutAttribute::NotAnAttribute)
            append(want.expression, attribute(*second, static_cast<int>(c->secondAttribute())), -c->multiplier());
        want.expression.constant = -c->constant();
        want.relation = relationOf(c->relation());
        want.strength = strengthOf(c->priority());
        if (!cr.entry.id && cr.reported && sameShape(cr.entry.expression, want.expression) &&
            cr.entry.expression.constant == want.expression.constant && cr.entry.relation == want.relation &&
            cr.entry.strength == want.strength)
            continue;  // dropped before, and nothing changed since
        sync(cr.entry, std::move(want), [&cr] {
            if (cr.reported) return;
            cr.reported = true;
            reportError("a required layout constraint conflicts with the others and is not applied");
        });
    }
    apply(placed, root);
}

void LayoutEngine::apply(const std::vector<std::shared_ptr<View>>& views, const std::shared_ptr<View>& root) {
    applying_ = true;
    for (auto& v : views) {
        if (v == root || v->translatesAutoresizingMaskIntoConstraints()) continue;
        auto& r = views_.at(v.get());
        auto superview = v->superview();
        auto& s = views_.at(superview.get());
        double left = solver_.value(r.left), top = solver_.value(r.top);
        double width = std::max(0.0, solver_.value(r.width)), height = std::max(0.0, solver_.value(r.height));
        double x = left - solver_.value(s.left);
        double y = superview->isFlipped() ? top - solver_.value(s.top)
                                          : solver_.value(s.top) + solver_.value(s.height) - (top + height);
        Rect f(snap(x), snap(y), snap(width), snap(height));
        if (!(f == v->frame())) v->setFrame(f);
    }
    applying_ = false;
}

}  // namespace kit
