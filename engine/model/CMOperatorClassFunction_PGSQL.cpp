// Support functions of operator classes.
#include "engine/model/CMOperatorClassFunction_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMOperatorClassFunction_PGSQL::CMOperatorClassFunction_PGSQL()
    : CMDatabaseEntity_PGSQL(ObjectType::CMOperatorClassFunction_PGSQL) {}

CMOperatorClassFunction_PGSQL* CMOperatorClassFunction_PGSQL::copy() const {
    auto* copied = new CMOperatorClassFunction_PGSQL;
    copied->name = name;
    copied->functionSchema = functionSchema;
    copied->supportNumber = supportNumber;
    return copied;
}
