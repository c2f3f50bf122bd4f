#include "ui/kit/ProgressIndicator.h"

#include "ui/kit/Image.h"

#include <algorithm>
#include <cmath>

namespace kit {

void ProgressIndicator::setDoubleValue(double v) {
    value_ = v;
    setNeedsDisplay();
}

void ProgressIndicator::startAnimation(const std::shared_ptr<Object>&) {
    animating_ = true;
    setNeedsDisplay();
}

void ProgressIndicator::stopAnimation(const std::shared_ptr<Object>&) {
    animating_ = false;
    setNeedsDisplay();
}

Size ProgressIndicator::intrinsicContentSize() const {
    double side = controlSize_ == ControlSize::Regular ? 32 : controlSize_ == ControlSize::Small ? 16 : 10;
    if (style_ == Style::Spinning) return {side, side};
    return {ViewNoIntrinsicMetric, controlSize_ == ControlSize::Regular ? 20.0 : 12.0};
}

void ProgressIndicator::draw(Rect, GraphicsContext& context) {
    Rect b = bounds();
    Color ink = effectiveAppearance().dark ? Color(0.85, 0.85, 0.85) : Color(0.35, 0.35, 0.35);
    if (style_ == Style::Bar) {
        double span = maxValue - minValue;
        double fraction = span > 0 ? std::clamp((value_ - minValue) / span, 0.0, 1.0) : 0;
        context.fillRect(b, Color(ink.red(), ink.green(), ink.blue(), 0.2));
        context.fillRect(Rect(b.origin, Size{b.size.width * fraction, b.size.height}), ink);
        return;
    }
    if (!animating_) return;  // a stopped wheel is not shown
    double side = std::min(b.size.width, b.size.height);
    Point centre{b.size.width / 2, b.size.height / 2};
    for (int spoke = 0; spoke < 12; ++spoke) {
        double angle = spoke * M_PI / 6;
        Path p;
        p.moveTo({centre.x + std::cos(angle) * side * 0.22, centre.y + std::sin(angle) * side * 0.22});
        p.lineTo({centre.x + std::cos(angle) * side * 0.45, centre.y + std::sin(angle) * side * 0.45});
        context.stroke(p, Color(ink.red(), ink.green(), ink.blue(), 0.25 + 0.75 * spoke / 11.0), side / 12);
    }
}

}  // namespace kit
