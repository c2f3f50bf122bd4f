#include "engine/fetchers/CSIdentifierCacheFetcher_PGSQL.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

constexpr std::int32_t kPostgreSQL = 2;

// A group of names (and infos) collected until its key changes.
struct Group {
    std::vector<std::string> names;
    std::vector<std::string> infos;
};

}  // namespace

int CSIdentifierCacheFetcher_PGSQL::serverVersionOf(CMServer* server) const {
    // The server learns its version from its first session; until then the fetch session knows it.
    std::uint64_t version = server != nullptr ? server->getServerVersion() : 0;
    if (version == 0 && m_session != nullptr) version = static_cast<std::uint64_t>(m_session->serverVersion);
    return version != 0 ? static_cast<int>(version) : -1;
}

std::string CSIdentifierCacheFetcher_PGSQL::identifierKindOfRelkind(const std::string& relkind) {
    if (relkind == "v") return "View";
    if (relkind == "m") return "MaterializedView";
    return "Table";
}

std::string CSIdentifierCacheFetcher_PGSQL::countSQL(const std::string& schema, int serverVersion) {
    std::string tables = "WHERE c.relkind = ANY ('{r,v,m}'::char[]) ";
    std::string fields = "WHERE a.attnum > 0 AND NOT a.attisdropped ";
    std::string routines;
    if (!schema.empty()) {
        const std::string literal = quoteStringLiteral_PGSQL(schema, serverVersion);
        tables += " AND nspname = " + literal;
        fields += " AND nspname = " + literal;
        routines = "WHERE routine_schema = " + literal;
    }
    // UNION ALL keeps equal counts apart, and each column is joined to its own type once.
    return "SELECT COUNT(*) FROM pg_class c LEFT JOIN pg_namespace n ON n.oid = c.relnamespace " + tables +
           " UNION ALL SELECT COUNT(*) FROM pg_attribute a JOIN pg_class c on a.attrelid = c.oid JOIN pg_namespace n "
           "on c.relnamespace = n.oid JOIN pg_type tp on tp.oid = a.atttypid " +
           fields + " UNION ALL SELECT COUNT(*) FROM information_schema.routines " + routines;
}

std::string CSIdentifierCacheFetcher_PGSQL::tableViewsSQL(const std::string& schema, int serverVersion) {
    std::string sql =
        "SELECT n.nspname, c.relname, c.relkind FROM pg_class c LEFT JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind = ANY ('{r,v,m}'::char[]) ";
    if (!schema.empty()) sql += "AND n.nspname = " + quoteStringLiteral_PGSQL(schema, serverVersion);
    return sql + " ORDER BY n.nspname, c.relname";
}

std::string CSIdentifierCacheFetcher_PGSQL::fieldsSQL(const std::string& schema, const std::string& table,
                                                      int serverVersion) {
    std::string sql =
        "SELECT n.nspname, c.relname, a.attname, tp.typname FROM pg_attribute a JOIN pg_class c on a.attrelid = "
        "c.oid JOIN pg_namespace n on c.relnamespace = n.oid JOIN pg_type tp on tp.oid = a.atttypid WHERE a.attnum > 0";
    if (!schema.empty()) sql += " AND nspname = " + quoteStringLiteral_PGSQL(schema, serverVersion);
    if (!table.empty()) sql += " AND relname = " + quoteStringLiteral_PGSQL(table, serverVersion);
    return sql + " ORDER BY nspname, relname";
}

std::string CSIdentifierCacheFetcher_PGSQL::functionsSQL(const std::string& schema, int serverVersion) {
    std::string sql = "SELECT r.routine_schema, r.routine_name ";
    if (serverVersion < 0 || serverVersion >= 90000) {
        sql += ", string_agg(p.udt_name, ', ' ORDER BY p.ordinal_position) AS object_info ";
    }
    sql += "FROM information_schema.routines r LEFT JOIN information_schema.parameters p ON r.specific_name = "
           "p.specific_name ";
    if (!schema.empty()) sql += "WHERE routine_schema = " + quoteStringLiteral_PGSQL(schema, serverVersion);
    return sql + " GROUP BY p.specific_name, r.routine_schema, r.routine_name ORDER BY r.routine_schema";
}

bool CSIdentifierCacheFetcher_PGSQL::holderHasTooManyIdentifiers(CMHolder* holder) {
    auto* database = findAncestorOfType<CMCatalog>(holder);
    if (!_beginFetch(database)) return false;
    auto* schema = dynamic_cast<CMSchema*>(holder);
    std::int64_t sum = 0;
    const bool ran = _queryDataset(
        kPostgreSQL, countSQL(schema != nullptr ? schema->name : std::string(),
                              serverVersionOf(findAncestorOfType<CMServer>(holder))),
        [&](ICSDataset* dataset) {
            for (CMDatasetRow* row : dataset->obtainRows().items()) sum += dataset->obtainInt64(row, 0);
        });
    _endFetch(database, false);
    return ran && sum > kMaxCachedIdentifiers;
}

void CSIdentifierCacheFetcher_PGSQL::fetchCatalogIdentifiers(CMHolder* holder) {
    auto* server = findAncestorOfType<CMServer>(holder);
    auto* database = findAncestorOfType<CMCatalog>(holder);
    if (!_beginFetch(database)) return;
    const std::string catalog = database->name;
    bool ok = true;
    if (!_isCancelled()) ok = fetchTableViews(server, catalog, {});
    if (!_isCancelled()) ok = fetchFields(server, catalog, {}, {}) && ok;
    if (!_isCancelled()) ok = fetchFunctions(server, catalog, {}) && ok;
    if (ok && !_isCancelled()) _markCacheUpdated(server, catalog, {});
    _endFetch(database, false);
}

void CSIdentifierCacheFetcher_PGSQL::fetchSchemaIdentifiers(CMHolder* holder, const std::string& schemaName) {
    auto* server = findAncestorOfType<CMServer>(holder);
    auto* database = findAncestorOfType<CMCatalog>(holder);
    if (schemaName.empty() || !_beginFetch(database)) return;
    const std::string catalog = database->name;
    if (!_isCancelled()) fetchTableViews(server, catalog, schemaName);
    if (!_isCancelled()) fetchFunctions(server, catalog, schemaName);
    _endFetch(database, false);
}

void CSIdentifierCacheFetcher_PGSQL::fetchTableIdentifiers(CMHolder* holder, const std::string& schemaName,
                                                           const std::string& tableName) {
    auto* server = findAncestorOfType<CMServer>(holder);
    auto* database = findAncestorOfType<CMCatalog>(holder);
    if (schemaName.empty() || tableName.empty() || !_beginFetch(database)) return;
    if (!_isCancelled()) fetchFields(server, database->name, schemaName, tableName);
    _endFetch(database, false);
}

bool CSIdentifierCacheFetcher_PGSQL::fetchTableViews(CMServer* server, std::string catalog, std::string schema) {
    return _queryDataset(kPostgreSQL, tableViewsSQL(schema, serverVersionOf(server)), [&](ICSDataset* dataset) {
        // Rows come ordered by schema and name, so one schema's tables, views and materialized views arrive
        // interleaved: each kind's list of a schema is complete, and handed to the cache whole, once the schema
        // changes.
        std::string current;
        std::map<std::string, Group> kinds;
        auto handOn = [&] {
            for (auto& [kind, group] : kinds) _storeIdentifiers(server, catalog, current, {}, kind, group.names, {});
            kinds.clear();
        };
        for (CMDatasetRow* row : dataset->obtainRows().items()) {
            std::string nspname = dataset->obtainStringData(row, "nspname");
            if (nspname != current) {
                if (!current.empty()) handOn();
                current = std::move(nspname);
            }
            kinds[identifierKindOfRelkind(dataset->obtainStringData(row, "relkind"))].names.push_back(
                dataset->obtainStringData(row, "relname"));
            if (_isCancelled()) return;
        }
        handOn();
    });
}

bool CSIdentifierCacheFetcher_PGSQL::fetchFields(CMServer* server, std::string catalog, std::string schema,
                                                 std::string table) {
    return _queryDataset(kPostgreSQL, fieldsSQL(schema, table, serverVersionOf(server)), [&](ICSDataset* dataset) {
        std::pair<std::string, std::string> current;
        Group group;
        for (CMDatasetRow* row : dataset->obtainRows().items()) {
            std::pair<std::string, std::string> key{dataset->obtainStringData(row, "nspname"),
                                                    dataset->obtainStringData(row, "relname")};
            if (key != current) {
                if (!current.first.empty() && !current.second.empty()) {
                    _storeIdentifiers(server, catalog, current.first, current.second, "Field", group.names,
                                      group.infos);
                }
                current = std::move(key);
                group = {};
            }
            group.names.push_back(dataset->obtainStringData(row, "attname"));
            group.infos.push_back(dataset->obtainStringData(row, "typname"));
            if (_isCancelled()) return;
        }
        _storeIdentifiers(server, catalog, current.first, current.second, "Field", group.names, group.infos);
    });
}

bool CSIdentifierCacheFetcher_PGSQL::fetchFunctions(CMServer* server, std::string catalog, std::string schema) {
    return _queryDataset(kPostgreSQL, functionsSQL(schema, serverVersionOf(server)), [&](ICSDataset* dataset) {
        std::string current;
        Group group;
        for (CMDatasetRow* row : dataset->obtainRows().items()) {
            std::string key = dataset->obtainStringData(row, "routine_schema");
            if (key != current) {
                if (!current.empty()) _storeIdentifiers(server, catalog, current, {}, "Function", group.names, group.infos);
                current = std::move(key);
                group = {};
            }
            group.names.push_back(dataset->obtainStringData(row, "routine_name"));
            group.infos.push_back(dataset->obtainStringData(row, "object_info"));
            if (_isCancelled()) return;
        }
        _storeIdentifiers(server, catalog, current, {}, "Function", group.names, group.infos);
    });
}
