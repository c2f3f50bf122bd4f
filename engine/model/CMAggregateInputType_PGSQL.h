// CMAggregateInputType_PGSQL: one argument type of an aggregate. The name is the type name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMAggregateInputType_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,           // string: the type name
        PropDisplayName = 2,    // string, read only
        PropTypeSchema = 3,     // string
        PropTypeOid = 4,        // unsigned
        PropMode = 5,           // unsigned: 0 not given, 1 IN, 2 OUT, 3 INOUT, 4 VARIADIC, 5 TABLE
        PropArgumentName = 6,   // string
        PropFormattedType = 7,  // string
    };

    CMAggregateInputType_PGSQL();
    // Names, parent link and every member.
    CMAggregateInputType_PGSQL* copy() const override;
    // The decimal mode, the argument name and the type name, with nothing between them (1xint4).
    std::string getUniqueIdentifier() const override;

    std::string typeSchema;
    std::uint32_t typeOid = 0;
    std::uint32_t mode = 0;
    std::string argumentName;
    // Quoted schema, ".", quoted type name.
    std::string formattedType;

protected:
    CMAggregateInputType_PGSQL(const CMAggregateInputType_PGSQL& other) = default;
};
