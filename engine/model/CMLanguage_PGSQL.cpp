// Procedural languages.
#include "engine/model/CMLanguage_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMLanguage_PGSQL::CMLanguage_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMLanguage_PGSQL) {}

CMLanguage_PGSQL* CMLanguage_PGSQL::copy() const { return new CMLanguage_PGSQL(*this); }

bool CMLanguage_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
