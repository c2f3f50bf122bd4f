// A scroller: a knob in a slot. Subclasses draw either part their own way, or not at all.
#pragma once

#include "ui/kit/View.h"

namespace kit {

enum class ControlSize { Regular, Small, Mini };
enum class ScrollerStyle { Legacy, Overlay };

class Scroller : public View {
public:
    using View::View;

    // The room a scroller of this kind takes beside its scroll view's content.
    virtual double scrollerWidth(ControlSize size, ScrollerStyle style) const;
    // Whether this kind of scroller may be shown as an overlay over the content.
    virtual bool isCompatibleWithOverlayScrollers() const { return false; }

    ScrollerStyle scrollerStyle() const { return style_; }
    void setScrollerStyle(ScrollerStyle s) { style_ = s; }
    // The knob's position (0 to 1) and its length as a share of the slot.
    double doubleValue = 0;
    double knobProportion = 1;

    Rect knobRect() const;
    virtual void drawKnobSlotInRect(Rect slot, bool highlight, GraphicsContext& context);
    virtual void drawKnob(GraphicsContext& context);
    void draw(Rect dirty, GraphicsContext& context) override;

private:
    ScrollerStyle style_ = ScrollerStyle::Legacy;
};

}  // namespace kit
