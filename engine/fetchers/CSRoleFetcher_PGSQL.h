// Fills a PostgreSQL server's role list from pg_roles with both membership lists of every role, re-reads one role,
// and, for a complete read of one role, its privileges through the privilege fetchers.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSRoleFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSRoleFetcher_PGSQL(appFactory, context);
    }

    // The role statement for a server of the version at the detail level; empty before 8.1, which has no roles.
    // `nameLiteral` (a quoted literal) restricts it to one role.
    static std::string statementFor(std::int64_t version, int detail, const std::string& nameLiteral);
    // The membership statement; `nameLiteral` restricts it to the memberships naming that role on either side.
    static std::string membershipStatementFor(const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override;
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

private:
    using Memberships = std::map<std::string, std::vector<std::pair<std::string, bool>>>;

    // Refills both maps from the fetch connection; a failed read leaves them, and the model, as they were.
    std::int32_t _fetchRoleMemberships(CMBase* container);
    std::int32_t _fetchPrivileges(CMBase* role);

    Memberships m_membersOfRole;   // role -> (member, admin option), in row order
    Memberships m_rolesOfMember;   // member -> (role, admin option), in row order
    bool m_membershipsRead = false;  // the maps were read during this fetch
    bool m_fetchingDDL = false;
};
