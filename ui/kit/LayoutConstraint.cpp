// Constraints, their activation on the views' common ancestor, and the visual format:
//   [H:|V:] [| connection] [view] (connection [view])* [connection |]
// where a view is [name] or [name(predicates)], a connection is nothing (touching), "-" (standard
// spacing) or -predicates-, and predicates are a number, a metric name, or a parenthesised list of
// [== | <= | >=] (number | metric | view name) [@ priority], separated by commas.
#include "ui/kit/LayoutConstraint.h"

#include "ui/kit/View.h"
#include "ui/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace kit {

LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& first, LayoutAttribute firstAttribute, LayoutRelation relation,
                                   const std::shared_ptr<View>& second, LayoutAttribute secondAttribute, double multiplier,
                                   double constant)
    : first_(first),
      second_(second),
      firstAttribute_(firstAttribute),
      secondAttribute_(second ? secondAttribute : LayoutAttribute::NotAnAttribute),
      relation_(relation),
      multiplier_(multiplier),
      constant_(constant) {}

std::shared_ptr<LayoutConstraint> LayoutConstraint::constraintWithItem(const std::shared_ptr<View>& first, LayoutAttribute firstAttribute,
                                                                       LayoutRelation relation, const std::shared_ptr<View>& second,
                                                                       LayoutAttribute secondAttribute, double multiplier,
                                                                       double constant) {
    return make<LayoutConstraint>(first, firstAttribute, relation, second, secondAttribute, multiplier, constant);
}

void LayoutConstraint::changed() {
    if (auto holder = installedOn())
        if (auto w = holder->window()) w->setNeedsLayout();
}

void LayoutConstraint::setConstant(double constant) {
    if (constant == constant_) return;
    constant_ = constant;
    changed();
}

void LayoutConstraint::setPriority(LayoutPriority priority) {
    priority = std::clamp(priority, 1.0, LayoutPriorityRequired);
    if (priority == priority_) return;
    priority_ = priority;
    changed();
}

void LayoutConstraint::setActive(bool active) {
    KIT_ASSERT_MAIN_THREAD();
    if (active == isActive()) return;
    auto me = self<LayoutConstraint>();
    if (!active) {
        if (auto holder = installedOn()) holder->removeConstraint(me);
        return;
    }
    auto first = firstItem(), second = secondItem();
    if (!first) return;
    std::shared_ptr<View> holder = first;
    if (second) {
        holder = nullptr;
        for (auto v = first; v && !holder; v = v->superview())
            if (second->isDescendantOf(*v)) holder = v;
    }
    if (!holder) {
        reportError("a layout constraint between views without a common ancestor cannot be activated");
        return;
    }
    holder->addConstraint(me);
}

void LayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (auto& c : constraints)
        if (c) c->setActive(true);
}

void LayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (auto& c : constraints)
        if (c) c->setActive(false);
}

namespace {

constexpr double StandardSpacing = 8;
constexpr double StandardSuperviewSpacing = 20;

struct Predicate {
    LayoutRelation relation = LayoutRelation::Equal;
    double constant = 0;
    std::shared_ptr<View> view;  // view-to-view predicates
    LayoutPriority priority = LayoutPriorityRequired;
};

struct FormatError {
    std::size_t position;
    std::string reason;
};

class VisualFormatParser {
public:
    VisualFormatParser(const std::string& text, unsigned options, const std::map<std::string, double>& metrics,
                       const std::map<std::string, std::shared_ptr<View>>& views)
        : text_(text), options_(options), metrics_(metrics), views_(views) {}

    std::vector<std::shared_ptr<LayoutConstraint>> parse() {
        if (peekIs("H:") || peekIs("V:")) {
            vertical_ = text_[pos_] == 'V';
            pos_ += 2;
        }
        skipSpaces();
        std::size_t alignAt = pos_;
        std::optional<std::vector<Predicate>> leading;
        std::size_t leadingAt = pos_;
        if (accept('|')) {
            leading = connection(true);
            if (!leading) leading = std::vector<Predicate>{{}};  // touching the edge
        }
        struct Placed {
            std::shared_ptr<View> view;
            std::size_t at;
        };
        std::vector<Placed> placed;
        std::optional<std::vector<Predicate>> pending;
        for (;;) {
            skipSpaces();
            if (!peek('[')) {
                if (placed.empty()) fail("expected a view");
                break;
            }
            std::size_t at = pos_;
            auto v = view();
            if (!placed.empty()) {
                auto spacing = pending ? *pending : std::vector<Predicate>{{}};
                for (auto& p : spacing) spaceBetween(v, placed.back().view, p);
            }
            placed.push_back({v, at});
            skipSpaces();
            if (pos_ >= text_.size()) break;
            if (peek('|')) {
                pending.reset();
                break;
            }
            pending = connection(false);
            skipSpaces();
            if (peek('|')) break;
            if (!peek('[')) fail(pos_ >= text_.size() ? "a connection must be followed by a view or '|'" : "expected a view or '|'");
        }
        if (leading) {
            auto first = placed.front().view;
            auto super = superviewOf(first, leadingAt);
            for (auto& p : *leading) edge(first, super, p, true);
        }
        skipSpaces();
        if (accept('|')) {
            std::size_t at = pos_ - 1;
            auto last = placed.back().view;
            auto super = superviewOf(last, at);
            auto spacing = pending ? *pending : std::vector<Predicate>{{}};
            for (auto& p : spacing) edge(last, super, p, false);
        }
        skipSpaces();
        if (pos_ < text_.size()) fail("unexpected text after the end of the format");
        if (options_ != 0) {
            LayoutAttribute a = alignment(alignAt);
            for (std::size_t i = 1; i < placed.size(); ++i)
                add(placed[i - 1].view, a, LayoutRelation::Equal, placed[i].view, a, 0, LayoutPriorityRequired);
        }
        return std::move(out_);
    }

    [[noreturn]] void fail(const std::string& reason) { throw FormatError{pos_, reason}; }

private:
    bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool peekIs(const char* s) const { return text_.compare(pos_, std::char_traits<char>::length(s), s) == 0; }
    bool accept(char c) {
        skipSpaces();
        if (!peek(c)) return false;
        ++pos_;
        return true;
    }
    void expect(char c, const char* what) {
        if (!accept(c)) fail(std::string("expected ") + what);
    }
    void skipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    LayoutAttribute leadingEdge() const { return vertical_ ? LayoutAttribute::Top : LayoutAttribute::Leading; }
    LayoutAttribute trailingEdge() const { return vertical_ ? LayoutAttribute::Bottom : LayoutAttribute::Trailing; }
    LayoutAttribute dimension() const { return vertical_ ? LayoutAttribute::Height : LayoutAttribute::Width; }

    static Predicate standard(bool toSuperview) {
        Predicate p;
        p.constant = toSuperview ? StandardSuperviewSpacing : StandardSpacing;
        return p;
    }

    // After '|' (atEdge) or a view: nothing when the next thing touches; else the spacing predicates. An
    // empty list means the standard spacing, chosen by what follows.
    std::optional<std::vector<Predicate>> connection(bool atEdge) {
        skipSpaces();
        if (!accept('-')) return std::nullopt;
        skipSpaces();
        if (peek('[') || peek('|')) {
            if (peek('|') && atEdge) fail("expected a view");
            return std::vector<Predicate>{standard(atEdge || peek('|'))};
        }
        if (pos_ >= text_.size()) fail("a connection must be followed by a view or '|'");
        std::vector<Predicate> list;
        if (peek('(')) {
            list = predicateList(false);
        } else {
            std::size_t at = pos_;
            double c = 0;
            if (std::isdigit(static_cast<unsigned char>(text_[pos_])) != 0) c = number();
            else if (isNameStart()) c = metric(name(), at);
            else fail("expected a number, a metric or '(' in the connection");
            Predicate p;
            p.constant = c;
            list.push_back(p);
        }
        expect('-', "'-' after the spacing");
        return list;
    }

    std::shared_ptr<View> view() {
        expect('[', "'['");
        skipSpaces();
        std::size_t at = pos_;
        if (!isNameStart()) fail("expected a view name");
        std::string n = name();
        auto it = views_.find(n);
        if (it == views_.end() || !it->second) {
            pos_ = at;
            fail("the view '" + n + "' is not in the views table");
        }
        auto v = it->second;
        skipSpaces();
        if (peek('(')) {
            for (auto& p : predicateList(true)) {
                if (p.view) add(v, dimension(), p.relation, p.view, dimension(), p.constant, p.priority);
                else add(v, dimension(), p.relation, nullptr, LayoutAttribute::NotAnAttribute, p.constant, p.priority);
            }
        }
        expect(']', "']' after the view");
        return v;
    }

    std::vector<Predicate> predicateList(bool allowViews) {
        expect('(', "'('");
        std::vector<Predicate> list;
        do {
            list.push_back(predicate(allowViews));
        } while (accept(','));
        expect(')', "')' or ',' in the predicate list");
        return list;
    }

    Predicate predicate(bool allowViews) {
        Predicate p;
        skipSpaces();
        static const std::pair<const char*, LayoutRelation> relations[] = {
            {"==", LayoutRelation::Equal}, {"<=", LayoutRelation::LessThanOrEqual}, {">=", LayoutRelation::GreaterThanOrEqual}};
        for (auto& [token, relation] : relations) {
            if (!peekIs(token)) continue;
            p.relation = relation;
            pos_ += 2;
            break;
        }
        skipSpaces();
        std::size_t at = pos_;
        if (isNumberStart()) {
            p.constant = number();
        } else if (isNameStart()) {
            std::string n = name();
            if (auto m = metrics_.find(n); m != metrics_.end()) {
                p.constant = m->second;
            } else if (auto v = views_.find(n); v != views_.end() && v->second) {
                if (!allowViews) {
                    pos_ = at;
                    fail("a spacing cannot be a view");
                }
                p.view = v->second;
            } else {
                pos_ = at;
                fail("'" + n + "' is neither a metric nor a view");
            }
        } else {
            fail("expected a number, a metric or a view");
        }
        if (accept('@')) {
            skipSpaces();
            std::size_t pat = pos_;
            double priority = 0;
            if (isNumberStart()) priority = number();
            else if (isNameStart()) priority = metric(name(), pat);
            else fail("expected a priority after '@'");
            if (priority < 1 || priority > LayoutPriorityRequired) {
                pos_ = pat;
                fail("a priority lies between 1 and 1000");
            }
            p.priority = priority;
        }
        return p;
    }

    bool isNameStart() const {
        return pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) != 0 || text_[pos_] == '_');
    }
    bool isNumberStart() const {
        if (pos_ >= text_.size()) return false;
        char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) return true;
        return (c == '-' || c == '+' || c == '.') && pos_ + 1 < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])) != 0 || text_[pos_ + 1] == '.');
    }
    std::string name() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) != 0 || text_[pos_] == '_')) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    double number() {
        std::size_t start = pos_;
        if (peek('-') || peek('+')) ++pos_;
        bool digits = false, dot = false;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (std::isdigit(static_cast<unsigned char>(c)) != 0) digits = true;
            else if (c == '.' && !dot) dot = true;
            else break;
            ++pos_;
        }
        if (!digits) {
            pos_ = start;
            fail("expected a number");
        }
        return std::strtod(text_.substr(start, pos_ - start).c_str(), nullptr);
    }
    double metric(const std::string& n, std::size_t at) {
        auto it = metrics_.find(n);
        if (it == metrics_.end()) {
            pos_ = at;
            fail("the metric '" + n + "' is not in the metrics table");
        }
        return it->second;
    }

    std::shared_ptr<View> superviewOf(const std::shared_ptr<View>& v, std::size_t at) {
        auto s = v->superview();
        if (!s) {
            pos_ = at;
            fail("'|' stands for the superview, and the view next to it has none");
        }
        return s;
    }

    void add(const std::shared_ptr<View>& a, LayoutAttribute aa, LayoutRelation r, const std::shared_ptr<View>& b,
             LayoutAttribute ba, double constant, LayoutPriority priority) {
        auto c = LayoutConstraint::constraintWithItem(a, aa, r, b, ba, 1, constant);
        c->setPriority(priority);
        out_.push_back(std::move(c));
    }

    // next.leading relation previous.trailing + spacing
    void spaceBetween(const std::shared_ptr<View>& next, const std::shared_ptr<View>& previous, const Predicate& p) {
        add(next, leadingEdge(), p.relation, previous, trailingEdge(), p.constant, p.priority);
    }

    // The first view's leading edge from its superview's, or the superview's trailing edge from the last view's.
    void edge(const std::shared_ptr<View>& v, const std::shared_ptr<View>& super, const Predicate& p, bool leading) {
        if (leading) add(v, leadingEdge(), p.relation, super, leadingEdge(), p.constant, p.priority);
        else add(super, trailingEdge(), p.relation, v, trailingEdge(), p.constant, p.priority);
    }

    LayoutAttribute alignment(std::size_t at) {
        static const std::pair<unsigned, LayoutAttribute> table[] = {
            {LayoutFormatAlignAllLeft, LayoutAttribute::Left},         {LayoutFormatAlignAllRight, LayoutAttribute::Right},
            {LayoutFormatAlignAllTop, LayoutAttribute::Top},           {LayoutFormatAlignAllBottom, LayoutAttribute::Bottom},
            {LayoutFormatAlignAllLeading, LayoutAttribute::Leading},   {LayoutFormatAlignAllTrailing, LayoutAttribute::Trailing},
            {LayoutFormatAlignAllCenterX, LayoutAttribute::CenterX},   {LayoutFormatAlignAllCenterY, LayoutAttribute::CenterY},
        };
        pos_ = at;
        std::optional<LayoutAttribute> found;
        unsigned known = 0;
        for (auto& [bit, attribute] : table) {
            known |= bit;
            if ((options_ & bit) == 0) continue;
            if (found) fail("the options align the views by more than one attribute");
            found = attribute;
        }
        if (!found || (options_ & ~known) != 0) fail("unknown format options");
        bool horizontalEdge = *found == LayoutAttribute::Top || *found == LayoutAttribute::Bottom || *found == LayoutAttribute::CenterY;
        if (horizontalEdge != !vertical_)
            fail(vertical_ ? "a vertical format aligns its views by a vertical edge or centre"
                           : "a horizontal format aligns its views by a horizontal edge or centre");
        return *found;
    }

    const std::string& text_;
    unsigned options_;
    const std::map<std::string, double>& metrics_;
    const std::map<std::string, std::shared_ptr<View>>& views_;
    std::size_t pos_ = 0;
    bool vertical_ = false;
    std::vector<std::shared_ptr<LayoutConstraint>> out_;
};

}  // namespace

std::vector<std::shared_ptr<LayoutConstraint>> LayoutConstraint::constraintsWithVisualFormat(
    const std::string& format, unsigned options, const std::map<std::string, double>& metrics,
    const std::map<std::string, std::shared_ptr<View>>& views) {
    VisualFormatParser parser(format, options, metrics, views);
    try {
        return parser.parse();
    } catch (const FormatError& e) {
        reportError("cannot read the visual format \"" + format + "\" at position " + std::to_string(e.position) + ": " +
                    e.reason);
        return {};
    }
}

}  // namespace kit
