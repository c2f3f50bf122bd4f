// Privilege type records of a grant entry.
#include "engine/model/CMPrivilegeTypeState.h"

#include "engine/runtime/ObjectTypes.h"

CMPrivilegeTypeState::CMPrivilegeTypeState() : CMStruct(ObjectType::CMPrivilegeTypeState) {}

std::int32_t* CMPrivilegeTypeState::getIntRef(int propertyId, int /*index*/) {
    switch (propertyId) {
        case PropType:
            return &type;
        case PropGrantOption:
            return &grantOption;
        default:
            return nullptr;
    }
}

CMPrivilegeTypeState* CMPrivilegeTypeState::copy() const {
    auto* copied = new CMPrivilegeTypeState;
    copied->type = type;
    copied->grantOption = grantOption;
    return copied;
}
