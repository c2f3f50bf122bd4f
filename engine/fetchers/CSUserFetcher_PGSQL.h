// Reads the users of a PostgreSQL server older than 8.1 from pg_user, each with the groups of pg_group it belongs
// to: a server's user list, or one user again. From 8.1 on users are roles and this fetcher reads none.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSUserFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSUserFetcher_PGSQL(appFactory, context);
    }

    static constexpr const char* kGroupMembershipStatement = "Select groname, grolist from pg_group";
    // The user statement for a server of the version; empty from 8.1 on. `nameLiteral` restricts it to one user.
    static std::string statementFor(std::int64_t version, int detail, const std::string& nameLiteral);
    // The system ids of a member list as the server prints it ({10,11}); reading stops at the first gap.
    static std::vector<std::int32_t> memberIdsOf(const std::string& list);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    // Empties the user's group list before its rows are read.
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    // Refills the group membership (group name -> member ids; the first row of a name wins) on the fetch session;
    // a failed read leaves it empty. 0 or the statement's code.
    std::int32_t _loadGroupMembership();
    const std::map<std::string, std::vector<std::int32_t>>& groupMembership() const { return m_groupMembers; }

private:
    std::map<std::string, std::vector<std::int32_t>> m_groupMembers;
};
