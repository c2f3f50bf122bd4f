// Fills a PostgreSQL server's database list (from pg_database, or from the connection's own list of databases when
// it keeps one) and re-reads one database.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSCatalogFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSCatalogFetcher_PGSQL(appFactory, context);
    }

    // The statement for a server of the version; `nameLiteral` (a quoted literal) restricts it to one database.
    static std::string statementFor(std::int64_t version, const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
