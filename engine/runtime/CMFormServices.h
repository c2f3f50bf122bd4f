// CMFormServices: the model object in which the engine keeps the forms that are open. The root context makes one
// and deletes it with itself; the list of forms joins it with the form services.
#pragma once

#include "engine/model/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

class CMFormServices : public CMObject {
public:
    CMFormServices() : CMObject(ObjectType::CMFormServices) {}
};
