// Constraint layout without a window system: the simplex solver on its own, the visual format as a table
// of good and malformed strings, and windows laid out from constraints with exact frames.
#include "ui/kit/LayoutConstraint.h"
#include "ui/kit/LayoutSolver.h"
#include "ui/kit/View.h"
#include "ui/kit/Window.h"
#include "ui/kit/tests/CaseName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kit {
namespace {

using layout::Relation;
using layout::Solver;

// ---- The solver

TEST(LayoutSolver, RequiredEqualitiesAndInequalitiesHoldAndWeightsDecideTheRest) {
    Solver s;
    int x = s.newVariable(), y = s.newVariable();
    ASSERT_TRUE(s.add({{{x, 1}, {y, 1}}, -100}, Relation::Equal, layout::Required));  // x + y == 100
    ASSERT_TRUE(s.add({{{x, 1}}, -30}, Relation::GreaterOrEqual, layout::Required));    // x >= 30
    auto weak = s.add({{{x, 1}}, -10}, Relation::Equal, 1);                              // x == 10, weakly
    auto strong = s.add({{{y, 1}}, -90}, Relation::Equal, 100);                          // y == 90, stronger
    ASSERT_TRUE(weak && strong);
    EXPECT_DOUBLE_EQ(s.value(x), 30);  // as low as the inequality lets it
    EXPECT_DOUBLE_EQ(s.value(y), 70);
    // y == 20, lighter than y == 90: nothing moves
    auto light = s.add({{{y, 1}}, -20}, Relation::Equal, 5);
    ASSERT_TRUE(light);
    EXPECT_DOUBLE_EQ(s.value(y), 70);
    // without the heavy one, 70 errors of weight 1 on x cost less than 50 of weight 5 on y
    s.remove(*strong);
    EXPECT_DOUBLE_EQ(s.value(y), 20);
    s.remove(*light);
    EXPECT_DOUBLE_EQ(s.value(x), 30);
}

TEST(LayoutSolver, ConstantsChangeInPlaceAndAConflictLeavesTheTableauAsItWas) {
    Solver s;
    int x = s.newVariable(), w = s.newVariable();
    auto width = s.add({{{w, 1}}, -200}, Relation::Equal, layout::Required);  // w == 200
    auto left = s.add({{{x, 1}}, -20}, Relation::GreaterOrEqual, layout::Required);
    auto fit = s.add({{{x, 1}, {w, -1}}, 0}, Relation::LessOrEqual, layout::Required);  // x <= w
    auto pull = s.add({{{x, 1}}, -500}, Relation::Equal, 10);                           // x wants 500
    ASSERT_TRUE(width && left && fit && pull);
    EXPECT_DOUBLE_EQ(s.value(x), 200);
    ASSERT_TRUE(s.setConstant(*width, -300));
    EXPECT_DOUBLE_EQ(s.value(w), 300);
    EXPECT_DOUBLE_EQ(s.value(x), 300);
    ASSERT_TRUE(s.setConstant(*pull, -50));
    EXPECT_DOUBLE_EQ(s.value(x), 50);
    ASSERT_TRUE(s.setConstant(*left, -120));  // the slack's row goes negative: the dual simplex repairs it
    EXPECT_DOUBLE_EQ(s.value(x), 120);

    // w == 100 cannot hold beside x >= 120 and x <= w
    EXPECT_FALSE(s.setConstant(*width, -100));
    EXPECT_FALSE(s.contains(*width));
    EXPECT_DOUBLE_EQ(s.value(x), 120);
    EXPECT_FALSE(s.add({{{w, 1}}, -10}, Relation::Equal, layout::Required));  // refused, nothing changed
    EXPECT_DOUBLE_EQ(s.value(x), 120);
    EXPECT_GE(s.value(w), 120);
}

// ---- The visual format

std::string nameOf(const View* v, const std::map<std::string, std::shared_ptr<View>>& views) {
    for (auto& [n, view] : views)
        if (view.get() == v) return n;
    return "super";
}

std::string describe(const LayoutConstraint& c, const std::map<std::string, std::shared_ptr<View>>& views) {
    static const char* attributes[] = {"-",        "left",    "right", "top",    "bottom", "leading",
                                       "trailing", "width",   "height", "centerX", "centerY"};
    std::string s = nameOf(c.firstItem().get(), views) + "." + attributes[static_cast<int>(c.firstAttribute())];
    s += c.relation() == LayoutRelation::Equal ? " == " : c.relation() == LayoutRelation::LessThanOrEqual ? " <= " : " >= ";
    if (c.secondItem()) s += nameOf(c.secondItem().get(), views) + "." + attributes[static_cast<int>(c.secondAttribute())];
    char number[32];
    std::snprintf(number, sizeof number, "%g", c.constant());
    s += c.secondItem() ? (c.constant() < 0 ? std::string(" - ") + (number + 1) : std::string(" + ") + number) : std::string(number);
    if (c.priority() != LayoutPriorityRequired) s += " @" + std::to_string(static_cast<int>(c.priority()));
    return s;
}

struct FormatCase {
    std::string name;
    std::string format;
    unsigned options;
    std::vector<std::string> constraints;  // empty: refused
    std::string error;                     // the start of the reported error
};

class VisualFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(VisualFormat, ReadsTheConstraintsOrRefusesWithThePosition) {
    const auto& p = GetParam();
    auto super = make<View>(Rect(0, 0, 400, 300));
    std::map<std::string, std::shared_ptr<View>> views;
    for (const char* n : {"a", "b", "c", "textField", "cancelButton", "okButton", "self", "_tabBarView"}) {
        views[n] = make<View>();
        super->addSubview(views[n]);
    }
    views["orphan"] = make<View>();
    std::map<std::string, double> metrics{{"tabToolbarButtonSpacing", 6}, {"pad", 12}, {"low", 250}};
    std::string reported;
    auto previous = setErrorHandler([&](const std::string& m) { reported = m; });
    auto out = LayoutConstraint::constraintsWithVisualFormat(p.format, p.options, metrics, views);
    setErrorHandler(previous);
    std::vector<std::string> got;
    for (auto& c : out) got.push_back(describe(*c, views));
    EXPECT_EQ(got, p.constraints);
    if (p.error.empty()) EXPECT_EQ(reported, "");
    else EXPECT_EQ(reported.substr(0, p.error.size()), p.error) << reported;
}

const std::string Refused = "cannot read the visual format \"";

INSTANTIATE_TEST_SUITE_P(
    Layout, VisualFormat,
    ::testing::Values(
        FormatCase{"pinned to both edges", "H:|-0-[a]-0-|", 0, {"a.leading == super.leading + 0", "super.trailing == a.trailing + 0"}, ""},
        FormatCase{"horizontal by default, touching edges", "|[a]|", 0, {"a.leading == super.leading + 0", "super.trailing == a.trailing + 0"}, ""},
        FormatCase{"a dialog's column with standard spacing to the bottom", "V:|-20-[textField]-8-[cancelButton(21)]-8-|", 0,
                   {"cancelButton.height == 21", "cancelButton.top == textField.bottom + 8", "textField.top == super.top + 20",
                    "super.bottom == cancelButton.bottom + 8"}, ""},
        FormatCase{"standard spacings", "H:|-[a]-[b]-|", 0,
                   {"b.leading == a.trailing + 8", "a.leading == super.leading + 20", "super.trailing == b.trailing + 20"}, ""},
        FormatCase{"views touching", "H:[a][b]", 0, {"b.leading == a.trailing + 0"}, ""},
        FormatCase{"a height alone", "V:[self(34)]", 0, {"self.height == 34"}, ""},
        FormatCase{"metrics for spacing and size", "H:|-tabToolbarButtonSpacing-[a(pad)]", 0,
                   {"a.width == 12", "a.leading == super.leading + 6"}, ""},
        FormatCase{"a negative spacing in parentheses", "H:|-0-[_tabBarView]-(-2)-|", 0,
                   {"_tabBarView.leading == super.leading + 0", "super.trailing == _tabBarView.trailing - 2"}, ""},
        FormatCase{"several predicates with relations and priorities", "H:[a(>=50,<=100@750)]-(>=8@low)-[b(==a)]", 0,
                   {"a.width >= 50", "a.width <= 100 @750", "b.width == a.width + 0", "b.leading >= a.trailing + 8 @250"}, ""},
        FormatCase{"view to view with a priority", "V:[a(==b@500)]", 0, {"a.height == b.height + 0 @500"}, ""},
        FormatCase{"aligned by their tops", "H:[a]-[b]-[c]", LayoutFormatAlignAllTop,
                   {"b.leading == a.trailing + 8", "c.leading == b.trailing + 8", "a.top == b.top + 0", "b.top == c.top + 0"}, ""},
        FormatCase{"spaces are allowed", "H: | - 10 - [ a ] ", 0, {"a.leading == super.leading + 10"}, ""},
        FormatCase{"an unknown view", "H:|-0-[nobody]-0-|", 0, {}, Refused + "H:|-0-[nobody]-0-|\" at position 7: the view 'nobody'"},
        FormatCase{"an unknown metric", "H:|-gap-[a]", 0, {}, Refused + "H:|-gap-[a]\" at position 4: the metric 'gap'"},
        FormatCase{"a view never closed", "H:[a", 0, {}, Refused + "H:[a\" at position 4: expected ']'"},
        FormatCase{"a spacing never closed", "H:[a]-10[b]", 0, {}, Refused + "H:[a]-10[b]\" at position 8: expected '-'"},
        FormatCase{"a dangling connection", "V:[a]-", 0, {}, Refused + "V:[a]-\" at position 6:"},
        FormatCase{"no view at all", "H:|-0-|", 0, {}, Refused + "H:|-0-|\" at position 6: expected a view"},
        FormatCase{"an empty format", "", 0, {}, Refused + "\" at position 0: expected a view"},
        FormatCase{"a view as a spacing", "H:[a]-(b)-[c]", 0, {}, Refused + "H:[a]-(b)-[c]\" at position 7: a spacing cannot be a view"},
        FormatCase{"a priority out of range", "H:[a(10@1200)]", 0, {}, Refused + "H:[a(10@1200)]\" at position 8: a priority"},
        FormatCase{"an unknown orientation reads as a name", "X:[a]", 0, {}, Refused + "X:[a]\" at position 0: expected a view"},
        FormatCase{"text after the end", "H:[a]]", 0, {}, Refused + "H:[a]]\" at position 5:"},
        FormatCase{"an edge without a superview", "H:|-[orphan]", 0, {}, Refused + "H:|-[orphan]\" at position 2: '|' stands for the superview"},
        FormatCase{"alignment along the format", "H:[a]-[b]", LayoutFormatAlignAllLeft, {}, Refused + "H:[a]-[b]\" at position 2: a horizontal format"},
        FormatCase{"two alignments", "V:[a]-[b]", LayoutFormatAlignAllLeft | LayoutFormatAlignAllRight, {},
                   Refused + "V:[a]-[b]\" at position 2: the options align the views by more than one attribute"}),
    test::caseName<::testing::TestParamInfo<FormatCase>>);

// ---- Windows laid out from constraints

class Box : public View {
public:
    explicit Box(Size intrinsic = {ViewNoIntrinsicMetric, ViewNoIntrinsicMetric}, bool flipped = false)
        : intrinsic(intrinsic), flipped(flipped) {}
    Size intrinsic;
    bool flipped;
    Size intrinsicContentSize() const override { return intrinsic; }
    bool isFlipped() const override { return flipped; }
};

struct Laid {
    std::shared_ptr<Window> window;
    std::shared_ptr<Box> content = make<Box>();
    std::map<std::string, std::shared_ptr<View>> views;
    explicit Laid(Size size, bool flipped = false) : window(make<Window>(Rect(Point{}, size))) {
        content->flipped = flipped;
        window->setContentView(content);
    }
    std::shared_ptr<Box> add(const std::string& name, Size intrinsic = {ViewNoIntrinsicMetric, ViewNoIntrinsicMetric},
                             std::shared_ptr<View> in = nullptr) {
        auto v = make<Box>(intrinsic);
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        (in ? in : std::static_pointer_cast<View>(content))->addSubview(v);
        views[name] = v;
        return v;
    }
    std::vector<std::shared_ptr<LayoutConstraint>> format(const std::string& f, const std::map<std::string, double>& metrics = {}) {
        auto out = LayoutConstraint::constraintsWithVisualFormat(f, 0, metrics, views);
        EXPECT_FALSE(out.empty()) << f;
        LayoutConstraint::activateConstraints(out);
        return out;
    }
    Rect frame(const std::string& name) {
        window->layoutIfNeeded();
        return views.at(name)->frame();
    }
};

TEST(Layout, ADialogColumnLaysOutYUpFromTheTop) {
    Laid l({400, 100});
    l.add("textField", {ViewNoIntrinsicMetric, 22});
    l.add("cancelButton");
    l.add("okButton");
    l.format("H:|-20-[textField]-20-|");
    l.format("V:|-20-[textField]-8-[cancelButton(21)]-8-|");
    l.format("V:|-20-[textField]-8-[okButton(21)]-8-|");
    l.format("H:[cancelButton(70)]-12-[okButton(70)]-20-|");
    // the field's hugging (250) gives way to the required column: 100 - 20 - 8 - 21 - 8
    EXPECT_EQ(l.frame("textField"), Rect(20, 37, 360, 43));
    EXPECT_EQ(l.frame("okButton"), Rect(310, 8, 70, 21));
    EXPECT_EQ(l.frame("cancelButton"), Rect(228, 8, 70, 21));
    // the window grows: the views follow
    l.window->setFrame(Rect(0, 0, 500, 140));
    EXPECT_EQ(l.frame("textField"), Rect(20, 37, 460, 83));
    EXPECT_EQ(l.frame("okButton"), Rect(410, 8, 70, 21));
}

TEST(Layout, AFlippedSuperviewCountsTheSameConstraintsFromItsTop) {
    Laid l({200, 100}, true);
    l.add("a");
    l.format("H:|-10-[a(50)]");
    l.format("V:|-15-[a(30)]");
    EXPECT_EQ(l.frame("a"), Rect(10, 15, 50, 30));
}

TEST(Layout, InequalitiesHoldAndPrioritiesAndIntrinsicSizesDecideTheRest) {
    Laid l({300, 100});
    auto label = l.add("label", {60, 17});
    auto field = l.add("field");
    l.format("H:|-10-[label]-8-[field(>=100)]-(>=10)-|");
    l.format("V:|-10-[label]");
    l.format("V:|-10-[field(20)]");
    auto want = LayoutConstraint::constraintWithItem(field, LayoutAttribute::Width, LayoutRelation::Equal, nullptr,
                                                     LayoutAttribute::NotAnAttribute, 1, 400);
    want->setPriority(500);
    want->setActive(true);
    // The label hugs its 60 points; the field wants 400 but the edge inequality is required.
    EXPECT_EQ(l.frame("label"), Rect(10, 73, 60, 17));
    EXPECT_EQ(l.frame("field"), Rect(78, 70, 212, 20));
    // Narrower than the field's minimum: the label's compression resistance (750) gives way before
    // the required minimum, the trailing margin first.
    l.window->setFrame(Rect(0, 0, 150, 100));
    EXPECT_EQ(l.frame("field").size.width, 100);
    EXPECT_EQ(l.frame("label").size.width, 22);  // 150 - 10 - 8 - 100 - 10: the margins are required too
    // Above the label's resistance, a weaker wish for a narrower label loses; a stronger one wins.
    l.window->setFrame(Rect(0, 0, 300, 100));
    auto narrow = LayoutConstraint::constraintWithItem(label, LayoutAttribute::Width, LayoutRelation::Equal, nullptr,
                                                       LayoutAttribute::NotAnAttribute, 1, 30);
    narrow->setPriority(700);
    narrow->setActive(true);
    EXPECT_EQ(l.frame("label").size.width, 60);
    narrow->setPriority(800);
    EXPECT_EQ(l.frame("label").size.width, 30);
    label->setContentCompressionResistancePriority(900, LayoutOrientation::Horizontal);
    EXPECT_EQ(l.frame("label").size.width, 60);
}

TEST(Layout, MultipliersAndCentresRelateViewsAndAChangedIntrinsicSizeIsFollowed) {
    Laid l({300, 100});
    auto half = l.add("half");
    auto badge = l.add("badge", {20, 10});
    auto c = [](auto a, LayoutAttribute aa, auto b, LayoutAttribute ba, double m, double k) {
        LayoutConstraint::constraintWithItem(a, aa, LayoutRelation::Equal, b, ba, m, k)->setActive(true);
    };
    c(half, LayoutAttribute::Width, l.content, LayoutAttribute::Width, 0.5, 0);
    c(half, LayoutAttribute::Right, l.content, LayoutAttribute::Right, 1, -10);
    c(half, LayoutAttribute::Top, l.content, LayoutAttribute::Top, 1, 0);
    c(half, LayoutAttribute::Height, l.content, LayoutAttribute::Height, 0.25, 5);
    c(badge, LayoutAttribute::CenterX, half, LayoutAttribute::CenterX, 1, 0);
    c(badge, LayoutAttribute::CenterY, half, LayoutAttribute::CenterY, 1, 0);
    EXPECT_EQ(l.frame("half"), Rect(140, 70, 150, 30));
    EXPECT_EQ(l.frame("badge"), Rect(205, 80, 20, 10));
    badge->intrinsic = {40, 20};
    badge->invalidateIntrinsicContentSize();
    EXPECT_EQ(l.frame("badge"), Rect(195, 75, 40, 20));
}

TEST(Layout, AConstantToggledOnALiveWindowMovesTheViewsBelow) {
    Laid l({300, 200});
    auto bar = l.add("bar");
    l.add("content");
    l.format("H:|-0-[bar]-0-|");
    l.format("H:|-0-[content]-0-|");
    l.format("V:|-0-[bar]-0-[content]-0-|");
    auto show = l.format("V:[bar(34)]");
    EXPECT_EQ(l.frame("bar"), Rect(0, 166, 300, 34));
    EXPECT_EQ(l.frame("content"), Rect(0, 0, 300, 166));
    show[0]->setConstant(0);
    EXPECT_TRUE(l.window->needsLayout());
    EXPECT_EQ(l.frame("bar"), Rect(0, 200, 300, 0));
    EXPECT_EQ(l.frame("content"), Rect(0, 0, 300, 200));
    show[0]->setConstant(34);
    EXPECT_EQ(l.frame("content"), Rect(0, 0, 300, 166));
    // the same by swapping one list of constraints for another
    auto hide = LayoutConstraint::constraintsWithVisualFormat("V:[bar(0)]", 0, {}, l.views);
    LayoutConstraint::deactivateConstraints(show);
    LayoutConstraint::activateConstraints(hide);
    EXPECT_EQ(l.frame("content"), Rect(0, 0, 300, 200));
}

// A row of four views between required margins, each wishing for its own width at its own priority.
struct Row {
    Laid l{{500, 60}};
    std::vector<std::shared_ptr<LayoutConstraint>> margins, wishes;
    Row(const std::vector<double>& m, const std::vector<double>& w) {
        for (const char* n : {"v0", "v1", "v2", "v3"}) {
            l.add(n);
            l.format(std::string("V:|-0-[") + n + "]-0-|");
        }
        auto all = l.format("H:|-(m0)-[v0(>=20)]-(m1)-[v1(>=20)]-(m2)-[v2(>=20)]-(m3)-[v3(>=20)]-(m4)-|",
                            {{"m0", m[0]}, {"m1", m[1]}, {"m2", m[2]}, {"m3", m[3]}, {"m4", m[4]}});
        for (auto& c : all)
            if (c->secondItem() && c->firstAttribute() != LayoutAttribute::Width) margins.push_back(c);
        for (int i = 0; i < 4; ++i) {
            auto c = LayoutConstraint::constraintWithItem(l.views["v" + std::to_string(i)], LayoutAttribute::Width,
                                                          LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, 1, w[i]);
            c->setPriority(300 + 200 * i);
            c->setActive(true);
            wishes.push_back(c);
        }
    }
    std::vector<Rect> frames() {
        std::vector<Rect> out;
        for (const char* n : {"v0", "v1", "v2", "v3"}) out.push_back(l.frame(n));
        return out;
    }
};

TEST(Layout, ConstantsEditedOnALiveWindowGiveTheFramesAFreshLayoutGives) {
    std::mt19937 random(38);
    std::uniform_int_distribution<int> margin(0, 40), width(10, 160), which(0, 8);
    std::vector<double> m{10, 10, 10, 10, 10}, w{100, 100, 100, 100};
    Row live(m, w);
    for (int step = 0; step < 60; ++step) {
        int k = which(random);
        if (k < 5) {
            m[k] = margin(random);
            // the margins' order in the format: v0-v1, v1-v2, v2-v3 spacings, then the two edges
            static const int slot[] = {3, 0, 1, 2, 4};
            live.margins[slot[k]]->setConstant(m[k]);
        } else {
            w[k - 5] = width(random);
            live.wishes[k - 5]->setConstant(w[k - 5]);
        }
        Row fresh(m, w);
        ASSERT_EQ(live.frames(), fresh.frames()) << "step " << step;
    }
}

TEST(Layout, AConflictIsReportedOnceOneConstraintIsDroppedAndSizesNeverGoNegative) {
    Laid l({100, 100});
    l.add("a");
    l.format("V:|-0-[a(10)]");
    l.format("H:|-10-[a(40)]");
    std::vector<std::string> reported;
    auto previous = setErrorHandler([&](const std::string& m) { reported.push_back(m); });
    auto clash = l.format("H:[a(60)]");
    EXPECT_EQ(l.frame("a"), Rect(10, 90, 40, 10));
    l.window->setFrame(Rect(0, 0, 120, 100));  // laid out again: still dropped, not reported again
    EXPECT_EQ(l.frame("a"), Rect(10, 90, 40, 10));
    setErrorHandler(previous);
    EXPECT_EQ(reported.size(), 1u);
    LayoutConstraint::deactivateConstraints(clash);

    // Margins wider than the window: the width the solver finds is negative, the frame's is 0.
    l.add("b");
    l.format("H:|-70-[b]-70-|");
    l.format("V:|-0-[b(5)]");
    EXPECT_EQ(l.frame("b").size, (Size{0, 5}));
}

TEST(Layout, ViewsLeavingTakeTheirConstraintsAndTranslatedViewsKeepTheirFrames) {
    Laid l({200, 100});
    auto fixed = make<View>(Rect(20, 30, 40, 10));  // placed by its frame
    l.content->addSubview(fixed);
    l.views["fixed"] = fixed;
    l.add("a");
    l.format("H:[fixed]-5-[a(30)]");
    l.format("V:[fixed]-5-[a(10)]");
    EXPECT_EQ(l.frame("a"), Rect(65, 15, 30, 10));
    EXPECT_EQ(l.frame("fixed"), Rect(20, 30, 40, 10));
    fixed->setFrameOrigin({0, 50});
    EXPECT_TRUE(l.window->needsLayout());
    EXPECT_EQ(l.frame("a"), Rect(45, 35, 30, 10));
    fixed->removeFromSuperview();
    EXPECT_TRUE(l.content->constraints().empty());
    EXPECT_EQ(l.views["a"]->constraints().size(), 2u);  // only a's own sizes stay
    EXPECT_EQ(l.frame("a"), Rect(45, 35, 30, 10));      // nothing places it now: it stays
}

}  // namespace
}  // namespace kit
