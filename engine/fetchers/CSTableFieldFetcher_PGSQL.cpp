#include "engine/fetchers/CSTableFieldFetcher_PGSQL.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSCatalogText_PGSQL.h"
#include "engine/fetchers/CSTableFetcher_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kExternalType = 480;
constexpr std::int32_t kFieldType = 487;
constexpr std::int32_t kSchemaList = 23;
constexpr std::int32_t kTableList = 11;
constexpr std::int32_t kFieldList = 16;

bool isOwnTable(std::int32_t type) { return type >= 477 && type <= 479; }

bool isYes(ICSDataset* dataset, CMDatasetRow* row, const char* column) {
    return isEqualStringIgnoreCase(dataset->obtainStringData(row, column), "yes") || dataset->obtainBool(row, column);
}

}  // namespace

std::string CSTableFieldFetcher_PGSQL::statementFor(std::int64_t version, std::int32_t containerType,
                                                    const std::string& schemaLiteral, const std::string& tableLiteral) {
    const bool named = containerType == kSchemaType || isOwnTable(containerType);
    if (containerType == kExternalType) {
        return "SELECT schemaname, tablename, columnname, external_type, columnnum, part_key FROM SVV_EXTERNAL_COLUMNS "
               "WHERE schemaname = " + schemaLiteral + " AND tablename = " + tableLiteral;
    }
    std::string sql;
    if (version < 70400) {
        sql = "SELECT nsc.nspname AS schema_name, c.relname AS table_name, a.attname AS column_name, a.attnum AS "
              "ordinal_position, (NOT a.attnotnull) AS is_nullable, a.atttypmod, a.attndims, t.typname AS col_type, "
              "t.typelem, t.typlen, t.typtype, nset.nspname AS elem_schema, et.typname AS elem_name, a.atttypid, "
              "nst.nspname AS udt_schema, t.typname AS udt_name, nst.nspname AS domain_schema, t.typname AS "
              "domain_name, ad.adsrc AS col_default, col_description(c.oid, a.attnum) AS comment FROM pg_class c JOIN "
              "pg_attribute a ON c.oid = a.attrelid LEFT JOIN pg_type t ON a.atttypid = t.oid LEFT JOIN pg_type et ON "
              "t.typelem = et.oid LEFT JOIN pg_attrdef ad ON (c.oid = ad.adrelid) AND (a.attnum = ad.adnum) LEFT JOIN "
              "pg_namespace nsc ON c.relnamespace = nsc.oid LEFT JOIN pg_namespace nst ON t.typnamespace = nst.oid "
              "LEFT JOIN pg_namespace nset ON et.typnamespace = nset.oid WHERE a.attnum > 0 AND NOT a.attisdropped";
        if (named) sql += " AND nsc.nspname = " + schemaLiteral;
        if (isOwnTable(containerType)) sql += " AND c.relname = " + tableLiteral;
        return sql + " ORDER BY nsc.nspname, c.relname, a.attnum ASC";
    }
    sql = "SELECT col.table_schema AS schema_name, col.table_name, col.column_name, col.character_maximum_length, "
          "col.is_nullable, col.numeric_precision, col.numeric_scale, col.datetime_precision, col.ordinal_position, "
          "b.atttypmod, b.attndims, col.data_type AS col_type, et.typelem, et.typlen, et.typtype, nbt.nspname AS "
          "elem_schema, bt.typname AS elem_name, b.atttypid, col.udt_schema, col.udt_name, col.domain_catalog, "
          "col.domain_schema, col.domain_name, col_description(c.oid, col.ordinal_position) AS comment";
    sql += version < 80000 ? ", a.adsrc" : ", col.column_default";
    sql += " AS col_default";
    if (version >= 100000) {
        sql += ", col.is_identity, col.identity_generation, col.identity_start, col.identity_increment, "
               "col.identity_maximum, col.identity_minimum, col.identity_cycle";
    }
    if (version >= 80400) sql += ", b.attacl";
    if (version >= 90100) sql += ", colnsp.nspname AS collation_schema_name, coll.collname, c.relkind";
    if (version >= 90200) sql += ", b.attfdwoptions AS foreign_options";
    sql += " FROM information_schema.columns AS col LEFT JOIN pg_namespace ns ON ns.nspname = col.table_schema LEFT "
           "JOIN pg_class c ON col.table_name = c.relname AND c.relnamespace = ns.oid LEFT JOIN pg_attrdef a ON c.oid "
           "= a.adrelid AND col.ordinal_position = a.adnum LEFT JOIN pg_attribute b ON b.attrelid = c.oid AND "
           "b.attname = col.column_name LEFT JOIN pg_type et ON et.oid = b.atttypid ";
    if (version >= 90100) {
        sql += "LEFT JOIN pg_collation coll ON coll.oid = b.attcollation LEFT JOIN pg_namespace colnsp ON "
               "coll.collnamespace = colnsp.oid ";
    }
    sql += "LEFT JOIN pg_type bt ON et.typelem = bt.oid LEFT JOIN pg_namespace nbt ON bt.typnamespace = nbt.oid";
    if (named) sql += " WHERE col.table_schema = " + schemaLiteral;
    if (isOwnTable(containerType)) sql += " AND col.table_name = " + tableLiteral;
    return sql + " ORDER BY col.table_schema, col.table_name, col.ordinal_position";
}

void CSTableFieldFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int, std::vector<std::string>& statements) {
    statements.clear();
    if (object == nullptr) return;
    const std::int32_t type = object->getObjectType();
    std::string schemaLiteral;
    std::string tableLiteral;
    if (type == kSchemaType || isOwnTable(type) || type == kExternalType) {
        schemaLiteral = _literal(readObjectName(m_appFactory, findAncestorOfType<CMSchema_PGSQL>(object)));
    }
    if (isOwnTable(type) || type == kExternalType) {
        tableLiteral = _literal(readObjectName(m_appFactory, findAncestorOfType<CMTable_PGSQL>(object)));
    }
    statements.push_back(statementFor(m_serverVersion, type, schemaLiteral, tableLiteral));
}

std::int32_t CSTableFieldFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code != 0 || container == nullptr) {
        _endFetch(container);
        return code;
    }
    const std::int32_t type = container->getObjectType();
    auto keyOfObject = [](CMBase* object) { return object->getUniqueIdentifier(); };
    // The levels of a many-table fetch: the schema (database fetch only), the table and the column.
    auto keyAt = [](int levels) {
        return [levels](ICSDataset* d, CMDatasetRow* row, int level) {
            const int fromTop = level + (3 - levels);
            if (fromTop == 1) return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "schema_name"),
                                                                           kSchemaType};
            if (fromTop == 2) {
                return std::pair<std::string, std::int32_t>{
                    d->obtainStringData(row, "table_name"),
                    CSTableFetcher_PGSQL::kindOfRelkind(d->obtainStringData(row, "relkind"))};
            }
            return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "column_name"), kFieldType};
        };
    };
    if ((type == kCatalogType || type == kSchemaType) && scope == CMFetchScope::WholeCatalog) {
        const int levels = type == kCatalogType ? 3 : 2;
        const std::string event = type == kSchemaType ? CSNotificationName::SchemaObjectListFetched : "";
        code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, levels,
                [levels](int level) {
                    const int fromTop = level + (3 - levels);
                    return fromTop == 1 ? kSchemaList : fromTop == 2 ? kTableList : kFieldList;
                },
                keyOfObject, keyAt(levels), [&] { return std::pair<std::string, std::int32_t>{event, kFieldType}; },
                true);
        });
    } else if ((isOwnTable(type) || type == kExternalType) && scope == CMFetchScope::Direct) {
        const char* nameColumn = type == kExternalType ? "columnname" : "column_name";
        code = _fetchObjectListAtContainer(
            container, detail, 0, kFieldType, kFieldList, keyOfObject,
            [nameColumn](ICSDataset* d, CMDatasetRow* row) { return d->obtainStringData(row, nameColumn); }, true);
    }
    _endFetch(container);
    return code;
}

void CSTableFieldFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                          CMDatasetRow* row) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    auto has = [&](const char* column) { return dataset->findField(column) != nullptr; };
    auto notNull = [&](const char* column) { return has(column) && !dataset->obtainDataIsNull(row, column); };
    auto text = [&](const char* column) { return dataset->obtainStringData(row, column); };
    auto int64 = [&](const char* column) { return dataset->obtainInt64(row, column); };
    const std::int64_t lastSystemOID = m_lastSystemOID;

    // Name.
    const char* nameColumn = has("column_name") ? "column_name" : has("columnname") ? "columnname" : nullptr;
    if (nameColumn != nullptr) {
        accessor->setString(0, text(nameColumn), -1);
        accessor->setString(1, text(nameColumn), -1);
    }

    // Type: a domain, an array of a built-in or user type, or a plain built-in or user type.
    const bool isArrayRow = has("typlen") && dataset->obtainInt(row, "typlen") == -1 && has("typelem") &&
                            dataset->obtainInt64(row, "typelem") != 0;
    if (has("typtype") && isEqualStringIgnoreCase(text("typtype"), "d")) {
        accessor->setBool(7, true, -1);
        accessor->setInt64(3, int64("atttypid"), -1);
        accessor->setString(6, text("domain_schema"), -1);
        accessor->setString(5, text("domain_name"), -1);
        accessor->setString(4, "(Domain)", -1);
    } else {
        accessor->setBool(7, false, -1);
        const bool isArray = isArrayRow && has("attndims") && dataset->obtainInt(row, "attndims") > 0;
        const std::int64_t typeOid = isArray ? int64("typelem") : int64("atttypid");
        const char* schemaColumn = isArray ? "elem_schema" : "udt_schema";
        const char* nameOfType = isArray ? "elem_name" : "udt_name";
        accessor->setInt64(3, typeOid, -1);
        if (typeOid <= lastSystemOID) {
            accessor->setString(6, "", -1);
            accessor->setString(5, "", -1);
            accessor->setString(4, text(nameOfType), -1);
        } else {
            accessor->setString(6, text(schemaColumn), -1);
            accessor->setString(5, text(nameOfType), -1);
            accessor->setString(4, "(Type)", -1);
        }
    }

    // Length and decimals.
    const std::int32_t modifier = has("atttypmod") ? dataset->obtainInt(row, "atttypmod") : -1;
    std::int32_t length = 0;
    std::int32_t scale = 0;
    if (accessor->getInt64(3, -1) <= lastSystemOID) {
        std::string type = accessor->getString(4, -1);
        if (isEqualStringIgnoreCase(type, "bpchar")) {
            type = "char";
            accessor->setString(4, type, -1);
        } else if (isEqualStringIgnoreCase(type, "char")) {
            type = "\"char\"";
            accessor->setString(4, type, -1);
        }
        if (modifier != -1 && (m_serverVersion < 80000 || isArrayRow)) {
            auto isOneOf = [&](std::initializer_list<const char*> names) {
                for (const char* name : names) {
                    if (isEqualStringIgnoreCase(type, name)) return true;
                }
                return false;
            };
            if (isOneOf({"numeric"})) {
                length = (modifier - 4) >> 16;
                scale = (modifier - 4) & 65535;
            } else if (isOneOf({"char", "bpchar", "varchar", "\"char\""})) {
                length = modifier - 4;
            } else if (isOneOf({"interval"})) {
                length = modifier & 65535;
            } else if (isOneOf({"bit", "varbit", "time", "timetz", "timestamp", "timestamptz"})) {
                length = modifier;
            }
        } else if (m_serverVersion >= 80000) {
            for (const char* column : {"datetime_precision", "numeric_precision", "character_maximum_length"}) {
                if (notNull(column)) {
                    length = dataset->obtainInt(row, column);
                    break;
                }
            }
            if (notNull("numeric_scale")) scale = dataset->obtainInt(row, "numeric_scale");
        }
    }
    accessor->setInt(8, length, -1);
    accessor->setInt(9, scale, -1);

    if (has("is_nullable")) accessor->setBool(13, isYes(dataset, row, "is_nullable"), -1);
    if (has("col_default")) {
        const std::string value = notNull("col_default") ? text("col_default") : std::string();
        accessor->setString(15, value, -1);
        accessor->setInt(14, notNull("col_default") && value.empty() ? 2 : 3, -1);
    }
    if (has("is_identity")) accessor->setBool(19, isYes(dataset, row, "is_identity"), -1);
    if (has("identity_generation")) {
        const std::string generation = text("identity_generation");
        accessor->setInt(20,
                         isEqualStringIgnoreCase(generation, "always")       ? 1
                         : isEqualStringIgnoreCase(generation, "by default") ? 2
                                                                              : 0,
                         -1);
    }
    if (notNull("identity_start")) accessor->setInt64(21, int64("identity_start"), -1);
    if (notNull("identity_increment")) accessor->setInt64(22, int64("identity_increment"), -1);
    if (notNull("identity_maximum")) accessor->setInt64(25, int64("identity_maximum"), -1);
    if (notNull("identity_minimum")) accessor->setInt64(23, int64("identity_minimum"), -1);
    if (has("identity_cycle")) accessor->setBool(27, isYes(dataset, row, "identity_cycle"), -1);
    if (has("attndims")) accessor->setInt(10, dataset->obtainInt(row, "attndims"), -1);
    if (has("comment")) accessor->setString(16, text("comment"), -1);
    if (notNull("ordinal_position")) accessor->setInt(17, dataset->obtainInt(row, "ordinal_position"), -1);

    std::string collation;
    if (has("collname")) {
        collation = text("collname");
        accessor->setString(11, collation, -1);
    }
    if (has("collation_schema_name")) {
        const std::string schema = text("collation_schema_name");
        accessor->setString(12, schema.empty() && !collation.empty() ? "pg_catalog" : schema, -1);
    }
    if (has("foreign_options")) {
        assignKeyValuePairs(m_appFactory, accessor, 18, parseArrayLiteral(text("foreign_options")));
    }
    accessor->endLock();
}
