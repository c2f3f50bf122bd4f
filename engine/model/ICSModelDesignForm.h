// The data-model designer's engine form as the controller reaches it. The model designer implements it; until it
// does, the form of the model designer's kind is a plain design form, which converts to none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/model/ICSForm.h"

class ICSModelDesignForm : public virtual ICSForm {
public:
    // (path) -> whether the window wrote the model's diagram there.
    using SaveModelCallback = std::function<bool(const std::string& path)>;

    // Binds the form to the model file at the path. 0, or the number of the registered error.
    virtual std::int32_t openExternalFile(const std::string& path) = 0;
    // The form keeps its own copy.
    virtual void setSaveModelCallback(SaveModelCallback callback) = 0;
};
