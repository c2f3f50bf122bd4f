// A progress indicator: a spinning wheel while animating, or a bar filled to its value.
#pragma once

#include "ui/kit/View.h"

namespace kit {

class ProgressIndicator : public View {
public:
    enum class Style { Bar, Spinning };
    enum class ControlSize { Regular, Small, Mini };

    using View::View;

    Style style() const { return style_; }
    void setStyle(Style s) {
        style_ = s;
        invalidateIntrinsicContentSize();
    }
    ControlSize controlSize() const { return controlSize_; }
    void setControlSize(ControlSize s) {
        controlSize_ = s;
        invalidateIntrinsicContentSize();
    }
    double minValue = 0, maxValue = 100;
    double doubleValue() const { return value_; }
    void setDoubleValue(double v);

    void startAnimation(const std::shared_ptr<Object>& sender = nullptr);
    void stopAnimation(const std::shared_ptr<Object>& sender = nullptr);
    bool isAnimating() const { return animating_; }

    Size intrinsicContentSize() const override;
    void draw(Rect dirty, GraphicsContext& context) override;

private:
    Style style_ = Style::Bar;
    ControlSize controlSize_ = ControlSize::Regular;
    double value_ = 0;
    bool animating_ = false;
};

}  // namespace kit
