// Mouse, wheel and key events as the window hands them to its views.
#pragma once

#include "ui/kit/Geometry.h"

#include <memory>
#include <string>

namespace kit {

class Window;

// Modifier flags of events and key equivalents, with the platform's values.
enum ModifierFlags : unsigned {
    ShiftKeyMask = 1u << 17,
    ControlKeyMask = 1u << 18,
    OptionKeyMask = 1u << 19,
    CommandKeyMask = 1u << 20,
};

struct Event {
    enum class Type { MouseDown, MouseUp, MouseDragged, RightMouseDown, ScrollWheel, KeyDown, MouseEntered, MouseExited, MouseMoved };
    Type type = Type::MouseDown;
    Point locationInWindow;  // y-up window coordinates
    int clickCount = 1;
    unsigned modifierFlags = 0;
    std::string characters;  // UTF-8 text of a key
    int keyCode = 0;         // the kit's key (kit::keys) or the character's code
    double deltaX = 0, deltaY = 0;  // wheel
    int trackingArea = 0;           // entered, exited and moved: the view's tracking area
    std::weak_ptr<Window> window;

    std::shared_ptr<Window> windowRef() const { return window.lock(); }
};

}  // namespace kit
