// The generators of grants and logins: one grantee's privileges on one object (GRANT and REVOKE), roles and users
// (CREATE, ALTER, rename and DROP) and the memberships between roles. A password is sent to the server but shown
// and logged as a mask only.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMPrivilege_PGSQL;
class CMRoleMember_PGSQL;

// GRANT and REVOKE of the privilege types of one grant entry; no rename and no drop.
class CSPrivilegeSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSPrivilegeSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // The types granted with grant option, then the others, each set as one GRANT.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // The grant option revoked, the types revoked, the types granted with and without grant option.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase*, CMSQLs&) override {}
    void obtainDropSQL(CMBase*, CMSQLs&) override {}

    // The keywords of the types in ascending order, joined by ", "; a type that takes a column is followed by the
    // quoted column when one is given. Unknown types write nothing.
    std::string privilegeListText(const std::set<std::int32_t>& types, const std::string& column) const;
    // The object part after ON; empty for a kind word the generator does not know.
    std::string targetText(const CMPrivilege_PGSQL& privilege) const;
    // GROUP before a grantee that is a group, then the quoted grantee.
    std::string granteeText(const CMPrivilege_PGSQL& privilege) const;

private:
    void write(const std::string& head, const std::set<std::int32_t>& types, const CMPrivilege_PGSQL& privilege,
               const std::string& tail, bool create, CMSQLs& output) const;
};

// The part of the role and user generators that writes a password: the statement carries the clear text, what is
// shown carries the mask.
class CSLoginSQLGenerator_PGSQL : public CSSQLGenerator {
public:
    CSLoginSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

protected:
    // ENCRYPTED for encryption 1 (nothing for any other value: servers from 10 reject UNENCRYPTED), then PASSWORD
    // and the literal, with a trailing blank, into the statement; the same with the mask into the display text.
    void passwordClause(const std::string& password, bool withEncryption, std::int32_t encryption,
                        std::string& statement, std::string& display) const;
    // " VALID UNTIL " and the literal, with a trailing blank.
    std::string validUntilClause(const std::string& text) const;
    // Trims both texts and stores them, masked when the display differs from the statement; a masked statement
    // carries its password entry (the login's password and name), so that what is sent can hold the verifier.
    void store(std::string statement, std::string display, bool create, CMSQLs& output, const std::string& password,
               const std::string& login) const;
};

// CREATE ROLE with its attributes; rename (into the create list), attributes, catalog update and comment in
// ALTER; DROP ROLE, one statement for a list.
class CSRoleSQLGenerator_PGSQL final : public CSLoginSQLGenerator_PGSQL {
public:
    CSRoleSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;
};

// CREATE USER with its attributes and groups; rename, attributes and group changes in ALTER; DROP USER.
class CSUserSQLGenerator_PGSQL final : public CSLoginSQLGenerator_PGSQL {
public:
    CSUserSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;
};

// GRANT and REVOKE of one role membership; no rename and no drop.
class CSRoleMemberSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSRoleMemberSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase*, CMSQLs&) override {}
    void obtainDropSQL(CMBase*, CMSQLs&) override {}
    void obtainDropSQLs(const std::vector<CMBase*>&, CMSQLs&) override {}

private:
    // The granted role and the grantee, both quoted, by the direction of the entry.
    std::pair<std::string, std::string> roles(const CMRoleMember_PGSQL& member) const;
};
