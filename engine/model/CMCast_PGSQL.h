// CMCast_PGSQL: one cast of a database, from a source type to a target type.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class ICSSQLHelper;

class CMCast_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,              // string: display text of the cast
        PropDisplayName = 2,       // string, read only
        PropOid = 3,               // unsigned
        PropIsSystemItem = 4,      // bool, read only
        PropComment = 5,           // string
        PropSourceTypeSchema = 6,  // string
        PropSourceType = 7,        // string
        PropTargetTypeSchema = 8,  // string
        PropTargetType = 9,        // string
        PropFunctionSchema = 10,   // string
        PropFunction = 11,         // string
        PropContext = 12,          // int: 0 explicit, 1 implicit, 2 assignment
        PropMethod = 13,           // int: 0 function, 1 binary, 2 in-out
    };

    CMCast_PGSQL();
    // Both names, parent link and every member.
    CMCast_PGSQL* copy() const override;
    // Source type schema, ".", source type, " -> ", target type schema, ".", target type; both dots always
    // written, nothing quoted.
    std::string getUniqueIdentifier() const override;
    // The OID rule.
    bool isSystemItem() const override;
    // How statements name the cast: "CAST (", the source type with its schema and ".", " AS ", the target type
    // with its schema and ".", ")"; every name goes through the quoter (for the given server version), and an empty
    // schema is left out with its dot.
    virtual std::string castReference(ICSSQLHelper& quoter, int serverVersion) const;

    std::uint32_t oid = 0xFFFFFFFF;
    std::string comment;
    std::string sourceTypeSchema;
    std::string sourceType;
    std::string targetTypeSchema;
    std::string targetType;
    std::string functionSchema;
    // The signature text of the cast function.
    std::string function;
    std::int32_t context = 0;
    std::int32_t method = 0;

protected:
    CMCast_PGSQL(const CMCast_PGSQL& other) = default;
};
