// Foreign servers.
#include "engine/model/CMForeignServer_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignServer_PGSQL::CMForeignServer_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMForeignServer_PGSQL) {}

CMForeignServer_PGSQL::~CMForeignServer_PGSQL() {
    options_.deleteElements();
    userMappings_.deleteElements();
}

CMForeignServer_PGSQL* CMForeignServer_PGSQL::copy() const {
    auto* copied = new CMForeignServer_PGSQL(*this);
    copyListElements(*options_, *copied->options_, copied);
    copyListElements(*userMappings_, *copied->userMappings_, copied);
    return copied;
}

bool CMForeignServer_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
