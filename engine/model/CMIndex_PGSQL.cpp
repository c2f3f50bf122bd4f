// Indexes and their key entries.
#include "engine/model/CMIndex_PGSQL.h"

#include <algorithm>

#include "engine/runtime/ObjectTypes.h"

std::string indexMethodName(std::int32_t method) {
    static const char* const names[] = {"", "rtree", "btree", "hash", "gist", "gin", "spgist", "brin"};
    return method >= IndexMethodNone && method <= IndexMethodBrin ? names[method] : "";
}

CMIndexField_PGSQL::CMIndexField_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMIndexField_PGSQL) {}

CMIndexField_PGSQL* CMIndexField_PGSQL::copy() const { return keepVirtualGroup(new CMIndexField_PGSQL(*this)); }

std::string CMIndexField_PGSQL::getUniqueIdentifier() const {
    const auto* index = dynamic_cast<const CMIndex_PGSQL*>(getParent());
    if (index != nullptr) {
        const auto& fields = index->getFields()->items();
        auto found = std::find(fields.begin(), fields.end(), this);
        if (found != fields.end()) {
            return name + "(" + std::to_string(found - fields.begin()) + ")";
        }
    }
    return name;
}

CMIndex_PGSQL::CMIndex_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMIndex_PGSQL) {}

CMIndex_PGSQL::~CMIndex_PGSQL() = default;

std::vector<CMObject*> CMIndex_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *fields_);
    return subObjects;
}

CMIndex_PGSQL* CMIndex_PGSQL::copy() const {
    auto* copied = keepVirtualGroup(new CMIndex_PGSQL(*this));
    copyListElements(*fields_, *copied->fields_, copied);
    return copied;
}

bool CMIndex_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

void CMIndex_PGSQL::addField(CMIndexField_PGSQL* field) { insertField(field, -1); }

void CMIndex_PGSQL::insertField(CMIndexField_PGSQL* field, int index) {
    attachAndInsert<CMIndexField_PGSQL>(*fields_, this, field, index);
}

void CMIndex_PGSQL::removeField(CMIndexField_PGSQL* field) { fields_->remove(field); }
