// The function, aggregate and operator fetchers: their statements at the version thresholds and one below, the
// array and type-list scans, and on the sandbox the routines of a schema with quotes, blanks and capitals in its
// name read at every level, compared with the catalog, read again without change, then dropped and read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/fetchers/CSAggregateFetcher_PGSQL.h"
#include "engine/fetchers/CSFunctionFetcher_PGSQL.h"
#include "engine/fetchers/CSOperatorFetcher_PGSQL.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "tests/support/FixedSQLService.h"

namespace corelline::test {
namespace {

using Strings = std::vector<std::string>;

// The objects of a list whatever their places: overloads of one name come in no fixed order.
template <class T>
std::vector<T*> held(std::vector<T*> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// ---- Text scans ----

struct SplitCase {
    std::string text;
    bool keepQuotes;
    Strings elements;
};

class SplitArrayTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitArrayTextTest, GivesTheCatalogsElements) {
    EXPECT_EQ(CSFunctionFetcher_PGSQL::_splitArrayText(GetParam().text, GetParam().keepQuotes),
              GetParam().elements);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitArrayTextTest,
    ::testing::Values(
        SplitCase{"", false, {}},
        SplitCase{"{i,o,b}", false, {"i", "o", "b"}},
        SplitCase{"{a,\"b c\",\"\"}", true, {"a", "\"b c\"", "\"\""}},
        SplitCase{"{a,\"x\\\"y\",z}", false, {"a", "x\"y", "z"}},
        SplitCase{"{search_path=public,\"work_mem=64kB\"}", true, {"search_path=public", "\"work_mem=64kB\""}},
        // Default expressions: parenthesised lists, literals and quoted names hold their commas and quotes.
        SplitCase{"1, f(2, 3), 'x, y'::text", false, {"1", "f(2, 3)", "'x, y'::text"}},
        SplitCase{"'it''s, (x'::text, 'a'::\"My, Type\"", false, {"'it''s, (x'::text", "'a'::\"My, Type\""}},
        SplitCase{"E'a\\'b, c'::text, 2", false, {"E'a\\'b, c'::text", "2"}},
        SplitCase{"(1, (2", false, {"(1, (2"}}));

TEST(TypeListTest, SpellsKnownOidsAndSkipsTheOthers) {
    CSSQLHelper_PGSQL helper;
    const CSTypeNames names{{"23", {"int4", "pg_catalog"}}, {"16400", {"My \"T\"", "Sch"}}};
    EXPECT_EQ(decimalRunsOf(" 23 16400x7"), (Strings{"23", "16400", "7"}));
    EXPECT_EQ(qualifiedTypeList_PGSQL(helper, names, "23 999 16400"),
              "\"pg_catalog\".\"int4\", \"Sch\".\"My \"\"T\"\"\"");
    EXPECT_EQ(qualifiedTypeList_PGSQL(helper, names, "23 16400", 1), "\"pg_catalog\".\"int4\"");
    EXPECT_EQ(qualifiedTypeList_PGSQL(helper, names, ""), "");
    EXPECT_EQ(rawArrayElements("{a,\"b c\",\"\",\"x\\\"y,z\"}"), (Strings{"a", "\"b c\"", "\"\"", "\"x\\\"y,z\""}));
    EXPECT_EQ(rawArrayElements(""), Strings{});
}

// ---- Statements ----

bool has(const std::string& sql, const std::string& piece) { return sql.find(piece) != std::string::npos; }

TEST(FunctionStatementTest, GoldenTextsOfFifteen) {
    CSFunctionFetcher_PGSQL::Request one;
    one.schemaLiteral = "'s''q'";
    one.nameLiteral = "'f'";
    one.oid = 16500;
    EXPECT_EQ(
        CSFunctionFetcher_PGSQL::statementFor(150000, CMFetchDetailLevel::Detail, one),
        "SELECT n.nspname AS schema, p.oid AS oid, p.proname AS functionname, p.proargtypes AS params, p.proacl AS "
        "acl, (p.oid <= 16383) AS systable, typ.typname AS rettype, p.prosecdef AS securitydefiner, p.proisstrict "
        "AS strict, p.proretset AS returnset, p.provolatile AS volatile, p.prosrc AS definition, p.probin AS "
        "objfile, p.proargnames AS paramnames, p.proargmodes AS parammodes, p.proallargtypes AS paramalltypes, "
        "p.procost AS estimcost, p.prorows AS estimrows, p.proconfig AS configparams, "
        "pg_get_expr(p.proargdefaults,'pg_proc'::regclass) AS defaultvalues, p.prokind AS prokind, "
        "obj_description(p.oid) AS comment, pg_get_userbyid(p.proowner) AS funcowner, typ.typname AS typname, "
        "typns.nspname AS rettypeschema, l.lanname AS lang FROM pg_proc p LEFT JOIN pg_type typ ON typ.oid = "
        "p.prorettype LEFT JOIN pg_namespace typns ON typns.oid = typ.typnamespace LEFT JOIN pg_namespace n ON "
        "n.oid = p.pronamespace LEFT JOIN pg_language l ON l.oid = p.prolang LEFT JOIN pg_user u ON p.proowner = "
        "u.usesysid LEFT JOIN pg_database d on d.datname = current_database() WHERE p.prokind <> 'a' AND "
        "n.nspname = 's''q' AND p.proname = 'f' AND p.oid = 16500 ORDER BY p.proname ASC");
    CSFunctionFetcher_PGSQL::Request schema;
    schema.schemaLiteral = "'s'";
    EXPECT_EQ(CSFunctionFetcher_PGSQL::statementFor(150000, CMFetchDetailLevel::Names, schema),
              "SELECT p.proname AS functionname, p.proargtypes AS params, p.oid AS oid, p.proargnames AS "
              "paramnames, p.proargmodes AS parammodes, p.proallargtypes AS paramalltypes, p.prokind AS prokind "
              "FROM pg_proc p LEFT JOIN pg_type typ ON typ.oid = p.prorettype LEFT JOIN pg_namespace typns ON "
              "typns.oid = typ.typnamespace LEFT JOIN pg_namespace n ON n.oid = p.pronamespace LEFT JOIN "
              "pg_language l ON l.oid = p.prolang LEFT JOIN pg_user u ON p.proowner = u.usesysid LEFT JOIN "
              "pg_database d on d.datname = current_database() WHERE p.prokind <> 'a' AND n.nspname = 's' ORDER BY "
              "p.proname ASC");
    CSFunctionFetcher_PGSQL::Request database;
    database.wholeCatalog = true;
    const std::string wholeTail =
        " FROM pg_proc p JOIN pg_namespace pn ON p.pronamespace = pn.oid LEFT JOIN pg_type t ON p.prorettype = "
        "t.oid LEFT JOIN pg_namespace tn ON tn.oid = t.typnamespace ";
    const std::string wholeHead =
        "SELECT p.proname AS functionname, pn.nspname AS schemaname, t.typname AS rettype, tn.nspname AS "
        "rettypeschema, p.pronargs AS paramcount, p.proargtypes as params";
    EXPECT_EQ(CSFunctionFetcher_PGSQL::statementFor(110000, CMFetchDetailLevel::Names, database),
              wholeHead + ", p.prokind AS prokind" + wholeTail +
                  "WHERE p.prokind <> 'a' ORDER BY pn.nspname, p.proname ");
    EXPECT_EQ(CSFunctionFetcher_PGSQL::statementFor(109999, CMFetchDetailLevel::Names, database),
              wholeHead + wholeTail + "WHERE p.proisagg = false ORDER BY pn.nspname, p.proname ");
    EXPECT_EQ(CSFunctionFetcher_PGSQL::statementFor(150000, CMFetchDetailLevel::ListColumns, database), "");
}

struct Thresholds {
    std::uint64_t version;
    int detail;
    Strings present;
    Strings absent;
};

class FunctionThresholdTest : public ::testing::TestWithParam<Thresholds> {};

TEST_P(FunctionThresholdTest, PiecesFollowTheVersion) {
    const std::string sql =
        CSFunctionFetcher_PGSQL::statementFor(GetParam().version, GetParam().detail, CSFunctionFetcher_PGSQL::Request{});
    for (const std::string& piece : GetParam().present) EXPECT_TRUE(has(sql, piece)) << piece << "\n" << sql;
    for (const std::string& piece : GetParam().absent) EXPECT_FALSE(has(sql, piece)) << piece << "\n" << sql;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FunctionThresholdTest,
    ::testing::Values(
        Thresholds{149999, 2, {"(p.oid <= d.datlastsysoid) AS systable", "p.prokind AS prokind, "}, {"16383"}},
        Thresholds{110000, 0, {", p.prokind AS prokind ", "WHERE p.prokind <> 'a' "}, {"proisagg"}},
        Thresholds{109999, 2,
                   {"WHERE p.proisagg = false ", "AS defaultvalues, obj_description"},
                   {"prokind"}},
        Thresholds{80400, 2, {"AS configparams, pg_get_expr(p.proargdefaults"}, {}},
        Thresholds{80399, 2, {"p.proconfig AS configparams, obj_description"}, {"defaultvalues"}},
        Thresholds{80300, 2, {"p.procost AS estimcost"}, {}},
        Thresholds{80299, 2, {"p.proallargtypes AS paramalltypes, obj_description"}, {"estimcost"}},
        Thresholds{80100, 0, {", p.proargmodes AS parammodes, p.proallargtypes AS paramalltypes "}, {}},
        Thresholds{80099, 2, {"p.proargnames AS paramnames, obj_description"}, {"parammodes"}},
        Thresholds{90000, 2, {"p.probin AS objfile, "}, {"byteaout"}},
        Thresholds{89999, 2, {"byteaout(p.probin) AS objfile, "}, {}},
        Thresholds{80000, 0, {", p.proargnames AS paramnames "}, {"parammodes"}},
        Thresholds{79999, 2, {"byteaout(p.probin) AS objfile, obj_description"}, {"paramnames"}}),
    [](const ::testing::TestParamInfo<Thresholds>& info) {
        return "v" + std::to_string(info.param.version) + "_d" + std::to_string(info.param.detail);
    });

TEST(AggregateStatementTest, GoldenTextsAndThresholds) {
    const std::string list = CSAggregateFetcher_PGSQL::statementFor(90600, CMFetchDetailLevel::Names, "'s'");
    EXPECT_EQ(list,
              "SELECT pr.proname AS aggregate_name, pr.proargtypes AS aggbasetype, pr.pronargs AS total_num_args, "
              "pr.proargmodes AS arg_modes, pr.proargnames AS arg_names, ag.aggkind AS arg_kind, "
              "ag.aggnumdirectargs AS num_direct_args FROM pg_aggregate ag JOIN pg_proc pr ON pr.oid = ag.aggfnoid "
              "JOIN pg_namespace ns ON ns.oid = pr.pronamespace WHERE ns.nspname = 's' ORDER BY pr.proname ASC");
    EXPECT_EQ(CSAggregateFetcher_PGSQL::statementFor(90600, CMFetchDetailLevel::Detail, "'s'"), list);
    const std::string one =
        CSAggregateFetcher_PGSQL::statementFor(90300, CMFetchDetailLevel::Names, "'s'", "'it''s'", "'23 25'");
    EXPECT_EQ(one,
              "SELECT pr.proname AS aggregate_name, pr.proargtypes AS aggbasetype, pr.pronargs AS total_num_args "
              "FROM pg_aggregate ag JOIN pg_proc pr ON pr.oid = ag.aggfnoid JOIN pg_namespace ns ON ns.oid = "
              "pr.pronamespace WHERE ns.nspname = 's' AND pr.proname = 'it''s' AND pr.proargtypes = '23 25' ORDER BY "
              "pr.proname ASC");

    const std::string v96 = CSAggregateFetcher_PGSQL::statementFor(90600, CMFetchDetailLevel::DetailWithChildren, "'s'");
    const std::string v95 = CSAggregateFetcher_PGSQL::statementFor(90599, CMFetchDetailLevel::ListColumns, "'s'");
    const std::string v94 = CSAggregateFetcher_PGSQL::statementFor(90400, CMFetchDetailLevel::ListColumns, "'s'");
    const std::string v93 = CSAggregateFetcher_PGSQL::statementFor(90399, CMFetchDetailLevel::ListColumns, "'s'");
    const std::string v81 = CSAggregateFetcher_PGSQL::statementFor(80100, CMFetchDetailLevel::ListColumns, "'s'");
    const std::string v80 = CSAggregateFetcher_PGSQL::statementFor(80099, CMFetchDetailLevel::ListColumns, "'s'");
    EXPECT_TRUE(has(v96, "cfn.nspname AS combine_function_schema, pr.proparallel AS parallel FROM"));
    EXPECT_TRUE(has(v96, "LEFT JOIN pg_namespace cfn ON cfn.oid = cfpr.pronamespace WHERE"));
    EXPECT_FALSE(has(v95, "parallel"));
    EXPECT_TRUE(has(v95, "nmffn.nspname AS m_final_function_schema  FROM"));
    EXPECT_TRUE(has(v94, "ag.aggnumdirectargs AS num_direct_args, ag.aggfnoid::oid AS oid"));
    EXPECT_FALSE(has(v93, "aggtransspace") || has(v93, "arg_modes") || has(v93, "mtt"));
    EXPECT_TRUE(has(v81, "op.oprname AS sort_operator") && has(v81, "LEFT JOIN pg_operator op"));
    EXPECT_FALSE(has(v80, "sort_operator") || has(v80, "pg_operator"));
    EXPECT_TRUE(has(v80, "obj_description(ag.aggfnoid) AS comment FROM"));
}

TEST(OperatorStatementTest, GoldenTextsAndThresholds) {
    CSOperatorFetcher_PGSQL::OperatorFilter prefix;
    prefix.nameLiteral = "'-'";
    prefix.right.emplace("'pg_catalog'", "'int4'");
    const std::string one = CSOperatorFetcher_PGSQL::statementFor(150000, CMFetchDetailLevel::Detail, "'s'", prefix);
    EXPECT_TRUE(has(one, "SELECT op.oid AS oid, op.oprname AS operatorname, ns.nspname AS schemaname, "
                         "pg_get_userbyid(op.oprowner) AS owner, op.oprkind, op.oprcanhash AS ishashjoin, "
                         "op.oprcanmerge AS ismergejoin, op.oprleft, "));
    EXPECT_TRUE(has(one, "nsj.nspname AS joinfunctionschema, obj_description(op.oid) AS comment FROM pg_operator"));
    EXPECT_TRUE(has(one, "nsn.oid = opn.oprnamespace WHERE ns.nspname = 's' AND op.oprname = '-' AND lt.typname IS "
                         "NULL AND rtns.nspname = 'pg_catalog' AND rt.typname = 'int4' ORDER by op.oprname ASC"));
    EXPECT_FALSE(has(one, "opls"));

    const std::string names = CSOperatorFetcher_PGSQL::statementFor(90600, CMFetchDetailLevel::Names, "");
    EXPECT_TRUE(has(names, "SELECT op.oprname AS operatorname, ns.nspname AS schemaname, lt.typname AS lefttype, "
                           "ltns.nspname AS lefttypeschema, rt.typname AS righttype, rtns.nspname AS "
                           "righttypeschema FROM "));
    EXPECT_TRUE(has(names, "nsn.oid = opn.oprnamespace ORDER by op.oprname ASC"));

    const std::string v82 = CSOperatorFetcher_PGSQL::statementFor(80299, CMFetchDetailLevel::Detail, "'s'");
    EXPECT_TRUE(has(v82, "op.oprgtcmpop AS greaterthanoperatoroid, op.oprleft"));
    EXPECT_TRUE(has(v82, "nsgt.nspname AS greaterthanoperatorschema, obj_description"));
    EXPECT_TRUE(has(v82, "nsgt.oid = opgt.oprnamespace WHERE ns.nspname = 's' ORDER"));
    EXPECT_FALSE(has(v82, "ismergejoin"));
    EXPECT_TRUE(has(CSOperatorFetcher_PGSQL::statementFor(80299, CMFetchDetailLevel::Names, ""), "opgt"));
    EXPECT_FALSE(has(CSOperatorFetcher_PGSQL::statementFor(80300, CMFetchDetailLevel::Detail, ""), "opls"));
}

// ---- On the sandbox ----

class RoutineFetchersTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schemaName_ = "Rou\"t Ines'" + std::to_string(::getpid());
        q_ = CSSQLHelper_PGSQL().quoteIdentifier(schemaName_, 0);
        exec("CREATE SCHEMA " + q_);
        catalog_ = new CMCatalog_PGSQL;
        catalog_->name = sandboxLogin().database;
        server_->addCatalog(catalog_);
        schema_ = new CMSchema_PGSQL;
        schema_->name = schemaName_;
        catalog_->addSchema(schema_);
        // The server's facts first: its last system OID tells system types from the user's.
        ASSERT_EQ(fetch(418, server_, CMFetchDetailLevel::Detail), 0);
        ASSERT_GT(server_->lastSystemOID, 0u);
    }
    void TearDown() override {
        closeSessions();
        if (!q_.empty()) exec("DROP SCHEMA IF EXISTS " + q_ + " CASCADE");
        FetcherTest::TearDown();
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container, int detail, int scope = CMFetchScope::Direct) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        return fetcher->fetchObjects(container, scope, detail);
    }
    // Runs the fetch on a thread of its own and fails when it does not end in time (a self-deadlock).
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
    template <class T>
    T* find(const std::vector<T*>& items, const std::string& identifier) {
        for (T* item : items) {
            if (item->getUniqueIdentifier() == identifier) return item;
        }
        return nullptr;
    }
    std::vector<CMFunction_PGSQL*> functions() { return schema_->getFunctions()->items(); }
    std::vector<CMAggregate_PGSQL*> aggregates() { return schema_->getAggregates()->items(); }
    std::vector<CMOperator_PGSQL*> operators() { return schema_->getOperators()->items(); }
    // The schema name quoted, then "." and the quoted name.
    std::string qualified(const std::string& name) { return "\"pg_catalog\".\"" + name + "\""; }
    int count(const std::string& sql) { return std::stoi(PQgetvalue(exec(sql).get(), 0, 0)); }
    std::string literal() { return quoteStringLiteral_PGSQL(schemaName_, -1); }

    std::string schemaName_;
    std::string q_;
    CMCatalog_PGSQL* catalog_ = nullptr;
    CMSchema_PGSQL* schema_ = nullptr;
};

TEST_F(RoutineFetchersTest, FunctionsOfASchemaAtEveryLevel) {
    if (IsSkipped()) return;
    exec("CREATE TYPE " + q_ + ".\"Mood\" AS ENUM ('ok', 'bad')");
    exec("CREATE FUNCTION " + q_ + ".f(a int4) RETURNS int4 LANGUAGE sql IMMUTABLE STRICT AS 'SELECT a'");
    exec("CREATE FUNCTION " + q_ + ".f(a text) RETURNS text LANGUAGE sql STABLE SECURITY DEFINER AS 'SELECT a'");
    exec("CREATE FUNCTION " + q_ + ".\"It's \"\"F\"\"\"(IN x int4, OUT y text, INOUT z numeric DEFAULT 1.5, "
         "VARIADIC v int4[] DEFAULT '{}') LANGUAGE plpgsql AS $$BEGIN y := 'a'; END$$");
    exec("CREATE FUNCTION " + q_ + ".tab(n int4) RETURNS TABLE(x int4, \"Y y\" text) LANGUAGE sql "
         "AS 'SELECT 1, ''a''::text'");
    exec("CREATE FUNCTION " + q_ + ".anon(int4, b text DEFAULT 'x, y', c int4 DEFAULT 2) RETURNS int4 LANGUAGE sql "
         "AS 'SELECT $1'");
    exec("CREATE FUNCTION " + q_ + ".moody(m " + q_ + ".\"Mood\") RETURNS bool LANGUAGE sql AS 'SELECT true'");
    exec("CREATE FUNCTION " + q_ + ".cfg() RETURNS int4 LANGUAGE sql SET search_path = public "
         "SET work_mem = '64kB' AS 'SELECT 1'");
    exec("CREATE PROCEDURE " + q_ + ".proc(a int4) LANGUAGE sql AS 'SELECT 1'");
    exec("COMMENT ON FUNCTION " + q_ + ".cfg() IS 'line one\r\nline two'");

    const std::string fInt = "f(" + qualified("int4") + ")";
    const std::string fText = "f(" + qualified("text") + ")";
    const std::string odd = "It's \"F\"(" + qualified("int4") + ", " + qualified("numeric") + ", " +
                            qualified("_int4") + ")";
    const std::string moody = "moody(" + q_ + ".\"Mood\")";
    const int total = count("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                            "WHERE n.nspname = " + literal() + " AND p.prokind <> 'a'");

    observe(CSNotificationName::SchemaObjectListFetched);
    ASSERT_EQ(fetch(139, schema_, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(static_cast<int>(functions().size()), total);
    for (CMFunction_PGSQL* function : functions()) EXPECT_TRUE(function->oid != 0) << function->name;
    for (const std::string& key : {fInt, fText, odd, moody, std::string("cfg()")}) {
        EXPECT_NE(find(functions(), key), nullptr) << key;
    }
    CMFunction_PGSQL* overload = find(functions(), fInt);
    ASSERT_NE(overload, nullptr);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{schema_, 139}));

    // Levels 1 to 3 and a second pass keep every object and change nothing.
    const auto before = held(functions());
    for (int detail : {1, 2, 3, 3}) {
        ASSERT_EQ(fetch(139, schema_, detail), 0) << detail;
        EXPECT_EQ(held(functions()), before) << detail;
    }
    EXPECT_EQ(overload->volatility, 1);
    EXPECT_TRUE(overload->isStrict);
    EXPECT_EQ(overload->security, 1);
    EXPECT_EQ(overload->getParameters()->count(), 1u);
    EXPECT_EQ(find(functions(), fText)->security, 0);
    EXPECT_EQ(find(functions(), fText)->volatility, 2);

    CMFunction_PGSQL* oddOne = find(functions(), odd);
    ASSERT_NE(oddOne, nullptr);
    const auto params = oddOne->getParameters()->items();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0]->name, "x");
    EXPECT_EQ(params[0]->mode, CMFunctionParam::ModeIn);
    EXPECT_EQ(params[0]->defaultState, 2);
    EXPECT_EQ(params[1]->mode, CMFunctionParam::ModeOut);
    EXPECT_EQ(params[1]->builtinTypeName, "text");
    EXPECT_EQ(params[2]->mode, CMFunctionParam::ModeInOut);
    EXPECT_EQ(params[2]->defaultValue, "1.5");
    EXPECT_EQ(params[3]->mode, CMFunctionParam::ModeVariadic);
    EXPECT_EQ(params[3]->defaultValue, "'{}'::integer[]");
    EXPECT_EQ(params[3]->formattedType, qualified("_int4"));

    CMFunction_PGSQL* table = find(functions(), "tab(" + qualified("int4") + ")");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParameters()->count(), 1u);
    EXPECT_EQ(table->returnTypeSchema, "pg_catalog");
    EXPECT_EQ(table->returnType, "TABLE(\"x\" int4, \"Y y\" text)");

    CMFunction_PGSQL* anon = find(functions(), "anon(" + qualified("int4") + ", " + qualified("text") + ", " +
                                                   qualified("int4") + ")");
    ASSERT_NE(anon, nullptr);
    const auto anonParams = anon->getParameters()->items();
    ASSERT_EQ(anonParams.size(), 3u);
    EXPECT_EQ(anonParams[0]->name, "");
    EXPECT_EQ(anonParams[0]->defaultState, 2);
    EXPECT_EQ(anonParams[1]->name, "b");
    EXPECT_EQ(anonParams[1]->defaultValue, "'x, y'::text");
    EXPECT_EQ(anonParams[2]->defaultValue, "2");

    CMFunction_PGSQL* mood = find(functions(), moody);
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(mood->getParameters()->at(0)->builtinTypeName, "");
    EXPECT_EQ(mood->getParameters()->at(0)->typeName, "Mood");

    CMFunction_PGSQL* cfg = find(functions(), "cfg()");
    EXPECT_EQ(cfg->configuration.values(),
              (Strings{"\"search_path\"=\"public\"", "\"work_mem\"=\"64kB\""}));
    EXPECT_EQ(cfg->comment, "line one\nline two");
    EXPECT_EQ(cfg->language, "sql");
    EXPECT_EQ(cfg->definition, "SELECT 1");
    EXPECT_EQ(find(functions(), "proc(" + qualified("int4") + ")")->kind, CMFunction_PGSQL::KindProcedure);

    // A dropped overload goes; its sibling stays the same object.
    exec("DROP FUNCTION " + q_ + ".f(text)");
    ASSERT_EQ(fetch(139, schema_, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_EQ(find(functions(), fText), nullptr);
    EXPECT_EQ(find(functions(), fInt), overload);
    EXPECT_EQ(static_cast<int>(functions().size()), total - 1);
}

TEST_F(RoutineFetchersTest, OneFunctionReadAgainWithItsCreateText) {
    if (IsSkipped()) return;
    exec("CREATE FUNCTION " + q_ + ".\"G'g\"(a int4) RETURNS int4 LANGUAGE sql AS 'SELECT a'");
    exec("CREATE FUNCTION " + q_ + ".\"G'g\"(a text) RETURNS text LANGUAGE sql AS 'SELECT a'");
    ASSERT_EQ(fetch(139, schema_, CMFetchDetailLevel::Names), 0);
    CMFunction_PGSQL* g = find(functions(), "G'g(" + qualified("text") + ")");
    ASSERT_NE(g, nullptr);

    CMSQLs fixed;
    fixed.addCreateSQLWithTag("-- before", CMSQLs::kUntagged);
    fixed.addCreateSQLWithTag("CREATE FUNCTION fixed", CMSQLs::kAdd);
    FixedSQLService service(&app_, fixed);
    exec("COMMENT ON FUNCTION " + q_ + ".\"G'g\"(text) IS 'read again'");
    ASSERT_EQ(fetch(139, g, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(g->comment, "read again");
    EXPECT_EQ(g->fullDefinition, "CREATE FUNCTION fixed");
    EXPECT_EQ(g->getParameters()->at(0)->typeName, "text");
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].objectType, 139);
    EXPECT_EQ(requests[0].param.serverType, 2);
    EXPECT_FALSE(requests[0].param.fullDefinition);
    EXPECT_GE(requests[0].param.serverVersionNumber, 150000u);
    EXPECT_GE(requests[0].param.targetVersion, 150000);
    EXPECT_EQ(requests[0].objects, (std::vector<CMObject*>{g}));
    EXPECT_TRUE(requests[0].readLocked);
    EXPECT_EQ(service.liveServices(), 0);

    // Without its oid the function is told from its overload by its argument types.
    CMFunction_PGSQL* other = find(functions(), "G'g(" + qualified("int4") + ")");
    ASSERT_NE(other, nullptr);
    other->oid = 0;
    exec("COMMENT ON FUNCTION " + q_ + ".\"G'g\"(int4) IS 'the int one'");
    ASSERT_EQ(fetch(139, other, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(other->comment, "the int one");
    EXPECT_NE(other->oid, 0u);
    EXPECT_EQ(other->getParameters()->at(0)->typeName, "int4");

    // A body of a megabyte comes back whole.
    const std::string body = "SELECT a /*" + std::string(1 << 20, 'x') + "*/";
    exec("CREATE OR REPLACE FUNCTION " + q_ + ".\"G'g\"(a text) RETURNS text LANGUAGE sql AS '" + body + "'");
    ASSERT_EQ(fetch(139, g, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(g->definition, body);
    EXPECT_EQ(g->getUniqueIdentifier(), "G'g(" + qualified("text") + ")");
}

TEST_F(RoutineFetchersTest, FunctionsOfTheWholeDatabaseAndAFailingStatement) {
    if (IsSkipped()) return;
    exec("CREATE FUNCTION " + q_ + ".w(a int4) RETURNS int4 LANGUAGE sql AS 'SELECT a'");
    exec("CREATE FUNCTION " + q_ + ".w(a int8) RETURNS int8 LANGUAGE sql AS 'SELECT a'");
    ASSERT_EQ(fetch(139, catalog_, CMFetchDetailLevel::Names, CMFetchScope::WholeCatalog), 0);
    ASSERT_EQ(functions().size(), 2u);
    const auto before = held(functions());
    ASSERT_EQ(fetch(139, catalog_, CMFetchDetailLevel::Names, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(held(functions()), before);
    // Above level 0 the whole-database request has no statement and changes nothing.
    EXPECT_EQ(fetch(139, catalog_, CMFetchDetailLevel::Detail, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(held(functions()), before);

    // Under an older version the list statement at level 0 still runs on 15; the detail statement before 15
    // reads a column 15 dropped: the server's message comes back under the code and the list stays.
    server_->serverVersion = 110000;
    ASSERT_EQ(fetch(139, schema_, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(held(functions()), before);
    server_->serverVersion = 149999;
    const std::int32_t code = fetch(139, schema_, CMFetchDetailLevel::Detail);
    ASSERT_GT(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("datlastsysoid"), std::string::npos);
    EXPECT_EQ(held(functions()), before);

    // A session killed on the server: the fetch reports it and the list stays.
    server_->serverVersion = 150000;
    exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '" + role_->name + "'");
    const std::int32_t killed = fetch(139, schema_, CMFetchDetailLevel::Detail);
    ASSERT_GT(killed, 0);
    EXPECT_FALSE(takeMessage(&app_, killed).empty());
    EXPECT_EQ(held(functions()), before);
}

TEST_F(RoutineFetchersTest, AggregatesKeepTheirKeysAcrossFetches) {
    if (IsSkipped()) return;
    exec("CREATE FUNCTION " + q_ + ".acc2(int8, int4, int4) RETURNS int8 LANGUAGE sql AS 'SELECT $1 + $2 + $3'");
    exec("CREATE AGGREGATE " + q_ + ".agg2(int4, int4) (SFUNC = " + q_ + ".acc2, STYPE = int8, INITCOND = '0')");
    exec("CREATE AGGREGATE " + q_ + ".agg2(text) (SFUNC = textcat, STYPE = text, INITCOND = '')");
    exec("CREATE AGGREGATE " + q_ + ".\"Ag'g\"(*) (SFUNC = int8inc, STYPE = int8, INITCOND = '0')");
    exec("CREATE FUNCTION " + q_ + ".os_sf(int8, int4) RETURNS int8 LANGUAGE sql AS 'SELECT $1 + $2'");
    exec("CREATE FUNCTION " + q_ + ".os_ff(int8, float8) RETURNS int8 LANGUAGE sql AS 'SELECT $1'");
    exec("CREATE AGGREGATE " + q_ + ".pct(\"my frac\" float8 ORDER BY int4) (SFUNC = " + q_ +
         ".os_sf, STYPE = int8, FINALFUNC = " + q_ + ".os_ff, INITCOND = '0')");
    exec("CREATE AGGREGATE " + q_ + ".hyp(VARIADIC \"any\" ORDER BY VARIADIC \"any\") (SFUNC = "
         "ordered_set_transition_multi, STYPE = internal, FINALFUNC = rank_final, FINALFUNC_EXTRA, HYPOTHETICAL)");
    exec("COMMENT ON AGGREGATE " + q_ + ".agg2(int4, int4) IS 'two'");

    const std::string two = "agg2(" + qualified("int4") + ", " + qualified("int4") + ")";
    const std::string one = "agg2(" + qualified("text") + ")";
    const std::string pct = "pct(" + qualified("float8") + ")";
    const std::string hyp = "hyp(" + qualified("any") + ")";
    ASSERT_EQ(fetch(0, schema_, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(aggregates().size(), 5u);
    for (const std::string& key : {two, one, pct, hyp, std::string("Ag'g()")}) {
        EXPECT_NE(find(aggregates(), key), nullptr) << key;
    }
    const auto before = held(aggregates());
    for (int detail : {1, 2, 3, 3}) {
        ASSERT_EQ(fetch(0, schema_, detail), 0) << detail;
        EXPECT_EQ(held(aggregates()), before) << detail;
    }
    CMAggregate_PGSQL* ordered = find(aggregates(), pct);
    ASSERT_EQ(ordered->getInputTypes()->count(), 1u);
    ASSERT_EQ(ordered->getOrderedInputTypes()->count(), 1u);
    EXPECT_EQ(ordered->getInputTypes()->at(0)->argumentName, "\"my frac\"");
    EXPECT_EQ(ordered->getOrderedInputTypes()->at(0)->name, "int4");
    EXPECT_EQ(ordered->aggregateKind, 1u);
    EXPECT_TRUE(ordered->hasDirectArguments);
    EXPECT_FALSE(ordered->isHypothetical);
    EXPECT_EQ(ordered->finalFunction, "os_ff");
    CMAggregate_PGSQL* hypothetical = find(aggregates(), hyp);
    EXPECT_EQ(hypothetical->aggregateKind, 2u);
    EXPECT_TRUE(hypothetical->isHypothetical);
    EXPECT_EQ(hypothetical->getInputTypes()->at(0)->mode, 4u);
    CMAggregate_PGSQL* pair = find(aggregates(), two);
    EXPECT_EQ(pair->comment, "two");
    EXPECT_EQ(pair->stateFunction, "acc2");
    EXPECT_EQ(pair->stateType, "int8");
    EXPECT_EQ(pair->initialCondition, "0");
    EXPECT_EQ(pair->parallel, 3u);
    EXPECT_EQ(pair->getInputTypes()->at(1)->mode, 1u);

    // One aggregate read again by its name and argument types; the quote in its name is escaped.
    CMAggregate_PGSQL* star = find(aggregates(), "Ag'g()");
    exec("COMMENT ON AGGREGATE " + q_ + ".\"Ag'g\"(*) IS 'counted'");
    ASSERT_EQ(fetchWithin(0, star, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(star->comment, "counted");
    ASSERT_EQ(fetch(0, pair, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(pair->getInputTypes()->count(), 2u);

    exec("DROP AGGREGATE " + q_ + ".agg2(text)");
    ASSERT_EQ(fetch(0, schema_, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(find(aggregates(), one), nullptr);
    EXPECT_EQ(find(aggregates(), two), pair);
    EXPECT_EQ(aggregates().size(), 4u);

    // The statements of older servers run here too: before 9.4 there are no argument modes or direct arguments
    // (every argument is IN), before 8.1 no sort operator.
    exec("COMMENT ON AGGREGATE " + q_ + ".agg2(int4, int4) IS 'older'");
    for (std::int32_t version : {90599, 90300, 80000}) {
        server_->serverVersion = version;
        ASSERT_EQ(fetch(0, schema_, CMFetchDetailLevel::ListColumns), 0) << version;
        EXPECT_EQ(find(aggregates(), two), pair) << version;
    }
    EXPECT_EQ(pair->comment, "older");
    EXPECT_EQ(pair->getInputTypes()->at(0)->mode, 1u);
    EXPECT_EQ(pair->getInputTypes()->at(0)->argumentName, "");
}

TEST_F(RoutineFetchersTest, OperatorsOfASchemaAndOfTheDatabase) {
    if (IsSkipped()) return;
    exec("CREATE FUNCTION " + q_ + ".neg(int4) RETURNS int4 LANGUAGE sql AS 'SELECT -$1'");
    exec("CREATE OPERATOR " + q_ + ".~~~ (RIGHTARG = int4, FUNCTION = " + q_ + ".neg)");
    exec("CREATE OPERATOR " + q_ + ".=== (LEFTARG = int4, RIGHTARG = int4, FUNCTION = int4eq, COMMUTATOR = "
         "OPERATOR(" + q_ + ".===), RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES)");
    exec("CREATE OPERATOR " + q_ + ".=== (LEFTARG = text, RIGHTARG = text, FUNCTION = texteq)");
    exec("COMMENT ON OPERATOR " + q_ + ".~~~ (NONE, int4) IS 'prefix'");

    const std::string prefix = "~~~(None,pg_catalog.int4)";
    const std::string ints = "===(pg_catalog.int4,pg_catalog.int4)";
    const std::string texts = "===(pg_catalog.text,pg_catalog.text)";
    ASSERT_EQ(fetch(301, catalog_, CMFetchDetailLevel::Names, CMFetchScope::WholeCatalog), 0);
    ASSERT_EQ(operators().size(), 3u);
    const auto before = held(operators());
    for (int detail : {0, 1, 2, 3}) {
        ASSERT_EQ(fetch(301, schema_, detail), 0) << detail;
        EXPECT_EQ(held(operators()), before) << detail;
        ASSERT_EQ(fetch(301, catalog_, detail, CMFetchScope::WholeCatalog), 0) << detail;
        EXPECT_EQ(held(operators()), before) << detail;
    }
    CMOperator_PGSQL* equal = find(operators(), ints);
    ASSERT_NE(equal, nullptr);
    EXPECT_EQ(equal->operatorFunction, "int4eq");
    EXPECT_EQ(equal->commutator, "===");
    EXPECT_EQ(equal->commutatorSchema, schemaName_);
    EXPECT_EQ(equal->restrictFunction, "eqsel");
    EXPECT_TRUE(equal->hashes);
    EXPECT_TRUE(equal->merges);
    EXPECT_FALSE(find(operators(), texts)->merges);

    CMOperator_PGSQL* neg = find(operators(), prefix);
    ASSERT_NE(neg, nullptr);
    exec("COMMENT ON OPERATOR " + q_ + ".~~~ (NONE, int4) IS 'again'");
    ASSERT_EQ(fetch(301, neg, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(neg->comment, "again");
    EXPECT_EQ(neg->leftType, "");
    EXPECT_EQ(neg->operatorFunctionSchema, schemaName_);

    // The DDL request reads the operator whole and answers with the SQL service's text.
    CMSQLs fixed;
    fixed.addCreateSQLWithTag("CREATE OPERATOR fixed", CMSQLs::kAdd);
    FixedSQLService service(&app_, fixed);
    std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(301, &context_));
    std::string ddl;
    ASSERT_EQ(fetcher->fetchObjectDDL(neg, ddl, true), 0);
    EXPECT_NE(ddl.find("CREATE OPERATOR fixed"), std::string::npos);

    exec("DROP OPERATOR " + q_ + ".=== (text, text)");
    ASSERT_EQ(fetch(301, schema_, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_EQ(find(operators(), texts), nullptr);
    EXPECT_EQ(find(operators(), ints), equal);
    EXPECT_EQ(find(operators(), prefix), neg);
}

// The type statement fails as a server error would; every other statement runs on the sandbox.
template <class Fetcher>
class TypeMapFails final : public Fetcher {
public:
    using Fetcher::Fetcher;
    std::int32_t _executeSQL(const std::string& sql, CMSQLResult** result) override {
        if (sql == kTypeNamesStatement) {
            return static_cast<std::int32_t>(reportEngineError(this->m_appFactory, "", "no types today"));
        }
        return Fetcher::_executeSQL(sql, result);
    }
};

TEST_F(RoutineFetchersTest, WithoutTheTypeMapNoOverloadIsReplaced) {
    if (IsSkipped()) return;
    exec("CREATE FUNCTION " + q_ + ".h(a int4) RETURNS int4 LANGUAGE sql AS 'SELECT a'");
    exec("CREATE FUNCTION " + q_ + ".h(a text) RETURNS text LANGUAGE sql AS 'SELECT a'");
    exec("CREATE AGGREGATE " + q_ + ".sum2(int4) (SFUNC = int4pl, STYPE = int4)");
    ASSERT_EQ(fetch(139, schema_, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(fetch(0, schema_, CMFetchDetailLevel::Names), 0);
    const auto functionsBefore = held(functions());
    const auto aggregatesBefore = held(aggregates());
    ASSERT_EQ(functionsBefore.size(), 2u);

    TypeMapFails<CSFunctionFetcher_PGSQL> functionFetcher(&app_, &context_);
    std::int32_t code = functionFetcher.fetchObjects(schema_, CMFetchScope::Direct, CMFetchDetailLevel::Detail);
    ASSERT_GT(code, 0);
    EXPECT_EQ(takeMessage(&app_, code), "no types today");
    EXPECT_EQ(held(functions()), functionsBefore);
    EXPECT_EQ(functionsBefore[0]->getParameters()->count(), 1u);

    TypeMapFails<CSAggregateFetcher_PGSQL> aggregateFetcher(&app_, &context_);
    code = aggregateFetcher.fetchObjects(aggregatesBefore[0], CMFetchScope::Direct, CMFetchDetailLevel::Detail);
    ASSERT_GT(code, 0);
    EXPECT_EQ(held(aggregates()), aggregatesBefore);
    EXPECT_EQ(aggregatesBefore[0]->getInputTypes()->count(), 1u);
}

TEST_F(RoutineFetchersTest, OneSessionServesEveryFetch) {
    if (IsSkipped()) return;
    server_->getSettings()->setSessionLimit(1);
    exec("CREATE FUNCTION " + q_ + ".one(a int4) RETURNS int4 LANGUAGE sql AS 'SELECT a'");
    exec("CREATE AGGREGATE " + q_ + ".total(int4) (SFUNC = int4pl, STYPE = int4)");
    exec("CREATE OPERATOR " + q_ + ".<~> (LEFTARG = int4, RIGHTARG = int4, FUNCTION = int4pl)");
    for (std::int32_t kind : {139, 0, 301}) ASSERT_EQ(fetchWithin(kind, schema_, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(functions().size(), 1u);
    ASSERT_EQ(aggregates().size(), 1u);
    ASSERT_EQ(operators().size(), 1u);
    EXPECT_EQ(fetchWithin(139, functions()[0], CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(fetchWithin(0, aggregates()[0], CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(fetchWithin(301, operators()[0], CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(functions()[0]->definition, "SELECT a");
    EXPECT_EQ(aggregates()[0]->stateFunction, "int4pl");
    EXPECT_EQ(operators()[0]->operatorFunction, "int4pl");
}

}  // namespace
}  // namespace corelline::test
