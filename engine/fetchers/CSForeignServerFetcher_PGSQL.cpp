#include "engine/fetchers/CSForeignServerFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchedRow.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kForeignServerType = 131;

}  // namespace

std::string CSForeignServerFetcher_PGSQL::statementFor(std::int64_t version, int detail,
                                                       const std::string& nameLiteral) {
    if (version < 80400) return {};
    std::string sql = "SELECT ";
    sql += detail != CMFetchDetailLevel::Names
               ? "fs.oid AS oid, fs.srvname AS foreign_server_name, fs.srvowner, pg_get_userbyid(fs.srvowner) AS "
                 "owner, fs.srvfdw, fdw.fdwname AS fdw_name, fs.srvtype AS server_type, fs.srvversion AS "
                 "server_version, fs.srvacl AS acl, fs.srvoptions AS server_options, obj_description(fs.oid) AS "
                 "comment "
               : "fs.srvname AS foreign_server_name ";
    sql += "FROM pg_foreign_server fs LEFT JOIN pg_foreign_data_wrapper fdw ON fdw.oid = fs.srvfdw ";
    if (!nameLiteral.empty()) sql += "WHERE fs.srvname = " + nameLiteral + " ";
    return sql + "ORDER BY fs.srvname ASC";
}

void CSForeignServerFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail,
                                                    std::vector<std::string>& statements) {
    statements.clear();
    if (m_serverVersion < 80400) return;
    std::string literal;
    if (object != nullptr && object->getObjectType() == kForeignServerType) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        literal = _literal(accessor->getString(CMForeignServer_PGSQL::PropName, -1));
    }
    statements = {statementFor(m_serverVersion, detail, literal)};
}

std::int32_t CSForeignServerFetcher_PGSQL::_fetchUserMappings() {
    std::vector<Mapping> mappings;
    // Read on the fetch session itself: a second pooled session would wait forever at a limit of one session.
    const std::int32_t code = _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                mappings.push_back({dataset->obtainStringData(row, "foreign_server"),
                                    dataset->obtainStringData(row, "local_user"),
                                    parseArrayLiteral(dataset->obtainStringData(row, "options"))});
            }
        },
        kUserMappingStatement, 0);
    if (code == 0) m_mappings = std::move(mappings);
    return code;
}

std::int32_t CSForeignServerFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr && scope == CMFetchScope::Direct) {
        const std::int32_t type = container->getObjectType();
        if ((type == kCatalogType || type == kForeignServerType) && m_serverVersion >= 80400) {
            code = _fetchUserMappings();
        }
        if (code == 0 && type == kCatalogType) {
            code = _fetchNamedList(container, detail, kForeignServerType, CMCatalog_PGSQL::PropForeignServers,
                                   "foreign_server_name");
        } else if (code == 0 && type == kForeignServerType) {
            code = _fetchObjectItself(container, detail);
        }
    }
    _endFetch(container);
    return code;
}

void CSForeignServerFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                             CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    std::string name;
    if (in.has("foreign_server_name")) {
        name = dataset->obtainStringData(row, "foreign_server_name");
        accessor->setString(CMForeignServer_PGSQL::PropName, name, -1);
        accessor->setString(CMForeignServer_PGSQL::PropOldName, name, -1);
    } else {
        name = accessor->getString(CMForeignServer_PGSQL::PropName, -1);
    }
    in.uintColumn("oid", CMForeignServer_PGSQL::PropOid);
    in.stringColumn("owner", CMForeignServer_PGSQL::PropOwner);
    in.stringColumn("acl", CMForeignServer_PGSQL::PropAcl);
    in.stringColumn("comment", CMForeignServer_PGSQL::PropComment);
    in.stringColumn("fdw_name", CMForeignServer_PGSQL::PropWrapper);
    if (in.has("server_options")) {
        // The options are rebuilt from each read, so that one dropped on the server leaves the list; values in
        // double quotes keep their commas and equals signs.
        const std::string text = dataset->obtainStringData(row, "server_options");
        accessor->setString(CMForeignServer_PGSQL::PropOptionsText, text, -1);
        discardObjectList(m_appFactory, accessor, CMForeignServer_PGSQL::PropOptions);
        for (const auto& [key, value] : parseArrayLiteral(text)) {
            auto* option = new CMForeignServerOption_PGSQL;
            option->name = key;
            option->oldName = key;
            option->value = value;
            accessor->insertObject(CMForeignServer_PGSQL::PropOptions, option, -1);
            if (key == "host") accessor->setString(CMForeignServer_PGSQL::PropHost, value, -1);
            if (key == "port") accessor->setString(CMForeignServer_PGSQL::PropPort, value, -1);
            if (key == "dbname") accessor->setString(CMForeignServer_PGSQL::PropDbName, value, -1);
        }
    }
    in.stringColumn("server_type", CMForeignServer_PGSQL::PropServerType);
    in.stringColumn("server_version", CMForeignServer_PGSQL::PropServerVersion);
    // The mappings of this read replace the ones held, matched to the server by its exact name.
    discardObjectList(m_appFactory, accessor, CMForeignServer_PGSQL::PropUserMappings);
    for (const Mapping& mapping : m_mappings) {
        if (mapping.server != name) continue;
        auto* entry = new CMForeignServerUserMapping_PGSQL;
        entry->name = mapping.user;
        entry->oldName = mapping.user;
        entry->foreignServerName = mapping.server;
        for (const auto& [key, value] : mapping.options) {
            if (key == "user") entry->setUser(value);
            if (key == "password") entry->setPassword(value);
        }
        accessor->insertObject(CMForeignServer_PGSQL::PropUserMappings, entry, -1);
    }
}
