#include "engine/fetchers/CSCatalogFetcher_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/CMServer_PGSQL.h"

namespace {

constexpr std::int32_t kServerType = 418;
constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kCatalogList = 14;

}  // namespace

std::string CSCatalogFetcher_PGSQL::statementFor(std::int64_t version, const std::string& nameLiteral) {
    std::string sql = "SELECT d.oid, d.datname AS databasename, ";
    if (version >= 70300) {
        sql += "d.datacl, ";
        if (version >= 90500) sql += "d.datistemplate, d.datallowconn, ";
    }
    sql += "pg_get_userbyid(d.datdba) AS databaseowner, ";
    if (version >= 80400) {
        sql += "d.datcollate, d.datctype, shobj_description(d.oid, 'pg_database') AS description, d.datconnlimit, "
               "t.spcname, ";
    } else if (version >= 80200) {
        sql += "shobj_description(d.oid, 'pg_database') AS description, d.datconnlimit, t.spcname, ";
    } else if (version >= 80100) {
        sql += "des.description, d.datconnlimit, t.spcname, ";
    } else if (version >= 80000) {
        sql += "des.description, t.spcname, ";
    } else {
        sql += "des.description, d.datpath, ";
    }
    sql += "d.encoding, pg_encoding_to_char(d.encoding) AS encodingname FROM pg_database d";
    if (version >= 80000) sql += " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid";
    if (version < 80200) sql += " LEFT JOIN pg_description des ON des.objoid = d.oid";
    if (!nameLiteral.empty()) sql += " WHERE d.datname = " + nameLiteral;
    return sql;
}

void CSCatalogFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int, std::vector<std::string>& statements) {
    const bool one = scope == CMFetchScope::Direct && object != nullptr && object->getObjectType() == kCatalogType;
    statements = {statementFor(m_serverVersion, one ? _literal(object->name) : std::string())};
}

std::int32_t CSCatalogFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code != 0 || scope != CMFetchScope::Direct || container == nullptr) {
        _endFetch(container);
        return code;
    }
    if (container->getObjectType() == kServerType) {
        auto* server = dynamic_cast<CMServer_PGSQL*>(container);
        // The custom list is copied under the settings' read lock, which is released before the server is written.
        bool custom = false;
        std::vector<std::unique_ptr<CMServerSettingsCustomDbEntry>> entries;
        if (server != nullptr && server->getSettings() != nullptr) {
            CSPropertyAccessorScope settings(m_appFactory, server->getSettings(), CSPropertyAccessorScope::Lock::Read);
            custom = server->getSettings()->isUseCustomDbList();
            if (custom) {
                for (CMServerSettingsCustomDbEntry* entry : server->getSettings()->getCustomDbList()->items()) {
                    entries.emplace_back(entry->copy());
                }
            }
        }
        if (custom) {
            std::vector<CMObject*> sources;
            for (auto& entry : entries) sources.push_back(entry.get());
            code = _assignObjectsToObjectList(
                container, kCatalogType, kCatalogList, sources, [](CMBase* object) { return object->name; },
                [](CMObject* entry) { return static_cast<CMServerSettingsCustomDbEntry*>(entry)->name; });
        } else {
            code = _fetchNamedList(container, detail, kCatalogType, kCatalogList, "databasename");
        }
    } else if (container->getObjectType() == kCatalogType) {
        code = _fetchObjectItself(container, detail);
    }
    _endFetch(container);
    return code;
}

void CSCatalogFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                       CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.uintColumn("oid", 11);
    in.stringColumn("databasename", 1);
    in.stringColumn("databasename", 0);
    in.boolColumn("datistemplate", 16);
    in.boolColumn("datallowconn", 15);
    in.stringColumn("databaseowner", 3);
    in.stringColumn("datcollate", 13);
    in.stringColumn("datctype", 14);
    in.stringColumn("description", 10);
    in.intColumn("datconnlimit", 8);
    in.stringColumn("spcname", 4);
    in.stringColumn("datpath", 5);
    in.intColumn("encoding", 6);
    in.stringColumn("encodingname", 7);
}
