// Argument types of aggregates.
#include "engine/model/CMAggregateInputType_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMAggregateInputType_PGSQL::CMAggregateInputType_PGSQL()
    : CMDatabaseEntity_PGSQL(ObjectType::CMAggregateInputType_PGSQL) {}

CMAggregateInputType_PGSQL* CMAggregateInputType_PGSQL::copy() const { return new CMAggregateInputType_PGSQL(*this); }

std::string CMAggregateInputType_PGSQL::getUniqueIdentifier() const {
    return std::to_string(mode) + argumentName + name;
}
