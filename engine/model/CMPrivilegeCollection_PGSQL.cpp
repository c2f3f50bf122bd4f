// The privilege manager's collection.
#include "engine/model/CMPrivilegeCollection_PGSQL.h"

#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

CMPrivilegeCollection_PGSQL::CMPrivilegeCollection_PGSQL()
    : CMPrivilegeCollectionBase_PGSQL(ObjectType::CMPrivilegeCollection_PGSQL) {}

CMPrivilegeCollection_PGSQL* CMPrivilegeCollection_PGSQL::copy() const {
    auto* copied = new CMPrivilegeCollection_PGSQL(*this);
    copied->oldName.clear();
    copyAllPrivilegesInto(*copied);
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
