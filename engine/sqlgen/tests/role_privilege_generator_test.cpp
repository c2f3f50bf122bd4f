// The grant, role, user and membership generators: golden statements, the password masked in what is shown, and
// grants, roles and memberships applied on the sandbox and read back from the catalog.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeTypeState.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSRoleSQLGenerators_PGSQL.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/ServerObjectTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/SandboxLogin.h"

namespace corelline::test {
namespace {

std::unique_ptr<ICSSQLGenerator> generatorFor(std::int32_t type, std::int64_t version = 150000) {
    CMSQLGenParam param;
    param.serverVersionNumber = version;
    return std::unique_ptr<ICSSQLGenerator>(app()->getSQLGeneratorFactory()->create(&param, type));
}

std::unique_ptr<CMPrivilege_PGSQL> privilege(const std::string& kind, const std::vector<std::pair<int, int>>& states) {
    auto entry = std::make_unique<CMPrivilege_PGSQL>();
    entry->objectKind = kind;
    entry->schema = "s";
    entry->object = "t";
    entry->grantee = "u";
    for (const auto& [type, option] : states) {
        auto* state = new CMPrivilegeTypeState;
        state->type = type;
        state->grantOption = option;
        entry->addTypeState(state);
    }
    return entry;
}

using Statements = std::vector<std::string>;

const Statements& texts(const CMSQLs::Statements& list) { return list; }

// ---- privileges

struct GrantCase {
    const char* kind;
    std::vector<std::pair<int, int>> states;
    std::int64_t version;
    const char* column;
    Statements expected;
};

class PrivilegeCreateTest : public ::testing::TestWithParam<GrantCase> {};

TEST_P(PrivilegeCreateTest, WritesGrantsWithOptionFirst) {
    const GrantCase& c = GetParam();
    auto entry = privilege(c.kind, c.states);
    entry->columnOrArguments = c.column;
    CMSQLs output;
    generatorFor(ObjectType::CMPrivilege_PGSQL, c.version)->obtainCreateSQLs(entry.get(), nullptr, {6}, {}, output);
    EXPECT_EQ(texts(output.createSQLs()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrivilegeCreateTest,
    ::testing::Values(
        GrantCase{"table", {{7, 1}, {5, 0}, {11, 0}}, 150000, "",
                  {R"(GRANT Select ON TABLE "s"."t" TO "u" WITH GRANT OPTION)",
                   R"(GRANT Insert, Update ON TABLE "s"."t" TO "u")"}},
        GrantCase{"field", {{7, 0}, {11, 0}}, 150000, "c",
                  {R"(GRANT Select("c"), Update("c") ON TABLE "s"."t" TO "u")"}},
        GrantCase{"function", {{4, 0}}, 150000, "integer, text",
                  {R"(GRANT Execute ON FUNCTION "s"."t"(integer, text) TO "u")"}},
        GrantCase{"procedure", {{4, 0}}, 150000, "", {R"(GRANT Execute ON PROCEDURE "s"."t"() TO "u")"}},
        GrantCase{"SEQUENCE", {{12, 0}, {0, 1}, {99, 0}}, 80100, "", {R"(GRANT Usage ON "s"."t" TO "u")"}},
        GrantCase{"sequence", {{12, 0}}, 80200, "", {R"(GRANT Usage ON SEQUENCE "s"."t" TO "u")"}},
        GrantCase{"catalog", {{1, 0}, {8, 0}}, 150000, "", {R"(GRANT Connect, Temporary ON DATABASE "t" TO "u")"}},
        GrantCase{"foreigndatawrapper", {{12, 0}}, 150000, "",
                  {R"(GRANT Usage ON FOREIGN DATA WRAPPER "t" TO "u")"}},
        GrantCase{"unknown", {{12, 0}}, 150000, "", {}}, GrantCase{"table", {}, 150000, "", {}}));

TEST(PrivilegeGeneratorTest, AlterWritesRevokesBeforeGrantsAndHonoursTheGates) {
    auto before = privilege("sequence", {{7, 0}, {11, 1}, {3, 1}});
    auto after = privilege("sequence", {{7, 1}, {5, 0}, {3, 0}});
    after->groupGrantee = true;
    auto generator = generatorFor(ObjectType::CMPrivilege_PGSQL, 80100);
    CMSQLs output;
    generator->obtainAlterSQLs(after.get(), before.get(), {6}, {}, output);
    EXPECT_EQ(texts(output.alterSQLs()),
              (Statements{R"(REVOKE GRANT OPTION FOR Delete ON "s"."t" FROM GROUP "u")",
                          R"(REVOKE Update ON "s"."t" FROM GROUP "u")",
                          R"(GRANT Select ON "s"."t" TO GROUP "u" WITH GRANT OPTION)",
                          R"(GRANT Insert ON "s"."t" TO GROUP "u")"}));

    // A grant entry under a group names the group too; no property 6 or no states: nothing.
    CMGroup_PGSQL group;
    group.name = "g";
    auto* inGroup = privilege("table", {{7, 0}}).release();
    inGroup->setParent(&group);
    CMSQLs grouped;
    generator->obtainCreateSQLs(inGroup, nullptr, {6}, {}, grouped);
    generator->obtainCreateSQLs(inGroup, nullptr, {7}, {}, grouped);
    generator->obtainAlterSQLs(after.get(), before.get(), {5}, {}, grouped);
    generator->obtainRenameSQL(inGroup, grouped);
    generator->obtainDropSQL(inGroup, grouped);
    EXPECT_EQ(texts(grouped.createSQLs()), (Statements{R"(GRANT Select ON TABLE "s"."t" TO GROUP "u")"}));
    EXPECT_TRUE(grouped.alterSQLs().empty());
    EXPECT_TRUE(grouped.dropSQLs().empty());
    inGroup->setParent(nullptr);
    delete inGroup;
}

// ---- roles and users

TEST(RoleGeneratorTest, CreateAndAlterWriteTheirClausesInOrder) {
    CMRole_PGSQL role;
    role.name = "Ops";
    role.canLogin = true;
    role.connectionLimit = 5;
    role.setPassword("it's");
    role.passwordEncryption = 1;
    role.expiryDate = "2030-01-01 00:00:00+00";
    auto generator = generatorFor(ObjectType::CMRole_PGSQL);
    CMSQLs output;
    generator->obtainCreateSQLs(&role, nullptr, {}, {}, output);
    EXPECT_FALSE(output.hasSQL());
    generator->obtainCreateSQLs(&role, nullptr, {0, 6, 7, 8, 9, 10, 11, 12, 14, 15}, {}, output);
    EXPECT_EQ(texts(output.createSQLs()),
              (Statements{R"(CREATE ROLE "Ops" INHERIT LOGIN CONNECTION LIMIT 5 ENCRYPTED PASSWORD 'it''s' VALID UNTIL '2030-01-01 00:00:00+00')",
                          "UPDATE pg_authid SET rolcatupdate=FALSE WHERE rolname = 'Ops'"}));
    EXPECT_EQ(texts(output.createDisplaySQLs()).front(),
              "CREATE ROLE \"Ops\" INHERIT LOGIN CONNECTION LIMIT 5 ENCRYPTED PASSWORD '********' "
              "VALID UNTIL '2030-01-01 00:00:00+00'");
    EXPECT_EQ(output.toDisplayText().find("it''s"), std::string::npos);
    // The statement carries where its password stands, so that it can be sent with the verifier instead.
    const std::string created = output.createSQLs().front();
    const CMSQLs::PasswordEntry* entry = output.passwordEntry(created);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->password, "it's");
    EXPECT_EQ(entry->user, "Ops");
    EXPECT_EQ(entry->before + "'it''s'" + entry->after, created);
    EXPECT_EQ(entry->after, " VALID UNTIL '2030-01-01 00:00:00+00'");

    CMRole_PGSQL old;
    old.name = "ops";
    role.passwordEncryption = 2;
    CMSQLs alter;
    generator->obtainAlterSQLs(&role, &old, {0, 6, 11, 16, 7, 8}, {}, alter);
    EXPECT_EQ(texts(alter.createSQLs()), (Statements{R"(ALTER ROLE "ops" RENAME TO "Ops")"}));
    // UNENCRYPTED is rejected from 10 on, so no keyword is written there.
    EXPECT_EQ(texts(alter.alterSQLs()),
              (Statements{R"(ALTER ROLE "Ops" NOSUPERUSER LOGIN NOREPLICATION PASSWORD 'it''s')"}));
    CMSQLs old91;
    generatorFor(ObjectType::CMRole_PGSQL, 90100)->obtainAlterSQLs(&role, nullptr, {7, 8}, {}, old91);
    EXPECT_EQ(texts(old91.alterSQLs()), (Statements{R"(ALTER ROLE "Ops" UNENCRYPTED PASSWORD 'it''s')"}));
    // Kept as given on request: a verifier in its place would become the password.
    EXPECT_TRUE(old91.passwordEntries().empty());
    EXPECT_NE(alter.passwordEntry(alter.alterSQLs().front()), nullptr);
    CMSQLs onlyEncryption;
    generator->obtainAlterSQLs(&role, &old, {8}, {}, onlyEncryption);
    EXPECT_FALSE(onlyEncryption.hasSQL());

    CMRole_PGSQL second;
    second.name = "b\"x";
    CMSQLs drops;
    generator->obtainDropSQLs({&role, &second}, drops);
    generator->obtainDropSQLs({}, drops);
    EXPECT_EQ(texts(drops.dropSQLs()), (Statements{R"(DROP ROLE "Ops", "b""x")"}));
}

TEST(UserGeneratorTest, GroupsChangeOneByOneAndNoEmptyGroupClause) {
    CMUser_PGSQL user;
    user.name = "u1";
    user.isSuperuser = true;
    user.setPassword("pw");
    CMSQLs created;
    generatorFor(ObjectType::CMUser_PGSQL)->obtainCreateSQLs(&user, nullptr, {0, 5, 8, 10}, {}, created);
    generatorFor(ObjectType::CMUser_PGSQL, 90500)->obtainCreateSQLs(&user, nullptr, {0, 8}, {}, created);
    EXPECT_EQ(texts(created.createSQLs()),
              (Statements{R"(CREATE USER "u1" SUPERUSER PASSWORD 'pw')", R"(CREATE USER "u1" CREATEUSER)"}));
    EXPECT_EQ(texts(created.createDisplaySQLs()).front(), R"(CREATE USER "u1" SUPERUSER PASSWORD '********')");

    CMUser_PGSQL old;
    old.name = "u1";
    old.addGroupName("b");
    old.addGroupName("a");
    user.addGroupName("a");
    user.addGroupName("c");
    user.addGroupName("c");
    CMSQLs alter;
    generatorFor(ObjectType::CMUser_PGSQL)->obtainAlterSQLs(&user, &old, {10, 9}, {}, alter);
    EXPECT_EQ(texts(alter.alterSQLs()),
              (Statements{R"(ALTER USER "u1" NOCREATEDB)", R"(ALTER GROUP "c" ADD USER "u1")",
                          R"(ALTER GROUP "b" DROP USER "u1")"}));
}

// ---- memberships

TEST(RoleMemberGeneratorTest, DirectionAndAdminOptionDecideTheStatement) {
    CMRole_PGSQL bob;
    bob.name = "bob";
    auto* of = new CMRoleMember_PGSQL;
    of->name = "admins";
    of->granted = true;
    of->adminOption = true;
    of->isMemberOfEntry = true;
    bob.insertMemberOf(of, -1);
    auto* member = new CMRoleMember_PGSQL;
    member->name = "admins";
    member->granted = true;
    bob.insertMember(member, -1);
    auto generator = generatorFor(ObjectType::CMRoleMember_PGSQL);
    CMSQLs created;
    generator->obtainCreateSQLs(of, nullptr, {3, 4}, {}, created);
    generator->obtainCreateSQLs(member, nullptr, {3, 4}, {}, created);
    generator->obtainCreateSQLs(of, nullptr, {0}, {}, created);
    EXPECT_EQ(texts(created.createSQLs()),
              (Statements{R"(GRANT "admins" TO "bob" WITH ADMIN OPTION)", R"(GRANT "bob" TO "admins")"}));

    struct Case {
        bool oldGranted, oldAdmin, newGranted, newAdmin;
        std::string expected;
    };
    for (const Case& c : {Case{true, true, true, false, R"(REVOKE ADMIN OPTION FOR "admins" FROM "bob")"},
                          Case{true, true, false, false, R"(REVOKE "admins" FROM "bob")"},
                          Case{false, false, true, true, R"(GRANT "admins" TO "bob" WITH ADMIN OPTION)"},
                          Case{false, false, true, false, R"(GRANT "admins" TO "bob")"}}) {
        std::unique_ptr<CMRoleMember_PGSQL> old(of->copy());
        old->granted = c.oldGranted;
        old->adminOption = c.oldAdmin;
        of->granted = c.newGranted;
        of->adminOption = c.newAdmin;
        CMSQLs output;
        generator->obtainAlterSQLs(of, old.get(), {3, 4}, {}, output);
        EXPECT_EQ(texts(output.alterSQLs()), Statements{c.expected});
    }
    std::unique_ptr<CMRoleMember_PGSQL> other(of->copy());
    other->name = "others";
    CMSQLs none;
    generator->obtainAlterSQLs(of, other.get(), {3, 4}, {}, none);
    EXPECT_FALSE(none.hasSQL());
}

// ---- on the sandbox

class RoleApplyTest : public ServerObjectTest {};

TEST_F(RoleApplyTest, GrantsAndMembershipsReadBackAndThePasswordLogsIn) {
    const std::string roleName = unique("Login Role");
    const std::string groupName = unique("grp");
    cleanupWith("DROP TABLE IF EXISTS " + schema() + ".t");
    cleanupWith("DROP ROLE IF EXISTS \"" + roleName + "\"");
    cleanupWith("DROP ROLE IF EXISTS \"" + groupName + "\"");

    CMRole_PGSQL role;
    role.name = roleName;
    role.canLogin = true;
    role.setPassword("p'w\\\"d");
    role.passwordEncryption = 1;
    CMRole_PGSQL group;
    group.name = groupName;
    auto* entry = new CMRoleMember_PGSQL;
    entry->name = groupName;
    entry->granted = true;
    entry->adminOption = true;
    entry->isMemberOfEntry = true;
    role.insertMemberOf(entry, -1);
    CMSQLs script;
    auto roles = generatorFor(ObjectType::CMRole_PGSQL);
    roles->obtainCreateSQLs(&group, nullptr, {0}, {}, script);
    roles->obtainCreateSQLs(&role, nullptr, {0, 6, 7, 8}, {}, script);
    generatorFor(ObjectType::CMRoleMember_PGSQL)->obtainCreateSQLs(entry, nullptr, {3, 4}, {}, script);
    ASSERT_EQ(applyEachStatement(conn(), script), "");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT admin_option::text FROM pg_auth_members WHERE member = $1::regrole AND "
                         "roleid = $2::regrole",
                         {"\"" + roleName + "\"", groupName}),
              "true");

    const SandboxLogin login = sandboxLogin();
    const std::string info = "host=" + login.host + " port=" + std::to_string(login.port) + " dbname=" +
                             login.database + " user='" + roleName + "' password='p\\'w\\\\\"d'";
    PGconn* session = PQconnectdb(info.c_str());
    EXPECT_EQ(PQstatus(session), CONNECTION_OK) << PQerrorMessage(session);
    PQfinish(session);

    // Grants made and changed, read back as the server's access list.
    runStatement(conn(), "CREATE TABLE " + schema() + ".t (c int)");
    auto before = privilege("table", {{7, 1}, {5, 0}});
    before->schema = schema();
    before->grantee = roleName;
    auto after = privilege("table", {{7, 0}, {11, 0}});
    after->schema = schema();
    after->grantee = roleName;
    auto grants = generatorFor(ObjectType::CMPrivilege_PGSQL);
    CMSQLs created;
    grants->obtainCreateSQLs(before.get(), nullptr, {6}, {}, created);
    ASSERT_EQ(applyEachStatement(conn(), created), "");
    const std::string acl =
        "SELECT string_agg(privilege_type || ':' || is_grantable::text, ',' ORDER BY privilege_type) FROM "
        "aclexplode((SELECT relacl FROM pg_class WHERE oid = $1::regclass)) WHERE grantee = $2::regrole";
    const std::vector<std::string> params{schema() + ".t", "\"" + roleName + "\""};
    EXPECT_EQ(queryValue(conn(), acl, params), "INSERT:false,SELECT:true");
    CMSQLs altered;
    grants->obtainAlterSQLs(after.get(), before.get(), {6}, {}, altered);
    ASSERT_EQ(applyEachStatement(conn(), altered), "");
    EXPECT_EQ(queryValue(conn(), acl, params), "SELECT:false,UPDATE:false");

    // Membership lost, then the roles dropped in one statement.
    std::unique_ptr<CMRoleMember_PGSQL> revoked(entry->copy());
    revoked->granted = false;
    revoked->setParent(&role);
    CMSQLs revoke;
    generatorFor(ObjectType::CMRoleMember_PGSQL)->obtainAlterSQLs(revoked.get(), entry, {3}, {}, revoke);
    ASSERT_EQ(applyEachStatement(conn(), revoke), "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_auth_members WHERE roleid = $1::regrole", {groupName}), "0");
}

}  // namespace
}  // namespace corelline::test
