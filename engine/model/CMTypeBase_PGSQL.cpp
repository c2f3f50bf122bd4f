// Base, pseudo and range types.
#include "engine/model/CMTypeBase_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTypeBase_PGSQL::CMTypeBase_PGSQL() : CMTypeBase_PGSQL(ObjectType::CMTypeBase_PGSQL) {}

CMTypeBase_PGSQL::CMTypeBase_PGSQL(std::int32_t objectType) : CMType_PGSQL(objectType) {}

CMTypeBase_PGSQL* CMTypeBase_PGSQL::copy() const { return keepVirtualGroup(new CMTypeBase_PGSQL(*this)); }
