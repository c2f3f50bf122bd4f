// Fills a PostgreSQL database's schema list from pg_namespace and re-reads one schema.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSSchemaFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSSchemaFetcher_PGSQL(appFactory, context);
    }

    // The statement; `nameLiteral` (a quoted literal) restricts it to one schema.
    static std::string statementFor(const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
