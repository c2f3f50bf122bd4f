// The saver of grantees: grants become GRANT and REVOKE statements run in the database they concern (a second
// database is made for the test's run), a database the connection lacks is refused before anything runs, a failure
// after some grants ran answers state 1, and the saved role is altered, not created again, by the next save.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/designforms/save/CSPrivilegeSaveInRemote_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

struct Grant {
    std::int32_t type;
    std::int32_t grantOption;
};

class PrivilegeSaveTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        secondDatabase = schema() + "_second";
        role = schema() + "_grantee";
        exec("CREATE TABLE " + schema() + ".t (id int PRIMARY KEY, c text)");
        exec("CREATE SEQUENCE " + schema() + ".q");
        exec("CREATE FUNCTION " + schema() + ".f(integer) RETURNS int LANGUAGE sql AS 'SELECT 1'");
        exec("CREATE DATABASE " + secondDatabase);
        const char* info = std::getenv("CORELLINE_TEST_PG");
        second = PQconnectdb(((info != nullptr ? std::string(info) : std::string()) + " dbname=" + secondDatabase).c_str());
        ASSERT_EQ(PQstatus(second), CONNECTION_OK) << PQerrorMessage(second);
        queryColumn(second, "CREATE SCHEMA s2");
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        sandbox->server->setServerVersionNumber(150000);
        secondCatalog = new CMCatalog_PGSQL;
        secondCatalog->name = secondDatabase;
        sandbox->server->addCatalog(secondCatalog);
        model.ownsCopies = true;
        model.editedObject = newRole();
        model.uneditedObject = newRole();
        model.designMode = CMDesignForm::DesignNew;
        model.preparedServerVersion = 150000;
    }
    void TearDown() override {
        sandbox.reset();
        if (second != nullptr) {
            queryColumn(second, "DROP OWNED BY " + role);
            PQfinish(second);
        }
        if (!role.empty()) {
            queryColumn(conn(), "DROP OWNED BY " + role);
            queryColumn(conn(), "DROP ROLE IF EXISTS " + role);
            queryColumn(conn(), "DROP DATABASE IF EXISTS " + secondDatabase + " WITH (FORCE)");
        }
        PgTest::TearDown();
    }
    CMRole_PGSQL* newRole() {
        auto* made = new CMRole_PGSQL;
        made->name = role;
        made->setParent(sandbox->server);
        return made;
    }
    CMRole_PGSQL* edited() { return dynamic_cast<CMRole_PGSQL*>(model.editedObject); }
    static CMPrivilege_PGSQL* entry(const std::string& kind, const std::string& database, const std::string& schemaName,
                                    const std::string& object, const std::string& column,
                                    const std::vector<Grant>& grants) {
        auto* made = new CMPrivilege_PGSQL;
        made->objectKind = kind;
        made->database = database;
        made->schema = schemaName;
        made->object = object;
        made->columnOrArguments = column;
        for (const Grant& grant : grants) {
            auto* state = new CMPrivilegeTypeState;
            state->type = grant.type;
            state->grantOption = grant.grantOption;
            made->addTypeState(state);
        }
        return made;
    }
    void add(int kind, CMPrivilege_PGSQL* privilege) {
        privilege->grantee = role;
        edited()->addPrivilege(kind, privilege);
    }
    std::int32_t save(std::int32_t& state) {
        CSPrivilegeSaveInRemote_PGSQL saver(&app, &context);
        const std::int32_t code = saver.save(&model, false, state);
        statements.clear();
        for (const auto& pending : saver.pendingStatements()) statements.push_back(pending.text);
        return code;
    }
    // The next save starts from what the server now holds.
    void becomeExisting() {
        auto* copy = edited()->copy();
        if (model.uneditedObject != model.editedObject) delete model.uneditedObject;
        model.uneditedObject = copy;
        model.designMode = CMDesignForm::DesignExisting;
    }
    std::string message(std::int32_t code) {
        std::string errorCode, text;
        app.getErrorCenterFactory()->getShared()->takeError(code, errorCode, text);
        return text;
    }
    std::string roleExists() { return queryValue(conn(), "SELECT count(*) FROM pg_roles WHERE rolname = $1", {role}); }
    std::string in(PGconn* where, const std::string& sql) { return queryValue(where, sql, {role}); }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    CMCatalog_PGSQL* secondCatalog = nullptr;
    CMPrivilegeDesignForm_PGSQL model;
    std::string secondDatabase;
    std::string role;
    PGconn* second = nullptr;
    std::vector<std::string> statements;
};

using Kind = CMPrivilegeCollectionBase_PGSQL;

TEST_F(PrivilegeSaveTest, GrantsRunInTheDatabaseTheyConcernAndTheNextSaveAlters) {
    const std::string db = sandbox->catalog->name;
    add(Kind::PrivilegesOnTables, entry("table", db, schema(), "t", "", {{7, 0}, {11, 1}}));
    add(Kind::PrivilegesOnColumns, entry("field", db, schema(), "t", "c", {{7, 0}, {5, 0}}));
    add(Kind::PrivilegesOnFunctions, entry("function", db, schema(), "f", "integer", {{4, 0}}));
    add(Kind::PrivilegesOnSequences, entry("sequence", db, schema(), "q", "", {{12, 0}, {0, 0}}));
    add(Kind::PrivilegesOnSchemas, entry("schema", secondDatabase, "", "s2", "", {{12, 0}, {2, 1}}));
    add(Kind::PrivilegesOnDatabases, entry("catalog", "", "", secondDatabase, "", {{1, 0}}));
    std::int32_t state = -1;
    const std::int32_t code = save(state);
    ASSERT_EQ(code, 0) << message(code);
    EXPECT_EQ(state, 0);
    const std::string q = "\"" + schema() + "\"";
    const std::string grantee = " TO \"" + role + "\"";
    // The grant with grant option goes first; column lists follow the type order.
    const std::vector<std::string> expected = {
        "GRANT CONNECT ON DATABASE \"" + secondDatabase + "\"" + grantee,
        "GRANT CREATE ON SCHEMA \"s2\"" + grantee + " WITH GRANT OPTION",
        "GRANT USAGE ON SCHEMA \"s2\"" + grantee,
        "GRANT EXECUTE ON FUNCTION " + q + ".\"f\"(integer)" + grantee,
        "GRANT UPDATE ON TABLE " + q + ".\"t\"" + grantee + " WITH GRANT OPTION",
        "GRANT SELECT ON TABLE " + q + ".\"t\"" + grantee,
        "GRANT USAGE ON SEQUENCE " + q + ".\"q\"" + grantee,
        "GRANT INSERT(\"c\"), SELECT(\"c\") ON TABLE " + q + ".\"t\"" + grantee,
    };
    EXPECT_EQ(statements, expected);

    const std::string t = schema() + ".t";
    EXPECT_EQ(in(conn(), "SELECT has_table_privilege($1, '" + t + "', 'SELECT')"), "t");
    EXPECT_EQ(in(conn(), "SELECT has_table_privilege($1, '" + t + "', 'UPDATE WITH GRANT OPTION')"), "t");
    EXPECT_EQ(in(conn(), "SELECT has_column_privilege($1, '" + t + "', 'c', 'INSERT')"), "t");
    EXPECT_EQ(in(conn(), "SELECT has_function_privilege($1, '" + schema() + ".f(integer)', 'EXECUTE')"), "t");
    EXPECT_EQ(in(conn(), "SELECT has_sequence_privilege($1, '" + schema() + ".q', 'USAGE')"), "t");
    EXPECT_EQ(in(second, "SELECT has_schema_privilege($1, 's2', 'CREATE WITH GRANT OPTION')"), "t");
    EXPECT_EQ(in(second, "SELECT has_schema_privilege($1, 's2', 'USAGE')"), "t");
    EXPECT_EQ(in(conn(), "SELECT has_database_privilege($1, '" + secondDatabase + "', 'CONNECT')"), "t");
    // Nothing of the schema's grants landed in the first database.
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_namespace WHERE nspname = 's2'"), "0");
    // The designer learns which kinds of which database changed.
    std::vector<std::pair<std::string, std::string>> scopes;
    for (const auto& [kind, holder] : model.privilegeKindsToFetch)
        scopes.emplace_back(kind, holder != nullptr ? holder->name : "<all>");
    EXPECT_EQ(scopes, (std::vector<std::pair<std::string, std::string>>{{"catalog", "<all>"},
                                                                       {"schema", secondDatabase},
                                                                       {"function", db},
                                                                       {"schemaChildObject", db},
                                                                       {"field", db}}));

    // Update loses its grant option, Select goes: a REVOKE GRANT OPTION FOR and a REVOKE; the role is altered.
    becomeExisting();
    CMPrivilege_PGSQL* table = edited()->getPrivileges(Kind::PrivilegesOnTables)->at(0);
    for (CMPrivilegeTypeState* typeState : table->getTypeStates()->items()) typeState->grantOption = 0;
    CMPrivilegeTypeState* select = table->getTypeStates()->at(0);
    table->removeTypeState(select);
    delete select;
    const std::int32_t again = save(state);
    ASSERT_EQ(again, 0) << message(again);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "REVOKE GRANT OPTION FOR UPDATE ON TABLE " + q + ".\"t\" FROM \"" + role + "\"",
                              "REVOKE SELECT ON TABLE " + q + ".\"t\" FROM \"" + role + "\"",
                          }));
    EXPECT_EQ(in(conn(), "SELECT has_table_privilege($1, '" + t + "', 'UPDATE WITH GRANT OPTION')"), "f");
    EXPECT_EQ(in(conn(), "SELECT has_table_privilege($1, '" + t + "', 'UPDATE')"), "t");
    EXPECT_EQ(in(conn(),
                 "SELECT count(*) FROM pg_class c, aclexplode(c.relacl) a JOIN pg_roles r ON r.oid = a.grantee "
                 "WHERE c.relname = 't' AND r.rolname = $1 AND a.privilege_type = 'SELECT'"),
              "0");
}

TEST_F(PrivilegeSaveTest, AGrantInADatabaseTheConnectionLacksIsRefusedBeforeAnythingRuns) {
    add(Kind::PrivilegesOnTables, entry("table", sandbox->catalog->name, schema(), "t", "", {{7, 0}}));
    add(Kind::PrivilegesOnSchemas, entry("schema", "no_such_database", "", "s2", "", {{12, 0}}));
    std::int32_t state = -1;
    const std::int32_t code = save(state);
    ASSERT_NE(code, 0);
    EXPECT_EQ(state, 2);
    EXPECT_NE(message(code).find("no_such_database"), std::string::npos);
    EXPECT_EQ(roleExists(), "0");
}

TEST_F(PrivilegeSaveTest, AFailureInTheSecondDatabaseAfterTheFirstCommittedAnswersStateOne) {
    add(Kind::PrivilegesOnSchemas, entry("schema", sandbox->catalog->name, "", schema(), "", {{12, 0}}));
    add(Kind::PrivilegesOnSchemas, entry("schema", secondDatabase, "", "missing", "", {{12, 0}}));
    add(Kind::PrivilegesOnTables, entry("table", sandbox->catalog->name, schema(), "t", "", {{7, 0}}));
    std::int32_t state = -1;
    const std::int32_t code = save(state);
    ASSERT_NE(code, 0);
    EXPECT_EQ(state, 1);
    EXPECT_NE(message(code).find("missing"), std::string::npos);
    EXPECT_EQ(roleExists(), "1");
    // The grants listed before the failing one ran in the first database; those after it did not.
    EXPECT_EQ(in(conn(), "SELECT has_schema_privilege($1, '" + schema() + "', 'USAGE')"), "t");
    EXPECT_EQ(in(conn(), "SELECT has_table_privilege($1, '" + schema() + ".t', 'SELECT')"), "f");
}

TEST_F(PrivilegeSaveTest, ThePreviewNamesTheNewGranteeEverywhereAndOldServersGetNoSequenceWord) {
    add(Kind::PrivilegesOnSequences, entry("sequence", sandbox->catalog->name, schema(), "q", "", {{7, 0}}));
    add(Kind::PrivilegesOnFunctions, entry("procedure", sandbox->catalog->name, schema(), "p", "", {{4, 1}}));
    struct Case {
        std::int32_t version;
        std::string sequenceWord;
    };
    for (const Case& c : std::vector<Case>{{150000, "SEQUENCE "}, {80100, ""}}) {
        sandbox->server->serverVersion = c.version;
        CSPrivilegeSaveInRemote_PGSQL saver(&app, &context);
        std::string name = "Renamed", text;
        ASSERT_EQ(saver.obtainSQLPreview(&model, false, name, text), 0);
        const std::string q = "\"" + schema() + "\"";
        EXPECT_NE(text.find("GRANT EXECUTE ON PROCEDURE " + q + ".\"p\"() TO \"Renamed\" WITH GRANT OPTION"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("GRANT SELECT ON " + c.sequenceWord + q + ".\"q\" TO \"Renamed\""), std::string::npos)
            << text;
        // The preview leaves the designer's role and its grants under their own name.
        EXPECT_EQ(edited()->name, role);
        EXPECT_EQ(edited()->getPrivileges(Kind::PrivilegesOnSequences)->at(0)->grantee, role);
    }
    EXPECT_EQ(roleExists(), "0");
}

TEST_F(PrivilegeSaveTest, AGroupGrantsToGroupAndOnlyTheKindsAGroupHolds) {
    auto* group = new CMGroup_PGSQL;
    group->name = "staff";
    group->setParent(sandbox->server);
    group->addPrivilege(Kind::PrivilegesOnTables, entry("table", sandbox->catalog->name, schema(), "t", "", {{7, 0}}));
    group->addPrivilege(Kind::PrivilegesOnMaterializedViews,
                        entry("mview", sandbox->catalog->name, schema(), "m", "", {{7, 0}}));
    CMPrivilegeDesignForm_PGSQL groupModel;
    groupModel.ownsCopies = true;
    groupModel.editedObject = group;
    auto* blank = new CMGroup_PGSQL;
    blank->setParent(sandbox->server);
    groupModel.uneditedObject = blank;
    groupModel.designMode = CMDesignForm::DesignNew;
    CSPrivilegeSaveInRemote_PGSQL saver(&app, &context);
    std::string name, text;
    ASSERT_EQ(saver.obtainSQLPreview(&groupModel, false, name, text), 0);
    std::vector<std::string> texts;
    for (const auto& pending : saver.pendingStatements()) texts.push_back(pending.text);
    // The entries take the group's name; a group holds no grants on materialized views.
    EXPECT_EQ(texts, std::vector<std::string>{"GRANT SELECT ON TABLE \"" + schema() + "\".\"t\" TO GROUP \"Untitled\""});
}

TEST(PrivilegeListsTest, ComparisonLeavesTheListsAsTheyWere) {
    CMPrivilege_PGSQL a, b;
    for (auto [type, option] : std::vector<std::pair<int, int>>{{11, 1}, {7, 0}}) {
        auto* state = new CMPrivilegeTypeState;
        state->type = type;
        state->grantOption = option;
        a.addTypeState(state);
    }
    for (auto [type, option] : std::vector<std::pair<int, int>>{{7, 0}, {11, 1}}) {
        auto* state = new CMPrivilegeTypeState;
        state->type = type;
        state->grantOption = option;
        b.addTypeState(state);
    }
    EXPECT_TRUE(CSPrivilegeSaveInRemote_PGSQL::_listsAreEqual(*a.getTypeStates(), *b.getTypeStates()));
    EXPECT_EQ(a.getTypeStates()->at(0)->type, 11);
    b.getTypeStates()->at(1)->grantOption = 0;
    EXPECT_FALSE(CSPrivilegeSaveInRemote_PGSQL::_listsAreEqual(*a.getTypeStates(), *b.getTypeStates()));
}

}  // namespace
}  // namespace corelline::test
