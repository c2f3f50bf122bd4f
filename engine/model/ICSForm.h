// The interface of every engine form.
#pragma once

#include "engine/runtime/ICSInterface.h"

// The engine form behind a window. A form that implements several form interfaces exposes one ICSForm: the more
// specific form interfaces derive from it virtually. Whoever owns a form deletes it through this interface.
class ICSForm : public ICSInterface {
public:
    ~ICSForm() override = default;
};
