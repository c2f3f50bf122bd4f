// Constraint layout on the screen: two windows laid out from the same visual formats, the second one's
// bar height toggled from 34 to 0 while it is shown.
#include "ui/kit/Controls.h"
#include "ui/kit/Image.h"
#include "ui/kit/LayoutConstraint.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class Fill final : public View {
public:
    explicit Fill(Color c) : colour(c) { setTranslatesAutoresizingMaskIntoConstraints(false); }
    Color colour;
    void draw(Rect, GraphicsContext& context) override { context.fillRect(bounds(), colour); }
};

struct BarWindow {
    std::shared_ptr<Window> window;
    std::vector<std::shared_ptr<LayoutConstraint>> barHeight;
    std::map<std::string, std::shared_ptr<View>> views;

    explicit BarWindow(double x, const std::string& title) : window(make<Window>(Rect(x, 300, 320, 200), title)) {
        auto content = make<Fill>(Color(0.92, 0.92, 0.92));
        content->setTranslatesAutoresizingMaskIntoConstraints(true);
        window->setContentView(content);
        views = {{"bar", make<Fill>(Color(0.25, 0.45, 0.85))}, {"body", make<Fill>(Color(0.98, 0.98, 0.98))},
                 {"field", make<TextField>()},                   {"ok", make<Button>()}};
        for (auto* n : {"bar", "body"}) content->addSubview(views[n]);
        for (auto* n : {"field", "ok"}) {
            views[n]->setTranslatesAutoresizingMaskIntoConstraints(false);
            views["body"]->addSubview(views[n]);
        }
        static_cast<TextField&>(*views["field"]).setPlaceholderString("Name");
        static_cast<Button&>(*views["ok"]).title = "OK";
        std::map<std::string, double> metrics{{"margin", 20}};
        for (const char* f : {"H:|-0-[bar]-0-|", "H:|-0-[body]-0-|", "V:|-0-[bar]-0-[body]-0-|",
                              "H:|-margin-[field]-margin-|", "V:|-margin-[field]-[ok(21)]", "H:[ok(70)]-margin-|"})
            LayoutConstraint::activateConstraints(LayoutConstraint::constraintsWithVisualFormat(f, 0, metrics, views));
        barHeight = LayoutConstraint::constraintsWithVisualFormat("V:[bar(34)]", 0, {}, views);
        LayoutConstraint::activateConstraints(barHeight);
        window->makeKeyAndOrderFront();
    }
};

TEST(LayoutQt, AConstantToggledOnAShownWindowLaysItOutAgain) {
    BarWindow before(60, "Bar shown"), after(420, "Bar hidden");
    ASSERT_TRUE(test::waitForWindowShown(before.window));
    ASSERT_TRUE(test::waitForWindowShown(after.window));
    test::processEvents();
    EXPECT_NEAR(test::windowPixel(after.window, {160, 190}).blue(), 0.85, 0.03);  // the bar, at the top

    after.barHeight[0]->setConstant(0);
    test::processEvents();
    EXPECT_EQ(after.views["bar"]->frame().size.height, 0);
    EXPECT_EQ(after.views["body"]->frame(), Rect(0, 0, 320, 200));
    EXPECT_NEAR(test::windowPixel(after.window, {160, 190}).blue(), 0.98, 0.03);  // the body now
    EXPECT_NEAR(test::windowPixel(before.window, {160, 190}).blue(), 0.85, 0.03);
    // The field follows the body's top: 20 below it in both windows.
    EXPECT_EQ(before.views["field"]->frame(), Rect(20, 166 - 20 - 22, 280, 22));
    EXPECT_EQ(after.views["field"]->frame(), Rect(20, 200 - 20 - 22, 280, 22));
    EXPECT_EQ(after.views["ok"]->frame(), Rect(230, 200 - 20 - 22 - 8 - 21, 70, 21));
    test::screenshot("layout-vfl");
}

}  // namespace
}  // namespace kit
