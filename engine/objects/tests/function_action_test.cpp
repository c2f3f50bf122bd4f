// Function run and debug actions: the run statement (SELECT or CALL, skipped modes, NULL, defaults followed by
// named arguments, OUT arguments of procedures, literals and quoted names), statements run on the sandbox, and the
// debuggability check by language and by the debugger's support function in the model or only on the server.
#include "engine/objects/CSFunctionAction_PGSQL.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/HeldSession.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"

namespace corelline::test {
namespace {

struct Param {
    std::string name;
    std::int32_t mode;       // 0 IN, 1 OUT, 2 INOUT, 3 VARIADIC, 4 TABLE
    std::int32_t valueType;  // 0 default, 1 NULL, 2 the entered value
    std::string value;
};

CMFunction_PGSQL* makeFunction(CMSchema_PGSQL* schema, const std::string& name, std::int32_t kind,
                               const std::vector<Param>& params) {
    auto* function = new CMFunction_PGSQL;
    function->name = name;
    function->kind = kind;
    for (const Param& p : params) {
        auto* param = new CMFunctionParam;
        param->name = p.name;
        param->mode = p.mode;
        param->defaultState = p.valueType;
        param->text1 = p.value;
        param->typeName = "int4";
        function->getParameters()->add(param);
    }
    schema->addFunction(function);
    return function;
}

std::string takeMessage(ICSAppFactory& app, std::int32_t number) {
    std::string code;
    std::string message;
    app.getErrorCenterFactory()->getShared()->takeError(number, code, message);
    return message;
}

struct RunCase {
    const char* title;
    std::string schema;
    std::string function;
    std::int32_t kind;  // 0 procedure, 1 function
    int serverVersion;
    std::vector<Param> params;
    std::string expected;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.title; }

class RunStatementTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunStatementTest, BuildsTheCall) {
    const RunCase& c = GetParam();
    CSAppFactory app;
    CMContext context;
    auto* server = new CMServer_PGSQL;
    server->serverVersion = c.serverVersion;
    context.getLocalProject()->addObject(server);
    auto* catalog = new CMCatalog_PGSQL;
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    schema->name = c.schema;
    catalog->addSchema(schema);
    CMFunction_PGSQL* function = makeFunction(schema, c.function, c.kind, c.params);

    std::unique_ptr<ICSFunctionAction> action(
        app.getRunnableObjectActionFactory()->create(ObjectType::CMFunction_PGSQL, &context));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->buildRunSQL(function), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunStatementTest,
    ::testing::Values(
        RunCase{"InAndInoutNull",
                "public",
                "f",
                1,
                150000,
                {{"a", 0, 2, "1"}, {"b", 2, 1, ""}},
                R"(SELECT "public"."f"('1', NULL);)"},
        RunCase{"ProcedureWithoutParameters", "public", "p", 0, 150000, {}, R"(CALL "public"."p"();)"},
        RunCase{"OutTableAndVariadicSkipped",
                "s",
                "f",
                1,
                150000,
                {{"o", 1, 2, "9"}, {"t", 4, 2, "9"}, {"v", 3, 2, "9"}, {"a", 0, 2, "2"}},
                R"(SELECT "s"."f"('2');)"},
        RunCase{"DefaultNamesTheLaterArguments",
                "s",
                "f",
                1,
                150000,
                {{"a", 0, 0, ""}, {"b", 0, 2, "5"}, {"c", 0, 1, ""}, {"d", 0, 0, ""}},
                R"(SELECT "s"."f"("b" => '5', "c" => NULL);)"},
        RunCase{"FirstDefaultLeavesEmptyParentheses",
                "s",
                "f",
                1,
                150000,
                {{"a", 0, 0, ""}, {"b", 0, 0, ""}},
                R"(SELECT "s"."f"();)"},
        RunCase{"ProcedureOutFrom14",
                "s",
                "p",
                0,
                140000,
                {{"a", 0, 2, "1"}, {"r", 1, 0, ""}},
                R"(CALL "s"."p"('1', NULL);)"},
        RunCase{
            "ProcedureOutBefore14", "s", "p", 0, 130000, {{"a", 0, 2, "1"}, {"r", 1, 0, ""}}, R"(CALL "s"."p"('1');)"},
        RunCase{"ProcedureOutAfterDefaultIsNamed",
                "s",
                "p",
                0,
                150000,
                {{"a", 0, 0, ""}, {"r", 1, 2, ""}},
                R"(CALL "s"."p"("r" => NULL);)"},
        RunCase{"QuotesInNamesAndValues",
                "my\"schema",
                "Fn \"x\"",
                1,
                150000,
                {{"a", 0, 2, "it's"}},
                R"(SELECT "my""schema"."Fn ""x"""('it''s');)"},
        RunCase{"ValueIsALiteralNotSQL",
                "s",
                "f",
                1,
                150000,
                {{"a", 0, 2, "1); DROP TABLE t; --"}},
                R"(SELECT "s"."f"('1); DROP TABLE t; --');)"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.title); });

TEST(RunStatement, ALaterArgumentWithoutANameIsRefused) {
    CSAppFactory app;
    CMContext context;
    auto* server = new CMServer_PGSQL;
    context.getLocalProject()->addObject(server);
    auto* catalog = new CMCatalog_PGSQL;
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "s";
    catalog->addSchema(schema);
    CMFunction_PGSQL* function = makeFunction(schema, "f", 1, {{"a", 0, 0, ""}, {"", 0, 2, "3"}});
    CSFunctionAction_PGSQL action(&app, &context);
    EXPECT_EQ(action.buildRunSQL(function), "");
    // The plain action of kinds without a run statement writes nothing either.
    CSFunctionAction plain(&app);
    EXPECT_EQ(plain.buildRunSQL(function), "");
    EXPECT_EQ(app.getRunnableObjectActionFactory()->create(ObjectType::CMTable_PGSQL, &context), nullptr);
}

// Routines on the sandbox, read into the model by the function fetcher.
class FunctionActionServerTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        held = std::make_unique<HeldSession>(&app, &context, sandbox->catalog);
        // What opening the connection reads: the objects up to this one are the server's own.
        sandbox->server->lastSystemOID = 16383;
    }
    void TearDown() override {
        held.reset();
        sandbox.reset();
        PgTest::TearDown();
    }
    void fetchFunctions() {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            app.getObjectFetcherFactory()->createFetcher(ObjectType::CMFunction_PGSQL, &context));
        ASSERT_NE(fetcher, nullptr);
        ASSERT_LT(fetcher->fetchObjects(sandbox->schema, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren),
                  1);
    }
    CMFunction_PGSQL* functionNamed(const std::string& name) {
        for (CMFunction_PGSQL* function : *sandbox->schema->getFunctions()) {
            if (function->name == name) return function;
        }
        return nullptr;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<HeldSession> held;
};

TEST_F(FunctionActionServerTest, RunStatementsRunOnTheServer) {
    exec(
        "CREATE FUNCTION f(a int4 DEFAULT 1, b text DEFAULT 'x', c int4 DEFAULT 3) RETURNS text "
        "LANGUAGE sql AS $$SELECT a || b || c$$");
    exec("CREATE PROCEDURE p(IN a int4, OUT r int4) LANGUAGE plpgsql AS $$BEGIN r := a * 2; END$$");
    fetchFunctions();
    CMFunction_PGSQL* f = functionNamed("f");
    CMFunction_PGSQL* p = functionNamed("p");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(f->getParameters()->count(), 3u);
    // The first parameter is left to its default: the entered b and c reach their own parameters.
    f->getParameters()->at(0)->defaultState = 0;
    f->getParameters()->at(1)->defaultState = 2;
    f->getParameters()->at(1)->text1 = "it's";
    f->getParameters()->at(2)->defaultState = 2;
    f->getParameters()->at(2)->text1 = "7";
    p->getParameters()->at(0)->defaultState = 2;
    p->getParameters()->at(0)->text1 = "21";

    CSFunctionAction_PGSQL action(&app, &context);
    const std::string call = action.buildRunSQL(f);
    PgResult result = exec(call);
    ASSERT_EQ(PQntuples(result.get()), 1) << call;
    EXPECT_STREQ(PQgetvalue(result.get(), 0, 0), "1it's7");

    const std::string callProcedure = action.buildRunSQL(p);
    result = exec(callProcedure);
    ASSERT_EQ(PQntuples(result.get()), 1) << callProcedure;
    EXPECT_STREQ(PQgetvalue(result.get(), 0, 0), "42");
}

TEST_F(FunctionActionServerTest, DebuggabilityByLanguageAndSupportFunction) {
    exec("CREATE FUNCTION g() RETURNS int4 LANGUAGE plpgsql AS $$BEGIN RETURN 1; END$$");
    exec("CREATE FUNCTION s() RETURNS int4 LANGUAGE sql AS $$SELECT 1$$");
    fetchFunctions();
    CMFunction_PGSQL* g = functionNamed("g");
    CMFunction_PGSQL* s = functionNamed("s");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(s, nullptr);
    std::unique_ptr<ICSDebuggableObjectAction> action(new CSFunctionAction_PGSQL(&app, &context));

    std::int32_t status = action->checkDebuggable(s);
    ASSERT_GT(status, 0);
    EXPECT_EQ(takeMessage(app, status), "Only pl/pgsql functions can be debugged\n");

    status = action->checkDebuggable(g);
    ASSERT_GT(status, 0);
    EXPECT_EQ(takeMessage(app, status), "Debugger plugin is not installed or enabeld\n");

    // The support function exists on the server only: the model does not know it yet.
    exec("CREATE FUNCTION pldbg_oid_debug(functionoid oid) RETURNS int4 LANGUAGE sql AS $$SELECT 0$$");
    g->language = "PLPGSQL";
    EXPECT_EQ(action->checkDebuggable(g), 0);

    // Found in the model without asking the server: the fetched probe is there after the read above.
    fetchFunctions();
    ASSERT_NE(sandbox->schema->findFunction(R"(pldbg_oid_debug("pg_catalog"."oid"))"), nullptr);
    exec("DROP FUNCTION pldbg_oid_debug(oid)");
    EXPECT_EQ(action->checkDebuggable(functionNamed("g")), 0);
}

}  // namespace
}  // namespace corelline::test
