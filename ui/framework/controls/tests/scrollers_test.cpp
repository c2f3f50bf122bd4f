// The knob-only and the transparent scrollers, and the view on a translucent backing, by pixels.
#include "ui/framework/controls/KORScroller.h"
#include "ui/framework/controls/KORVisualEffectView.h"
#include "ui/kit/Backend.h"
#include "ui/kit/Image.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

kit::Bitmap render(const std::shared_ptr<kit::View>& view) {
    kit::Bitmap bitmap(static_cast<int>(view->frame().size.width), static_cast<int>(view->frame().size.height));
    auto context = kit::backend()->makeContext(bitmap, false);
    view->display(*context);
    return bitmap;
}

class MyTransparentScroller final : public KORTransparentScroller {
public:
    using KORTransparentScroller::KORTransparentScroller;
};

TEST(Scrollers, TheTransparentOneTakesNoRoomDrawsNothingAndIsOverlayOnlyForItself) {
    auto transparent = kit::make<KORTransparentScroller>(Rect(0, 0, 15, 100));
    for (auto size : {kit::ControlSize::Regular, kit::ControlSize::Small, kit::ControlSize::Mini})
        for (auto style : {kit::ScrollerStyle::Legacy, kit::ScrollerStyle::Overlay}) EXPECT_EQ(transparent->scrollerWidth(size, style), 0);
    EXPECT_EQ(transparent->scrollerStyle(), kit::ScrollerStyle::Overlay);
    EXPECT_TRUE(transparent->isCompatibleWithOverlayScrollers());
    EXPECT_FALSE(kit::make<MyTransparentScroller>()->isCompatibleWithOverlayScrollers());
    transparent->knobProportion = 0.5;
    auto pixels = render(transparent);
    for (auto p : pixels.pixels) ASSERT_EQ(p, 0u);
}

TEST(Scrollers, TheKnobOnlyScrollerDrawsNoTrackAndKeepsTheLightLookInADarkWindow) {
    auto parent = kit::make<kit::View>(Rect(0, 0, 15, 100));
    parent->setAppearance(kit::Appearance::darkAqua());
    auto scroller = kit::make<KORScroller>(Rect(0, 0, 15, 100));
    parent->addSubview(scroller);
    scroller->knobProportion = 0.3;
    scroller->doubleValue = 0;  // the knob at the top
    EXPECT_FALSE(scroller->effectiveAppearance().dark);
    EXPECT_TRUE(scroller->isCompatibleWithOverlayScrollers());
    auto b = render(scroller);
    EXPECT_EQ(b.colorAt(7, 95).alpha(), 0.0);  // the slot below the knob: no track
    kit::Color knob = b.colorAt(7, 10);
    EXPECT_GT(knob.alpha(), 0.3);
    EXPECT_LT(knob.red(), 0.2);  // dark ink of the light look
}

TEST(VisualEffectViews, TheBackingFillsTheViewFollowsItsSizeAndStaysBehind) {
    auto view = kit::make<KORVisualEffectView>(Rect(0, 0, 40, 40));
    auto child = kit::make<kit::View>(Rect(0, 0, 10, 10));
    view->addSubview(child);
    EXPECT_EQ(view->subviews().front(), view->effectView());
    view->setFrameSize({80, 60});
    EXPECT_EQ(view->effectView()->frame(), Rect(0, 0, 80, 60));
    view->setAppearance(kit::Appearance::light());
    auto c = render(view).colorAt(40, 30);
    EXPECT_NEAR(c.alpha(), kit::VisualEffectView::Translucency, 0.01);
    EXPECT_NEAR(c.red(), 1.0, 0.01);
    view->effectView()->setHidden(true);
    EXPECT_EQ(render(view).colorAt(40, 30).alpha(), 0.0);
}

}  // namespace
