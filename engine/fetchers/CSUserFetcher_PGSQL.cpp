#include "engine/fetchers/CSUserFetcher_PGSQL.h"

#include <algorithm>
#include <charconv>

#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"

namespace {

constexpr std::int32_t kServerType = 418;
constexpr std::int32_t kUserType = 532;

}  // namespace

std::string CSUserFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& nameLiteral) {
    if (version >= 80100) return {};
    std::string sql = "SELECT ";
    sql += detail != CMFetchDetailLevel::Names
               ? "usename AS name, usesysid AS oid, passwd AS password, usecreatedb AS can_create_database, usesuper "
                 "AS is_superuser, usecatupd AS can_update_catalog, valuntil AS expiry_date "
               : "usename AS name ";
    sql += "FROM pg_user ";
    if (!nameLiteral.empty()) sql += "WHERE usename = " + nameLiteral + " ";
    return sql + "ORDER BY usename ASC";
}

std::vector<std::int32_t> CSUserFetcher_PGSQL::memberIdsOf(const std::string& list) {
    std::string text = list;
    if (text.size() > 1 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
    std::vector<std::int32_t> ids;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        std::int32_t id = 0;
        const auto [next, error] = std::from_chars(at, end, id);
        if (error != std::errc()) break;
        ids.push_back(id);
        at = next;
        if (at < end && *at == ',') ++at;
    }
    return ids;
}

void CSUserFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    statements.clear();
    std::string literal;
    if (object != nullptr && object->getObjectType() == kUserType) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        literal = _literal(accessor->getString(CMUser_PGSQL::PropName, -1));
    }
    const std::string sql = statementFor(m_serverVersion, detail, literal);
    if (!sql.empty()) statements.push_back(sql);
}

std::int32_t CSUserFetcher_PGSQL::_loadGroupMembership() {
    m_groupMembers.clear();
    // Read on the fetch session itself: a second pooled session would wait forever at a limit of one session.
    std::map<std::string, std::vector<std::int32_t>> members;
    const std::int32_t code = _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                members.emplace(dataset->obtainStringData(row, "groname"),
                                memberIdsOf(dataset->obtainStringData(row, "grolist")));
            }
        },
        kGroupMembershipStatement, 0);
    if (code == 0) m_groupMembers = std::move(members);
    return code;
}

std::int32_t CSUserFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr) {
        const std::int32_t type = container->getObjectType();
        // From 8.1 on there is no user statement: the list is left exactly as it is.
        const bool oldServer = m_serverVersion < 80100;
        if (detail >= CMFetchDetailLevel::Detail && oldServer) code = _loadGroupMembership();
        if (scope == CMFetchScope::Direct && type == kUserType && oldServer) {
            code = _fetchObjectWithCallback(container, scope, detail, [&](ICSDataset* dataset, RowList& rows, int, int) {
                // A read of the names alone carries no ids to find groups by, so it keeps the groups the user has.
                if (detail != CMFetchDetailLevel::Names) _clearObjectBeforeAssign(m_objectAccessor, detail, dataset);
                for (CMDatasetRow* row : rows.items()) _assignDatasetRowToObject(m_objectAccessor, dataset, row);
            });
        } else if (scope == CMFetchScope::Direct && type == kServerType && oldServer) {
            _loadGroupMembership();
            code = _fetchNamedList(container, detail, kUserType, CMServer_PGSQL::PropUsers, "name");
        }
    }
    _endFetch(container);
    return code;
}

void CSUserFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    accessor->removeAllStrings(CMUser_PGSQL::PropGroups);
    accessor->endLock();
}

void CSUserFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                    CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("name", CMUser_PGSQL::PropName);
    in.stringColumn("name", CMUser_PGSQL::PropOldName);
    std::uint32_t id = 0;
    if (in.has("oid")) {
        id = dataset->obtainUInt(row, "oid");
        accessor->setUInt(CMUser_PGSQL::PropOid, id, -1);
    }
    in.stringColumn("expiry_date", CMUser_PGSQL::PropExpiryDate);
    in.boolColumn("is_superuser", CMUser_PGSQL::PropIsSuperuser);
    in.boolColumn("can_create_database", CMUser_PGSQL::PropCanCreateDatabases);
    in.stringColumn("password", CMUser_PGSQL::PropPassword);
    // Group names come with a row that carries the user's id; a read of the names alone leaves them as they are.
    if (!in.has("oid")) return;
    for (const auto& [group, ids] : m_groupMembers) {
        if (std::find(ids.begin(), ids.end(), static_cast<std::int32_t>(id)) != ids.end()) {
            accessor->insertString(CMUser_PGSQL::PropGroups, group, -1);
        }
    }
}
