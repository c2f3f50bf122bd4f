#include "engine/fetchers/CSRoleFetcher_PGSQL.h"

#include <memory>

#include "engine/fetchers/CSFetchedRow.h"
#include "engine/fetchers/CSPublicEntry.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/fetchers/ICSCatalogPrivilegeFetcher.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"

namespace {

constexpr std::int32_t kServerType = 418;
constexpr std::int32_t kRoleType = 395;
constexpr std::int32_t kServerRoleList = CMServer_PGSQL::PropRoles;
}  // namespace

std::string CSRoleFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& nameLiteral) {
    if (version < 80100) return {};
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "rolname AS name, oid AS oid, rolsuper AS is_superuser, rolinherit AS inherit_privileges, "
               "rolcreaterole AS can_create_role, rolcreatedb AS can_create_database, ";
        if (version >= 90500) {
            sql += "rolbypassrls AS can_bypass_rls, rolreplication AS can_replicate, ";
        } else {
            sql += "rolcatupdate AS can_update_catalog, ";
            if (version >= 90100) sql += "rolreplication AS can_replicate, ";
        }
        sql += "rolcanlogin AS can_login, rolconnlimit AS connection_limit, rolvaliduntil AS expiry_date, rolconfig";
        if (version >= 80200) sql += ", pg_catalog.shobj_description(oid, 'pg_authid') AS comment";
    } else {
        sql += "rolname AS name";
    }
    sql += " FROM pg_roles ";
    if (!nameLiteral.empty()) sql += "WHERE rolname = " + nameLiteral + " ";
    return sql + "ORDER BY rolname ASC";
}

std::string CSRoleFetcher_PGSQL::membershipStatementFor(const std::string& nameLiteral) {
    std::string sql =
        "SELECT r1.rolname AS role, r2.rolname AS member_name, m.admin_option AS admin_option FROM pg_roles r1, "
        "pg_auth_members m, pg_roles r2 WHERE r1.oid = m.roleid AND m.member = r2.oid";
    if (!nameLiteral.empty()) {
        sql += " AND (r1.rolname = " + nameLiteral + " OR r2.rolname = " + nameLiteral + ") ORDER BY role";
    }
    return sql;
}

void CSRoleFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int detail,
                                           std::vector<std::string>& statements) {
    statements.clear();
    if (m_serverVersion < 80100) return;
    const bool one = scope == CMFetchScope::Direct && object != nullptr && object->getObjectType() == kRoleType;
    std::string name;
    if (one) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        name = accessor->getString(CMRole_PGSQL::PropName, -1);
    }
    statements = {statementFor(m_serverVersion, detail, !name.empty() ? _literal(name) : std::string())};
}

std::int32_t CSRoleFetcher_PGSQL::_fetchRoleMemberships(CMBase* container) {
    const bool one = container != nullptr && container->getObjectType() == kRoleType;
    Memberships members;
    Memberships roles;
    // Read on the fetch session itself: a second pooled session would wait forever at a limit of one session.
    const std::int32_t code = _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                const std::string role = dataset->obtainStringData(row, "role");
                const std::string member = dataset->obtainStringData(row, "member_name");
                const bool admin = dataset->obtainBool(row, "admin_option");
                members[role].emplace_back(member, admin);
                roles[member].emplace_back(role, admin);
            }
        },
        membershipStatementFor(one ? _literal(container->name) : std::string()), 0);
    if (code != 0) return code;
    m_membersOfRole = std::move(members);
    m_rolesOfMember = std::move(roles);
    m_membershipsRead = true;
    return 0;
}

std::int32_t CSRoleFetcher_PGSQL::_fetchPrivileges(CMBase* role) {
    ICSObjectFetcherFactory* factory = m_appFactory->getObjectFetcherFactory();
    for (std::int32_t kind : {328, 357, 349, 350, 337, 343, 344, 339, 340}) {
        if (kind == 337 && m_serverVersion < 80400) continue;
        if ((kind == 339 || kind == 340) && m_serverVersion < 90100) continue;
        std::unique_ptr<ICSObjectFetcher> fetcher(factory->createFetcher(kind, m_context));
        if (fetcher == nullptr) continue;  // no privilege fetcher serves the kind in this build
        std::int32_t code = 0;
        if (kind == 328 || kind == 357) {
            code = fetcher->fetchObjects(role, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
        } else if (auto* inCatalog = dynamic_cast<ICSCatalogPrivilegeFetcher*>(fetcher.get())) {
            code = inCatalog->fetchObjectsInCatalog(role, std::string());
        }
        if (code != 0) return code;
    }
    return 0;
}

std::int32_t CSRoleFetcher_PGSQL::fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) {
    m_fetchingDDL = true;
    const std::int32_t code = _fetchObjectDDL(object, ddl, flag);
    m_fetchingDDL = false;
    return code;
}

std::int32_t CSRoleFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    m_membershipsRead = false;
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr) {
        const std::int32_t type = container->getObjectType();
        // The memberships come first, so that every role row finds its lists; a failed read ends the fetch with
        // its code and leaves every role's lists as they were.
        if (detail != CMFetchDetailLevel::Names) code = _fetchRoleMemberships(container);
        // The privileges belong to one role; a server's list never reads them.
        if (code == 0 && detail == CMFetchDetailLevel::DetailWithChildren && !m_fetchingDDL && type == kRoleType) {
            code = _fetchPrivileges(container);
        }
        if (code == 0 && scope == CMFetchScope::Direct) {
            if (type == kServerType) {
                ensurePublicEntry<CMRole_PGSQL>(m_appFactory, container, m_objectAccessor, kServerRoleList);
                code = _fetchObjectListAtContainer(
                    container, detail, 0, kRoleType, kServerRoleList, [](CMBase* object) { return object->name; },
                    [](ICSDataset* dataset, CMDatasetRow* row) { return dataset->obtainStringData(row, "name"); },
                    [](CMBase* object) { return object->name != kPublicEntryName; }, true);
            } else if (type == kRoleType) {
                code = _fetchObjectItself(container, detail);
            }
        }
    }
    _endFetch(container);
    m_membershipsRead = false;
    return code;
}

void CSRoleFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                    CMDatasetRow* row) {
    if (accessor == nullptr) return;
    std::string name;
    {
        CSFetchedRow in(accessor, dataset, row);
        if (in.has("name")) {
            name = dataset->obtainStringData(row, "name");
            accessor->setString(CMRole_PGSQL::PropName, name, -1);
            accessor->setString(CMRole_PGSQL::PropOldName, name, -1);
        }
        in.uintColumn("oid", CMRole_PGSQL::PropOid);
        in.stringColumn("comment", CMRole_PGSQL::PropComment);
        in.boolColumn("can_login", CMRole_PGSQL::PropCanLogin);
        in.intColumn("connection_limit", CMRole_PGSQL::PropConnectionLimit);
        in.stringColumn("expiry_date", CMRole_PGSQL::PropExpiryDate);
        in.boolColumn("is_superuser", CMRole_PGSQL::PropIsSuperuser);
        in.boolColumn("can_create_database", CMRole_PGSQL::PropCanCreateDatabases);
        in.boolColumn("can_create_role", CMRole_PGSQL::PropCanCreateRoles);
        in.boolColumn("inherit_privileges", CMRole_PGSQL::PropInheritsPrivileges);
        in.boolColumn("can_update_catalog", CMRole_PGSQL::PropCanUpdateCatalog);
        in.boolColumn("can_bypass_rls", CMRole_PGSQL::PropCanBypassRowSecurity);
        in.boolColumn("can_replicate", CMRole_PGSQL::PropCanReplicate);
    }
    // The membership lists are rebuilt only from memberships read in this fetch: a read of the names alone keeps
    // them, and a second read does not add them again.
    if (!m_membershipsRead) return;
    accessor->beginWrite();
    discardObjectList(m_appFactory, accessor, CMRole_PGSQL::PropMembers);
    discardObjectList(m_appFactory, accessor, CMRole_PGSQL::PropMemberOf);
    const auto fill = [&](const Memberships& map, std::int32_t listId) {
        auto found = map.find(name);
        if (found == map.end()) return;
        for (const auto& [other, admin] : found->second) {
            auto* entry = new CMRoleMember_PGSQL;
            entry->name = other;
            entry->oldName = other;
            entry->granted = true;
            entry->adminOption = admin;
            accessor->insertObject(listId, entry, -1);
        }
    };
    fill(m_membersOfRole, CMRole_PGSQL::PropMembers);
    fill(m_rolesOfMember, CMRole_PGSQL::PropMemberOf);
    accessor->endLock();
}
