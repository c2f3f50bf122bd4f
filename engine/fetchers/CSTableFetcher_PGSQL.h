// Reads PostgreSQL tables (ordinary, foreign, partitioned and data-warehouse external ones) into the model: the
// tables of a schema, every table of a database into its schemas, or one table again with, at the highest detail
// level, its columns, rules, triggers, constraints, indexes or partitions.
#pragma once

#include "engine/fetchers/CSCatalogText_PGSQL.h"
#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSTableFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSTableFetcher_PGSQL(appFactory, context);
    }

    // The statement for the server version; `redshift` adds the external tables. The schema and table literals
    // (quoted, empty for none) restrict it to one schema or one table.
    static std::string statementFor(std::int64_t version, bool redshift, const std::string& schemaLiteral,
                                    const std::string& tableLiteral);
    // The model kind of a row's relkind: 478 foreign, 479 partitioned, 480 external, 477 anything else.
    static std::int32_t kindOfRelkind(const std::string& relkind);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override;
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

private:
    // Runs the fetchers of the table's parts in order; the first failure ends the run.
    std::int32_t _fetchParts(CMBase* table);

    // The parents and bound values (11, 35 to 37) that a table's rows append to.
    CSAppendedLists m_appended{11, 35, 36, 37};
};
