// Reads declarative partitioning (servers from 10 on): the partitions of a partitioned table with their bounds,
// the partitions of every partitioned table of a schema, one partition again, and the partition key of the
// partitioned tables with its collations and operator classes.
#pragma once

#include <map>
#include <utility>

#include "engine/fetchers/CSCatalogText_PGSQL.h"
#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSPartitionFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSPartitionFetcher_PGSQL(appFactory, context);
    }

    // The partition statement for a container of the type; the literals (quoted, empty for none) name the
    // parent's schema, the parent table and the partition itself.
    static std::string statementFor(std::int32_t containerType, const std::string& schemaLiteral,
                                    const std::string& tableLiteral, const std::string& partitionLiteral);
    // The partition-key statement of the partitioned tables of a schema, or of one of them.
    static std::string keyStatementFor(const std::string& schemaLiteral, const std::string& tableLiteral);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    // The steps after the partition list; each runs on this fetch's own connection.
    std::int32_t _fetchCollationCache(CMBase* database);
    std::int32_t _fetchOperatorClassCache(CMBase* database);
    std::int32_t _fetchPartitionKeys(CMBase* container);
    void _assignPartitionKeysFromRow(ICSPropertyAccessor* table, ICSDataset* dataset, CMDatasetRow* row);

private:
    using NameCache = std::map<std::string, std::pair<std::string, std::string>>;
    // Reads (oid, name, schema) rows into the cache; entries already there stay.
    std::int32_t _fillCache(const std::string& sql, const char* nameColumn, NameCache& cache);

    NameCache m_collations;      // oid text -> (collation name, schema)
    NameCache m_operatorClasses;  // oid text -> (operator-class name, schema)
    // The bound values (4 to 6) that a partition's rows append to.
    CSAppendedLists m_appended{4, 5, 6};
};
