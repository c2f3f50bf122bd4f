// Aggregates.
#include "engine/model/CMAggregate_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMAggregate_PGSQL::CMAggregate_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMAggregate_PGSQL) {}

CMAggregate_PGSQL::~CMAggregate_PGSQL() {
    inputTypes_.deleteElements();
    orderedInputTypes_.deleteElements();
}

std::vector<CMObject*> CMAggregate_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *inputTypes_);
    return subObjects;
}

CMAggregate_PGSQL* CMAggregate_PGSQL::copy() const {
    auto* copied = new CMAggregate_PGSQL(*this);
    copyListElements(*inputTypes_, *copied->inputTypes_, copied);
    copyListElements(*orderedInputTypes_, *copied->orderedInputTypes_, copied);
    return copied;
}

bool CMAggregate_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
