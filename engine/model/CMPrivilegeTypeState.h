// CMPrivilegeTypeState: one privilege type granted in a grant entry, and whether it was granted with grant option.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMStruct.h"

// The privilege type codes a type record carries.
enum CMPrivilegeType_PGSQL : std::int32_t {
    PrivilegeTypeNone = 0,
    PrivilegeTypeConnect = 1,
    PrivilegeTypeCreate = 2,
    PrivilegeTypeDelete = 3,
    PrivilegeTypeExecute = 4,
    PrivilegeTypeInsert = 5,
    PrivilegeTypeReferences = 6,
    PrivilegeTypeSelect = 7,
    PrivilegeTypeTemporary = 8,
    PrivilegeTypeTrigger = 9,
    PrivilegeTypeTruncate = 10,
    PrivilegeTypeUpdate = 11,
    PrivilegeTypeUsage = 12,
    PrivilegeTypeRule = 13,
};

// The type code of a letter of a server access list ("r" SELECT, "w" UPDATE, "a" INSERT ...); letters are case
// sensitive ("d" DELETE, "D" TRUNCATE), and any letter outside the table gives PrivilegeTypeNone.
std::int32_t privilegeTypeOfLetter(char letter);
// The keyword of a type code as GRANT and REVOKE write it ("SELECT", "TEMPORARY" ...); empty for
// PrivilegeTypeNone and unknown codes.
std::string privilegeTypeKeyword(std::int32_t typeCode);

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
