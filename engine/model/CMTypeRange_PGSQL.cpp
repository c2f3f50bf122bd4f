// Range types.
#include "engine/model/CMTypeRange_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTypeRange_PGSQL::CMTypeRange_PGSQL() : CMTypeBase_PGSQL(ObjectType::CMTypeRange_PGSQL) {}

CMTypeRange_PGSQL* CMTypeRange_PGSQL::copy() const { return keepVirtualGroup(new CMTypeRange_PGSQL(*this)); }
