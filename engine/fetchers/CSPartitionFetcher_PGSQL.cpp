#include "engine/fetchers/CSPartitionFetcher_PGSQL.h"

#include <cstdlib>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSCatalogText_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kPartitionedType = 479;
constexpr std::int32_t kPartitionType = 309;
constexpr std::int32_t kTableList = 11;
constexpr std::int32_t kPartitionList = 34;
constexpr std::int32_t kKeyList = 33;

StringList wordsOf(const std::string& text) {
    StringList words;
    for (const std::string& word : splitStringByCharToVector(text, ' ')) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

}  // namespace

std::string CSPartitionFetcher_PGSQL::statementFor(std::int32_t containerType, const std::string& schemaLiteral,
                                                   const std::string& tableLiteral,
                                                   const std::string& partitionLiteral) {
    std::string sql =
        "SELECT i2.nspname AS relschema, i2.relname, n.nspname AS partschema, c.relname AS partname, "
        "pg_get_expr(c.relpartbound, c.oid) AS relpartbound FROM pg_class c LEFT JOIN pg_namespace n ON n.oid = "
        "c.relnamespace LEFT JOIN (pg_inherits i INNER JOIN pg_class c2 ON i.inhparent = c2.oid LEFT JOIN "
        "pg_namespace n2 ON n2.oid = c2.relnamespace) i2 ON i2.inhrelid = c.oid WHERE c.relispartition = 'true' ";
    const bool one = containerType == kPartitionType;
    if (containerType == kPartitionedType || containerType == kSchemaType || (one && !schemaLiteral.empty())) {
        sql += "AND i2.nspname = " + schemaLiteral + " ";
    }
    if (containerType == kPartitionedType || (one && !tableLiteral.empty())) sql += "AND i2.relname = " + tableLiteral + " ";
    // One partition read again selects its own row only.
    if (one) sql += "AND c.relname = " + partitionLiteral + " ";
    return sql + "ORDER BY partname";
}

std::string CSPartitionFetcher_PGSQL::keyStatementFor(const std::string& schemaLiteral,
                                                      const std::string& tableLiteral) {
    std::string sql =
        "SELECT n.nspname, c.relname, p.partstrat, p.partattrs, p.partclass, p.partcollation, "
        "pg_get_expr(p.partexprs, p.partrelid) AS partexprs FROM pg_partitioned_table p JOIN pg_class c ON c.oid = "
        "p.partrelid LEFT JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = " + schemaLiteral + " ";
    if (!tableLiteral.empty()) sql += "AND c.relname = " + tableLiteral + " ";
    return sql + "ORDER BY nspname, relname";
}

void CSPartitionFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int,
                                                std::vector<std::string>& statements) {
    if (object == nullptr || m_serverVersion < 100000) return;
    std::string schema;
    std::string table;
    std::string partition;
    const std::int32_t type = object->getObjectType();
    if (scope == CMFetchScope::WholeCatalog && type == kSchemaType) {
        schema = readObjectName(m_appFactory, object);
    } else if (scope == CMFetchScope::Direct && type == kPartitionType) {
        partition = readObjectName(m_appFactory, object);
        auto* parent = dynamic_cast<CMTable_PGSQL*>(object->getParent());
        if (parent != nullptr) table = readObjectName(m_appFactory, parent);
        schema = readObjectName(m_appFactory, findAncestorOfType<CMSchema_PGSQL>(object));
    } else if (scope == CMFetchScope::Direct && dynamic_cast<CMTable_PGSQL*>(object) != nullptr) {
        table = readObjectName(m_appFactory, object);
        schema = readObjectName(m_appFactory, findAncestorOfType<CMSchema_PGSQL>(object));
    }
    statements.clear();
    statements.push_back(statementFor(type, schema.empty() ? "" : _literal(schema),
                                      table.empty() ? "" : _literal(table),
                                      partition.empty() ? "" : _literal(partition)));
}

std::int32_t CSPartitionFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    m_appended.reset();
    std::int32_t code = _beginFetch(container);
    if (code != 0 || container == nullptr) {
        _endFetch(container);
        return code;
    }
    const std::int32_t type = container->getObjectType();
    auto keyOfObject = [](CMBase* object) { return object->getUniqueIdentifier(); };
    if (scope == CMFetchScope::WholeCatalog && type == kSchemaType) {
        code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
            // Partitions are keyed by their own names, as the partitions already in the model are.
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, 2,
                [](int level) { return level == 1 ? kTableList : kPartitionList; }, keyOfObject,
                [](ICSDataset* d, CMDatasetRow* row, int level) {
                    if (level == 1) {
                        return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "relname"),
                                                                    kPartitionedType};
                    }
                    return std::pair<std::string, std::int32_t>{d->obtainStringData(row, "partname"),
                                                                kPartitionType};
                },
                [] { return std::pair<std::string, std::int32_t>{"", kPartitionType}; }, true);
        });
    } else if (scope == CMFetchScope::Direct && type == kPartitionedType) {
        code = _fetchObjectListAtContainer(
            container, detail, 0, kPartitionType,
            dynamic_cast<CMTablePartitioned_PGSQL*>(container) != nullptr ? kPartitionList : 0, keyOfObject,
            [](ICSDataset* d, CMDatasetRow* row) { return d->obtainStringData(row, "partname"); }, true);
    } else if (scope == CMFetchScope::Direct && type == kPartitionType) {
        code = _fetchObjectWithCallback(container, CMFetchScope::Direct, detail,
                                        [this](ICSDataset* dataset, RowList& rows, int, int) {
                                            for (CMDatasetRow* row : rows.items()) {
                                                _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                                            }
                                        });
    }
    // The key of the partitioned tables of a schema or of one partitioned table; other containers have none to
    // read.
    if (code == 0 && (type == kSchemaType || type == kPartitionedType)) {
        CMBase* database = findAncestorOfType<CMCatalog_PGSQL>(container);
        code = _fetchCollationCache(database);
        if (code == 0) code = _fetchOperatorClassCache(database);
        if (code == 0) code = _fetchPartitionKeys(container);
    }
    _endFetch(container);
    return code;
}

void CSPartitionFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    m_appended.clear(accessor);
}

void CSPartitionFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                         CMDatasetRow* row) {
    if (accessor == nullptr) return;
    m_appended.beginRow(accessor);
    accessor->beginWrite();
    auto has = [&](const char* column) { return dataset->findField(column) != nullptr; };
    if (has("partschema")) accessor->setString(3, dataset->obtainStringData(row, "partschema"), -1);
    if (has("partname")) {
        accessor->setString(0, dataset->obtainStringData(row, "partname"), -1);
        accessor->setString(1, dataset->obtainStringData(row, "partname"), -1);
    }
    if (has("relpartbound")) {
        const STPartitionBoundValues bound = readPartitionBound_PGSQL(dataset->obtainStringData(row, "relpartbound"));
        for (const std::string& value : bound.in) accessor->insertString(4, value, -1);
        for (const std::string& value : bound.from) accessor->insertString(5, value, -1);
        for (const std::string& value : bound.to) accessor->insertString(6, value, -1);
    }
    accessor->endLock();
}

std::int32_t CSPartitionFetcher_PGSQL::_fillCache(const std::string& sql, const char* nameColumn, NameCache& cache) {
    return _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                cache.emplace(dataset->obtainStringData(row, "oid"),
                              std::pair{dataset->obtainStringData(row, nameColumn),
                                        dataset->obtainStringData(row, "nspname")});
            }
        },
        sql, 0);
}

std::int32_t CSPartitionFetcher_PGSQL::_fetchCollationCache(CMBase*) {
    if (m_serverVersion < 90100) return 0;
    return _fillCache(
        "SELECT c.oid, nsp.nspname, c.collname FROM pg_collation c left join pg_namespace nsp on nsp.oid = "
        "c.collnamespace",
        "collname", m_collations);
}

std::int32_t CSPartitionFetcher_PGSQL::_fetchOperatorClassCache(CMBase*) {
    return _fillCache(
        "SELECT opc.oid, opc.opcname, nsp.nspname FROM pg_opclass opc, pg_namespace nsp WHERE opc.opcnamespace = "
        "nsp.oid",
        "opcname", m_operatorClasses);
}

std::int32_t CSPartitionFetcher_PGSQL::_fetchPartitionKeys(CMBase* container) {
    if (m_serverVersion < 100000 || container == nullptr) return 0;
    std::string schema;
    std::string table;
    auto* schemaObject = dynamic_cast<CMSchema_PGSQL*>(container);
    if (container->getObjectType() == kSchemaType) {
        schema = readObjectName(m_appFactory, container);
    } else if (container->getObjectType() == kPartitionedType) {
        table = readObjectName(m_appFactory, container);
        schemaObject = dynamic_cast<CMSchema_PGSQL*>(container->getParent());
        if (schemaObject != nullptr) schema = readObjectName(m_appFactory, schemaObject);
    }
    // Without its schema the statement would name every partitioned table of the database.
    if (schema.empty()) return 0;
    const std::string sql = keyStatementFor(_literal(schema), table.empty() ? "" : _literal(table));
    return _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                CMBase* target = container;
                if (container->getObjectType() == kSchemaType) {
                    const std::string name = dataset->obtainStringData(row, "relname");
                    target = nullptr;
                    CSPropertyAccessorScope read(m_appFactory, schemaObject, CSPropertyAccessorScope::Lock::Read);
                    for (CMTable_PGSQL* candidate : schemaObject->getTables()->items()) {
                        if (candidate->name == name && candidate->getObjectType() == kPartitionedType) {
                            target = candidate;
                            break;
                        }
                    }
                }
                if (target == nullptr) continue;
                std::unique_ptr<ICSPropertyAccessor> accessor(
                    m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(target));
                if (accessor != nullptr) _assignPartitionKeysFromRow(accessor.get(), dataset, row);
            }
        },
        sql, 0);
}

void CSPartitionFetcher_PGSQL::_assignPartitionKeysFromRow(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                           CMDatasetRow* row) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(accessor->getAccessedObject());
    if (table == nullptr) return;
    auto has = [&](const char* column) { return dataset->findField(column) != nullptr; };
    auto text = [&](const char* column) { return dataset->obtainStringData(row, column); };
    accessor->beginWrite();
    if (has("partstrat")) {
        if (isEqualStringIgnoreCase(text("partstrat"), "l")) accessor->setInt(30, 1, -1);
        if (isEqualStringIgnoreCase(text("partstrat"), "r")) accessor->setInt(30, 2, -1);
    }
    if (has("partattrs")) {
        const StringList attributes = wordsOf(text("partattrs"));
        StringList expressions = has("partexprs") ? splitExpressionList_PGSQL(text("partexprs")) : StringList();
        std::size_t nextExpression = 0;
        const auto wanted = static_cast<std::int32_t>(attributes.size());
        for (std::int32_t i = 0; i < wanted; ++i) {
            // Keys already in the model are rewritten in place, so a table read again keeps its key objects.
            CMTablePartitionKey_PGSQL* key =
                i < accessor->getCount(kKeyList)
                    ? dynamic_cast<CMTablePartitionKey_PGSQL*>(accessor->getObject(kKeyList, i))
                    : nullptr;
            if (key == nullptr) {
                key = new CMTablePartitionKey_PGSQL;
                accessor->insertObject(kKeyList, key, -1);
            }
            key->collation.clear();
            key->collationSchema.clear();
            key->operatorClass.clear();
            key->operatorClassSchema.clear();
            std::string name;
            const int number = std::atoi(attributes[static_cast<std::size_t>(i)].c_str());
            if (number != 0) {
                // Found by column number: dropped columns leave gaps that list positions do not.
                for (CMTableField_PGSQL* field : table->getFields()->items()) {
                    if (field->ordinalPosition == number) name = field->name;
                }
            } else if (nextExpression < expressions.size()) {
                name = expressions[nextExpression++];
            }
            key->name = name;
            key->oldName = name;
        }
        ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
        while (accessor->getCount(kKeyList) > wanted) {
            CMObject* surplus = accessor->getObject(kKeyList, accessor->getCount(kKeyList) - 1);
            accessor->removeObject(kKeyList, surplus);
            garbage->addGarbage(surplus);
        }
    }
    auto assignNames = [&](const char* column, const NameCache& cache, bool collation) {
        if (!has(column) || cache.empty()) return;
        const StringList oids = wordsOf(text(column));
        for (std::size_t i = 0; i < oids.size() && static_cast<std::int32_t>(i) < accessor->getCount(kKeyList); ++i) {
            auto found = cache.find(oids[i]);
            if (found == cache.end()) continue;
            auto* key = dynamic_cast<CMTablePartitionKey_PGSQL*>(accessor->getObject(kKeyList, static_cast<std::int32_t>(i)));
            if (key == nullptr) continue;
            (collation ? key->collation : key->operatorClass) = found->second.first;
            (collation ? key->collationSchema : key->operatorClassSchema) = found->second.second;
        }
    };
    assignNames("partclass", m_operatorClasses, false);
    assignNames("partcollation", m_collations, true);
    accessor->endLock();
}
