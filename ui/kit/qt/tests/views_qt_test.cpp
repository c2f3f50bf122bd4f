// Views through Qt: the window's canvas draws the tree y-up, clicks and keys reach the kit, Tab runs
// the kit's key-view loop, and a field edited by keys reports its change and its end.
#include "ui/kit/Controls.h"
#include "ui/kit/Image.h"
#include "ui/kit/LayoutConstraint.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class Swatch final : public View {
public:
    Swatch(Rect frame, Color c) : View(frame), colour(c) {}
    Color colour;
    int clicks = 0;
    void draw(Rect, GraphicsContext& context) override { context.fillRect(bounds(), colour); }
    void mouseDown(const Event&) override { ++clicks; }
};

TEST(XcbSmoke, AWindowWithViewsDrawsYUpAndTakesClicksKeysAndTab) {
    auto window = make<Window>(Rect(100, 300, 400, 240), "Views");
    auto content = make<Swatch>(Rect(), Color(0.9, 0.9, 0.9));
    auto low = make<Swatch>(Rect(20, 20, 100, 40), Color(0, 0, 1));   // near the bottom
    auto name = make<TextField>(Rect(20, 180, 200, 24));
    auto comment = make<TextField>(Rect(20, 140, 200, 24));
    window->setContentView(content);
    content->addSubview(low);
    content->addSubview(name);
    content->addSubview(comment);
    // One view placed by constraints, beside the blue one and level with it.
    auto placed = make<Swatch>(Rect(), Color(1, 0.5, 0));
    placed->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(placed);
    std::map<std::string, std::shared_ptr<View>> views{{"low", low}, {"placed", placed}};
    LayoutConstraint::activateConstraints(
        LayoutConstraint::constraintsWithVisualFormat("H:[low]-10-[placed(60)]", LayoutFormatAlignAllTop, {}, views));
    LayoutConstraint::activateConstraints(LayoutConstraint::constraintsWithVisualFormat("V:[placed(==low)]", 0, {}, views));
    std::string changed, ended;
    name->onTextDidChange = [&](TextField& f) { changed = f.stringValue(); };
    name->onTextDidEndEditing = [&](TextField& f) { ended = f.stringValue(); };
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    test::processEvents();

    Color blue = test::windowPixel(window, {70, 40});
    EXPECT_NEAR(blue.blue(), 1.0, 0.02);
    EXPECT_NEAR(blue.red(), 0.0, 0.02);
    test::click(window, {70, 40});
    EXPECT_EQ(low->clicks, 1);
    EXPECT_EQ(placed->frame(), Rect(130, 20, 60, 40));
    Color orange = test::windowPixel(window, {160, 40});
    EXPECT_NEAR(orange.green(), 0.5, 0.02);
    test::click(window, {160, 40});
    EXPECT_EQ(placed->clicks, 1);

    test::click(window, {50, 190});
    EXPECT_EQ(window->firstResponder(), name);
    test::type("orders");
    EXPECT_EQ(name->stringValue(), "orders");
    EXPECT_EQ(changed, "orders");
    test::key("\x7f");
    EXPECT_EQ(name->stringValue(), "order");
    test::key("\t");
    EXPECT_EQ(window->firstResponder(), comment);
    EXPECT_EQ(ended, "order");
    test::key("\t", ShiftKeyMask);
    EXPECT_EQ(window->firstResponder(), name);
    test::screenshot("kit-views");
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST(SheetsQt, ASheetShowsOverItsWindowAndEndsWithItsCode) {
    auto window = make<Window>(Rect(100, 200, 480, 320), "Designer");
    window->setContentView(make<Swatch>(Rect(), Color(0.85, 0.88, 0.95)));
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    auto sheet = make<Window>(Rect(0, 0, 300, 120), "Save As");
    auto field = make<TextField>(Rect(20, 60, 260, 24));
    field->setPlaceholderString("Name");
    auto body = make<Swatch>(Rect(), Color(0.97, 0.97, 0.97));
    body->addSubview(field);
    sheet->setContentView(body);
    long code = 0;
    window->beginSheet(sheet, [&](long c) { code = c; });
    ASSERT_TRUE(test::waitForWindowShown(sheet));
    test::processEvents();
    EXPECT_TRUE(sheet->isVisible());
    test::screenshot("sheet-over-window");
    window->endSheet(sheet, 1001);
    test::processEvents();
    EXPECT_EQ(code, 1001);
    EXPECT_FALSE(sheet->isVisible());
}

}  // namespace
}  // namespace kit

#include "ui/kit/ScrollView.h"

namespace kit {
namespace {

// A flipped document: red above, green below.
class TwoBands final : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    void draw(Rect, GraphicsContext& context) override {
        context.fillRect(Rect(0, 0, bounds().size.width, bounds().size.height / 2), Color(0.9, 0.1, 0.1));
        context.fillRect(Rect(0, bounds().size.height / 2, bounds().size.width, bounds().size.height / 2), Color(0.1, 0.7, 0.2));
    }
};

TEST(ScrollViewQt, TheWheelScrollsTheDocumentAndTheScrollerShowsWhereItStands) {
    auto window = make<Window>(Rect(100, 300, 300, 200), "Scrolling");
    auto content = make<Swatch>(Rect(), Color(0.9, 0.9, 0.9));
    window->setContentView(content);
    auto scroll = make<ScrollView>(Rect(20, 20, 200, 150));
    scroll->setHasVerticalScroller(true);
    scroll->setDocumentView(make<TwoBands>(Rect(0, 0, 185, 600)));
    content->addSubview(scroll);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    test::processEvents();
    EXPECT_NEAR(test::windowPixel(window, {100, 100}).red(), 0.9, 0.03);  // the top of the document
    // The knob: a quarter of the slot, at its top.
    Color knob = test::windowPixel(window, {212, 160}), slot = test::windowPixel(window, {212, 40});
    EXPECT_LT(knob.red(), slot.red() - 0.2);

    for (int i = 0; i < 5; ++i) test::scrollWheel(window, {100, 100}, -120);
    test::processEvents();
    EXPECT_EQ(scroll->documentVisibleRect().origin.y, 450);
    EXPECT_NEAR(test::windowPixel(window, {100, 100}).green(), 0.7, 0.03);
    EXPECT_LT(test::windowPixel(window, {212, 40}).red(), slot.red() - 0.2);  // the knob went down
}

}  // namespace
}  // namespace kit
