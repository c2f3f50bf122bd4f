// CMTablespace_PGSQL: one tablespace of a PostgreSQL server. Its OID and system flag have the property ids 5 and 6.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMTablespace_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,          // string
        PropDisplayName = 2,   // string, read only
        PropOwner = 3,         // string
        PropLocation = 4,      // string
        PropOid = 5,           // unsigned
        PropIsSystemItem = 6,  // bool, read only
        PropAcl = 7,           // string
        PropComment = 8,       // string
    };

    CMTablespace_PGSQL();
    // Both names, parent link and every member.
    CMTablespace_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    std::string owner;
    // The directory of the tablespace on the server.
    std::string location;
    std::uint32_t oid = 0;
    std::string acl;
    std::string comment;

protected:
    CMTablespace_PGSQL(const CMTablespace_PGSQL& other) = default;
};
