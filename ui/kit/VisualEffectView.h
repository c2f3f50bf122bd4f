// A translucent backing: the palette's control background, partly see-through.
#pragma once

#include "ui/kit/View.h"

namespace kit {

class VisualEffectView : public View {
public:
    using View::View;
    static constexpr double Translucency = 0.85;
    void draw(Rect dirty, GraphicsContext& context) override;
};

}  // namespace kit
