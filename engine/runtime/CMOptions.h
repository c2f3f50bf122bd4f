// CMOptions: the record of option settings the window side hands to the engine's core services. The root
// context owns one for the whole run; the option members join it with the services that read them.
#pragma once

#include "engine/model/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

class CMOptions : public CMObject {
public:
    CMOptions() : CMObject(ObjectType::CMOptions) {}
};
