#include "engine/fetchers/CSTablespaceFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchedRow.h"

namespace {

constexpr std::int32_t kServerType = 418;
constexpr std::int32_t kTablespaceType = 501;
constexpr std::int32_t kTablespaceList = 13;

}  // namespace

std::string CSTablespaceFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& nameLiteral) {
    if (version < 80000) return {};
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "oid AS oid, spcname AS name, pg_get_userbyid(spcowner) AS owner, ";
        if (version >= 90200) {
            sql += "pg_tablespace_location(oid) AS location, spcacl AS acl, "
                   "shobj_description(oid, 'pg_tablespace') AS comment ";
        } else {
            sql += "spclocation AS location, ";
            sql += version < 80200 ? "spcacl AS acl " : "spcacl AS acl, shobj_description(oid, 'pg_tablespace') AS comment ";
        }
    } else {
        sql += "spcname AS name ";
    }
    sql += "FROM pg_tablespace ";
    if (!nameLiteral.empty()) sql += "WHERE spcname = " + nameLiteral + " ";
    return sql + "ORDER BY spcname ASC";
}

void CSTablespaceFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int detail,
                                                 std::vector<std::string>& statements) {
    if (m_serverVersion < 80000) return;
    const bool one = scope == CMFetchScope::Direct && object != nullptr && object->getObjectType() == kTablespaceType;
    std::string name;
    if (one) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        name = accessor->getString(0, -1);
    }
    statements = {statementFor(m_serverVersion, detail, one ? _literal(name) : std::string())};
}

std::int32_t CSTablespaceFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && scope == CMFetchScope::Direct && container != nullptr) {
        if (container->getObjectType() == kServerType) {
            code = _fetchNamedList(container, detail, kTablespaceType, kTablespaceList, "name");
        } else if (container->getObjectType() == kTablespaceType) {
            code = _fetchObjectItself(container, detail);
        }
    }
    _endFetch(container);
    return code;
}

void CSTablespaceFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                          CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("name", 0);
    in.stringColumn("owner", 3);
    in.stringColumn("location", 4);
    in.uintColumn("oid", 5);
    in.stringColumn("acl", 7);
    in.stringColumn("comment", 8);
}
