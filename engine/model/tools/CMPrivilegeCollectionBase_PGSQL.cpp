// Holders of grant entries.
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"

CMPrivilegeCollectionBase_PGSQL::CMPrivilegeCollectionBase_PGSQL(std::int32_t objectType)
    : CMDatabaseEntity_PGSQL(objectType) {}

CMPrivilegeCollectionBase_PGSQL::~CMPrivilegeCollectionBase_PGSQL() = default;

CMPrivilegeCollectionBase_PGSQL* CMPrivilegeCollectionBase_PGSQL::copy() const {
    auto* copied = new CMPrivilegeCollectionBase_PGSQL(*this);
    copyAllPrivilegesInto(*copied);
    return copied;
}

CMPrivilegeCollectionBase_PGSQL::PrivilegeList* CMPrivilegeCollectionBase_PGSQL::getPrivileges(int kind) const {
    if (kind < 0 || kind >= PrivilegeKindCount) {
        return nullptr;
    }
    return lists_[static_cast<std::size_t>(kind)].get();
}

void CMPrivilegeCollectionBase_PGSQL::addPrivilege(int kind, CMPrivilege_PGSQL* privilege) {
    insertPrivilege(kind, privilege, -1);
}

void CMPrivilegeCollectionBase_PGSQL::insertPrivilege(int kind, CMPrivilege_PGSQL* privilege, int index) {
    if (PrivilegeList* list = getPrivileges(kind)) {
        attachAndInsert<CMPrivilege_PGSQL>(*list, this, privilege, index);
    }
}

void CMPrivilegeCollectionBase_PGSQL::removePrivilege(int kind, CMPrivilege_PGSQL* privilege) {
    if (PrivilegeList* list = getPrivileges(kind)) {
        list->remove(privilege);
    }
}

CMPrivilege_PGSQL* CMPrivilegeCollectionBase_PGSQL::removePrivilegeAt(int kind, int index) {
    PrivilegeList* list = getPrivileges(kind);
    return list != nullptr ? takeListElementAt(*list, index) : nullptr;
}

void CMPrivilegeCollectionBase_PGSQL::clearPrivileges(int kind) {
    if (PrivilegeList* list = getPrivileges(kind)) {
        list->clear();
    }
}

void CMPrivilegeCollectionBase_PGSQL::copyPrivilegesInto(CMPrivilegeCollectionBase_PGSQL& target,
                                                         std::initializer_list<int> kinds) const {
    for (int kind : kinds) {
        copyPrivilegesOfKind(target, kind);
    }
}

void CMPrivilegeCollectionBase_PGSQL::copyAllPrivilegesInto(CMPrivilegeCollectionBase_PGSQL& target) const {
    for (int kind = 0; kind < PrivilegeKindCount; ++kind) {
        copyPrivilegesOfKind(target, kind);
    }
}

void CMPrivilegeCollectionBase_PGSQL::copyUserPrivilegesInto(CMPrivilegeCollectionBase_PGSQL& target) const {
    copyPrivilegesInto(target,
                       {PrivilegesOnDatabases, PrivilegesOnSchemas, PrivilegesOnTablespaces, PrivilegesOnLanguages,
                        PrivilegesOnFunctions, PrivilegesOnTables, PrivilegesOnViews, PrivilegesOnSequences});
}

void CMPrivilegeCollectionBase_PGSQL::copyPrivilegesOfKind(CMPrivilegeCollectionBase_PGSQL& target, int kind) const {
    const PrivilegeList* source = getPrivileges(kind);
    PrivilegeList* destination = target.getPrivileges(kind);
    if (source != nullptr && destination != nullptr) {
        copyListElements(*source, *destination, &target);
    }
}
