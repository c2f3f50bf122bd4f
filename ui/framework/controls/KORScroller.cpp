#include "ui/framework/controls/KORScroller.h"

#include <typeinfo>

void KORScroller::setUp() {
    kit::Scroller::setUp();
    setAppearance(kit::Appearance::light());
}

bool KORTransparentScroller::isCompatibleWithOverlayScrollers() const { return typeid(*this) == typeid(KORTransparentScroller); }

void KORTransparentScroller::setUp() {
    kit::Scroller::setUp();
    setScrollerStyle(kit::ScrollerStyle::Overlay);
}
