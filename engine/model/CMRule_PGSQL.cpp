// Rewrite rules.
#include "engine/model/CMRule_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMRule_PGSQL::CMRule_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMRule_PGSQL) {}

CMRule_PGSQL* CMRule_PGSQL::copy() const { return new CMRule_PGSQL(*this); }

std::string CMRule_PGSQL::getUniqueIdentifier() const { return tableName + "." + name; }
