// Domains.
#include "engine/model/CMDomain_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMDomain_PGSQL::CMDomain_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMDomain_PGSQL) {}

CMDomain_PGSQL::~CMDomain_PGSQL() { checks_.deleteElements(); }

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

void CMDomain_PGSQL::addCheck(CMCheck_PGSQL* check) { insertCheck(check, -1); }

void CMDomain_PGSQL::insertCheck(CMCheck_PGSQL* check, int index) {
    if (check == nullptr) {
        return;
    }
    check->setParent(this);
    insertByIndex(*checks_, check, index);
}
