#include "engine/fetchers/CSIndexFetcher_PGSQL.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int32_t kIndexType = 226;
constexpr std::int32_t kMaterializedViewType = 266;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kTableType = 477;
constexpr std::int32_t kForeignTableType = 478;
constexpr std::int32_t kPartitionedTableType = 479;
constexpr std::int32_t kNoNotificationType = 421;

constexpr std::int32_t kSchemaTables = CMSchema_PGSQL::PropTables;
constexpr std::int32_t kSchemaIndexes = CMSchema_PGSQL::PropIndexes;
constexpr std::int32_t kTableIndexes = 22;
constexpr std::int32_t kMaterializedViewIndexes = 13;

bool isTable(std::int32_t type) { return type == kTableType || type == kPartitionedTableType; }

bool isServed(std::int32_t type) {
    return type == kIndexType || type == kMaterializedViewType || type == kSchemaType || isTable(type);
}

// The kind of a table from its relkind letter.
std::int32_t tableTypeOf(const std::string& relkind) {
    if (isEqualStringIgnoreCase(relkind, "f")) return kForeignTableType;
    if (isEqualStringIgnoreCase(relkind, "p")) return kPartitionedTableType;
    return kTableType;
}

std::int32_t methodCodeOf(const std::string& name) {
    static const std::pair<const char*, std::int32_t> kMethods[] = {
        {"RTree", IndexMethodRtree}, {"BRIN", IndexMethodBrin}, {"BTree", IndexMethodBtree},
        {"GIN", IndexMethodGin},     {"GiST", IndexMethodGist}, {"Hash", IndexMethodHash},
        {"SPGiST", IndexMethodSpgist},
    };
    for (const auto& [text, code] : kMethods) {
        if (isEqualStringIgnoreCase(name, text)) return code;
    }
    return IndexMethodNone;
}

// The rows of the container: the schema's filter, then no index that backs a constraint, then the relation.
std::string filterFor(std::int64_t version, std::int32_t containerType, const std::string& schemaLiteral,
                      const std::string& nameLiteral) {
    std::string sql = "WHERE ins.nspname = " + schemaLiteral + " ";
    if (version >= 90000) {
        sql += "AND NOT EXISTS (SELECT 1 FROM pg_constraint con WHERE con.conindid = i.indexrelid "
               "AND con.contype IN ('p', 'u', 'x')) ";
    } else {
        sql += "AND NOT EXISTS (SELECT 1 FROM pg_depend dep JOIN pg_constraint con ON con.oid = dep.refobjid "
               "WHERE dep.classid = ci.tableoid AND dep.objid = ci.oid AND dep.refclassid = con.tableoid "
               "AND con.contype IN ('p', 'u')) ";
    }
    if (containerType == kIndexType) sql += "AND ci.relname = " + nameLiteral + " ";
    if (containerType == kMaterializedViewType || isTable(containerType)) {
        sql += "AND ct.relname = " + nameLiteral + " ";
    }
    return sql;
}

}  // namespace

std::string CSIndexFetcher_PGSQL::statementFor(std::int64_t version, int detail, std::int32_t containerType,
                                               const std::string& schemaLiteral, const std::string& nameLiteral) {
    std::string sql = "SELECT ";
    if (detail == CMFetchDetailLevel::Names) {
        sql += "ci.relname AS index_name, ct.relname AS table_name, ct.relkind AS table_kind ";
    } else {
        sql += "ci.relname AS index_name, i.indexrelid AS oid, ct.relname AS table_name, ct.relkind AS table_kind, "
               "i.indrelid AS table_oid, am.amname AS index_type, i.indisunique AS is_unique, "
               "i.indisclustered AS is_clustered, i.indisprimary AS is_primary, ";
        if (version >= 80000) {
            sql += "pg_get_expr(indpred, indrelid, true) AS constraint, ts.spcname AS tablespace_name, ";
        } else {
            sql += "pg_get_expr(indpred, indrelid) AS constraint, ";
        }
        sql += version >= 80200 ? "pa.rolname AS owner, ci.reloptions, " : "pu.usename AS owner, ";
        if (detail >= CMFetchDetailLevel::Detail) {
            sql += "i.indkey, i.indclass, ";
            sql += version >= 80000 ? "i.indnatts, " : "ci.relnatts as indnatts, ";
            if (version >= 80300) sql += "i.indoption, ";
            if (version >= 90100) sql += "i.indcollation AS collation, ";
        }
        sql += "ci.relpages AS index_pages, obj_description(indexrelid) AS comment ";
    }
    sql += "FROM pg_index i LEFT JOIN pg_class ct ON ct.oid = i.indrelid LEFT JOIN pg_class ci ON ci.oid = i.indexrelid "
           "LEFT JOIN pg_namespace tns ON tns.oid = ct.relnamespace "
           "LEFT JOIN pg_namespace ins ON ins.oid = ci.relnamespace ";
    if (version >= 80000) sql += "LEFT JOIN pg_tablespace ts ON ci.reltablespace = ts.oid ";
    sql += "LEFT JOIN pg_am am ON ci.relam = am.oid ";
    sql += version >= 80200 ? "LEFT JOIN pg_roles pa ON pa.oid = ci.relowner "
                            : "LEFT JOIN pg_user pu ON pu.usesysid = ci.relowner ";
    sql += filterFor(version, containerType, schemaLiteral, nameLiteral);
    if (containerType != kIndexType) sql += "ORDER BY ct.relname, ins.nspname, ci.relname";
    return sql;
}

std::string CSIndexFetcher_PGSQL::columnTextsStatementFor(std::int64_t version, std::int32_t containerType,
                                                          const std::string& schemaLiteral,
                                                          const std::string& nameLiteral) {
    return indexColumnTextsStatement(version, filterFor(version, containerType, schemaLiteral, nameLiteral));
}

std::int32_t CSIndexFetcher_PGSQL::fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) {
    return _fetchObjectDDL(object, ddl, flag);
}

void CSIndexFetcher_PGSQL::_literals(CMBase* container, std::string& schemaLiteral, std::string& nameLiteral) {
    std::string schemaName;
    if (auto* schema = findAncestorOfType<CMSchema_PGSQL>(container)) {
        CSPropertyAccessorScope accessor(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = schema->name;
    }
    std::string name;
    if (container->getObjectType() != kSchemaType) {
        CSPropertyAccessorScope accessor(m_appFactory, container, CSPropertyAccessorScope::Lock::Read);
        name = accessor->getString(0, -1);
    }
    schemaLiteral = _literal(schemaName);
    nameLiteral = _literal(name);
}

void CSIndexFetcher_PGSQL::_obtainFetchSQLs(CMBase* container, int, int detail, std::vector<std::string>& statements) {
    if (container == nullptr || !isServed(container->getObjectType())) return;
    std::string schemaLiteral;
    std::string nameLiteral;
    _literals(container, schemaLiteral, nameLiteral);
    statements = {statementFor(m_serverVersion, detail, container->getObjectType(), schemaLiteral, nameLiteral)};
}

std::int32_t CSIndexFetcher_PGSQL::_fetchHelp(CMBase* container, int detail) {
    if (detail == CMFetchDetailLevel::Names) return 0;
    std::int32_t code = 0;
    if (detail >= CMFetchDetailLevel::Detail) {
        if (m_serverVersion >= 90100) {
            code = loadOidNames(*this, "SELECT c.oid, nsp.nspname, c.collname FROM pg_collation c "
                               "left join pg_namespace nsp on nsp.oid = c.collnamespace",
                               "collname", m_collationNames);
        }
        if (code == 0) {
            code = loadOidNames(*this, "SELECT opc.oid, opc.opcname, nsp.nspname FROM pg_opclass opc, pg_namespace nsp "
                               "WHERE opc.opcnamespace = nsp.oid",
                               "opcname", m_operatorClassNames);
        }
    }
    if (code == 0) {
        std::string setting;
        code = _fetchSingleValue("SELECT setting FROM pg_settings WHERE name = 'block_size'", "setting", setting);
        std::int32_t value = 0;
        if (code == 0 && std::from_chars(setting.data(), setting.data() + setting.size(), value).ec == std::errc()) {
            m_blockSize = value;
        }
    }
    // A schema read at this level touches no list, so its columns are not needed.
    if (code == 0 && detail >= CMFetchDetailLevel::Detail) {
        std::string schemaLiteral;
        std::string nameLiteral;
        _literals(container, schemaLiteral, nameLiteral);
        code = loadIndexColumnTexts(
            *this, columnTextsStatementFor(m_serverVersion, container->getObjectType(), schemaLiteral, nameLiteral),
            m_columnTexts);
    }
    return code;
}

std::int32_t CSIndexFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    if (container == nullptr || !isServed(container->getObjectType())) return 0;
    std::int32_t code = _beginFetch(container);
    if (code != 0) {
        _endFetch(container);
        return code;
    }
    const std::int32_t type = container->getObjectType();
    const bool schemaLists = type == kSchemaType && scope == CMFetchScope::Direct;
    const bool readsRows = !(schemaLists && detail >= CMFetchDetailLevel::Detail) &&
                           (type == kSchemaType || scope == CMFetchScope::Direct);
    code = _fetchHelp(container, readsRows ? detail : std::min(detail, CMFetchDetailLevel::ListColumns));
    if (code == 0 && readsRows) {
        auto byName = [](CMBase* object) { return object->name; };
        auto indexName = [](ICSDataset* dataset, CMDatasetRow* row) {
            return dataset->obtainStringData(row, "index_name");
        };
        if (type == kIndexType) {
            _clearObjectBeforeAssign(m_objectAccessor, detail, nullptr);
            code = _fetchObjectItself(container, detail);
        } else if (isTable(type)) {
            code = _fetchObjectListAtContainer(container, detail, 0, kIndexType, kTableIndexes, byName, indexName, true);
        } else if (type == kMaterializedViewType) {
            code = _fetchObjectListAtContainer(container, detail, 0, kIndexType, kMaterializedViewIndexes, byName,
                                               indexName, true);
        } else if (schemaLists) {
            code = _fetchObjectListAtContainer(container, detail, 0, kIndexType, kSchemaIndexes, byName, indexName,
                                               true);
        } else {
            code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
                _assignDatasetToObjectList(
                    dataset, rows, container, scope, detail, 1, [](int) { return kSchemaIndexes; }, byName,
                    [&](ICSDataset* d, CMDatasetRow* row, int) {
                        return std::pair<std::string, std::int32_t>{indexName(d, row), kIndexType};
                    },
                    [] {
                        return std::pair<std::string, std::int32_t>{CSNotificationName::SchemaObjectListFetched,
                                                                    kIndexType};
                    },
                    true);
                _assignDatasetToObjectList(
                    dataset, rows, container, scope, detail, 2,
                    [](int level) { return level == 1 ? kSchemaTables : kTableIndexes; }, byName,
                    [&](ICSDataset* d, CMDatasetRow* row, int level) {
                        if (level == 1) {
                            return std::pair<std::string, std::int32_t>{
                                d->obtainStringData(row, "table_name"),
                                tableTypeOf(d->obtainStringData(row, "table_kind"))};
                        }
                        return std::pair<std::string, std::int32_t>{indexName(d, row), kIndexType};
                    },
                    [] { return std::pair<std::string, std::int32_t>{std::string(), kNoNotificationType}; }, true);
            });
        }
    }
    _endFetch(container);
    return code;
}

void CSIndexFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    discardListElements(m_appFactory, accessor, CMIndex_PGSQL::PropFields);
    accessor->endLock();
}

void CSIndexFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                     CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("index_name", CMIndex_PGSQL::PropName);
    in.stringColumn("index_name", CMIndex_PGSQL::PropOldName);
    in.uintColumn("oid", CMIndex_PGSQL::PropOid);
    in.stringColumn("owner", CMIndex_PGSQL::PropOwner);
    in.stringColumn("comment", CMIndex_PGSQL::PropComment);
    in.boolColumn("is_clustered", CMIndex_PGSQL::PropIsClustered);
    in.boolColumn("is_unique", CMIndex_PGSQL::PropIsUnique);
    if (in.has("reloptions")) {
        const std::string options = dataset->obtainStringData(row, "reloptions");
        std::string text;
        accessor->setString(CMIndex_PGSQL::PropBuffering,
                            reloptionValue(options, "buffering", text) ? text : std::string(), -1);
        accessor->setInt(CMIndex_PGSQL::PropFillFactor, reloptionInt(options, "fillfactor"), -1);
        text.clear();
        accessor->setString(CMIndex_PGSQL::PropFastUpdate,
                            reloptionValue(options, "fastupdate", text) ? text : std::string(), -1);
        accessor->setInt(CMIndex_PGSQL::PropGinPendingListLimit, reloptionInt(options, "gin_pending_list_limit"), -1);
        accessor->setInt(CMIndex_PGSQL::PropPagesPerRange, reloptionInt(options, "pages_per_range"), -1);
    }
    if (in.has("index_type")) {
        accessor->setInt(CMIndex_PGSQL::PropIndexMethod, methodCodeOf(dataset->obtainStringData(row, "index_type")),
                         -1);
    }
    in.stringColumn("table_name", CMIndex_PGSQL::PropTableName);
    in.stringColumn("tablespace_name", CMIndex_PGSQL::PropTablespace);
    if (in.has("indnatts") && dataset->obtainInt(row, "indnatts") > 0) _assignColumns(accessor, dataset, row);
    in.stringColumn("constraint", CMIndex_PGSQL::PropConstraint);
    if (in.has("index_pages") && m_blockSize > 0) {
        const std::int64_t pages = dataset->obtainInt64(row, "index_pages");
        accessor->setString(CMIndex_PGSQL::PropIndexSize, std::to_string(pages * m_blockSize / 1024), -1);
    }
}

void CSIndexFetcher_PGSQL::_assignColumns(ICSPropertyAccessor* index, ICSDataset* dataset, CMDatasetRow* row) {
    discardListElements(m_appFactory, index, CMIndex_PGSQL::PropFields);
    std::vector<StringList> lists;
    auto listOf = [&](const char* column) -> const StringList* {
        if (dataset->findField(column) == nullptr) return nullptr;
        lists.push_back(splitStringByCharToVector(dataset->obtainStringData(row, column), ' '));
        return &lists.back();
    };
    lists.reserve(4);
    const StringList* keys = listOf("indkey");
    const StringList* classes = listOf("indclass");
    const StringList* options = listOf("indoption");
    const StringList* collations = listOf("collation");
    std::size_t count = 0;
    bool first = true;
    for (const StringList* list : {keys, classes, options, collations}) {
        if (list == nullptr) continue;
        count = first ? list->size() : std::min(count, list->size());
        first = false;
    }
    const auto texts = m_columnTexts.find(dataset->obtainInt64(row, "oid"));
    if (texts == m_columnTexts.end()) return;
    for (std::size_t k = 0; k < count; ++k) {
        const auto text = texts->second.find(static_cast<std::int32_t>(k) + 1);
        if (text == texts->second.end() || text->second.empty()) continue;
        auto* column = new CMIndexField_PGSQL;
        {
            std::unique_ptr<ICSPropertyAccessor> in(m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(column));
            in->beginWrite();
            in->setString(CMIndexField_PGSQL::PropName, text->second, -1);
            in->setString(CMIndexField_PGSQL::PropOldName, text->second, -1);
            auto named = [&](const CSOidNames& names, const StringList* list, std::int32_t nameId,
                             std::int32_t schemaId) {
                if (names.empty() || list == nullptr || k >= list->size()) return;
                const auto found = names.find(integerOf((*list)[k]));
                if (found == names.end()) return;
                in->setString(nameId, found->second.first, -1);
                in->setString(schemaId, found->second.second, -1);
            };
            named(m_operatorClassNames, classes, CMIndexField_PGSQL::PropOperatorClass,
                  CMIndexField_PGSQL::PropOperatorClassSchema);
            named(m_collationNames, collations, CMIndexField_PGSQL::PropCollation,
                  CMIndexField_PGSQL::PropCollationSchema);
            if (options != nullptr && k < options->size()) {
                const std::int64_t option = integerOf((*options)[k]);
                in->setString(CMIndexField_PGSQL::PropSortOrder, sortOrderOf(option), -1);
                in->setString(CMIndexField_PGSQL::PropNullsOrder, nullsOrderOf(option), -1);
            }
            in->endLock();
        }
        index->insertObject(CMIndex_PGSQL::PropFields, column, -1);
    }
}
