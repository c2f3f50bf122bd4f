// CMUser_PGSQL: one user of a server older than release 8.1 (which knows no roles), with the groups it belongs to
// and the privileges granted to it. A user is never a built-in object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMStringList.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"

class CMUser_PGSQL : public CMPrivilegeCollectionBase_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                   // string
        PropOldName = 1,                // string
        PropDisplayName = 2,            // string, read only
        PropOid = 3,                    // unsigned: the user's system id
        PropIsSystemItem = 4,           // bool, read only
        PropPassword = 5,               // string
        PropPasswordEncryption = 6,     // int
        PropExpiryDate = 7,             // string
        PropIsSuperuser = 8,            // bool
        PropCanCreateDatabases = 9,     // bool
        PropGroups = 10,                // string list
        PropDatabasePrivileges = 11,    // object list of CMPrivilege_PGSQL
        PropSchemaPrivileges = 12,      // object list
        PropTablespacePrivileges = 13,  // object list
        PropLanguagePrivileges = 14,    // object list
        PropFunctionPrivileges = 15,    // object list
        PropTablePrivileges = 16,       // object list
        PropViewPrivileges = 17,        // object list
        PropSequencePrivileges = 18,    // object list
    };

    CMUser_PGSQL();

    // Names, parent link, every member except the password-cleared flag, the group names, and a copy of every
    // grant entry of the eight lists users hold.
    CMUser_PGSQL* copy() const override;
    // Never.
    bool isSystemItem() const override;

    // The group names: append or insert a copy of the text (before the position; a negative position, or one at or
    // beyond the count, appends), remove the first text equal byte for byte, remove the text at a position (a
    // position outside the list changes nothing), remove every text.
    void addGroupName(const std::string& groupName);
    void insertGroupName(const std::string& groupName, int index);
    void removeGroupName(const std::string& groupName);
    void removeGroupNameAt(int index);
    void clearMemberships();

    // Every write of the password goes through here: it also records whether the password is being cleared.
    void setPassword(const std::string& text);

    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;
    // Written through setPassword.
    std::string password;
    // 0 no keyword, 1 ENCRYPTED, 2 UNENCRYPTED.
    std::int32_t passwordEncryption = 0;
    std::string expiryDate;
    // CREATEUSER.
    bool isSuperuser = false;
    // CREATEDB.
    bool canCreateDatabases = false;
    // Set by every write of the password: true when the text written was empty.
    bool passwordCleared = false;
    // The names of the groups the user belongs to (IN GROUP).
    CMStringList groups;

protected:
    CMUser_PGSQL(const CMUser_PGSQL& other) = default;
};
