// CMOperatorClassFunction_PGSQL: one support function of an operator class.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMOperatorClassFunction_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,            // string: function name and argument types in parentheses
        PropFunctionSchema = 1,  // string
        PropSupportNumber = 2,   // int
    };

    CMOperatorClassFunction_PGSQL();
    // Name, function schema and support number; no oldName, no parent link.
    CMOperatorClassFunction_PGSQL* copy() const override;

    std::string functionSchema;
    std::int32_t supportNumber = -1;
};
