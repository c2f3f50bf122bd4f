#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/fetchers/CSForeignServerFetcher_PGSQL.h"
#include "engine/fetchers/CSGroupFetcher_PGSQL.h"
#include "engine/fetchers/CSRoleFetcher_PGSQL.h"
#include "engine/fetchers/ICSCatalogPrivilegeFetcher.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace corelline::test {
namespace {

struct RoleStatementCase {
    std::int64_t version;
    int detail;
    std::string columns;  // between the common head and the common tail; "-" for no statement
};

class RoleStatementTest : public ::testing::TestWithParam<RoleStatementCase> {};

TEST_P(RoleStatementTest, MatchesTheVersionsCatalog) {
    const RoleStatementCase& c = GetParam();
    const std::string head =
        "SELECT rolname AS name, oid AS oid, rolsuper AS is_superuser, rolinherit AS inherit_privileges, "
        "rolcreaterole AS can_create_role, rolcreatedb AS can_create_database, ";
    const std::string tail = "rolcanlogin AS can_login, rolconnlimit AS connection_limit, rolvaliduntil AS "
                             "expiry_date, rolconfig";
    const std::string comment = ", pg_catalog.shobj_description(oid, 'pg_authid') AS comment";
    std::string expected;
    if (c.columns == "-") {
        expected = "";
    } else if (c.detail == 0) {
        expected = "SELECT rolname AS name FROM pg_roles ORDER BY rolname ASC";
    } else {
        expected = head + c.columns + tail + (c.version >= 80200 ? comment : "") + " FROM pg_roles ORDER BY rolname ASC";
    }
    EXPECT_EQ(CSRoleFetcher_PGSQL::statementFor(c.version, c.detail, ""), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, RoleStatementTest,
    ::testing::Values(RoleStatementCase{150000, 2, "rolbypassrls AS can_bypass_rls, rolreplication AS can_replicate, "},
                      RoleStatementCase{90500, 1, "rolbypassrls AS can_bypass_rls, rolreplication AS can_replicate, "},
                      RoleStatementCase{90499, 1, "rolcatupdate AS can_update_catalog, rolreplication AS can_replicate, "},
                      RoleStatementCase{90100, 3, "rolcatupdate AS can_update_catalog, rolreplication AS can_replicate, "},
                      RoleStatementCase{90099, 1, "rolcatupdate AS can_update_catalog, "},
                      RoleStatementCase{80200, 1, "rolcatupdate AS can_update_catalog, "},
                      RoleStatementCase{80199, 1, "rolcatupdate AS can_update_catalog, "},
                      RoleStatementCase{80100, 0, ""}, RoleStatementCase{80099, 1, "-"}));

TEST(RoleStatementTest, OneRoleAndItsMemberships) {
    const std::string name = quoteStringLiteral_PGSQL("o'k", 150000);
    EXPECT_EQ(CSRoleFetcher_PGSQL::statementFor(150000, 0, name),
              "SELECT rolname AS name FROM pg_roles WHERE rolname = " + name + " ORDER BY rolname ASC");
    const std::string all =
        "SELECT r1.rolname AS role, r2.rolname AS member_name, m.admin_option AS admin_option FROM pg_roles r1, "
        "pg_auth_members m, pg_roles r2 WHERE r1.oid = m.roleid AND m.member = r2.oid";
    EXPECT_EQ(CSRoleFetcher_PGSQL::membershipStatementFor(""), all);
    EXPECT_EQ(CSRoleFetcher_PGSQL::membershipStatementFor(name),
              all + " AND (r1.rolname = " + name + " OR r2.rolname = " + name + ") ORDER BY role");
}

TEST(GroupStatementTest, OnlyBeforeRoles) {
    const std::string name = quoteStringLiteral_PGSQL("o'k", 80000);
    EXPECT_EQ(CSGroupFetcher_PGSQL::statementFor(80099, 2, ""),
              "SELECT groname AS name, grosysid AS oid, grolist AS users FROM pg_group ORDER BY groname ASC");
    EXPECT_EQ(CSGroupFetcher_PGSQL::statementFor(80000, 0, name),
              "SELECT groname AS name FROM pg_group WHERE groname = " + name + " ORDER BY groname ASC");
    EXPECT_EQ(CSGroupFetcher_PGSQL::statementFor(80100, 2, ""), "");
}

class RoleGroupServerFetchersTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prefix_ = "csr_" + std::to_string(::getpid()) + "_";
    }
    void TearDown() override {
        closeSessions();
        for (const std::string& name : databases_) exec("DROP DATABASE IF EXISTS \"" + name + "\"");
        for (auto it = roles_.rbegin(); it != roles_.rend(); ++it) exec("DROP ROLE IF EXISTS \"" + *it + "\"");
        FetcherTest::TearDown();
    }
    std::string newRole(const std::string& suffix, const std::string& options = "") {
        const std::string name = prefix_ + suffix;
        exec("CREATE ROLE \"" + name + "\" " + options);
        roles_.push_back(name);
        return name;
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container, int detail) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        return fetcher->fetchObjects(container, CMFetchScope::Direct, detail);
    }
    // The fetch on another thread, so that a fetch waiting forever for a second session fails the test.
    std::int32_t fetchWithin(std::int32_t kind, CMBase* container, int detail) {
        auto done = std::make_shared<std::promise<std::int32_t>>();
        std::future<std::int32_t> result = done->get_future();
        std::thread([this, kind, container, detail, done] { done->set_value(fetch(kind, container, detail)); })
            .detach();
        if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the fetch of kind " << kind << " did not end";
            std::abort();
        }
        return result.get();
    }
    std::string one(const std::string& sql) {
        PgResult result = exec(sql);
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }
    CMRole_PGSQL* role(const std::string& name) {
        for (std::uint64_t i = 0; i < server_->getRoles()->count(); ++i) {
            auto* r = static_cast<CMRole_PGSQL*>(server_->getRoles()->at(i));
            if (r->name == name) return r;
        }
        return nullptr;
    }
    // The entries' names, sorted: the server gives the memberships of a whole list in no set order.
    static std::vector<std::string> names(const CMRole_PGSQL::MemberList* list, std::vector<bool>* admin = nullptr) {
        std::vector<std::pair<std::string, bool>> entries;
        for (std::uint64_t i = 0; i < list->count(); ++i) {
            const auto* entry = static_cast<const CMRoleMember_PGSQL*>(list->at(i));
            entries.emplace_back(entry->name, entry->adminOption);
            EXPECT_TRUE(entry->granted);
        }
        std::sort(entries.begin(), entries.end());
        std::vector<std::string> out;
        for (const auto& [name, adminOption] : entries) {
            out.push_back(name);
            if (admin != nullptr) admin->push_back(adminOption);
        }
        return out;
    }
    std::string prefix_;
    std::vector<std::string> roles_;
    std::vector<std::string> databases_;
};

TEST_F(RoleGroupServerFetchersTest, RolesOfTheServerMatchTheCatalog) {
    if (IsSkipped()) return;
    const std::string boss = newRole("Boss", "LOGIN CONNECTION LIMIT 3 VALID UNTIL '2031-01-01 00:00:00+00'");
    const std::string quoted = newRole("o'k", "CREATEDB NOINHERIT");
    const std::string worker = newRole("worker");
    exec("GRANT \"" + boss + "\" TO \"" + quoted + "\" WITH ADMIN OPTION");
    exec("GRANT \"" + boss + "\" TO \"" + worker + "\"");
    exec("GRANT \"" + quoted + "\" TO \"" + worker + "\"");
    exec("COMMENT ON ROLE \"" + boss + "\" IS 'the boss'");

    ASSERT_EQ(fetchWithin(395, server_, CMFetchDetailLevel::Detail), 0);
    const PgResult catalog = exec(
        "SELECT oid, rolname, rolsuper, rolinherit, rolcreaterole, rolcreatedb, rolbypassrls, rolreplication, "
        "rolcanlogin, rolconnlimit, coalesce(rolvaliduntil::text, ''), "
        "coalesce(shobj_description(oid, 'pg_authid'), '') FROM pg_roles WHERE starts_with(rolname, '" + prefix_ +
        "') ORDER BY rolname");
    // The roles of this test as the catalog has them (other tests may add and drop roles meanwhile); "public",
    // which no row names, comes first.
    ASSERT_EQ(PQntuples(catalog.get()), 3);
    EXPECT_EQ(server_->getRoles()->at(0)->name, "public");
    const auto t = [](const char* v) { return std::string(v) == "t"; };
    for (int i = 0; i < PQntuples(catalog.get()); ++i) {
        CMRole_PGSQL* r = role(PQgetvalue(catalog.get(), i, 1));
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(r->name);
        EXPECT_EQ(std::to_string(r->oid), PQgetvalue(catalog.get(), i, 0));
        EXPECT_EQ(r->oldName, r->name);
        EXPECT_EQ(r->isSuperuser, t(PQgetvalue(catalog.get(), i, 2)));
        EXPECT_EQ(r->inheritsPrivileges, t(PQgetvalue(catalog.get(), i, 3)));
        EXPECT_EQ(r->canCreateRoles, t(PQgetvalue(catalog.get(), i, 4)));
        EXPECT_EQ(r->canCreateDatabases, t(PQgetvalue(catalog.get(), i, 5)));
        EXPECT_EQ(r->canBypassRowSecurity, t(PQgetvalue(catalog.get(), i, 6)));
        EXPECT_EQ(r->canReplicate, t(PQgetvalue(catalog.get(), i, 7)));
        EXPECT_EQ(r->canLogin, t(PQgetvalue(catalog.get(), i, 8)));
        EXPECT_EQ(std::to_string(r->connectionLimit), PQgetvalue(catalog.get(), i, 9));
        EXPECT_EQ(r->expiryDate.empty(), std::string(PQgetvalue(catalog.get(), i, 10)).empty());
        EXPECT_EQ(r->comment, PQgetvalue(catalog.get(), i, 11));
    }
    CMRole_PGSQL* bossRole = role(boss);
    CMRole_PGSQL* quotedRole = role(quoted);
    CMRole_PGSQL* workerRole = role(worker);
    ASSERT_NE(bossRole, nullptr);
    ASSERT_NE(quotedRole, nullptr);
    ASSERT_NE(workerRole, nullptr);
    EXPECT_EQ(bossRole->comment, "the boss");
    EXPECT_EQ(bossRole->connectionLimit, 3);
    std::vector<bool> admin;
    EXPECT_EQ(names(bossRole->getMembers(), &admin), (std::vector<std::string>{quoted, worker}));
    EXPECT_EQ(admin, (std::vector<bool>{true, false}));
    EXPECT_EQ(names(workerRole->getMemberOf()), (std::vector<std::string>{boss, quoted}));
    EXPECT_EQ(names(quotedRole->getMemberOf()), (std::vector<std::string>{boss}));
    EXPECT_EQ(names(quotedRole->getMembers()), (std::vector<std::string>{worker}));

    // Refetch at every level keeps each object, adds no second "public" and duplicates no membership; the names
    // alone leave the lists as they were.
    CMBase* publicRole = role("public");
    for (int detail : {0, 1, 2, 3}) {
        SCOPED_TRACE(detail);
        ASSERT_EQ(fetch(395, server_, detail), 0);
        EXPECT_EQ(role(boss), bossRole);
        EXPECT_EQ(role(quoted), quotedRole);
        EXPECT_EQ(role(worker), workerRole);
        EXPECT_EQ(role("public"), publicRole);
        int publics = 0;
        for (std::uint64_t i = 0; i < server_->getRoles()->count(); ++i) {
            publics += server_->getRoles()->at(i)->name == "public";
        }
        EXPECT_EQ(publics, 1);
        EXPECT_EQ(names(bossRole->getMembers()), (std::vector<std::string>{quoted, worker}));
        EXPECT_EQ(names(workerRole->getMemberOf()), (std::vector<std::string>{boss, quoted}));
    }

    // One role read again, at every level, from the statement filtered to its name.
    bossRole->comment = "stale";
    for (int detail : {0, 1, 2, 3}) {
        SCOPED_TRACE(detail);
        ASSERT_EQ(fetch(395, quotedRole, detail), 0);
        EXPECT_EQ(names(quotedRole->getMembers()), (std::vector<std::string>{worker}));
        EXPECT_EQ(names(quotedRole->getMemberOf()), (std::vector<std::string>{boss}));
    }
    EXPECT_FALSE(quotedRole->inheritsPrivileges);
    EXPECT_TRUE(quotedRole->canCreateDatabases);
    EXPECT_EQ(bossRole->comment, "stale");

    // A dropped role leaves the list; "public" stays.
    exec("DROP ROLE \"" + worker + "\"");
    ASSERT_EQ(fetch(395, server_, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(role(worker), nullptr);
    EXPECT_NE(role("public"), nullptr);
    EXPECT_EQ(names(bossRole->getMembers()), (std::vector<std::string>{quoted}));
}

TEST_F(RoleGroupServerFetchersTest, ARoleNamedPUBLICIsNotThePseudoRole) {
    if (IsSkipped()) return;
    const std::string upper = "PUBLIC";
    exec("CREATE ROLE \"PUBLIC\"");
    roles_.push_back(upper);
    ASSERT_EQ(fetch(395, server_, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(fetch(395, server_, CMFetchDetailLevel::Names), 0);
    int lower = 0;
    int capital = 0;
    for (std::uint64_t i = 0; i < server_->getRoles()->count(); ++i) {
        lower += server_->getRoles()->at(i)->name == "public";
        capital += server_->getRoles()->at(i)->name == upper;
    }
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(capital, 1);
}

// A membership read that fails keeps both lists and gives the server's code; the role list is not read.
class FailingMemberships : public CSRoleFetcher_PGSQL {
public:
    using CSRoleFetcher_PGSQL::CSRoleFetcher_PGSQL;
    std::int32_t _executeSQL(const std::string& sql, CMSQLResult** result) override {
        if (sql.find("pg_auth_members") != std::string::npos) {
            return CSRoleFetcher_PGSQL::_executeSQL("SELECT no_such_column FROM pg_roles", result);
        }
        return CSRoleFetcher_PGSQL::_executeSQL(sql, result);
    }
};

TEST_F(RoleGroupServerFetchersTest, AFailedMembershipReadLeavesTheModel) {
    if (IsSkipped()) return;
    const std::string boss = newRole("boss");
    const std::string worker = newRole("worker");
    exec("GRANT \"" + boss + "\" TO \"" + worker + "\"");
    ASSERT_EQ(fetch(395, server_, CMFetchDetailLevel::Detail), 0);
    CMRole_PGSQL* bossRole = role(boss);
    ASSERT_NE(bossRole, nullptr);
    const std::uint64_t count = server_->getRoles()->count();
    exec("DROP ROLE \"" + worker + "\"");
    for (CMBase* container : {static_cast<CMBase*>(server_), static_cast<CMBase*>(bossRole)}) {
        FailingMemberships failing(&app_, &context_);
        EXPECT_GT(failing.fetchObjects(container, CMFetchScope::Direct, CMFetchDetailLevel::Detail), 0);
        EXPECT_EQ(server_->getRoles()->count(), count);
        EXPECT_EQ(names(bossRole->getMembers()), (std::vector<std::string>{worker}));
    }
}

// Records the privilege reads of a role: a server's list never asks for them, a role's complete read does, in order.
std::vector<std::string>* g_privilegeCalls = nullptr;

class RecordingPrivilegeFetcher : public ICSObjectFetcher, public ICSCatalogPrivilegeFetcher {
public:
    explicit RecordingPrivilegeFetcher(std::string tag) : tag_(std::move(tag)) {}
    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* holder, int, int detail) override {
        g_privilegeCalls->push_back(tag_ + ":" + holder->name + ":" + std::to_string(detail));
        return 0;
    }
    std::int32_t fetchObjectsInCatalog(CMBase* holder, const std::string& database) override {
        g_privilegeCalls->push_back(tag_ + ":" + holder->name + ":in" + database);
        return tag_ == "fail" ? 7 : 0;
    }

private:
    std::string tag_;
};

TEST_F(RoleGroupServerFetchersTest, PrivilegesOfOneRoleOnly) {
    if (IsSkipped()) return;
    std::vector<std::string> calls;
    g_privilegeCalls = &calls;
    ICSObjectFetcherFactory* factory = app_.getObjectFetcherFactory();
    factory->registerFetcher(328, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingPrivilegeFetcher("catalog");
    });
    factory->registerFetcher(343, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingPrivilegeFetcher("function");
    });
    const std::string boss = newRole("boss");
    ASSERT_EQ(fetch(395, server_, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_TRUE(calls.empty());
    CMRole_PGSQL* bossRole = role(boss);
    ASSERT_NE(bossRole, nullptr);
    ASSERT_EQ(fetch(395, bossRole, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"catalog:" + boss + ":1", "function:" + boss + ":in"}));

    // A failing privilege read ends the fetch with its code.
    calls.clear();
    factory->registerFetcher(349, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingPrivilegeFetcher("fail");
    });
    EXPECT_EQ(fetch(395, bossRole, CMFetchDetailLevel::DetailWithChildren), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"catalog:" + boss + ":1", "fail:" + boss + ":in"}));
    g_privilegeCalls = nullptr;
}

TEST_F(RoleGroupServerFetchersTest, OneSessionServesEveryFetch) {
    if (IsSkipped()) return;
    server_->getSettings()->setSessionLimit(1);
    const std::string boss = newRole("boss");
    const std::string worker = newRole("worker");
    exec("GRANT \"" + boss + "\" TO \"" + worker + "\"");
    for (int detail : {1, 2, 3}) ASSERT_EQ(fetchWithin(395, server_, detail), 0);
    ASSERT_NE(role(boss), nullptr);
    EXPECT_EQ(fetchWithin(395, role(boss), CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(names(role(boss)->getMembers()), (std::vector<std::string>{worker}));
}

CMGroup_PGSQL* groupNamed(CMServer_PGSQL* server, const std::string& name) {
    for (std::uint64_t i = 0; i < server->getGroups()->count(); ++i) {
        if (server->getGroups()->at(i)->name == name) return static_cast<CMGroup_PGSQL*>(server->getGroups()->at(i));
    }
    return nullptr;
}

std::vector<std::string> membersOf(const CMGroup_PGSQL* group) {
    return group->members.values();
}

// A server told to be 8.0 reads the groups through pg_group and pg_user, which the sandbox still offers.
TEST_F(RoleGroupServerFetchersTest, GroupsOfAnOldServer) {
    if (IsSkipped()) return;
    server_->getSettings()->setSessionLimit(1);
    const std::string team = newRole("te'am");
    const std::string first = newRole("first", "LOGIN");
    const std::string second = newRole("second", "LOGIN");
    exec("GRANT \"" + team + "\" TO \"" + first + "\", \"" + second + "\"");
    // Not a user: left out of the member names.
    const std::string nested = newRole("nested");
    exec("GRANT \"" + team + "\" TO \"" + nested + "\"");
    ASSERT_EQ(fetchWithin(149, server_, CMFetchDetailLevel::Detail), 0);
    ASSERT_EQ(fetch(395, server_, CMFetchDetailLevel::Names), 0);  // a newer server's roles: nothing for groups
    server_->serverVersion = 80000;
    ASSERT_EQ(fetchWithin(149, server_, CMFetchDetailLevel::Detail), 0);
    CMGroup_PGSQL* group = groupNamed(server_, team);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(groupNamed(server_, "public"), nullptr);
    EXPECT_EQ(std::to_string(group->oid), one("SELECT oid FROM pg_roles WHERE rolname = '" + prefix_ + "te''am'"));
    std::vector<std::string> members = membersOf(group);
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{first, second}));

    // Refetch at every level keeps the group and its members; one group read again by its quoted name.
    // Other tests add and drop roles meanwhile: only this test's group and "public" are looked at.
    CMGroup_PGSQL* publicGroup = groupNamed(server_, "public");
    for (int detail : {0, 1, 2, 3}) {
        SCOPED_TRACE(detail);
        ASSERT_EQ(fetchWithin(149, server_, detail), 0);
        EXPECT_EQ(groupNamed(server_, "public"), publicGroup);
        EXPECT_EQ(groupNamed(server_, team), group);
        EXPECT_EQ(membersOf(group).size(), 2u);
        ASSERT_EQ(fetchWithin(149, group, detail), 0);
        EXPECT_EQ(membersOf(group).size(), 2u);
    }

    // From 8.1 on there is no group statement: every group but "public" leaves the list.
    server_->serverVersion = 80100;
    ASSERT_EQ(fetch(149, server_, CMFetchDetailLevel::Detail), 0);
    ASSERT_EQ(server_->getGroups()->count(), 1u);
    EXPECT_EQ(server_->getGroups()->at(0)->name, "public");
}

TEST(ForeignServerStatementTest, FromEightFour) {
    const std::string name = quoteStringLiteral_PGSQL("o'k", 150000);
    EXPECT_EQ(CSForeignServerFetcher_PGSQL::statementFor(80400, 0, name),
              "SELECT fs.srvname AS foreign_server_name FROM pg_foreign_server fs LEFT JOIN pg_foreign_data_wrapper "
              "fdw ON fdw.oid = fs.srvfdw WHERE fs.srvname = " + name + " ORDER BY fs.srvname ASC");
    EXPECT_EQ(CSForeignServerFetcher_PGSQL::statementFor(150000, 2, ""),
              "SELECT fs.oid AS oid, fs.srvname AS foreign_server_name, fs.srvowner, pg_get_userbyid(fs.srvowner) "
              "AS owner, fs.srvfdw, fdw.fdwname AS fdw_name, fs.srvtype AS server_type, fs.srvversion AS "
              "server_version, fs.srvacl AS acl, fs.srvoptions AS server_options, obj_description(fs.oid) AS comment "
              "FROM pg_foreign_server fs LEFT JOIN pg_foreign_data_wrapper fdw ON fdw.oid = fs.srvfdw ORDER BY "
              "fs.srvname ASC");
    EXPECT_EQ(CSForeignServerFetcher_PGSQL::statementFor(80399, 2, ""), "");
}

std::vector<std::pair<std::string, std::string>> optionsOf(const CMForeignServer_PGSQL* server) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::uint64_t i = 0; i < server->getOptions()->count(); ++i) {
        const auto* option = static_cast<const CMForeignServerOption_PGSQL*>(server->getOptions()->at(i));
        out.emplace_back(option->name, option->value);
    }
    return out;
}

std::vector<std::string> mappingsOf(const CMForeignServer_PGSQL* server) {
    std::vector<std::string> out;
    for (std::uint64_t i = 0; i < server->getUserMappings()->count(); ++i) {
        const auto* m = static_cast<const CMForeignServerUserMapping_PGSQL*>(server->getUserMappings()->at(i));
        out.push_back(m->name + "/" + m->getUser() + "/" + m->getPassword());
    }
    return out;
}

TEST_F(RoleGroupServerFetchersTest, ForeignServersWithOptionsAndMappings) {
    if (IsSkipped()) return;
    server_->getSettings()->setSessionLimit(1);
    const std::string name = prefix_ + "fdw";
    exec("CREATE DATABASE \"" + name + "\"");
    databases_.push_back(name);
    const std::string mapped = newRole("mapped");
    auto* database = new CMCatalog_PGSQL;
    database->name = name;
    server_->addCatalog(database);
    PGconn* other = PQconnectdb((connInfo() + " dbname=" + name).c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
    auto run = [&](const std::string& sql) {
        PGresult* result = PQexec(other, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(other);
        PQclear(result);
    };
    run("CREATE EXTENSION postgres_fdw");
    run("CREATE SERVER fs1 FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host 'db1', port '5432', dbname 'sales', "
        "application_name 'a=b,c d')");
    run("CREATE SERVER \"FS1\" FOREIGN DATA WRAPPER postgres_fdw");
    run("CREATE SERVER \"o'k\" FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host 'h')");
    run("COMMENT ON SERVER fs1 IS 'the first'");
    run("CREATE USER MAPPING FOR \"" + mapped + "\" SERVER fs1 OPTIONS (user 'remote', password 'pw-1')");
    run("CREATE USER MAPPING FOR PUBLIC SERVER fs1");
    run("CREATE USER MAPPING FOR \"" + mapped + "\" SERVER \"FS1\" OPTIONS (user 'other')");

    ASSERT_EQ(fetchWithin(131, database, CMFetchDetailLevel::Detail), 0);
    ASSERT_EQ(database->getForeignServers()->count(), 3u);
    auto* upper = static_cast<CMForeignServer_PGSQL*>(database->getForeignServers()->at(0));
    auto* fs1 = static_cast<CMForeignServer_PGSQL*>(database->getForeignServers()->at(1));
    auto* quoted = static_cast<CMForeignServer_PGSQL*>(database->getForeignServers()->at(2));
    EXPECT_EQ(upper->name, "FS1");
    EXPECT_EQ(fs1->name, "fs1");
    EXPECT_EQ(quoted->name, "o'k");
    PGresult* catalog = PQexec(other, "SELECT oid, srvoptions::text, pg_get_userbyid(srvowner) FROM "
                                      "pg_foreign_server WHERE srvname = 'fs1'");
    ASSERT_EQ(PQntuples(catalog), 1);
    EXPECT_EQ(std::to_string(fs1->oid), PQgetvalue(catalog, 0, 0));
    EXPECT_EQ(fs1->optionsText, PQgetvalue(catalog, 0, 1));
    EXPECT_EQ(fs1->owner, PQgetvalue(catalog, 0, 2));
    PQclear(catalog);
    EXPECT_EQ(fs1->comment, "the first");
    EXPECT_EQ(fs1->wrapper, "postgres_fdw");
    EXPECT_EQ(fs1->getHost(), "db1");
    EXPECT_EQ(fs1->getPort(), "5432");
    EXPECT_EQ(fs1->getDbName(), "sales");
    using Options = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(optionsOf(fs1), (Options{{"host", "db1"}, {"port", "5432"}, {"dbname", "sales"},
                                       {"application_name", "a=b,c d"}}));
    // Matched exactly: fs1 and FS1 keep their own mappings; the mapping without options has its entry.
    EXPECT_EQ(mappingsOf(fs1), (std::vector<std::string>{"PUBLIC//", mapped + "/remote/pw-1"}));
    EXPECT_EQ(mappingsOf(upper), (std::vector<std::string>{mapped + "/other/"}));
    EXPECT_TRUE(mappingsOf(quoted).empty());

    // Refetch at every level keeps each object and duplicates neither options nor mappings; an option dropped on
    // the server leaves the list.
    run("ALTER SERVER fs1 OPTIONS (DROP application_name)");
    for (int detail : {0, 1, 2, 3}) {
        SCOPED_TRACE(detail);
        ASSERT_EQ(fetchWithin(131, database, detail), 0);
        ASSERT_EQ(database->getForeignServers()->count(), 3u);
        EXPECT_EQ(database->getForeignServers()->at(1), fs1);
        EXPECT_EQ(mappingsOf(fs1).size(), 2u);
        ASSERT_EQ(fetchWithin(131, quoted, detail), 0);
        EXPECT_EQ(quoted->getHost(), "h");
    }
    EXPECT_EQ(optionsOf(fs1), (Options{{"host", "db1"}, {"port", "5432"}, {"dbname", "sales"}}));
    EXPECT_EQ(optionsOf(quoted), (Options{{"host", "h"}}));
    run("DROP SERVER \"FS1\" CASCADE");
    ASSERT_EQ(fetchWithin(131, database, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(database->getForeignServers()->count(), 2u);
    PQfinish(other);
    closeSessions();
}

}  // namespace
}  // namespace corelline::test
