// Casts.
#include "engine/model/CMCast_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMCast_PGSQL::CMCast_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMCast_PGSQL) {}

CMCast_PGSQL* CMCast_PGSQL::copy() const { return new CMCast_PGSQL(*this); }

std::string CMCast_PGSQL::getUniqueIdentifier() const {
    return sourceTypeSchema + "." + sourceType + " -> " + targetTypeSchema + "." + targetType;
}

bool CMCast_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
