// CMUserMember_PGSQL: a named entry with one flag that stands for a user in a membership list; the counterpart of
// the role membership record for users of servers without roles.
#pragma once

#include "engine/runtime/CMObject.h"

class CMUserMember_PGSQL : public CMBase {
public:
    enum Property : int {
        PropName = 0,         // string
        PropOldName = 1,      // string
        PropDisplayName = 2,  // string, read only
        PropGranted = 3,      // bool
    };

    CMUserMember_PGSQL();
    // Names, parent link and the flag.
    CMUserMember_PGSQL* copy() const override;

    bool granted = false;

protected:
    CMUserMember_PGSQL(const CMUserMember_PGSQL& other) = default;
};
