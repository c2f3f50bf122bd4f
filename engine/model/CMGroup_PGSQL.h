// CMGroup_PGSQL: one group of a server older than release 8.1, with the names of its member users and the
// privileges granted to it. A group is never a built-in object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMStringList.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"

class CMGroup_PGSQL : public CMPrivilegeCollectionBase_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                  // string
        PropOldName = 1,               // string
        PropDisplayName = 2,           // string, read only
        PropOid = 3,                   // unsigned: the group's system id
        PropIsSystemItem = 4,          // bool, read only
        PropMembers = 5,               // string list
        PropDatabasePrivileges = 6,    // object list of CMPrivilege_PGSQL
        PropSchemaPrivileges = 7,      // object list
        PropTablespacePrivileges = 8,  // object list
        PropLanguagePrivileges = 9,    // object list
        PropFunctionPrivileges = 10,   // object list
        PropTablePrivileges = 11,      // object list
        PropViewPrivileges = 12,       // object list
        PropSequencePrivileges = 13,   // object list
    };

    CMGroup_PGSQL();

    // Names, parent link, OID, the member names, and a copy of every grant entry of the eight lists groups hold.
    CMGroup_PGSQL* copy() const override;
    // Never.
    bool isSystemItem() const override;

    // The member names: append or insert a copy of the text (before the position; a negative position, or one at
    // or beyond the count, appends), remove the first text equal byte for byte, remove the text at a position (a
    // position outside the list changes nothing), remove every text.
    void addMemberName(const std::string& userName);
    void insertMemberName(const std::string& userName, int index);
    void removeMemberName(const std::string& userName);
    void removeMemberNameAt(int index);
    void clearMembers();

    std::uint32_t oid = 0;
    // The names of the member users.
    CMStringList members;

protected:
    CMGroup_PGSQL(const CMGroup_PGSQL& other) = default;
};
