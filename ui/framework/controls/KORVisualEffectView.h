// A plain view standing on a translucent backing that fills it and stays behind its other subviews.
#pragma once

#include "ui/kit/VisualEffectView.h"

class KORVisualEffectView : public kit::View {
public:
    using kit::View::View;
    std::shared_ptr<kit::VisualEffectView> effectView() const { return effect_; }

protected:
    void setUp() override;

private:
    std::shared_ptr<kit::VisualEffectView> effect_;
};
