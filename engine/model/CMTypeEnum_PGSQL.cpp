// Enum types.
#include "engine/model/CMTypeEnum_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTypeEnum_PGSQL::CMTypeEnum_PGSQL() : CMTypeBase_PGSQL(ObjectType::CMTypeEnum_PGSQL) {}

CMTypeEnum_PGSQL* CMTypeEnum_PGSQL::copy() const { return keepVirtualGroup(new CMTypeEnum_PGSQL(*this)); }
