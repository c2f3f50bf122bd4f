// Fills the group list of a PostgreSQL server older than 8.1 from pg_group, each group with the names of its member
// users, and re-reads one group. From 8.1 on groups are roles and this fetcher reads none.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSGroupFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSGroupFetcher_PGSQL(appFactory, context);
    }

    // The group statement for a server of the version; empty from 8.1 on. `nameLiteral` restricts it to one group.
    static std::string statementFor(std::int64_t version, int detail, const std::string& nameLiteral);
    static constexpr const char* kUserNamesStatement = "Select usename, usesysid from pg_user";

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

private:
    // Refills the map from the fetch connection; a failed read leaves it as it was.
    std::int32_t _fetchUserNames();

    std::map<std::uint32_t, std::string> m_userNamesById;
};
