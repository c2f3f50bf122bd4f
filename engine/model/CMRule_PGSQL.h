// CMRule_PGSQL: one rewrite rule of a table or view. It names its relation by name; its identifier among its
// siblings is the relation name, ".", and its own name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMRule_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,         // string
        PropOldName = 1,      // string
        PropDisplayName = 2,  // string, read only
        PropTableName = 3,    // string
        PropComment = 4,      // string
        PropEvent = 5,        // string
        PropIsInstead = 6,    // bool
        PropCondition = 7,    // string
        PropActions = 8,      // string
        PropIsEnabled = 9,    // bool
        PropOid = 10,         // int64
    };

    CMRule_PGSQL();
    // Names, parent link and every member; no virtual group.
    CMRule_PGSQL* copy() const override;
    // tableName, ".", the rule name.
    std::string getUniqueIdentifier() const override;

    // The table or view the rule belongs to.
    std::string tableName;
    // "SELECT", "UPDATE", "INSERT", "DELETE", or "UNKNOWN" for another catalog event code.
    std::string event;
    // DO INSTEAD (otherwise DO ALSO).
    bool isInstead = false;
    // The WHERE condition.
    std::string condition;
    // The command or commands after DO.
    std::string actions;
    std::string comment;
    std::int64_t oid = 0;
    bool isEnabled = true;

protected:
    CMRule_PGSQL(const CMRule_PGSQL& other) = default;
};
