#include "engine/fetchers/CSGroupFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchedRow.h"
#include "engine/fetchers/CSPublicEntry.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int32_t kServerType = 418;
constexpr std::int32_t kGroupType = 149;

}  // namespace

std::string CSGroupFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& nameLiteral) {
    if (version >= 80100) return {};
    std::string sql = "SELECT ";
    sql += detail != CMFetchDetailLevel::Names ? "groname AS name, grosysid AS oid, grolist AS users "
                                               : "groname AS name ";
    sql += "FROM pg_group ";
    if (!nameLiteral.empty()) sql += "WHERE groname = " + nameLiteral + " ";
    return sql + "ORDER BY groname ASC";
}

void CSGroupFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int detail,
                                            std::vector<std::string>& statements) {
    statements.clear();
    if (m_serverVersion >= 80100) return;
    std::string name;
    if (scope == CMFetchScope::Direct && object != nullptr && object->getObjectType() == kGroupType) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        name = accessor->getString(CMGroup_PGSQL::PropName, -1);
    }
    statements = {statementFor(m_serverVersion, detail, !name.empty() ? _literal(name) : std::string())};
}

std::int32_t CSGroupFetcher_PGSQL::_fetchUserNames() {
    std::map<std::uint32_t, std::string> names;
    // Read on the fetch session itself: a second pooled session would wait forever at a limit of one session.
    const std::int32_t code = _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                names.emplace(dataset->obtainUInt(row, "usesysid"), dataset->obtainStringData(row, "usename"));
            }
        },
        kUserNamesStatement, 0);
    if (code == 0) m_userNamesById = std::move(names);
    return code;
}

std::int32_t CSGroupFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr) {
        const std::int32_t type = container->getObjectType();
        // The member ids of a group resolve through the user names; without them the members would be lost, so a
        // failed read ends the fetch with its code and leaves the model as it was.
        if (detail != CMFetchDetailLevel::Names && m_serverVersion < 80100) {
            code = _fetchUserNames();
        }
        if (code == 0 && scope == CMFetchScope::Direct) {
            if (type == kServerType) {
                ensurePublicEntry<CMGroup_PGSQL>(m_appFactory, container, m_objectAccessor, CMServer_PGSQL::PropGroups);
                code = _fetchObjectListAtContainer(
                    container, detail, 0, kGroupType, CMServer_PGSQL::PropGroups,
                    [](CMBase* object) { return object->name; },
                    [](ICSDataset* dataset, CMDatasetRow* row) { return dataset->obtainStringData(row, "name"); },
                    [](CMBase* object) { return object->name != kPublicEntryName; }, true);
            } else if (type == kGroupType) {
                code = _fetchObjectItself(container, detail);
            }
        }
    }
    _endFetch(container);
    return code;
}

void CSGroupFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                     CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("name", CMGroup_PGSQL::PropName);
    in.stringColumn("name", CMGroup_PGSQL::PropOldName);
    in.uintColumn("oid", CMGroup_PGSQL::PropOid);
    // The member list is rebuilt only from a row that carries it, so a read of the names alone keeps it.
    if (!in.has("users")) return;
    accessor->removeAllStrings(CMGroup_PGSQL::PropMembers);
    std::string ids = dataset->obtainStringData(row, "users");
    if (ids.size() >= 2 && ids.front() == '{' && ids.back() == '}') ids = ids.substr(1, ids.size() - 2);
    for (std::int32_t id : splitIntegers(ids, ',')) {
        auto found = m_userNamesById.find(static_cast<std::uint32_t>(id));
        if (found != m_userNamesById.end()) accessor->insertString(CMGroup_PGSQL::PropMembers, found->second, -1);
    }
}
