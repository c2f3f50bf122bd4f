// CMCheck_PGSQL: one check constraint of a table or a domain. The name is the constraint name.
#pragma once

#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMCheck_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,         // string
        PropOldName = 1,      // string
        PropDisplayName = 2,  // string, read only
        PropExpression = 3,   // string
        PropComment = 4,      // string
        PropNoInherit = 5,    // bool
    };

    CMCheck_PGSQL();
    // An independent check with names, parent link and members; no virtual group.
    CMCheck_PGSQL* copy() const override;

    // The check expression without the enclosing "CHECK (" and its closing ")".
    std::string expression;
    std::string comment;
    // NO INHERIT.
    bool noInherit = false;

protected:
    CMCheck_PGSQL(const CMCheck_PGSQL& other) = default;
};
