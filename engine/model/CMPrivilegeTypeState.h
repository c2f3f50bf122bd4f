// CMPrivilegeTypeState: one privilege type granted in a grant entry, and whether it was granted with grant option.
#pragma once

#include <cstdint>

#include "engine/model/CMStruct.h"

class CMPrivilegeTypeState : public CMStruct, public ICOCopy {
public:
    enum Property : int {
        PropType = 0,         // int: privilege type code
        PropGrantOption = 1,  // int: 1 granted with grant option, 0 without
    };

    CMPrivilegeTypeState();
    // The member of id 0 or 1 (the index is ignored); null for any other id.
    std::int32_t* getIntRef(int propertyId, int index) override;
    // A new record with both members.
    CMPrivilegeTypeState* copy() const override;

    std::int32_t type = 0;
    std::int32_t grantOption = 0;
};
