// Functions and procedures.
#include "engine/model/CMFunction_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMFunction_PGSQL::CMFunction_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMFunction_PGSQL) {}

CMFunction_PGSQL::~CMFunction_PGSQL() {
    parameters_.deleteElements();
    ranges_.deleteElements();
}

std::vector<CMObject*> CMFunction_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *parameters_);
    return subObjects;
}

CMFunction_PGSQL* CMFunction_PGSQL::copy() const {
    auto* copied = new CMFunction_PGSQL(*this);
    copyListElements(*parameters_, *copied->parameters_, copied);
    copyListRecords(*ranges_, *copied->ranges_);
    return copied;
}

bool CMFunction_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
