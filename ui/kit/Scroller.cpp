#include "ui/kit/Scroller.h"

#include "ui/kit/Image.h"

#include <algorithm>

namespace kit {

double Scroller::scrollerWidth(ControlSize size, ScrollerStyle style) const {
    double width = size == ControlSize::Regular ? 15 : size == ControlSize::Small ? 11 : 9;
    return style == ScrollerStyle::Overlay ? width - 2 : width;
}

Rect Scroller::knobRect() const {
    Rect b = bounds();
    bool vertical = b.size.height >= b.size.width;
    double length = vertical ? b.size.height : b.size.width;
    double knob = std::clamp(knobProportion, 0.0, 1.0) * length;
    double offset = std::clamp(doubleValue, 0.0, 1.0) * (length - knob);
    // A vertical scroller's value runs from the top down.
    return vertical ? Rect(0, b.size.height - offset - knob, b.size.width, knob) : Rect(offset, 0, knob, b.size.height);
}

void Scroller::drawKnobSlotInRect(Rect slot, bool, GraphicsContext& context) {
    context.fillRect(slot, effectiveAppearance().dark ? Color(1, 1, 1, 0.08) : Color(0, 0, 0, 0.06));
}

void Scroller::drawKnob(GraphicsContext& context) {
    Rect k = knobRect();
    Path p;
    double r = std::min(k.size.width, k.size.height) / 2 - 2;
    p.addRoundedRect(Rect(k.origin.x + 2, k.origin.y + 2, k.size.width - 4, k.size.height - 4), r, r);
    context.fill(p, effectiveAppearance().dark ? Color(1, 1, 1, 0.5) : Color(0, 0, 0, 0.5));
}

void Scroller::draw(Rect, GraphicsContext& context) {
    drawKnobSlotInRect(bounds(), false, context);
    drawKnob(context);
}

}  // namespace kit
