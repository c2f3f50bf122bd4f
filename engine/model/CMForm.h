// CMForm: the root of the form models, the objects behind the engine forms whose properties their windows read and
// write by property id.
#pragma once

#include <cstdint>

#include "engine/runtime/CMObject.h"

class CMForm : public CMObject {
public:
    explicit CMForm(std::int32_t objectType) : CMObject(objectType) {}

    // Puts the form model back to its starting state; 0 when done. Form models without state to reset keep this.
    virtual std::int32_t reset() { return 0; }

    // Stops a design form's model from being prepared again; form models that are never prepared ignore it.
    virtual std::int32_t blockPreparation() { return 0; }
};
