// CMForm: the base of the models that engine forms keep for their windows.
#pragma once

#include <cstdint>

#include "engine/model/CMObject.h"

class CMForm : public CMObject {
public:
    explicit CMForm(std::int32_t objectType) : CMObject(objectType) {}

    // Stops a design form's model from being prepared again; form models that are never prepared ignore it.
    virtual std::int32_t blockPreparation() { return 0; }
};
