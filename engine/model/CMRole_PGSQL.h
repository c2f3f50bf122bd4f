// CMRole_PGSQL: one role of a PostgreSQL server, with its memberships in both directions and the privileges
// granted to it. A role is never a built-in object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMOwnedList.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"

class CMRole_PGSQL : public CMPrivilegeCollectionBase_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                           // string
        PropOldName = 1,                        // string
        PropDisplayName = 2,                    // string, read only
        PropOid = 3,                            // unsigned
        PropIsSystemItem = 4,                   // bool, read only
        PropComment = 5,                        // string
        PropCanLogin = 6,                       // bool
        PropPassword = 7,                       // string
        PropPasswordEncryption = 8,             // int
        PropConnectionLimit = 9,                // int
        PropExpiryDate = 10,                    // string
        PropIsSuperuser = 11,                   // bool
        PropCanCreateDatabases = 12,            // bool
        PropCanCreateRoles = 13,                // bool
        PropInheritsPrivileges = 14,            // bool
        PropCanUpdateCatalog = 15,              // bool
        PropCanReplicate = 16,                  // bool
        PropCanBypassRowSecurity = 17,          // bool
        PropMemberOf = 18,                      // object list of CMRoleMember_PGSQL
        PropMembers = 19,                       // object list of CMRoleMember_PGSQL
        PropDatabasePrivileges = 20,            // object list of CMPrivilege_PGSQL
        PropSchemaPrivileges = 21,              // object list
        PropTablespacePrivileges = 22,          // object list
        PropLanguagePrivileges = 23,            // object list
        PropFunctionPrivileges = 24,            // object list
        PropTablePrivileges = 25,               // object list
        PropMaterializedViewPrivileges = 26,    // object list
        PropViewPrivileges = 27,                // object list
        PropSequencePrivileges = 28,            // object list
        PropColumnPrivileges = 29,              // object list
        PropForeignDataWrapperPrivileges = 30,  // object list
        PropForeignServerPrivileges = 31,       // object list
    };

    using MemberList = COObjectList<CMRoleMember_PGSQL>;

    CMRole_PGSQL();
    ~CMRole_PGSQL() override;

    // Names, parent link, every member except the password-cleared flag, a copy of every membership (with the
    // copy as parent) and of every grant entry of the twelve lists.
    CMRole_PGSQL* copy() const override;
    // Never.
    bool isSystemItem() const override;

    // The roles this role is a member of, and the roles that are members of it; the role owns the entries.
    MemberList* getMemberOf() const { return memberOf_.get(); }
    MemberList* getMembers() const { return members_.get(); }

    // Make the role the entry's parent and put it into the list, which owns it from then on: at the end, or before
    // the position (a negative position, or one at or beyond the count, appends).
    void addMemberOf(CMRoleMember_PGSQL* entry);
    void insertMemberOf(CMRoleMember_PGSQL* entry, int index);
    void addMember(CMRoleMember_PGSQL* entry);
    void insertMember(CMRoleMember_PGSQL* entry, int index);
    // Take the first occurrence, or the entry at a position inside the list, out without deleting it; the caller
    // owns it from then on. A position outside the list changes nothing and answers null.
    void removeMemberOf(CMRoleMember_PGSQL* entry);
    CMRoleMember_PGSQL* removeMemberOfAt(int index);
    void removeMember(CMRoleMember_PGSQL* entry);
    CMRoleMember_PGSQL* removeMemberAt(int index);

    // Every write of the password goes through here: it also records whether the password is being cleared.
    void setPassword(const std::string& text);

    std::uint32_t oid = 0;
    std::string comment;
    bool canLogin = false;
    // The password to set; never fetched. Written through setPassword.
    std::string password;
    // 0 no keyword, 1 ENCRYPTED, 2 UNENCRYPTED before PASSWORD.
    std::int32_t passwordEncryption = 0;
    // -1: no limit.
    std::int32_t connectionLimit = -1;
    // VALID UNTIL.
    std::string expiryDate;
    bool isSuperuser = false;
    bool canCreateDatabases = false;
    bool canCreateRoles = false;
    bool inheritsPrivileges = true;
    bool canUpdateCatalog = false;
    bool canBypassRowSecurity = false;
    bool canReplicate = false;
    // Set by every write of the password: true when the text written was empty.
    bool passwordCleared = false;

protected:
    CMRole_PGSQL(const CMRole_PGSQL& other) = default;

private:
    CMOwnedList<CMRoleMember_PGSQL> memberOf_;
    CMOwnedList<CMRoleMember_PGSQL> members_;
};
