// ICSForm: the engine form that a tab, designer or tool window holds while it is open. Its operations join it
// with the form services; whoever owns a form deletes it through this interface.
#pragma once

#include "engine/runtime/ICSInterface.h"

class ICSForm : public ICSInterface {
public:
    ~ICSForm() override = default;
};
