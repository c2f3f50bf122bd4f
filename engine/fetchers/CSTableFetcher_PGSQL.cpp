#include "engine/fetchers/CSTableFetcher_PGSQL.h"

#include <cmath>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSCatalogText_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kTableType = 476;
constexpr std::int32_t kExternalType = 480;
constexpr std::int32_t kSchemaList = 23;
constexpr std::int32_t kTableList = 11;

bool isTableKind(std::int32_t type) { return type >= 477 && type <= 480; }

// The data-warehouse service provider of the connection's settings.
constexpr std::int32_t kRedshift = 2;

bool isRedshift(CMBase* object) {
    const auto* server = findAncestorOfType<CMServer_PGSQL>(object);
    return server != nullptr && server->getSettings() != nullptr && server->getSettings()->serviceProvider == kRedshift;
}

}  // namespace

std::int32_t CSTableFetcher_PGSQL::kindOfRelkind(const std::string& relkind) {
    if (isEqualStringIgnoreCase(relkind, "f")) return 478;
    if (isEqualStringIgnoreCase(relkind, "p")) return 479;
    if (isEqualStringIgnoreCase(relkind, "x")) return 480;
    return 477;
}

std::string CSTableFetcher_PGSQL::statementFor(std::int64_t version, bool redshift, const std::string& schemaLiteral,
                                               const std::string& tableLiteral) {
    std::string sql =
        "SELECT c.oid, n.nspname AS schemaname, c.relname AS tablename, c.relacl, pg_get_userbyid(c.relowner) AS "
        "tableowner, obj_description(c.oid) AS description, c.relkind, ci.relname As cluster, ";
    if (version <= 119999) sql += "c.relhasoids AS hasoids, ";
    sql += "c.relhasindex AS hasindexes, c.relhasrules AS hasrules, ";
    if (version < 80000) {
        sql += "(c.reltriggers > 0) AS hastriggers, ";
    } else if (version < 80200) {
        sql += "t.spcname AS tablespace, (c.reltriggers > 0) AS hastriggers, ";
    } else if (version < 80400) {
        sql += "t.spcname AS tablespace, c.reloptions AS param, (c.reltriggers > 0) AS hastriggers, ";
    } else {
        sql += "t.spcname AS tablespace, c.reloptions AS param, c.relhastriggers AS hastriggers, ";
        if (version >= 90100) sql += "c.relpersistence AS unlogged, ft.ftoptions, fs.srvname, ";
        if (version >= 100000) sql += "c.relispartition, pg_get_expr(c.relpartbound, c.oid) AS relpartbound, ";
    }
    sql += "c.reltuples, ";
    if (!redshift) sql += "((SELECT count(*) FROM pg_inherits WHERE inhparent = c.oid) > 0) AS inhtable, ";
    sql += "i2.nspname AS inhschemaname, i2.relname AS inhtablename FROM pg_class c LEFT JOIN pg_namespace n ON "
           "n.oid = c.relnamespace ";
    if (version >= 80000) sql += "LEFT JOIN pg_tablespace t ON t.oid = c.reltablespace ";
    sql += "LEFT JOIN (pg_inherits i INNER JOIN pg_class c2 ON i.inhparent = c2.oid LEFT JOIN pg_namespace n2 ON "
           "n2.oid = c2.relnamespace) i2 ON i2.inhrelid = c.oid LEFT JOIN pg_index ind ON(ind.indrelid = c.oid) and "
           "(ind.indisclustered = 't') LEFT JOIN pg_class ci ON ci.oid = ind.indexrelid ";
    if (version >= 90100) {
        sql += "LEFT JOIN pg_foreign_table ft ON ft.ftrelid = c.oid LEFT JOIN pg_foreign_server fs ON ft.ftserver = "
               "fs.oid ";
    }
    if (version >= 100000) {
        sql += "WHERE ((c.relkind = 'r'::\"char\") OR (c.relkind = 'f'::\"char\") OR (c.relkind = 'p'::\"char\"))";
    } else if (version >= 90100) {
        sql += "WHERE ((c.relkind = 'r'::\"char\") OR (c.relkind = 'f'::\"char\"))";
    } else {
        sql += "WHERE (c.relkind = 'r'::\"char\")";
    }
    if (!schemaLiteral.empty()) sql += " AND n.nspname = " + schemaLiteral;
    if (!tableLiteral.empty()) sql += " AND c.relname = " + tableLiteral;
    if (redshift) {
        sql += "UNION ALL SELECT 0, schemaname, tablename, null, null, null, 'x', null, null, null, null, null, null, "
               "null, null, null FROM SVV_EXTERNAL_TABLES";
        if (!schemaLiteral.empty()) sql += " WHERE schemaname = " + schemaLiteral;
        if (!tableLiteral.empty()) sql += " AND tablename = " + tableLiteral;
    }
    sql += " ORDER BY schemaname, tablename";
    // A table's parents in INHERITS order: the order decides the columns of a table made again from the model.
    if (!redshift) sql += ", i2.inhseqno";
    return sql;
}

void CSTableFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int, std::vector<std::string>& statements) {
    statements.clear();
    std::string schemaLiteral;
    std::string tableLiteral;
    if (object != nullptr) {
        const std::int32_t type = object->getObjectType();
        if (type == kSchemaType || isTableKind(type)) {
            schemaLiteral = _literal(readObjectName(m_appFactory, findAncestorOfType<CMSchema_PGSQL>(object)));
        }
        if (isTableKind(type)) tableLiteral = _literal(readObjectName(m_appFactory, object));
    }
    statements.push_back(statementFor(m_serverVersion, isRedshift(object), schemaLiteral, tableLiteral));
}

std::int32_t CSTableFetcher_PGSQL::fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) {
    // An external table is defined in the warehouse's catalog of external schemas: there is no CREATE text here.
    if (object != nullptr && object->getObjectType() == kExternalType) {
        ddl.clear();
        return 0;
    }
    return _fetchObjectDDL(object, ddl, flag);
}

std::int32_t CSTableFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    m_appended.reset();
    std::int32_t code = _beginFetch(container);
    if (code != 0 || container == nullptr) {
        _endFetch(container);
        return code;
    }
    const std::int32_t type = container->getObjectType();
    auto keyOfObject = [](CMBase* object) { return object->getUniqueIdentifier(); };
    bool readParts = false;
    if (type == kCatalogType && scope == CMFetchScope::WholeCatalog) {
        code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, 2,
                [](int level) { return level == 1 ? kSchemaList : kTableList; }, keyOfObject,
                [](ICSDataset* d, CMDatasetRow* row, int level) {
                    if (level == 1) return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "schemaname"),
                                                                                kSchemaType};
                    return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "tablename"),
                                                                kindOfRelkind(d->obtainStringData(row, "relkind"))};
                },
                [] { return std::pair<std::string, std::int32_t>{CSNotificationName::SchemaObjectListFetched,
                                                                 kTableType}; },
                true);
        });
    } else if (type == kSchemaType && scope == CMFetchScope::Direct) {
        code = _fetchObjectListWithDifferentObjectTypesAtContainer(
            container, detail, 0, kTableList, keyOfObject,
            [](ICSDataset* d, CMDatasetRow* row) {
                return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "tablename"),
                                                            kindOfRelkind(d->obtainStringData(row, "relkind"))};
            },
            [] { return kTableType; }, true);
    } else if (isTableKind(type) && scope == CMFetchScope::Direct) {
        code = _fetchObjectWithCallback(container, CMFetchScope::Direct, detail,
                                        [this, detail](ICSDataset* dataset, RowList& rows, int, int) {
                                            _clearObjectBeforeAssign(m_objectAccessor, detail, dataset);
                                            for (CMDatasetRow* row : rows.items()) {
                                                _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                                            }
                                        });
        readParts = code == 0 && detail == CMFetchDetailLevel::DetailWithChildren;
    }
    // The parts' fetchers borrow sessions of their own: this fetch's session goes back to the pool first, so that
    // a server limited to one session does not wait on itself.
    _endFetch(container);
    if (readParts) code = _fetchParts(container);
    return code;
}

std::int32_t CSTableFetcher_PGSQL::_fetchParts(CMBase* table) {
    std::vector<std::int32_t> kinds{487, 389, 506};
    switch (table->getObjectType()) {
        case 477:
        case 478:
            kinds.insert(kinds.end(), {319, 226});
            break;
        case 479:
            kinds.push_back(309);
            break;
        default:
            break;
    }
    ICSObjectFetcherFactory* factory = m_appFactory->getObjectFetcherFactory();
    for (std::int32_t kind : kinds) {
        std::unique_ptr<ICSObjectFetcher> fetcher(factory->createFetcher(kind, m_context));
        if (fetcher == nullptr) continue;
        fetcher->setFetchOption(m_notify);
        if (const std::int32_t code =
                fetcher->fetchObjects(table, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren)) {
            return code;
        }
    }
    return 0;
}

void CSTableFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    m_appended.clear(accessor);
}

void CSTableFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                     CMDatasetRow* row) {
    if (accessor == nullptr) return;
    m_appended.beginRow(accessor);
    accessor->beginWrite();
    auto has = [&](const char* column) { return dataset->findField(column) != nullptr; };
    auto text = [&](const char* column) { return dataset->obtainStringData(row, column); };
    auto setText = [&](const char* column, std::int32_t id) {
        if (has(column)) accessor->setString(id, text(column), -1);
    };
    if (has("oid")) accessor->setInt64(5, dataset->obtainInt64(row, "oid"), -1);
    if (has("hasoids")) accessor->setBool(7, dataset->obtainBool(row, "hasoids"), -1);
    if (has("relkind")) {
        OptionList options;
        std::string server;
        std::string optionsText;
        if (isEqualStringIgnoreCase(text("relkind"), "f") && has("ftoptions") && has("srvname")) {
            server = text("srvname");
            optionsText = text("ftoptions");
            options = parseArrayLiteral(optionsText);
        }
        accessor->setString(25, server, -1);
        assignKeyValuePairs(m_appFactory, accessor, 26, options);
        accessor->setString(27, optionsText, -1);
    }
    setText("tablename", 0);
    setText("tablename", 1);
    setText("relacl", 38);
    setText("tableowner", 8);
    setText("description", 9);
    if (has("reltuples")) {
        accessor->setInt64(10, static_cast<std::int64_t>(std::floor(dataset->obtainFloat(row, "reltuples"))), -1);
    }
    if (has("inhtable")) accessor->setBool(28, dataset->obtainBool(row, "inhtable"), -1);
    if (has("relispartition")) {
        const bool partition = dataset->obtainBool(row, "relispartition");
        accessor->setBool(29, partition, -1);
        if (partition && has("relpartbound")) {
            const STPartitionBoundValues bound = readPartitionBound_PGSQL(text("relpartbound"));
            for (const std::string& value : bound.in) accessor->insertString(35, value, -1);
            for (const std::string& value : bound.from) accessor->insertString(36, value, -1);
            for (const std::string& value : bound.to) accessor->insertString(37, value, -1);
        }
    }
    if (has("inhtablename")) {
        const std::string parent = text("inhtablename");
        if (parent.empty()) {
            accessor->setString(31, "", -1);
            accessor->setString(32, "", -1);
        } else {
            const std::string parentSchema = text("inhschemaname");
            if (accessor->getBool(29, -1)) {
                accessor->setString(31, parentSchema, -1);
                accessor->setString(32, parent, -1);
            } else {
                ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
                const int version = static_cast<int>(m_serverVersion);
                accessor->insertString(
                    11, helper->quoteIdentifier(parentSchema, version) + "." + helper->quoteIdentifier(parent, version),
                    -1);
            }
        }
    }
    if (has("unlogged")) accessor->setBool(13, isEqualStringIgnoreCase(text("unlogged"), "u"), -1);
    setText("tablespace", 14);
    setText("cluster", 15);
    if (has("param")) {
        std::int32_t fillFactor = -1;
        for (const auto& [key, value] : parseArrayLiteral(text("param"))) {
            if (key == "fillfactor" && !value.empty()) fillFactor = static_cast<std::int32_t>(std::atoi(value.c_str()));
        }
        accessor->setInt(12, fillFactor, -1);
    }
    accessor->endLock();
}
