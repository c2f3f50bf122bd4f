// CMConversion_PGSQL: one encoding conversion of a schema.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMConversion_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,            // string
        PropDisplayName = 2,     // string, read only
        PropOid = 3,             // unsigned
        PropIsSystemItem = 4,    // bool, read only
        PropOwner = 5,           // string
        PropComment = 6,         // string
        PropSourceEncoding = 7,  // string
        PropTargetEncoding = 8,  // string
        PropFunctionSchema = 9,  // string
        PropFunctionName = 10,   // string
        PropIsDefault = 11,      // bool
    };

    CMConversion_PGSQL();
    // Both names, parent link and every member.
    CMConversion_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    std::uint32_t oid = 0;
    std::string owner;
    std::string comment;
    std::string sourceEncoding;
    std::string targetEncoding;
    std::string functionSchema;
    std::string functionName;
    // The default conversion for its encoding pair.
    bool isDefault = false;

protected:
    CMConversion_PGSQL(const CMConversion_PGSQL& other) = default;
};
