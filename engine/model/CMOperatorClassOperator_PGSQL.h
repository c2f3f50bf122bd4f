// CMOperatorClassOperator_PGSQL: one operator entry of an operator class.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMOperatorClassOperator_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,            // string: operator name and its two operand types in parentheses
        PropOperatorSchema = 1,  // string
        PropStrategyNumber = 2,  // int
        PropRecheck = 3,         // bool
        PropSortFamily = 4,      // string
    };

    CMOperatorClassOperator_PGSQL();
    // Name, operator schema, strategy number, recheck and sort family; no oldName, no parent link.
    CMOperatorClassOperator_PGSQL* copy() const override;

    std::string operatorSchema;
    std::int32_t strategyNumber = -1;
    bool recheck = false;
    // Operator family for ordering (FOR ORDER BY); empty for a search operator.
    std::string sortFamily;
};
