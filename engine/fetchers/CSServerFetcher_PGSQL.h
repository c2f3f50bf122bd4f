// Reads the server-wide facts of an open PostgreSQL connection into its server object: the last system OID, which
// tells built-in objects from user objects, and the date style.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSServerFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSServerFetcher_PGSQL(appFactory, context);
    }

    // The two statements for a server of the version (server_version_num form).
    static std::vector<std::string> statementsFor(std::int64_t version);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
