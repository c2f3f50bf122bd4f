// Operator entries of operator classes.
#include "engine/model/CMOperatorClassOperator_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMOperatorClassOperator_PGSQL::CMOperatorClassOperator_PGSQL()
    : CMDatabaseEntity_PGSQL(ObjectType::CMOperatorClassOperator_PGSQL) {}

CMOperatorClassOperator_PGSQL* CMOperatorClassOperator_PGSQL::copy() const {
    auto* copied = new CMOperatorClassOperator_PGSQL;
    copied->name = name;
    copied->operatorSchema = operatorSchema;
    copied->strategyNumber = strategyNumber;
    copied->recheck = recheck;
    copied->sortFamily = sortFamily;
    return copied;
}
