#include "ui/framework/controls/KORVisualEffectView.h"

void KORVisualEffectView::setUp() {
    kit::View::setUp();
    effect_ = kit::make<kit::VisualEffectView>(bounds());
    effect_->setAutoresizingMask(kit::ViewWidthSizable | kit::ViewHeightSizable);
    addSubview(effect_);
}
