// Tables and table kinds.
#include "engine/model/CMTable_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

// The case rule of the nearest holder above the table: exact when there is none.
bool isCaseSensitiveAt(const CMBase* object) {
    const CMHolder* holder = findAncestorOfType<CMHolder>(object);
    return holder == nullptr || holder->isCaseSensitive();
}

}  // namespace

CMTable_PGSQL::CMTable_PGSQL() : CMTable_PGSQL(ObjectType::CMTable_PGSQL) {}

CMTable_PGSQL::CMTable_PGSQL(std::int32_t objectType) : CMDatabaseEntity_PGSQL(objectType) {}

CMTable_PGSQL::~CMTable_PGSQL() {
    deleteListElementsInOrder(fields_, indexes_, triggers_, foreignKeys_, uniques_, checks_, excludes_, rules_);
    delete primaryKey_.exchange(nullptr);
    deleteListElementsInOrder(foreignOptions_, partitionKeys_, partitions_);
}

std::vector<CMObject*> CMTable_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *fields_, *indexes_, *triggers_, *foreignKeys_, *uniques_, *checks_, *excludes_,
                     *rules_, *partitions_);
    if (primaryKey_.get() != nullptr) {
        subObjects.push_back(primaryKey_.get());
    }
    return subObjects;
}

CMTable_PGSQL* CMTable_PGSQL::copy() const {
    auto* copied = keepVirtualGroup(new CMTable_PGSQL(*this));
    copyListElements(*fields_, *copied->fields_, copied);
    copyListElements(*indexes_, *copied->indexes_, copied);
    copyListElements(*triggers_, *copied->triggers_, copied);
    copyListElements(*foreignKeys_, *copied->foreignKeys_, copied);
    copyListElements(*uniques_, *copied->uniques_, copied);
    copyListElements(*checks_, *copied->checks_, copied);
    copyListElements(*excludes_, *copied->excludes_, copied);
    copyListElements(*rules_, *copied->rules_, copied);
    if (primaryKey_.get() != nullptr) {
        copied->setPrimaryKey(primaryKey_.get()->copy());
    }
    copyListRecords(*foreignOptions_, *copied->foreignOptions_);
    copyListElements(*partitionKeys_, *copied->partitionKeys_, copied);
    copyListElements(*partitions_, *copied->partitions_, copied);
    return copied;
}

bool CMTable_PGSQL::isSystemItem() const {
    // The kind is told by the code: a copy of an external table is a CMTable_PGSQL carrying 480.
    if (getObjectType() == ObjectType::CMTableRedshiftExternal_PGSQL) {
        return false;
    }
    return isSystemTableByOID(this, oid, isPartition);
}

CMTableField_PGSQL* CMTable_PGSQL::findField(const std::string& fieldName) const {
    return findByUniqueIdentifier(*fields_, fieldName, isCaseSensitiveAt(this));
}

CMTrigger_PGSQL* CMTable_PGSQL::findTrigger(const std::string& uniqueIdentifier) const {
    return findByUniqueIdentifier(*triggers_, uniqueIdentifier, isCaseSensitiveAt(this));
}

CMPrimaryKey_PGSQL* CMTable_PGSQL::setPrimaryKey(CMPrimaryKey_PGSQL* key) {
    if (key == primaryKey_.get()) {
        return nullptr;
    }
    if (key != nullptr) {
        key->setParent(this);
    }
    return primaryKey_.exchange(key);
}

CMTableNormal_PGSQL::CMTableNormal_PGSQL() : CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL) {}

CMTableForeign_PGSQL::CMTableForeign_PGSQL() : CMTable_PGSQL(ObjectType::CMTableForeign_PGSQL) {}

CMTablePartitioned_PGSQL::CMTablePartitioned_PGSQL() : CMTable_PGSQL(ObjectType::CMTablePartitioned_PGSQL) {}

CMTableRedshiftExternal_PGSQL::CMTableRedshiftExternal_PGSQL()
    : CMTable_PGSQL(ObjectType::CMTableRedshiftExternal_PGSQL) {}

bool CMTableRedshiftExternal_PGSQL::isSystemItem() const { return false; }
