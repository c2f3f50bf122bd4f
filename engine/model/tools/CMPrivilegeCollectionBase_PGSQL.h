// CMPrivilegeCollectionBase_PGSQL: the base of every holder of grant entries (roles, users, groups and the server's
// privilege collection). It keeps the grant entries in twelve lists, one per kind of granted object, and owns them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMPrivilege_PGSQL.h"

class CMPrivilegeCollectionBase_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    // The kinds of granted object, in the order of the lists.
    enum PrivilegeKind : int {
        PrivilegesOnDatabases = 0,
        PrivilegesOnSchemas = 1,
        PrivilegesOnTablespaces = 2,
        PrivilegesOnLanguages = 3,
        PrivilegesOnFunctions = 4,
        PrivilegesOnTables = 5,
        PrivilegesOnViews = 6,
        PrivilegesOnMaterializedViews = 7,
        PrivilegesOnSequences = 8,
        PrivilegesOnColumns = 9,
        PrivilegesOnForeignDataWrappers = 10,
        PrivilegesOnForeignServers = 11,
    };
    static constexpr int PrivilegeKindCount = 12;

    using PrivilegeList = COObjectList<CMPrivilege_PGSQL>;

    // The subclass's object-type code.
    explicit CMPrivilegeCollectionBase_PGSQL(std::int32_t objectType);
    // Deletes every grant entry of the twelve lists.
    ~CMPrivilegeCollectionBase_PGSQL() override;

    // A collection of the same object type with the names and parent link, and a copy of every grant entry of
    // every list (each with the new collection as parent).
    CMPrivilegeCollectionBase_PGSQL* copy() const override;

    // The list of a kind, or null for a kind outside the twelve.
    PrivilegeList* getPrivileges(int kind) const;
    // Makes the collection the entry's parent and appends it; the collection owns it. No duplicate check.
    void addPrivilege(int kind, CMPrivilege_PGSQL* privilege);
    // The same, before the position; a negative position, or one at or beyond the count, appends.
    void insertPrivilege(int kind, CMPrivilege_PGSQL* privilege, int index);
    // Take entries out without deleting them; the caller owns them. Absent entries, positions or kinds change
    // nothing (and an entry handed to an unknown kind stays the caller's).
    void removePrivilege(int kind, CMPrivilege_PGSQL* privilege);
    CMPrivilege_PGSQL* removePrivilegeAt(int kind, int index);
    void clearPrivileges(int kind);

protected:
    CMPrivilegeCollectionBase_PGSQL(const CMPrivilegeCollectionBase_PGSQL& other) = default;

    // Adds to the target a copy of every entry of the given kinds' lists, list by list in the given order.
    void copyPrivilegesInto(CMPrivilegeCollectionBase_PGSQL& target, std::initializer_list<int> kinds) const;
    // The same for all twelve kinds, in list order.
    void copyAllPrivilegesInto(CMPrivilegeCollectionBase_PGSQL& target) const;
    // The same for the eight kinds that users and groups of servers before release 8.1 hold: databases, schemas,
    // tablespaces, languages, functions, tables, views and sequences.
    void copyUserPrivilegesInto(CMPrivilegeCollectionBase_PGSQL& target) const;

private:
    void copyPrivilegesOfKind(CMPrivilegeCollectionBase_PGSQL& target, int kind) const;

    std::array<CMOwnedList<CMPrivilege_PGSQL>, PrivilegeKindCount> lists_;
};
