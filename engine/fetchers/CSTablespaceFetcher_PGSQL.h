// Fills a PostgreSQL server's tablespace list from pg_tablespace and re-reads one tablespace.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSTablespaceFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSTablespaceFetcher_PGSQL(appFactory, context);
    }

    // The statement for a server of the version at the detail level; empty before 8.0, which has no tablespaces.
    // `nameLiteral` (a quoted literal) restricts it to one tablespace.
    static std::string statementFor(std::int64_t version, int detail, const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
