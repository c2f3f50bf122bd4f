// The grant, role, user and role membership generators.
#include "engine/sqlgen/CSRoleSQLGenerators_PGSQL.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeTypeState.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqlgen/CSServerObjectSQLGenerators_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

// Servers from 10 reject UNENCRYPTED PASSWORD; from 9.6 CREATEUSER is gone (SUPERUSER is what it meant).
constexpr std::int64_t kNoUnencryptedFrom = 100000;
constexpr std::int64_t kNoCreateUserFrom = 90600;

// Whether a privilege type may name a column.
bool takesColumn(std::int32_t type) {
    return type == PrivilegeTypeInsert || type == PrivilegeTypeReferences || type == PrivilegeTypeSelect ||
           type == PrivilegeTypeUpdate;
}

// The privilege type words as GRANT takes them.
const char* privilegeWord(std::int32_t type) {
    static const char* const words[] = {"",       "Connect",    "Create",    "Delete", "Execute",
                                        "Insert", "References", "Select",    "Temporary", "Trigger",
                                        "Truncate", "Update",   "Usage",     "Rule"};
    return type >= 1 && type <= 13 ? words[type] : "";
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

std::map<std::int32_t, std::int32_t> statesOf(const CMPrivilege_PGSQL* privilege) {
    std::map<std::int32_t, std::int32_t> states;
    if (privilege != nullptr && privilege->getTypeStates() != nullptr) {
        for (const CMPrivilegeTypeState* state : privilege->getTypeStates()->items()) {
            if (state != nullptr && state->type != PrivilegeTypeNone) {
                states.emplace(state->type, state->grantOption);
            }
        }
    }
    return states;
}

}  // namespace

// ---- privileges

CSPrivilegeSQLGenerator_PGSQL::CSPrivilegeSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

std::string CSPrivilegeSQLGenerator_PGSQL::privilegeListText(const std::set<std::int32_t>& types,
                                                             const std::string& column) const {
    std::string text;
    for (std::int32_t type : types) {
        const std::string word = privilegeWord(type);
        if (word.empty()) {
            continue;
        }
        text += (text.empty() ? "" : ", ") + word;
        if (takesColumn(type) && !column.empty()) {
            text += "(" + quote(column) + ")";
        }
    }
    return text;
}

std::string CSPrivilegeSQLGenerator_PGSQL::targetText(const CMPrivilege_PGSQL& privilege) const {
    const std::string kind = lower(privilege.objectKind);
    const std::string name = quote(privilege.object);
    const std::string qualified = qualify(privilege.schema, privilege.object);
    if (kind == "catalog") return "DATABASE " + name;
    if (kind == "schema") return "SCHEMA " + name;
    if (kind == "language") return "LANGUAGE " + name;
    if (kind == "foreigndatawrapper") return "FOREIGN DATA WRAPPER " + name;
    if (kind == "foreignserver") return "FOREIGN SERVER " + name;
    if (kind == "tablespace") return "TABLESPACE " + name;
    if (kind == "sequence") return (serverVersion() >= 80200 ? "SEQUENCE " : "") + qualified;
    if (kind == "view" || kind == "table" || kind == "field" || kind == "mview") return "TABLE " + qualified;
    if (kind == "function") return "FUNCTION " + qualified + "(" + privilege.columnOrArguments + ")";
    // Procedures are granted under their own keyword, or their grants could be neither made nor revoked.
    if (kind == "procedure") return "PROCEDURE " + qualified + "(" + privilege.columnOrArguments + ")";
    return {};
}

std::string CSPrivilegeSQLGenerator_PGSQL::granteeText(const CMPrivilege_PGSQL& privilege) const {
    const bool group = privilege.groupGrantee || findAncestorOfType<CMGroup_PGSQL>(&privilege) != nullptr;
    return (group ? "GROUP " : "") + quote(privilege.grantee);
}

void CSPrivilegeSQLGenerator_PGSQL::write(const std::string& head, const std::set<std::int32_t>& types,
                                          const CMPrivilege_PGSQL& privilege, const std::string& tail, bool create,
                                          CMSQLs& output) const {
    const std::string column = lower(privilege.objectKind) == "field" ? privilege.columnOrArguments : std::string();
    const std::string list = privilegeListText(types, column);
    const std::string target = targetText(privilege);
    if (list.empty() || target.empty()) {
        return;
    }
    const bool grant = head.rfind("GRANT ", 0) == 0;
    std::string sql = head + list + " ON " + target + (grant ? " TO " : " FROM ") + granteeText(privilege) + tail;
    if (create) {
        output.addCreateSQL(sql);
    } else {
        output.addAlterSQL(sql);
    }
}

void CSPrivilegeSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                     const CSNestedResults&, CMSQLs& output) {
    const auto* privilege = asKind<CMPrivilege_PGSQL>(object);
    if (privilege == nullptr || !has(properties, CMPrivilege_PGSQL::PropTypeStates)) {
        return;
    }
    std::set<std::int32_t> withOption;
    std::set<std::int32_t> plain;
    for (const auto& [type, state] : statesOf(privilege)) {
        (state == 1 ? withOption : plain).insert(type);
    }
    write("GRANT ", withOption, *privilege, " WITH GRANT OPTION", true, output);
    write("GRANT ", plain, *privilege, "", true, output);
}

void CSPrivilegeSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                    const CSPropertySet& changed, const CSNestedResults&,
                                                    CMSQLs& output) {
    const auto* privilege = asKind<CMPrivilege_PGSQL>(newObject);
    if (privilege == nullptr || !has(changed, CMPrivilege_PGSQL::PropTypeStates)) {
        return;
    }
    const auto now = statesOf(privilege);
    const auto before = statesOf(asKind<CMPrivilege_PGSQL>(oldObject));
    std::set<std::int32_t> revokeOption, revoke, grantWithOption, grant;
    for (const auto& [type, state] : now) {
        const auto old = before.find(type);
        if (old == before.end()) {
            (state == 1 ? grantWithOption : grant).insert(type);
        } else if (old->second == 0 && state == 1) {
            grantWithOption.insert(type);
        }
    }
    for (const auto& [type, state] : before) {
        const auto current = now.find(type);
        if (current == now.end()) {
            revoke.insert(type);
        } else if (state == 1 && current->second == 0) {
            revokeOption.insert(type);
        }
    }
    write("REVOKE GRANT OPTION FOR ", revokeOption, *privilege, "", false, output);
    write("REVOKE ", revoke, *privilege, "", false, output);
    write("GRANT ", grantWithOption, *privilege, " WITH GRANT OPTION", false, output);
    write("GRANT ", grant, *privilege, "", false, output);
}

// ---- logins

CSLoginSQLGenerator_PGSQL::CSLoginSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

void CSLoginSQLGenerator_PGSQL::passwordClause(const std::string& password, bool withEncryption,
                                               std::int32_t encryption, std::string& statement,
                                               std::string& display) const {
    std::string keyword;
    if (withEncryption && encryption == 1) {
        keyword = "ENCRYPTED ";
    } else if (withEncryption && encryption == 2 && serverVersion() < kNoUnencryptedFrom) {
        keyword = "UNENCRYPTED ";
    }
    statement += keyword + "PASSWORD " + literal(password) + " ";
    display += keyword + "PASSWORD " + literal(CMSQLs::kMaskedValue) + " ";
}

std::string CSLoginSQLGenerator_PGSQL::validUntilClause(const std::string& text) const {
    return "VALID UNTIL " + literal(text) + " ";
}

void CSLoginSQLGenerator_PGSQL::store(std::string statement, std::string display, bool create, CMSQLs& output,
                                      const std::string& password, const std::string& login) const {
    statement = trimString(statement);
    display = trimString(display);
    if (statement == display) {
        create ? output.addCreateSQL(statement) : output.addAlterSQL(statement);
        return;
    }
    create ? output.addCreateSQLMasked(statement, display) : output.addAlterSQLMasked(statement, display);
    // The two texts differ only where the password's literal stands in the one and the mask's in the other.
    const std::string clear = literal(password);
    const std::string masked = literal(CMSQLs::kMaskedValue);
    for (std::size_t at = display.find(masked); at != std::string::npos; at = display.find(masked, at + 1)) {
        if (statement.compare(0, at, display, 0, at) == 0 && statement.compare(at, clear.size(), clear) == 0 &&
            statement.compare(at + clear.size(), std::string::npos, display, at + masked.size()) == 0) {
            // Asked to keep the password as given: old servers store it so, a verifier would become the password.
            const std::string unencrypted = "UNENCRYPTED PASSWORD ";
            if (at >= unencrypted.size() && statement.compare(at - unencrypted.size(), unencrypted.size(),
                                                               unencrypted) == 0) {
                return;
            }
            output.addPasswordEntry(statement,
                                    {password, login, statement.substr(0, at), statement.substr(at + clear.size())});
            return;
        }
    }
}

// ---- roles

CSRoleSQLGenerator_PGSQL::CSRoleSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSLoginSQLGenerator_PGSQL(appFactory, serverVersion) {}

namespace {

// The catalog update of a role, written only for servers that keep rolcatupdate.
std::string catalogUpdate(const CMRole_PGSQL& role, const std::string& nameLiteral) {
    return std::string("UPDATE pg_authid SET rolcatupdate=") + (role.canUpdateCatalog ? "TRUE" : "FALSE") +
           " WHERE rolname = " + nameLiteral;
}

}  // namespace

void CSRoleSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* role = asKind<CMRole_PGSQL>(object);
    if (role == nullptr) {
        return;
    }
    using R = CMRole_PGSQL;
    std::string clauses;
    auto flag = [&](int id, bool value, const char* word) {
        if (has(properties, id) && value) {
            clauses += word;
        }
    };
    if (has(properties, R::PropName)) {
        clauses += quote(role->name) + " ";
    }
    flag(R::PropIsSuperuser, role->isSuperuser, "SUPERUSER ");
    flag(R::PropCanCreateDatabases, role->canCreateDatabases, "CREATEDB ");
    flag(R::PropCanCreateRoles, role->canCreateRoles, "CREATEROLE ");
    if (has(properties, R::PropInheritsPrivileges)) {
        clauses += role->inheritsPrivileges ? "INHERIT " : "NOINHERIT ";
    }
    flag(R::PropCanLogin, role->canLogin, "LOGIN ");
    flag(R::PropCanReplicate, role->canReplicate, "REPLICATION ");
    flag(R::PropCanBypassRowSecurity, role->canBypassRowSecurity, "BYPASSRLS ");
    if (has(properties, R::PropConnectionLimit)) {
        clauses += "CONNECTION LIMIT " + std::to_string(role->connectionLimit) + " ";
    }
    std::string display = clauses;
    if (has(properties, R::PropPassword)) {
        passwordClause(role->password, has(properties, R::PropPasswordEncryption), role->passwordEncryption,
                       clauses, display);
    }
    if (has(properties, R::PropExpiryDate)) {
        clauses += validUntilClause(role->expiryDate);
        display += validUntilClause(role->expiryDate);
    }
    if (!trimString(clauses).empty()) {
        store("CREATE ROLE " + clauses, "CREATE ROLE " + display, true, output, role->password, role->name);
    }
    if (has(properties, R::PropCanUpdateCatalog)) {
        output.addCreateSQL(catalogUpdate(*role, literal(role->name)));
    }
}

void CSRoleSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                               const CSNestedResults&, CMSQLs& output) {
    const auto* role = asKind<CMRole_PGSQL>(newObject);
    if (role == nullptr) {
        return;
    }
    using R = CMRole_PGSQL;
    const auto* old = asKind<CMRole_PGSQL>(oldObject);
    if (has(changed, R::PropName) && old != nullptr && old->name != role->name) {
        output.addCreateSQL("ALTER ROLE " + quote(old->name) + " RENAME TO " + quote(role->name));
    }
    std::string clauses;
    auto flag = [&](int id, bool value, const char* word) {
        if (has(changed, id)) {
            clauses += std::string(value ? "" : "NO") + word + " ";
        }
    };
    flag(R::PropIsSuperuser, role->isSuperuser, "SUPERUSER");
    flag(R::PropCanCreateDatabases, role->canCreateDatabases, "CREATEDB");
    flag(R::PropCanCreateRoles, role->canCreateRoles, "CREATEROLE");
    flag(R::PropInheritsPrivileges, role->inheritsPrivileges, "INHERIT");
    flag(R::PropCanLogin, role->canLogin, "LOGIN");
    flag(R::PropCanReplicate, role->canReplicate, "REPLICATION");
    flag(R::PropCanBypassRowSecurity, role->canBypassRowSecurity, "BYPASSRLS");
    if (has(changed, R::PropConnectionLimit)) {
        clauses += "CONNECTION LIMIT " + std::to_string(role->connectionLimit) + " ";
    }
    std::string display = clauses;
    if (has(changed, R::PropPassword)) {
        passwordClause(role->password, has(changed, R::PropPasswordEncryption), role->passwordEncryption, clauses,
                       display);
    }
    if (has(changed, R::PropExpiryDate)) {
        clauses += validUntilClause(role->expiryDate);
        display += validUntilClause(role->expiryDate);
    }
    if (!clauses.empty()) {
        const std::string head = "ALTER ROLE " + quote(role->name) + " ";
        store(head + clauses, head + display, false, output, role->password, role->name);
    }
    if (has(changed, R::PropCanUpdateCatalog)) {
        output.addAlterSQL(catalogUpdate(*role, literal(role->name)));
    }
    if (has(changed, R::PropComment)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSRoleSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL(renameStatement("ROLE", *object));
    }
}

void CSRoleSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP ROLE " + quote(object->name));
    }
}

void CSRoleSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = joinedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP ROLE " + names);
    }
}

// ---- users

CSUserSQLGenerator_PGSQL::CSUserSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSLoginSQLGenerator_PGSQL(appFactory, serverVersion) {}

void CSUserSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* user = asKind<CMUser_PGSQL>(object);
    if (user == nullptr) {
        return;
    }
    using U = CMUser_PGSQL;
    std::string clauses;
    if (has(properties, U::PropName)) {
        clauses += quote(user->name) + " ";
    }
    if (has(properties, U::PropIsSuperuser) && user->isSuperuser) {
        clauses += serverVersion() >= kNoCreateUserFrom ? "SUPERUSER " : "CREATEUSER ";
    }
    if (has(properties, U::PropCanCreateDatabases) && user->canCreateDatabases) {
        clauses += "CREATEDB ";
    }
    std::string display = clauses;
    if (has(properties, U::PropPassword)) {
        passwordClause(user->password, has(properties, U::PropPasswordEncryption), user->passwordEncryption,
                       clauses, display);
    }
    std::string tail;
    if (has(properties, U::PropExpiryDate)) {
        tail += validUntilClause(user->expiryDate);
    }
    const std::vector<std::string> groups = user->groups.values();
    if (has(properties, U::PropGroups) && !groups.empty()) {
        std::string names;
        for (const std::string& group : groups) {
            names += (names.empty() ? "" : ", ") + quote(group);
        }
        tail += "IN GROUP " + names;
    }
    store("CREATE USER " + clauses + tail, "CREATE USER " + display + tail, true, output, user->password,
          user->name);
}

void CSUserSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                               const CSNestedResults&, CMSQLs& output) {
    const auto* user = asKind<CMUser_PGSQL>(newObject);
    if (user == nullptr) {
        return;
    }
    using U = CMUser_PGSQL;
    const auto* old = asKind<CMUser_PGSQL>(oldObject);
    if (has(changed, U::PropName) && old != nullptr && old->name != user->name) {
        output.addCreateSQL("ALTER USER " + quote(old->name) + " RENAME TO " + quote(user->name));
    }
    std::string clauses;
    if (has(changed, U::PropIsSuperuser)) {
        const char* word = serverVersion() >= kNoCreateUserFrom ? "SUPERUSER " : "CREATEUSER ";
        clauses += std::string(user->isSuperuser ? "" : "NO") + word;
    }
    if (has(changed, U::PropCanCreateDatabases)) {
        clauses += user->canCreateDatabases ? "CREATEDB " : "NOCREATEDB ";
    }
    std::string display = clauses;
    if (has(changed, U::PropPassword)) {
        passwordClause(user->password, has(changed, U::PropPasswordEncryption), user->passwordEncryption, clauses,
                       display);
    }
    if (has(changed, U::PropExpiryDate)) {
        clauses += validUntilClause(user->expiryDate);
        display += validUntilClause(user->expiryDate);
    }
    if (!clauses.empty()) {
        const std::string head = "ALTER USER " + quote(user->name) + " ";
        store(head + clauses, head + display, false, output, user->password, user->name);
    }
    if (has(changed, U::PropGroups) && old != nullptr) {
        const auto& now = user->groups.values();
        const auto& before = old->groups.values();
        for (const std::string& group : CSGroupSQLGenerator_PGSQL::memberDifference(now, before)) {
            output.addAlterSQL("ALTER GROUP " + quote(group) + " ADD USER " + quote(user->name));
        }
        for (const std::string& group : CSGroupSQLGenerator_PGSQL::memberDifference(before, now)) {
            output.addAlterSQL("ALTER GROUP " + quote(group) + " DROP USER " + quote(user->name));
        }
    }
}

void CSUserSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL(renameStatement("USER", *object));
    }
}

void CSUserSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP USER " + quote(object->name));
    }
}

void CSUserSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = joinedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP USER " + names);
    }
}

// ---- role memberships

CSRoleMemberSQLGenerator_PGSQL::CSRoleMemberSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

std::pair<std::string, std::string> CSRoleMemberSQLGenerator_PGSQL::roles(const CMRoleMember_PGSQL& member) const {
    const CMBase* parent = member.getParent();
    const std::string parentName = parent != nullptr ? parent->name : std::string();
    if (member.isMemberOfEntry) {
        return {quote(member.name), quote(parentName)};
    }
    return {quote(parentName), quote(member.name)};
}

void CSRoleMemberSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                      const CSNestedResults&, CMSQLs& output) {
    const auto* member = asKind<CMRoleMember_PGSQL>(object);
    if (member == nullptr) {
        return;
    }
    std::string sql = "GRANT ";
    if (has(properties, CMRoleMember_PGSQL::PropGranted)) {
        const auto [granted, grantee] = roles(*member);
        sql += granted + " TO " + grantee;
    }
    if (has(properties, CMRoleMember_PGSQL::PropAdminOption) && member->adminOption) {
        sql += " WITH ADMIN OPTION";
    }
    if (sql != "GRANT ") {
        output.addCreateSQL(sql);
    }
}

void CSRoleMemberSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                     const CSPropertySet& changed, const CSNestedResults&,
                                                     CMSQLs& output) {
    const auto* member = asKind<CMRoleMember_PGSQL>(newObject);
    const auto* old = asKind<CMRoleMember_PGSQL>(oldObject);
    const bool adminChanged = has(changed, CMRoleMember_PGSQL::PropAdminOption);
    if (member == nullptr || old == nullptr || old->name != member->name ||
        !(has(changed, CMRoleMember_PGSQL::PropGranted) || adminChanged)) {
        return;
    }
    const auto [granted, grantee] = roles(*member);
    if (!member->granted || (old->adminOption && !member->adminOption)) {
        const bool optionOnly = adminChanged && !member->adminOption && member->granted;
        output.addAlterSQL(std::string("REVOKE ") + (optionOnly ? "ADMIN OPTION FOR " : "") + granted + " FROM " +
                           grantee);
    } else {
        output.addAlterSQL("GRANT " + granted + " TO " + grantee +
                           (adminChanged && member->adminOption ? " WITH ADMIN OPTION" : ""));
    }
}
