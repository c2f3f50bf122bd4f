// User mappings of foreign servers.
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignServerUserMapping_PGSQL::CMForeignServerUserMapping_PGSQL()
    : CMDatabaseEntity_PGSQL(ObjectType::CMForeignServerUserMapping_PGSQL) {}

CMForeignServerUserMapping_PGSQL::~CMForeignServerUserMapping_PGSQL() = default;

CMForeignServerUserMapping_PGSQL* CMForeignServerUserMapping_PGSQL::copy() const {
    auto* copied = new CMForeignServerUserMapping_PGSQL(*this);
    copyListElements(*options_, *copied->options_, copied);
    return copied;
}
