// Domains.
#include "engine/model/CMDomain_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMDomain_PGSQL::CMDomain_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMDomain_PGSQL) {}

CMDomain_PGSQL::~CMDomain_PGSQL() = default;

std::vector<CMObject*> CMDomain_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *checks_);
    return subObjects;
}

CMDomain_PGSQL* CMDomain_PGSQL::copy() const {
    auto* copied = new CMDomain_PGSQL(*this);
    copyListElements(*checks_, *copied->checks_, copied);
    return copied;
}

bool CMDomain_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
