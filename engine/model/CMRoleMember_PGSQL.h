// CMRoleMember_PGSQL: one membership between the role that lists it and the role it names.
#pragma once

#include "engine/runtime/CMObject.h"

class CMRoleMember_PGSQL : public CMBase {
public:
    enum Property : int {
        PropName = 0,         // string: the other role's name
        PropOldName = 1,      // string
        PropDisplayName = 2,  // string, read only
        PropGranted = 3,      // bool
        PropAdminOption = 4,  // bool
    };

    CMRoleMember_PGSQL();
    // Names, parent link and the three flags.
    CMRoleMember_PGSQL* copy() const override;

    // The membership exists or is to be granted.
    bool granted = false;
    // WITH ADMIN OPTION.
    bool adminOption = false;
    // The entry was inserted through the role's member-of list (false: through its members list).
    bool isMemberOfEntry = false;

protected:
    CMRoleMember_PGSQL(const CMRoleMember_PGSQL& other) = default;
};
