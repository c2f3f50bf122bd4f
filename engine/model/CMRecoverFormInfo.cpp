// Recover-form entries.
#include "engine/model/CMRecoverFormInfo.h"

#include "engine/runtime/ObjectTypes.h"

CMRecoverFormInfo::CMRecoverFormInfo() : CMStruct(ObjectType::CMRecoverFormInfo) {}

bool* CMRecoverFormInfo::getBoolRef(int propertyId, int) { return propertyId == PropSelected ? &selected : nullptr; }

CMObject** CMRecoverFormInfo::getObjectRef(int propertyId, int) { return propertyId == PropObject ? &object : nullptr; }

CMRecoverFormInfo* CMRecoverFormInfo::copy() const {
    auto* entry = new CMRecoverFormInfo;
    entry->selected = selected;
    entry->object = object;
    return entry;
}
