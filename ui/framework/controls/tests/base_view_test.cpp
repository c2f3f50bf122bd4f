// The base view drawn by pixels in our colours, its window notices, and the theme-following separator.
#include "ui/framework/controls/KORBaseView.h"
#include "ui/kit/Backend.h"
#include "ui/kit/Image.h"
#include "ui/kit/Notifications.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using kit::Color;
using kit::Rect;

// Draws the view alone into a bitmap of its size.
kit::Bitmap render(const std::shared_ptr<kit::View>& view, Color under = Color::clearColor()) {
    kit::Bitmap bitmap(static_cast<int>(view->frame().size.width), static_cast<int>(view->frame().size.height));
    auto context = kit::backend()->makeContext(bitmap, false);
    if (under.alpha() > 0) context->fillRect(view->bounds(), under);
    auto saved = view->frame();
    view->setFrameOrigin({0, 0});
    view->display(*context);
    view->setFrame(saved);
    return bitmap;
}

// A 1-point stroke on the bounds is half inside them: its pixel column reads about half covered.
bool inked(const kit::Bitmap& b, int x, int row) { return b.colorAt(x, row).alpha() > 0.3; }

class FlippedBaseView final : public KORBaseView {
public:
    using KORBaseView::KORBaseView;
    bool isFlipped() const override { return true; }
};

class BorderMasks : public ::testing::TestWithParam<long> {};

TEST_P(BorderMasks, StrokeExactlyTheChosenEdgesOnAYUpViewAndOnAFlippedOne) {
    long mask = GetParam();
    for (bool flipped : {false, true}) {
        std::shared_ptr<KORBaseView> view = flipped ? std::shared_ptr<KORBaseView>(kit::make<FlippedBaseView>(Rect(0, 0, 40, 20)))
                                                    : kit::make<KORBaseView>(Rect(0, 0, 40, 20));
        view->setBorderColor(Color(0, 0, 1));
        view->setBorderEdge(mask);
        auto b = render(view);
        int top = 0, bottom = 19;  // bitmap rows count from the top
        // A flipped view sees min-Y at its top.
        int minYRow = flipped ? top : bottom, maxYRow = flipped ? bottom : top;
        SCOPED_TRACE(flipped ? "flipped" : "y-up");
        EXPECT_EQ(inked(b, 0, 10), (mask & 1) != 0);
        EXPECT_EQ(inked(b, 20, minYRow), (mask & 2) != 0);
        EXPECT_EQ(inked(b, 39, 10), (mask & 4) != 0);
        EXPECT_EQ(inked(b, 20, maxYRow), (mask & 8) != 0);
        EXPECT_EQ(b.colorAt(20, 10).alpha(), 0.0);
        if (mask & 1) {
            EXPECT_NEAR(b.colorAt(0, 10).blue(), 1.0, 0.02);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMask, BorderMasks, ::testing::Range(0L, 16L),
                         [](const ::testing::TestParamInfo<long>& i) { return "mask" + std::to_string(i.param); });

TEST(BaseView, HorizontalLinesStopOnePointShortOfAVerticalLine) {
    auto view = kit::make<KORBaseView>(Rect(0, 0, 40, 20));
    view->setBorderColor(Color(0, 0, 0));
    view->setBorderEdge(KORBaseView::MaxYEdge);
    double alone = render(view).colorAt(0, 0).alpha();
    view->setBorderEdge(KORBaseView::MinXEdge | KORBaseView::MaxYEdge);
    double corner = render(view).colorAt(0, 0).alpha();
    view->setBorderEdge(KORBaseView::MinXEdge);
    double left = render(view).colorAt(0, 0).alpha();
    // With the left line drawn, the corner pixel holds the left line only: the top line starts at x = 1.
    EXPECT_NEAR(corner, left, 0.05);
    EXPECT_GT(alone, 0.3);
}

TEST(BaseView, TheBackgroundIsCopiedOverWhatLayBeneathNotBlended) {
    auto view = kit::make<KORBaseView>(Rect(0, 0, 10, 10));
    EXPECT_EQ(render(view, Color(1, 0, 0)).colorAt(5, 5), Color(1, 0, 0));  // no colours: nothing of its own
    view->setBackgroundColor(Color(0, 0, 1, 0.5));
    Color c = render(view, Color(1, 0, 0)).colorAt(5, 5);
    EXPECT_NEAR(c.red(), 0, 0.01);
    EXPECT_NEAR(c.blue(), 1, 0.01);
    EXPECT_NEAR(c.alpha(), 0.5, 0.01);
}

TEST(BaseView, DefaultsAndTheIntrinsicSizeAreStoredAsGiven) {
    auto view = kit::make<KORBaseView>(Rect(0, 0, 10, 10));
    EXPECT_EQ(view->borderEdge(), 15);
    EXPECT_EQ(view->intrinsicContentSize(), (kit::Size{-1, -1}));
    view->setIntrinsicContentSize({24, 24});
    EXPECT_EQ(view->intrinsicContentSize(), (kit::Size{24, 24}));
}

TEST(BaseView, WindowNoticesComeWillThenDidOnEveryMoveLeavingIncluded) {
    auto window = kit::make<kit::Window>(Rect(0, 0, 200, 100));
    auto content = kit::make<kit::View>();
    window->setContentView(content);
    auto view = kit::make<KORBaseView>(Rect(0, 0, 10, 10));
    std::vector<std::pair<std::string, kit::Value>> seen;
    auto owner = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver(owner, "", view, [&](const kit::Notification& n) {
        seen.emplace_back(n.name, n.userInfo);
    });
    content->addSubview(view);
    view->removeFromSuperview();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, KORBaseView::WillMoveToWindowNotification);
    EXPECT_EQ(seen[0].second["newWindow"].object(), window);
    EXPECT_EQ(seen[1].first, KORBaseView::DidMoveToWindowNotification);
    EXPECT_EQ(seen[2].first, KORBaseView::WillMoveToWindowNotification);
    EXPECT_TRUE(seen[2].second.isNull());
    EXPECT_EQ(seen[3].first, KORBaseView::DidMoveToWindowNotification);
}

TEST(SeparatorView, FollowsAThemeChangeAnnouncedOnAnotherThreadAndOutlivesNothing) {
    auto line = KORBaseView::seperatorView(20);
    EXPECT_EQ(line->frame(), Rect(0, 0, 1, 20));
    EXPECT_FALSE(line->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(line->borderColor(), Color::colorWithDeviceRGBHexValue(0xB7B7B7, 1));
    EXPECT_EQ(line->backgroundColor(), Color::colorWithDeviceRGBHexValue(0xB7B7B7, 1));

    kit::test::useDarkPalette(true);
    std::thread([] { kit::NotificationCenter::defaultCenter().post("ThemeDidChangeNotification", nullptr); }).join();
    EXPECT_TRUE(kit::test::waitUntil([&] { return line->borderColor() == Color::colorWithDeviceRGBHexValue(0x484848, 1); }));
    EXPECT_NEAR(render(line).colorAt(0, 10).red(), 0x48 / 255.0, 0.01);

    // A change queued for a separator that is gone by the time it runs touches nothing.
    kit::test::useDarkPalette(false);
    std::weak_ptr<KORBaseView> weak = line;
    kit::NotificationCenter::defaultCenter().post("ThemeDidChangeNotification", nullptr);
    line.reset();
    EXPECT_TRUE(weak.expired());
    kit::test::processEvents();
}

// A tab toolbar: a 500 by 30 base view with 24 by 24 buttons and separator lines 20 high between groups.
std::shared_ptr<kit::Window> toolbarWindow(double y) {
    auto window = kit::make<kit::Window>(Rect(40, y, 500, 30), "toolbar");
    auto bar = kit::make<KORBaseView>(Rect(0, 0, 500, 30));
    bar->setBorderColor(Color::colorWithDeviceRGBHexValue(0x9A9A9A, 1));
    bar->setBorderEdge(KORBaseView::MinYEdge);
    double x = 6;
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < 3; ++i, x += 28) {
            auto button = kit::make<KORBaseView>(Rect(x, 3, 24, 24));
            button->setBackgroundColor(Color::colorWithDeviceRGBHexValue(0x5B8DD6, 1));
            bar->addSubview(button);
        }
        auto line = KORBaseView::seperatorView(20);
        line->setFrameOrigin({x + 2, 5});
        bar->addSubview(line);
        x += 8;
    }
    window->setContentView(bar);
    return window;
}

TEST(BaseViewScreens, TabToolbarInLightAndDarkPalettesAndEveryBorderMask) {
    auto light = toolbarWindow(700);
    light->makeKeyAndOrderFront();
    ASSERT_TRUE(kit::test::waitForWindowShown(light));
    kit::test::processEvents();
    // The separator after the first group of three, drawn through the window's own canvas.
    Color sep = kit::test::windowPixel(light, {6 + 3 * 28 + 2, 15});
    EXPECT_NEAR(sep.red(), 0xB7 / 255.0, 0.03);
    EXPECT_NEAR(kit::test::windowPixel(light, {18, 15}).blue(), 0xD6 / 255.0, 0.03);
    kit::test::screenshot("tab-toolbar");

    kit::test::useDarkPalette(true);
    kit::NotificationCenter::defaultCenter().post("ThemeDidChangeNotification", nullptr);
    kit::test::processEvents();
    EXPECT_TRUE(kit::test::waitUntil([&] {
        return std::abs(kit::test::windowPixel(light, {6 + 3 * 28 + 2, 15}).red() - 0x48 / 255.0) < 0.03;
    }));
    kit::test::screenshot("tab-toolbar-dark");
    kit::test::useDarkPalette(false);

    auto window = kit::make<kit::Window>(Rect(40, 300, 16 * 44 + 4, 48), "borders");
    auto content = kit::make<KORBaseView>();
    content->setBackgroundColor(Color(1, 1, 1));
    content->setBorderColor(std::nullopt);
    window->setContentView(content);
    for (long mask = 0; mask < 16; ++mask) {
        auto v = kit::make<KORBaseView>(Rect(4 + 44.0 * mask, 4, 40, 40));
        v->setBorderColor(Color(0.8, 0, 0));
        v->setBorderEdge(mask);
        content->addSubview(v);
    }
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(kit::test::waitForWindowShown(window));
    kit::test::processEvents();
    kit::test::screenshot("base-view-borders");
}

}  // namespace
