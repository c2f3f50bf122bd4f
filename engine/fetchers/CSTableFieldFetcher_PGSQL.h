// Reads the columns of PostgreSQL tables into their field lists: of one table, of every table of a schema or of
// every table of a database, each in one statement; the columns of an external table from the warehouse's view.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSTableFieldFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSTableFieldFetcher_PGSQL(appFactory, context);
    }

    // The statement for the server version and the container's object type; the literals (quoted, empty for
    // none) name the schema and the table.
    static std::string statementFor(std::int64_t version, std::int32_t containerType, const std::string& schemaLiteral,
                                    const std::string& tableLiteral);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
