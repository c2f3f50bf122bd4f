// Fills a PostgreSQL database's foreign-server list from pg_foreign_server, each server with its options and its
// user mappings, and re-reads one foreign server.
#pragma once

#include <string>
#include <vector>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSForeignServerFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSForeignServerFetcher_PGSQL(appFactory, context);
    }

    // The statement for a server of the version at the detail level; empty before 8.4. `nameLiteral` restricts it
    // to one foreign server.
    static std::string statementFor(std::int64_t version, int detail, const std::string& nameLiteral);
    // Every user mapping of the connected database, with or without options ("PUBLIC" for the mapping of all).
    static constexpr const char* kUserMappingStatement =
        "SELECT um.srvname AS foreign_server, CASE WHEN um.umuser = 0 THEN 'PUBLIC' ELSE um.usename END AS "
        "local_user, um.umoptions AS options FROM pg_user_mappings um ORDER BY um.srvname, local_user";

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

private:
    struct Mapping {
        std::string server;
        std::string user;
        std::vector<std::pair<std::string, std::string>> options;
    };
    // Reads the mappings afresh on the fetch connection; a failed read leaves the previous ones.
    std::int32_t _fetchUserMappings();

    std::vector<Mapping> m_mappings;
};
