// Blocking a container around work, through real events offscreen: what reaches the content, where the
// focus goes and comes back, and the veil's look.
#include "ui/framework/controls/KORUserInteractionView.h"
#include "ui/kit/ProgressIndicator.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

// A focusable view that counts what reaches it (a table, a text field or a button of the form).
class Field final : public KORBaseView {
public:
    using KORBaseView::KORBaseView;
    int clicks = 0, wheels = 0;
    std::string typed;
    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const kit::Event&) override { ++clicks; }
    void scrollWheel(const kit::Event&) override { ++wheels; }
    void keyDown(const kit::Event& e) override { typed += e.characters; }
};

struct Form {
    std::shared_ptr<kit::Window> window = kit::make<kit::Window>(Rect(100, 100, 400, 240), "form");
    std::shared_ptr<KORBaseView> content = kit::make<KORBaseView>();
    std::shared_ptr<KORUserInteractionView> box = kit::make<KORUserInteractionView>(Rect(0, 40, 400, 200));
    std::shared_ptr<Field> table = kit::make<Field>(Rect(10, 100, 380, 90));
    std::shared_ptr<Field> text = kit::make<Field>(Rect(10, 20, 200, 24));
    std::shared_ptr<Field> outside = kit::make<Field>(Rect(10, 5, 100, 30));

    Form() {
        content->setBackgroundColor(kit::Color(0.9, 0.9, 0.9));
        table->setBackgroundColor(kit::Color(0.2, 0.4, 0.8));
        text->setBackgroundColor(kit::Color(1, 1, 1));
        text->setBorderColor(kit::Color(0.5, 0.5, 0.5));
        outside->setBackgroundColor(kit::Color(0.2, 0.7, 0.3));
        window->setContentView(content);
        content->addSubview(box);
        box->addSubview(table);
        box->addSubview(text);
        content->addSubview(outside);
        window->makeKeyAndOrderFront();
    }
    bool shown() { return kit::test::waitForWindowShown(window); }
};

TEST(UserInteractionView, BlockingStopsEveryInputToTheContentAndLeavesTheRestOfTheWindowWorking) {
    Form f;
    ASSERT_TRUE(f.shown());
    ASSERT_TRUE(f.window->makeFirstResponder(f.table));
    f.box->setEnableUserInteraction(false);
    EXPECT_EQ(f.window->firstResponder(), f.box->blockingView());
    EXPECT_TRUE(f.box->blockingView()->indicator()->isAnimating());

    struct Input {
        const char* what;
        std::function<void()> send;
    };
    std::vector<Input> inputs = {
        {"click on the table", [&] { kit::test::click(f.window, {50, 180}); }},
        {"wheel over the table", [&] { kit::test::scrollWheel(f.window, {50, 180}, 3); }},
        {"click into the text field", [&] { kit::test::click(f.window, {50, 70}); }},
        {"Tab", [&] { kit::test::key("\t"); }},
        {"back-Tab", [&] { kit::test::key("\t", kit::ShiftKeyMask); }},
        {"typing", [&] { kit::test::type("abc"); }},
    };
    for (auto& input : inputs) {
        SCOPED_TRACE(input.what);
        input.send();
        kit::test::processEvents();
        EXPECT_EQ(f.window->firstResponder(), f.box->blockingView());
        EXPECT_EQ(f.table->clicks + f.table->wheels + f.text->clicks, 0);
        EXPECT_EQ(f.table->typed + f.text->typed, "");
    }
    // The clicked text field became the one to focus again, replacing nothing: the table came first.
    EXPECT_EQ(f.box->proposedFirstResponder(), f.table);

    kit::test::click(f.window, {50, 20});  // a view elsewhere in the window
    EXPECT_EQ(f.outside->clicks, 1);
    EXPECT_EQ(f.window->firstResponder(), f.outside);
    kit::test::type("ok");
    EXPECT_EQ(f.outside->typed, "ok");

    f.box->setEnableUserInteraction(true);
    EXPECT_EQ(f.window->firstResponder(), f.table);
    EXPECT_EQ(f.box->blockingView()->superview(), nullptr);
    EXPECT_FALSE(f.box->blockingView()->indicator()->isAnimating());
    kit::test::click(f.window, {50, 70});
    EXPECT_EQ(f.text->clicks, 1);
    EXPECT_EQ(f.window->firstResponder(), f.text);
}

TEST(UserInteractionView, AFocusMovedInsideWhileBlockedReturnsToTheVeilAndIsRememberedInstead) {
    Form f;
    ASSERT_TRUE(f.shown());
    f.window->makeFirstResponder(f.table);
    f.box->setEnableUserInteraction(false);
    f.window->makeFirstResponder(f.text);  // code moving the focus
    EXPECT_EQ(f.window->firstResponder(), f.box->blockingView());
    EXPECT_EQ(f.box->proposedFirstResponder(), f.text);
    f.window->makeFirstResponder(f.outside);  // outside the container: left alone
    EXPECT_EQ(f.window->firstResponder(), f.outside);
    f.box->setEnableUserInteraction(false);  // the same value again changes nothing
    EXPECT_EQ(f.window->firstResponder(), f.outside);
}

TEST(UserInteractionView, ASubviewAddedWhileBlockedLiesUnderTheVeil) {
    Form f;
    f.box->setEnableUserInteraction(false);
    auto late = kit::make<Field>(Rect(250, 20, 100, 24));
    f.box->addSubview(late);
    const auto& subs = f.box->subviews();
    ASSERT_EQ(subs.back(), f.box->blockingView());
    EXPECT_EQ(subs[subs.size() - 2], late);
    EXPECT_EQ(f.box->hitTest({260, 70}), f.box->blockingView());
}

TEST(UserInteractionView, TheVeilIsPinnedToTheContainerAndItsWheelCentredByConstraints) {
    Form f;
    f.box->setEnableUserInteraction(false);
    auto veil = f.box->blockingView();
    f.window->layoutIfNeeded();
    EXPECT_EQ(veil->frame(), Rect(0, 0, 400, 200));
    EXPECT_EQ(veil->indicator()->frame(), Rect(184, 84, 32, 32));
    f.box->setFrame(Rect(0, 40, 300, 100));
    f.window->layoutIfNeeded();
    EXPECT_EQ(veil->frame(), Rect(0, 0, 300, 100));
    EXPECT_EQ(veil->indicator()->frame(), Rect(134, 34, 32, 32));
    f.box->setEnableUserInteraction(true);
    EXPECT_TRUE(f.box->constraints().empty());  // the edges left with the veil
    EXPECT_EQ(veil->constraints().size(), 2u);  // the wheel stays centred in it
}

TEST(UserInteractionView, ARememberedResponderThatLeftTheWindowIsNotGivenTheFocusNorKeptAlive) {
    Form f;
    f.window->makeFirstResponder(f.table);
    f.box->setEnableUserInteraction(false);
    std::weak_ptr<Field> weakTable = f.table;
    f.table->removeFromSuperview();
    f.table.reset();
    EXPECT_TRUE(weakTable.expired());
    f.box->setEnableUserInteraction(true);
    EXPECT_EQ(f.window->firstResponder(), f.window);

    // Not a view: the window itself was first responder.
    f.window->makeFirstResponder(nullptr);
    f.box->setEnableUserInteraction(false);
    f.box->setEnableUserInteraction(true);
    EXPECT_EQ(f.window->firstResponder(), f.window);
}

TEST(UserInteractionView, TheVeilLightensTheContentWithAndWithoutItsWheel) {
    Form f;
    ASSERT_TRUE(f.shown());
    kit::test::processEvents();
    kit::Color before = kit::test::windowPixel(f.window, {300, 180});
    f.box->setEnableUserInteraction(false);
    kit::test::processEvents();
    kit::Color veiled = kit::test::windowPixel(f.window, {300, 180});
    EXPECT_NEAR(veiled.red(), (before.red() + 1) / 2, 0.03);
    EXPECT_NEAR(veiled.blue(), (before.blue() + 1) / 2, 0.03);
    kit::test::screenshot("interaction-blocked");
    // A spoke of the wheel, centred in the container (200, 140), over the table.
    kit::Point spoke{211, 141};
    kit::Color withWheel = kit::test::windowPixel(f.window, spoke);
    f.box->setHideProgressIndicator(true);
    EXPECT_TRUE(f.box->blockingView()->indicator()->isHidden());
    f.box->setNeedsDisplay();
    kit::test::processEvents();
    kit::Color without = kit::test::windowPixel(f.window, spoke);
    EXPECT_NEAR(without.blue(), veiled.blue(), 0.03);
    EXPECT_GT(std::abs(withWheel.blue() - without.blue()), 0.1);
    kit::test::screenshot("interaction-blocked-no-spinner");
}

}  // namespace
