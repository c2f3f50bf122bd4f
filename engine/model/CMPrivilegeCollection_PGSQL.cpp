// The privilege manager's collection.
#include "engine/model/CMPrivilegeCollection_PGSQL.h"

#include <algorithm>

#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

CMPrivilegeCollection_PGSQL::CMPrivilegeCollection_PGSQL()
    : CMPrivilegeCollectionBase_PGSQL(ObjectType::CMPrivilegeCollection_PGSQL) {}

CMPrivilegeCollection_PGSQL::CMPrivilegeCollection_PGSQL(const CMPrivilegeCollection_PGSQL& other)
    : CMPrivilegeCollectionBase_PGSQL(other) {}

CMPrivilegeCollection_PGSQL* CMPrivilegeCollection_PGSQL::copy() const {
    auto* copied = new CMPrivilegeCollection_PGSQL(*this);
    copied->oldName.clear();
    copyAllPrivilegesInto(*copied);
    for (int setId = PropDatabaseFilterTypes; setId <= PropForeignDataWrapperFilterTypes; ++setId) {
        for (std::int32_t typeCode : *getFilterTypes(setId)) {
            copied->addFilterType(typeCode, setId);
        }
    }
    return copied;
}

std::string CMPrivilegeCollection_PGSQL::getName() const {
    if (const auto* server = dynamic_cast<const CMServer_PGSQL*>(getParent())) {
        return "@" + server->name;
    }
    return name;
}

std::string CMPrivilegeCollection_PGSQL::getUniqueIdentifier() const { return getName(); }

CMPrivilegeCollection_PGSQL::FilterTypes* CMPrivilegeCollection_PGSQL::getFilterTypes(int setId) {
    const int slot = setId - PropDatabaseFilterTypes;
    return slot >= 0 && slot < FilterSetCount ? &filterTypes_[static_cast<std::size_t>(slot)] : nullptr;
}

const CMPrivilegeCollection_PGSQL::FilterTypes* CMPrivilegeCollection_PGSQL::getFilterTypes(int setId) const {
    return const_cast<CMPrivilegeCollection_PGSQL*>(this)->getFilterTypes(setId);
}

void CMPrivilegeCollection_PGSQL::addFilterType(std::int32_t typeCode, int setId) {
    insertFilterType(typeCode, -1, setId);
}

void CMPrivilegeCollection_PGSQL::insertFilterType(std::int32_t typeCode, int index, int setId) {
    FilterTypes* set = getFilterTypes(setId);
    if (set == nullptr || std::find(set->begin(), set->end(), typeCode) != set->end()) {
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= set->size()) {
        set->push_back(typeCode);
    } else {
        set->insert(set->begin() + index, typeCode);
    }
}

void CMPrivilegeCollection_PGSQL::removeFilterType(std::int32_t typeCode, int setId) {
    FilterTypes* set = getFilterTypes(setId);
    if (set == nullptr) {
        return;
    }
    auto found = std::find(set->begin(), set->end(), typeCode);
    if (found != set->end()) {
        set->erase(found);
    }
}
