// Scrollers with their own look: one that draws its knob without a track in the light vibrant
// appearance, and one that takes no room and draws nothing (a column that scrolls with its grid).
#pragma once

#include "ui/kit/Scroller.h"

class KORScroller : public kit::Scroller {
public:
    using kit::Scroller::Scroller;
    bool isCompatibleWithOverlayScrollers() const override { return true; }
    kit::Appearance effectiveAppearance() const override { return kit::Appearance::light(); }
    void drawKnobSlotInRect(kit::Rect, bool, kit::GraphicsContext&) override {}

protected:
    void setUp() override;
};

class KORTransparentScroller : public kit::Scroller {
public:
    using kit::Scroller::Scroller;
    // Only this class itself; a subclass is not.
    bool isCompatibleWithOverlayScrollers() const override;
    double scrollerWidth(kit::ControlSize, kit::ScrollerStyle) const override { return 0; }
    void drawKnob(kit::GraphicsContext&) override {}
    void drawKnobSlotInRect(kit::Rect, bool, kit::GraphicsContext&) override {}

protected:
    void setUp() override;
};
