// The base of views. Here only what alerts and menus hold (an accessory or item view slot); views
// with content come with the first windows that show them.
#pragma once

#include "ui/kit/Geometry.h"
#include "ui/kit/Responder.h"

namespace kit {

class View : public Responder {
public:
    View() = default;
    explicit View(Rect frame) : frame_(frame) {}
    Rect frame() const { return frame_; }
    void setFrame(Rect frame) { frame_ = frame; }

private:
    Rect frame_;
};

}  // namespace kit
