// Encoding conversions.
#include "engine/model/CMConversion_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMConversion_PGSQL::CMConversion_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMConversion_PGSQL) {}

CMConversion_PGSQL* CMConversion_PGSQL::copy() const { return new CMConversion_PGSQL(*this); }

bool CMConversion_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
