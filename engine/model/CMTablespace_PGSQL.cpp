// Tablespaces.
#include "engine/model/CMTablespace_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTablespace_PGSQL::CMTablespace_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMTablespace_PGSQL) {}

CMTablespace_PGSQL* CMTablespace_PGSQL::copy() const { return new CMTablespace_PGSQL(*this); }

bool CMTablespace_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
