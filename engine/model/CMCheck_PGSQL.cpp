// Check constraints.
#include "engine/model/CMCheck_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMCheck_PGSQL::CMCheck_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMCheck_PGSQL) {}

CMCheck_PGSQL* CMCheck_PGSQL::copy() const { return new CMCheck_PGSQL(*this); }
