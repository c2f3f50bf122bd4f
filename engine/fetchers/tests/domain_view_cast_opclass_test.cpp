// The domain, materialized-view, cast and operator-class fetchers: their statements at every version threshold and
// one below, the small text rules of their rows, and on the sandbox the fixture's objects read, compared with the
// catalog field by field and read again without change.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/fetchers/CSCastFetcher_PGSQL.h"
#include "engine/fetchers/CSDomainFetcher_PGSQL.h"
#include "engine/fetchers/CSMaterializedViewFetcher_PGSQL.h"
#include "engine/fetchers/CSOperatorClassFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/fetchers/tests/TrickyDatabase.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace corelline::test {
namespace {

// ---- Statements ----

// A fragment that a statement of the version has exactly from a threshold on (or, with `from` false, up to one
// below it).
struct Threshold {
    std::int64_t version;
    int detail;
    std::string fragment;
    bool from = true;
};

template <class Build>
void expectThresholds(const std::vector<Threshold>& table, Build build) {
    for (const Threshold& t : table) {
        SCOPED_TRACE(t.fragment + " at " + std::to_string(t.version));
        const std::string at = build(t.version, t.detail);
        const std::string below = build(t.version - 1, t.detail);
        EXPECT_EQ(at.find(t.fragment) != std::string::npos, t.from) << at;
        EXPECT_EQ(below.find(t.fragment) != std::string::npos, !t.from) << below;
    }
}

const std::string kDomainColumns =
    "SELECT d.oid AS domain_oid, d.typname AS domain_name, dn.nspname AS domain_schema, pg_get_userbyid(d.typowner) "
    "AS domain_owner, b.oid AS basetype_oid, b.typtype AS basetype_cat, bn.nspname AS basetype_schema, b.typname AS "
    "basetype, d.typlen AS typlen, d.typelem AS typelem, d.typtypmod AS typtypmod, d.typndims AS dimension, "
    "d.typnotnull AS is_notnull, d.typdefault AS default_value, con.conname AS check_name, ";
const std::string kDomainJoins =
    "JOIN pg_namespace dn ON dn.oid = d.typnamespace JOIN pg_namespace bn ON bn.oid = b.typnamespace LEFT JOIN "
    "pg_constraint con ON con.contypid = d.oid AND con.contype = 'c' LEFT JOIN pg_description des ON des.objoid = "
    "d.oid AND des.classoid = 'pg_type'::regclass ";

TEST(DomainStatementTest, NewestAndOldestServersWithTheirFilters) {
    EXPECT_EQ(CSDomainFetcher_PGSQL::statementFor(150000, 1, "'s'", "'it''s'"),
              kDomainColumns +
                  "pg_get_constraintdef(con.oid, true) AS check_expression_12, "
                  "information_schema._pg_char_max_length(d.typbasetype, d.typtypmod) AS length, "
                  "information_schema._pg_numeric_precision(d.typbasetype, d.typtypmod) AS precision, "
                  "information_schema._pg_numeric_scale(d.typbasetype, d.typtypmod) AS scale, "
                  "information_schema._pg_datetime_precision(d.typbasetype, d.typtypmod) AS datetime_precision, "
                  "colln.nspname AS collation_schema, c.collname AS collation_name, condes.description AS "
                  "check_comment, des.description AS comment FROM pg_type d JOIN pg_type b ON CASE WHEN d.typndims "
                  "> 0 THEN b.typarray = d.typbasetype ELSE b.oid = d.typbasetype END " +
                  kDomainJoins +
                  "LEFT JOIN pg_collation c ON c.oid = d.typcollation LEFT JOIN pg_namespace colln ON "
                  "c.collnamespace = colln.oid LEFT JOIN pg_description condes ON condes.objoid = con.oid AND "
                  "condes.classoid = 'pg_constraint'::regclass WHERE d.typtype = 'd' AND dn.nspname = 's' AND "
                  "d.typname = 'it''s' ORDER BY d.typname");
    EXPECT_EQ(CSDomainFetcher_PGSQL::statementFor(70300, 2, "", ""),
              kDomainColumns +
                  "con.consrc AS check_expression, des.description AS comment FROM pg_type d JOIN pg_type b ON "
                  "b.oid = CASE WHEN d.typndims > 0 THEN d.typelem ELSE d.typbasetype END " +
                  kDomainJoins + "WHERE d.typtype = 'd' ORDER BY d.typname");
    EXPECT_EQ(CSDomainFetcher_PGSQL::statementFor(90000, 0, "'s'", ""),
              "SELECT d.typname AS domain_name, dn.nspname AS domain_schema FROM pg_type d JOIN pg_type b ON b.oid = "
              "CASE WHEN d.typndims > 0 THEN d.typelem ELSE d.typbasetype END " +
                  kDomainJoins + "WHERE d.typtype = 'd' AND dn.nspname = 's' ORDER BY d.typname");
    EXPECT_EQ(CSDomainFetcher_PGSQL::statementFor(70299, 1, "", ""), "");
}

TEST(DomainStatementTest, EveryThreshold) {
    expectThresholds(
        {{120000, 1, "pg_get_constraintdef(con.oid, true) AS check_expression_12, "},
         {120000, 1, "con.consrc AS check_expression, ", false},
         {80000, 1, "information_schema._pg_numeric_scale(d.typbasetype, d.typtypmod) AS scale, "},
         {90100, 1, "colln.nspname AS collation_schema, c.collname AS collation_name, "},
         {90100, 0, "LEFT JOIN pg_collation c ON c.oid = d.typcollation "},
         {90100, 0, "b.typarray = d.typbasetype"},
         {90500, 1, "condes.description AS check_comment, "},
         {90500, 0, "LEFT JOIN pg_description condes ON condes.objoid = con.oid"},
         {70300, 0, "SELECT d.typname AS domain_name"}},
        [](std::int64_t v, int detail) { return CSDomainFetcher_PGSQL::statementFor(v, detail, "", ""); });
}

TEST(DomainStatementTest, CheckExpressionsAreUnwrapped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CHECK (VALUE > 0)", "VALUE > 0"},
        {"CHECK (VALUE <> 13) NOT VALID", "VALUE <> 13"},
        {"CHECK ((VALUE)::text ~ '^a)'::text)", "(VALUE)::text ~ '^a)'::text"},
        {"VALUE > 0", "VALUE > 0"},
        {"CHECK (VALUE > 0", "CHECK (VALUE > 0"},
        {"", ""}};
    for (const auto& [definition, expression] : cases) {
        EXPECT_EQ(CSDomainFetcher_PGSQL::checkExpressionOf(definition), expression) << definition;
    }
}

TEST(DomainStatementTest, TypeModifiersOfOldServers) {
    struct Case {
        std::string type;
        std::int32_t typmod;
        std::optional<std::int32_t> length, scale;
    };
    for (const Case& c : std::vector<Case>{{"numeric", (10 << 16 | 2) + 4, 10, 2},
                                           {"char", 14, 10, {}},
                                           {"\"char\"", 5, 1, {}},
                                           {"varchar", 24, 20, {}},
                                           {"interval", 0x7FFF0003, 3, {}},
                                           {"timestamptz", 3, 3, {}},
                                           {"bit", 8, 8, {}},
                                           {"int4", 8, {}, {}},
                                           {"bpcharx", 14, {}, {}}}) {
        const CSDomainFetcher_PGSQL::LengthAndScale decoded = CSDomainFetcher_PGSQL::lengthAndScaleOf(c.type, c.typmod);
        EXPECT_EQ(decoded.length, c.length) << c.type;
        EXPECT_EQ(decoded.scale, c.scale) << c.type;
    }
}

TEST(MaterializedViewStatementTest, FromNineThreeWithTheViewsOwnSchema) {
    const std::string from =
        "FROM pg_matviews v INNER JOIN pg_namespace cn ON cn.nspname = v.schemaname INNER JOIN pg_class c ON "
        "c.relname = v.matviewname AND c.relnamespace = cn.oid LEFT JOIN pg_tablespace t ON v.tablespace = t.spcname ";
    EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::statementFor(90300, 1, "'s''q'", "'v''w'"),
              "SELECT c.oid AS oid, v.matviewname AS mviewname, c.relacl AS acl, c.reloptions AS param, "
              "v.ispopulated AS ispopulated, v.matviewowner AS mviewowner, v.definition AS definition, "
              "obj_description(c.oid, 'pg_class') AS comment, t.spcname AS tablespace, v.schemaname AS schemaname " +
                  from + "WHERE v.schemaname = 's''q' AND v.matviewname = 'v''w' ORDER BY v.matviewname ASC");
    EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::statementFor(150000, 0, "", "'v'"),
              "SELECT v.matviewname AS mviewname, c.oid AS oid " + from +
                  "WHERE v.matviewname = 'v' ORDER BY v.matviewname ASC");
    EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::statementFor(90299, 1, "'s'", ""), "");
}

TEST(MaterializedViewStatementTest, FillFactorAndDefinitionTexts) {
    const std::vector<std::pair<std::string, std::string>> options = {
        {"{fillfactor=70,autovacuum_enabled=false}", "70"},
        {"{autovacuum_enabled=false,fillfactor=5}", "5"},
        {"{autovacuum_enabled=false}", ""},
        {"", ""},
        {"{fillfactor=,fillfactor=9}", "9"}};
    for (const auto& [text, value] : options) EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::fillFactorOf(text), value);
    EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::definitionOf(" SELECT 1;\n"), "SELECT 1");
    EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::definitionOf("\t SELECT ';'\n  FROM t;;"), "SELECT ';'\n  FROM t;");
    EXPECT_EQ(CSMaterializedViewFetcher_PGSQL::definitionOf(";"), "");
}

TEST(CastStatementTest, NewestServerAndEveryThreshold) {
    const CSCastFetcher_PGSQL::Filter one{"'pg_catalog'", "'it''s'", "'s'", "'t'"};
    EXPECT_EQ(CSCastFetcher_PGSQL::statementFor(150000, 3, one),
              "SELECT c.oid AS oid, st.oid AS source_type_oid , st.typname AS source_type, sn.nspname AS "
              "source_type_schema , tt.typname AS target_type, tn.nspname AS target_type_schema , pr.proname AS "
              "function, pn.nspname AS function_schema , pr.pronargs, pr.proargtypes AS paramtypes, c.castcontext AS "
              "context, obj_description(c.oid, 'pg_cast') AS comment , pr.proargnames AS paramnames , "
              "pr.proargmodes AS parammodes, pr.proallargtypes AS paramalltypes , c.castmethod AS method , "
              "pg_get_expr(pr.proargdefaults,'pg_proc'::regclass) AS defaultvalues FROM pg_cast c INNER JOIN pg_type "
              "st ON st.oid = c.castsource INNER JOIN pg_namespace sn ON sn.oid = st.typnamespace INNER JOIN pg_type "
              "tt ON tt.oid = c.casttarget INNER JOIN pg_namespace tn ON tn.oid = tt.typnamespace LEFT JOIN pg_proc "
              "pr ON pr.oid = castfunc LEFT JOIN pg_namespace pn ON pn.oid = pr.pronamespace WHERE sn.nspname = "
              "'pg_catalog' AND st.typname = 'it''s' AND tn.nspname = 's' AND tt.typname = 't' ORDER BY st.typname "
              "ASC, tt.typname ASC");
    EXPECT_EQ(CSCastFetcher_PGSQL::statementFor(70300, 0, {}),
              "SELECT st.typname AS source_type, sn.nspname AS source_type_schema , tt.typname AS target_type, "
              "tn.nspname AS target_type_schema FROM pg_cast c INNER JOIN pg_type st ON st.oid = c.castsource INNER "
              "JOIN pg_namespace sn ON sn.oid = st.typnamespace INNER JOIN pg_type tt ON tt.oid = c.casttarget INNER "
              "JOIN pg_namespace tn ON tn.oid = tt.typnamespace LEFT JOIN pg_proc pr ON pr.oid = castfunc LEFT JOIN "
              "pg_namespace pn ON pn.oid = pr.pronamespace ORDER BY st.typname ASC, tt.typname ASC");
    EXPECT_EQ(CSCastFetcher_PGSQL::statementFor(70299, 1, {}), "");
    expectThresholds({{80000, 1, ", pr.proargnames AS paramnames "},
                      {80100, 1, ", pr.proargmodes AS parammodes, pr.proallargtypes AS paramalltypes "},
                      {80400, 1, ", c.castmethod AS method , pg_get_expr(pr.proargdefaults,'pg_proc'::regclass)"},
                      {70300, 1, "pr.proargtypes AS paramtypes"}},
                     [](std::int64_t v, int detail) { return CSCastFetcher_PGSQL::statementFor(v, detail, {}); });
}

TEST(CastStatementTest, ParametersOfTheCastFunction) {
    CSAppFactory app;
    ICSSQLHelper& helper = *app.getSQLHelperFactory()->sharedSQLHelper(2);
    const CSTypeNames types = {{"23", {"int4", "pg_catalog"}}, {"25", {"text", "pg_catalog"}},
                               {"16500", {"Temp \"C\"", "My S"}}};
    struct Case {
        CSCastFetcher_PGSQL::FunctionColumns columns;
        std::string signature;
        // Per parameter: mode, name, data-type text, formatted type, default state and default.
        std::vector<std::string> parameters;
    };
    const std::string user = "\"My S\".\"Temp \"\"C\"\"\"";
    const std::vector<Case> cases = {
        {{"f", "{a,b}", "{i,o}", "{23,25}", "23", ""}, "int4", {"0 a int4 \"pg_catalog\".\"int4\" 2 ", "1 b text \"pg_catalog\".\"text\" 2 "}},
        {{"f", "", "{i,i,o}", "{23,23,25}", "23 23", "42"},
         "int4, int4",
         {"0  int4 \"pg_catalog\".\"int4\" 2 ", "0  int4 \"pg_catalog\".\"int4\" 0 42", "1  text \"pg_catalog\".\"text\" 2 "}},
        // IN arguments only: no modes, so the argument vector gives the types.
        {{"f", "{c,\"d e\"}", "", "", "16500 23", "7"},
         user + ", int4",
         {"0 c  " + user + " 2 ", "0 d e int4 \"pg_catalog\".\"int4\" 0 7"}},
        {{"f", "{a,x,y}", "{i,t,t}", "{23,25,25}", "23", ""}, "int4", {"0 a int4 \"pg_catalog\".\"int4\" 2 "}},
        {{"f", "", "", "", "", ""}, "", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns.modes + " " + c.columns.argumentTypes);
        const std::unique_ptr<CMFunction_PGSQL> function =
            CSCastFetcher_PGSQL::signatureFunction(c.columns, types, 16383, helper);
        EXPECT_EQ(function->signatureArgumentTypes(), c.signature);
        std::vector<std::string> parameters;
        for (CMFunctionParam* p : function->getParameters()->items()) {
            parameters.push_back(std::to_string(p->mode) + " " + p->name + " " + p->builtinTypeName + " " +
                                 p->formattedType + " " + std::to_string(p->defaultState) + " " + p->defaultValue);
        }
        EXPECT_EQ(parameters, c.parameters);
    }
}

TEST(OperatorClassStatementTest, NewestServerForOneClass) {
    const CSOperatorClassFetcher_PGSQL::Filter one{"'s''q'", "'o''p'", 4711, "btree"};
    const std::vector<std::string> statements = CSOperatorClassFetcher_PGSQL::statementsFor(150000, 3, one);
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[0],
              "SELECT op.opcname AS name, op.oid AS oid, pg_get_userbyid(op.opcowner) AS owner, ns.nspname, "
              "am.amname AS index_method, dt.typname AS data_type, dtn.nspname AS data_type_schema, st.typname AS "
              "storage_type, stn.nspname AS storage_type_schema, op.opcdefault AS is_default_operator, opf.opfname "
              "AS operator_family, obj_description(op.oid, 'pg_opclass') AS comment FROM pg_opclass op JOIN "
              "pg_namespace ns ON ns.oid = op.opcnamespace JOIN pg_am am ON am.oid = op.opcmethod JOIN pg_opfamily "
              "opf ON op.opcfamily = opf.oid JOIN pg_type dt ON dt.oid = op.opcintype JOIN pg_namespace dtn ON "
              "dtn.oid = dt.typnamespace LEFT JOIN pg_type st ON st.oid = op.opckeytype LEFT JOIN pg_namespace stn "
              "ON stn.oid = st.typnamespace WHERE ns.nspname = 's''q' AND op.opcname = 'o''p' AND am.amname = "
              "'btree' ORDER BY op.opcname ASC");
    EXPECT_EQ(statements[1],
              "SELECT amop.amopstrategy AS strategy_number, opf.opfname AS operator_sort_family, oprnsp.nspname AS "
              "operator_schema, opr.oprname AS operator_name, ltypnsp.nspname AS lefttype_schema, ltyp.typname AS "
              "lefttype, opr.oprleft AS leftoid, rtypnsp.nspname AS righttype_schema, rtyp.typname AS righttype, "
              "opr.oprright AS rightoid FROM pg_depend d JOIN pg_amop amop ON amop.oid = d.objid AND d.classid = "
              "'pg_amop'::regclass JOIN pg_operator opr ON opr.oid = amop.amopopr JOIN pg_namespace oprnsp ON "
              "oprnsp.oid = opr.oprnamespace LEFT JOIN pg_type ltyp ON ltyp.oid = opr.oprleft LEFT JOIN pg_namespace "
              "ltypnsp ON ltypnsp.oid = ltyp.typnamespace LEFT JOIN pg_type rtyp ON rtyp.oid = opr.oprright LEFT "
              "JOIN pg_namespace rtypnsp ON rtypnsp.oid = rtyp.typnamespace LEFT JOIN pg_opfamily opf ON "
              "amop.amopsortfamily = opf.oid WHERE d.refobjid = 4711::OID AND d.refclassid = 'pg_opclass'::regclass");
    EXPECT_EQ(statements[2],
              "SELECT amproc.amprocnum AS support_number, nsp.nspname AS function_schema, pro.proname AS "
              "function_name, pro.proargtypes AS function_args FROM pg_depend d JOIN pg_amproc amproc ON amproc.oid "
              "= d.objid AND d.classid = 'pg_amproc'::regclass JOIN pg_proc pro ON pro.oid = amproc.amproc JOIN "
              "pg_namespace nsp ON nsp.oid = pro.pronamespace WHERE d.refobjid = 4711::OID AND d.refclassid = "
              "'pg_opclass'::regclass");
}

TEST(OperatorClassStatementTest, OldServersAndEveryThreshold) {
    const CSOperatorClassFetcher_PGSQL::Filter one{"'s'", "'o'", 1, "hash"};
    const std::vector<std::string> old = CSOperatorClassFetcher_PGSQL::statementsFor(80200, 0, one);
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[0],
              "SELECT op.opcname AS name, op.oid AS oid, ns.nspname, am.amname AS index_method FROM pg_opclass op "
              "JOIN pg_namespace ns ON ns.oid = op.opcnamespace JOIN pg_am am ON am.oid = op.opcamid JOIN pg_type dt "
              "ON dt.oid = op.opcintype JOIN pg_namespace dtn ON dtn.oid = dt.typnamespace LEFT JOIN pg_type st ON "
              "st.oid = op.opckeytype LEFT JOIN pg_namespace stn ON stn.oid = st.typnamespace WHERE ns.nspname = 's' "
              "AND op.opcname = 'o' AND am.amname = 'hash' ORDER BY op.opcname ASC");
    const std::string where = "WHERE nsp.nspname = 's' AND opc.opcname = 'o' AND am.amname = 'hash'";
    EXPECT_EQ(old[1].substr(old[1].size() - where.size()), where);
    EXPECT_EQ(old[2],
              "SELECT amproc.amprocnum AS support_number, pronsp.nspname AS function_schema, pro.proname AS "
              "function_name, pro.proargtypes AS function_args FROM pg_amproc amproc LEFT JOIN pg_opclass opc ON "
              "opc.oid = amproc.amopclaid JOIN pg_am am ON am.oid = opc.opcamid LEFT JOIN pg_proc pro ON pro.oid = "
              "amproc.amproc JOIN pg_namespace pronsp ON pronsp.oid = pro.pronamespace JOIN pg_namespace nsp ON "
              "nsp.oid = opc.opcnamespace " + where);
    // A schema's list is the class statement alone, and a list of the whole database has no filter.
    EXPECT_EQ(CSOperatorClassFetcher_PGSQL::statementsFor(150000, 1, {"'s'", "", 0, ""}).size(), 1u);
    EXPECT_EQ(CSOperatorClassFetcher_PGSQL::statementsFor(150000, 1, {})[0].find("WHERE"), std::string::npos);
    EXPECT_TRUE(CSOperatorClassFetcher_PGSQL::statementsFor(70299, 1, one).empty());
    expectThresholds(
        {{80300, 1, "opf.opfname AS operator_family, "},
         {80300, 0, "JOIN pg_am am ON am.oid = op.opcmethod JOIN pg_opfamily opf ON op.opcfamily = opf.oid "},
         {80300, 0, "pg_depend d JOIN pg_amop amop"},
         {80300, 0, "JOIN pg_namespace nsp ON nsp.oid = opc.opcnamespace ", false},
         {80400, 0, "amop.amopreqcheck AS recheck, ", false},
         {90100, 0, "opf.opfname AS operator_sort_family, "},
         {90100, 0, "LEFT JOIN pg_opfamily opf ON amop.amopsortfamily = opf.oid "}},
        [&](std::int64_t v, int detail) {
            std::string all;
            for (const std::string& sql : CSOperatorClassFetcher_PGSQL::statementsFor(v, detail, one)) all += sql + "|";
            return all;
        });
}

TEST(OperatorClassStatementTest, OperandTexts) {
    CSAppFactory app;
    ICSSQLHelper& helper = *app.getSQLHelperFactory()->sharedSQLHelper(2);
    struct Case {
        std::int32_t oid;
        std::string schema, type, text;
    };
    for (const Case& c : std::vector<Case>{{0, "", "", "NONE"},
                                            {23, "pg_catalog", "int4", "int4"},
                                            {16383, "pg_catalog", "SET", "\"SET\""},
                                            {16384, "My \"S\"", "t", "\"My \"\"S\"\"\".\"t\""},
                                            {-5, "s", "big", "\"s\".\"big\""}}) {
        EXPECT_EQ(CSOperatorClassFetcher_PGSQL::operandText(helper, c.oid, c.schema, c.type, 16383), c.text) << c.oid;
    }
}

// ---- The sandbox ----

class DomainViewCastOpclassTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture_ = std::make_unique<TrickyDatabase>(conn(), connInfo());
        ASSERT_TRUE(fixture_->loaded);
        std::ifstream file(std::string(CORELLINE_FETCHER_FIXTURES) + "/domain_view_cast_opclass_objects.sql");
        std::stringstream script;
        script << file.rdbuf();
        ASSERT_TRUE(fixture_->run(script.str()));
        schema_ = fixture_->addTo(server_);
        // The server's facts first, its last system OID among them, as a connection reads them.
        ASSERT_EQ(fetch(418, server_, CMFetchScope::Direct), 0);
        ASSERT_EQ(server_->lastSystemOID, 16383u);
    }
    void TearDown() override {
        closeSessions();
        fixture_.reset();
        FetcherTest::TearDown();
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container, int scope, int detail = CMFetchDetailLevel::Detail) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        return fetcher->fetchObjects(container, scope, detail);
    }
    // The fetch on another thread, so that a fetch waiting forever for a second session fails the test.
    std::int32_t fetchWithin(std::int32_t kind, CMBase* container, int scope, int detail) {
        auto done = std::make_shared<std::promise<std::int32_t>>();
        std::future<std::int32_t> result = done->get_future();
        std::thread([this, kind, container, scope, detail, done] {
            done->set_value(fetch(kind, container, scope, detail));
        }).detach();
        if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the fetch of kind " << kind << " did not end";
            std::abort();
        }
        return result.get();
    }
    template <class T>
    static T* find(COObjectList<T>* list, const std::string& identifier) {
        for (auto* item : list->items()) {
            if (item->getUniqueIdentifier() == identifier) return item;
        }
        return nullptr;
    }
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        PGresult* result = PQexec(fixture_->conn, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(fixture_->conn);
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < PQntuples(result); ++i) {
            out.emplace_back();
            for (int j = 0; j < PQnfields(result); ++j) out.back().emplace_back(PQgetvalue(result, i, j));
        }
        PQclear(result);
        return out;
    }
    static std::vector<std::string> names(const std::vector<CMBase*>& objects) {
        std::vector<std::string> out;
        for (CMBase* object : objects) out.push_back(object->name);
        return out;
    }

    std::unique_ptr<TrickyDatabase> fixture_;
    CMSchema_PGSQL* schema_ = nullptr;
};


TEST_F(DomainViewCastOpclassTest, DomainsWithTheirChecksAsTheCatalogHasThem) {
    if (IsSkipped() || HasFatalFailure()) return;
    observe(CSNotificationName::SchemaObjectListFetched);
    ASSERT_EQ(fetch(103, schema_, CMFetchScope::Direct), 0);
    const auto catalog = rows(
        "SELECT d.oid, d.typname, pg_get_userbyid(d.typowner), coalesce(obj_description(d.oid, 'pg_type'), ''), "
        "coalesce(d.typdefault, ''), d.typnotnull, d.typndims FROM pg_type d WHERE d.typtype = 'd' AND "
        "d.typnamespace = '\"Fix \"\"Q\"\" Sch\"'::regnamespace");
    ASSERT_EQ(catalog.size(), 6u);
    ASSERT_EQ(schema_->getDomains()->count(), catalog.size());
    for (const auto& row : catalog) {
        CMDomain_PGSQL* domain = find(schema_->getDomains(), row[1]);
        ASSERT_NE(domain, nullptr) << row[1];
        SCOPED_TRACE(row[1]);
        EXPECT_EQ(std::to_string(domain->oid), row[0]);
        EXPECT_EQ(domain->oldName, row[1]);
        EXPECT_EQ(domain->owner, row[2]);
        EXPECT_EQ(domain->comment, row[3]);
        EXPECT_EQ(domain->defaultValue, row[4]);
        EXPECT_EQ(domain->isNotNull, row[5] == "t");
        EXPECT_EQ(std::to_string(domain->dimensions), row[6]);
        // Every check constraint of the domain once, with its expression and comment; NOT NULL is none.
        const auto checks = rows(
            "SELECT conname, pg_get_constraintdef(oid, true), coalesce(obj_description(oid, 'pg_constraint'), '') "
            "FROM pg_constraint WHERE contype = 'c' AND contypid = " + row[0] + " ORDER BY conname");
        ASSERT_EQ(domain->getChecks()->count(), checks.size());
        for (const auto& check : checks) {
            CMCheck_PGSQL* found = find(domain->getChecks(), check[0]);
            ASSERT_NE(found, nullptr) << check[0];
            EXPECT_EQ(found->oldName, check[0]);
            EXPECT_EQ(found->expression, CSDomainFetcher_PGSQL::checkExpressionOf(check[1]));
            EXPECT_EQ(found->comment, check[2]);
        }
    }
    CMDomain_PGSQL* two = find(schema_->getDomains(), "Two \"Checks\"");
    EXPECT_EQ(two->baseType, "numeric");
    EXPECT_EQ(two->baseTypeSchema, "pg_catalog");
    EXPECT_EQ(two->baseTypeCategory, 0);
    EXPECT_EQ(std::make_pair(two->length, two->scale), std::make_pair(10, 2));
    EXPECT_EQ(find(two->getChecks(), "High")->expression, "VALUE < 1000::numeric");
    EXPECT_EQ(find(two->getChecks(), "High")->comment, "upper bound");
    EXPECT_EQ(find(find(schema_->getDomains(), "late_check")->getChecks(), "Later")->expression, "VALUE <> 13");
    CMDomain_PGSQL* list = find(schema_->getDomains(), "int_list");
    EXPECT_EQ(list->baseType, "int4");  // the element type of an array domain
    EXPECT_EQ(list->dimensions, 1);
    CMDomain_PGSQL* fixed = find(schema_->getDomains(), "fixed_char");
    EXPECT_EQ(fixed->baseType, "char");
    EXPECT_EQ(std::make_pair(fixed->length, fixed->scale), std::make_pair(10, 0));
    EXPECT_EQ(std::make_pair(fixed->collationSchema, fixed->collation), std::make_pair(std::string("pg_catalog"), std::string("C")));
    EXPECT_EQ(find(schema_->getDomains(), "short_text")->length, 12);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{schema_, 103}));

    // Read again at every level, alone, and with the whole database: the same objects, no check twice, and a read
    // of the names alone keeps length and scale.
    for (int detail : {0, 1, 3}) {
        SCOPED_TRACE(detail);
        ASSERT_EQ(fetch(103, schema_, CMFetchScope::Direct, detail), 0);
        ASSERT_EQ(fetch(103, fixture_->database, CMFetchScope::WholeCatalog, detail), 0);
        ASSERT_EQ(fetch(103, two, CMFetchScope::Direct, detail), 0);
        EXPECT_EQ(find(schema_->getDomains(), "Two \"Checks\""), two);
        EXPECT_EQ(schema_->getDomains()->count(), 6u);
        EXPECT_EQ(two->getChecks()->count(), 2u);
        EXPECT_EQ(std::make_pair(two->length, two->scale), std::make_pair(10, 2));
    }
    EXPECT_EQ(fixture_->database->findSchema("public")->getDomains()->count(), 0u);
    EXPECT_EQ(fetch(103, schema_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(fetch(103, fixture_->database, CMFetchScope::Direct), 0);

    // A dropped check leaves the domain's list at the next read.
    ASSERT_TRUE(fixture_->run("ALTER DOMAIN \"Fix \"\"Q\"\" Sch\".\"Two \"\"Checks\"\"\" DROP CONSTRAINT low"));
    ASSERT_EQ(fetch(103, two, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(two->getChecks()->count(), 1u);
    EXPECT_EQ(two->getChecks()->at(0)->name, "High");
}

TEST_F(DomainViewCastOpclassTest, MaterializedViewsOfTheirOwnSchemaWithTheirIndexes) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(fetch(266, schema_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    const auto catalog = rows(
        "SELECT c.oid, c.relname, coalesce(c.relacl::text, ''), v.matviewowner, v.ispopulated, v.definition, "
        "coalesce(obj_description(c.oid, 'pg_class'), '') FROM pg_matviews v JOIN pg_namespace n ON n.nspname = "
        "v.schemaname JOIN pg_class c ON c.relname = v.matviewname AND c.relnamespace = n.oid WHERE v.schemaname = "
        "'Fix \"Q\" Sch'");
    ASSERT_EQ(catalog.size(), 2u);
    ASSERT_EQ(schema_->getMaterializedViews()->count(), 2u);
    for (const auto& row : catalog) {
        CMMaterializedView_PGSQL* view = find(schema_->getMaterializedViews(), row[1]);
        ASSERT_NE(view, nullptr) << row[1];
        EXPECT_EQ(std::to_string(view->oid), row[0]);  // not the table of the same name in public
        EXPECT_EQ(view->oldName, row[1]);
        EXPECT_EQ(view->acl, row[2]);
        EXPECT_EQ(view->owner, row[3]);
        EXPECT_EQ(view->isWithData, row[4] == "t");
        EXPECT_EQ(view->definition, CSMaterializedViewFetcher_PGSQL::definitionOf(row[5]));
        EXPECT_EQ(view->comment, row[6]);
        EXPECT_EQ(view->tablespace, "");
        EXPECT_TRUE(view->getIndexes()->count() == 0u);
    }
    CMMaterializedView_PGSQL* view = find(schema_->getMaterializedViews(), "Mat \"View\"");
    EXPECT_EQ(view->fillFactor, "70");
    EXPECT_EQ(view->comment, "mat 'comment'");
    EXPECT_EQ(view->definition.back(), '"');  // ... AS "Two", without the semicolon
    EXPECT_EQ(find(schema_->getMaterializedViews(), "empty_mv")->fillFactor, "");
    EXPECT_FALSE(find(schema_->getMaterializedViews(), "empty_mv")->isWithData);

    // One view again: its indexes only with the children.
    ASSERT_EQ(fetch(266, view, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_TRUE(view->getIndexes()->count() == 0u);
    ASSERT_EQ(fetch(266, view, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    std::vector<std::string> indexes;
    for (CMIndex_PGSQL* index : view->getIndexes()->items()) indexes.push_back(index->name);
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<std::string>{"mv Uniq", "mv idx"}));
    EXPECT_EQ(view->fillFactor, "70");

    // Names alone keep the rest; a database or a whole-database scope reads nothing.
    ASSERT_EQ(fetch(266, schema_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(find(schema_->getMaterializedViews(), "Mat \"View\""), view);
    EXPECT_EQ(view->comment, "mat 'comment'");
    EXPECT_EQ(view->getIndexes()->count(), 2u);
    EXPECT_EQ(fetch(266, fixture_->database, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(fetch(266, fixture_->database, CMFetchScope::Direct), 0);
    EXPECT_EQ(fetch(266, schema_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(schema_->getMaterializedViews()->count(), 2u);
}

TEST_F(DomainViewCastOpclassTest, CastsWithTheirFunctionSignatures) {
    if (IsSkipped() || HasFatalFailure()) return;
    server_->getSettings()->setSessionLimit(1);
    CMCatalog_PGSQL* database = fixture_->database;
    ASSERT_EQ(fetchWithin(20, database, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    const auto catalog = rows(
        "SELECT c.oid, sn.nspname, st.typname, tn.nspname, tt.typname, c.castcontext, c.castmethod, "
        "coalesce(pn.nspname, ''), coalesce(obj_description(c.oid, 'pg_cast'), '') FROM pg_cast c JOIN pg_type st "
        "ON st.oid = c.castsource JOIN pg_namespace sn ON sn.oid = st.typnamespace JOIN pg_type tt ON tt.oid = "
        "c.casttarget JOIN pg_namespace tn ON tn.oid = tt.typnamespace LEFT JOIN pg_proc p ON p.oid = c.castfunc "
        "LEFT JOIN pg_namespace pn ON pn.oid = p.pronamespace");
    ASSERT_EQ(database->getCasts()->count(), catalog.size());
    ICSSQLHelper& helper = *app_.getSQLHelperFactory()->sharedSQLHelper(2);
    for (const auto& row : catalog) {
        CMCast_PGSQL* cast = find(database->getCasts(), row[1] + "." + row[2] + " -> " + row[3] + "." + row[4]);
        ASSERT_NE(cast, nullptr) << row[2] << " -> " << row[4];
        EXPECT_EQ(std::to_string(cast->oid), row[0]);
        EXPECT_EQ(cast->name, helper.quoteIdentifier(row[1], 0) + "." + helper.quoteIdentifier(row[2], 0) + " -> " +
                                  helper.quoteIdentifier(row[3], 0) + "." + helper.quoteIdentifier(row[4], 0));
        EXPECT_EQ(cast->context, row[5] == "a" ? 2 : row[5] == "i" ? 1 : 0);
        EXPECT_EQ(cast->method, row[6] == "f" ? 0 : row[6] == "i" ? 2 : 1);
        EXPECT_EQ(cast->functionSchema, row[7]);
        EXPECT_EQ(cast->comment, row[8]);
        EXPECT_EQ(cast->function.empty(), row[6] != "f");
    }
    const std::string schema = "Fix \"Q\" Sch";
    CMCast_PGSQL* toF = find(database->getCasts(), schema + ".Temp \"C\" -> " + schema + ".temp_f");
    ASSERT_NE(toF, nullptr);
    // A function of IN arguments only names its argument types: the CREATE CAST names the right function.
    EXPECT_EQ(toF->function, "\"to F\"(\"Fix \"\"Q\"\" Sch\".\"Temp \"\"C\"\"\")");
    EXPECT_EQ(toF->comment, "c to f");
    EXPECT_EQ(toF->context, 2);
    CMCast_PGSQL* inout = find(database->getCasts(), schema + ".temp_f -> " + schema + ".Temp \"C\"");
    EXPECT_EQ(std::make_pair(inout->method, inout->function), std::make_pair(2, std::string()));
    CMCast_PGSQL* binary = find(database->getCasts(), "pg_catalog.money -> pg_catalog.int8");
    EXPECT_EQ(std::make_tuple(binary->method, binary->context, binary->function), std::make_tuple(1, 1, std::string()));
    CMCast_PGSQL* builtIn = find(database->getCasts(), "pg_catalog.int4 -> pg_catalog.int8");
    EXPECT_EQ(builtIn->function, "\"int8\"(int4)");

    // Read again as a list and alone: the same objects, nothing twice.
    const std::uint64_t count = database->getCasts()->count();
    ASSERT_EQ(fetchWithin(20, database, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(fetchWithin(20, toF, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(database->getCasts()->count(), count);
    EXPECT_EQ(find(database->getCasts(), schema + ".Temp \"C\" -> " + schema + ".temp_f"), toF);
    EXPECT_EQ(toF->function, "\"to F\"(\"Fix \"\"Q\"\" Sch\".\"Temp \"\"C\"\"\")");
    EXPECT_EQ(toF->method, 0);
    EXPECT_EQ(fetch(20, schema_, CMFetchScope::Direct), 0);
    EXPECT_EQ(database->getCasts()->count(), count);
}

TEST_F(DomainViewCastOpclassTest, OperatorClassesWithTheirOperatorsAndSupportFunctions) {
    if (IsSkipped() || HasFatalFailure()) return;
    server_->getSettings()->setSessionLimit(1);
    ASSERT_EQ(fetchWithin(303, schema_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    const auto catalog = rows(
        "SELECT op.oid, op.opcname, am.amname, pg_get_userbyid(op.opcowner), t.typname, opf.opfname, "
        "op.opcdefault, coalesce(obj_description(op.oid, 'pg_opclass'), '') FROM pg_opclass op JOIN pg_am am ON "
        "am.oid = op.opcmethod JOIN pg_type t ON t.oid = op.opcintype JOIN pg_opfamily opf ON opf.oid = "
        "op.opcfamily WHERE op.opcnamespace = '\"Fix \"\"Q\"\" Sch\"'::regnamespace");
    ASSERT_EQ(catalog.size(), 2u);
    ASSERT_EQ(schema_->getOperatorClasses()->count(), 2u);
    for (const auto& row : catalog) {
        CMOperatorClass_PGSQL* opclass = find(schema_->getOperatorClasses(), row[1] + "(" + row[2] + ")");
        ASSERT_NE(opclass, nullptr) << row[1] << " " << row[2];
        EXPECT_EQ(std::to_string(opclass->oid), row[0]);
        EXPECT_EQ(opclass->oldName, row[1]);
        EXPECT_EQ(opclass->owner, row[3]);
        EXPECT_EQ(opclass->dataType, row[4]);
        EXPECT_EQ(opclass->dataTypeSchema, "Fix \"Q\" Sch");
        EXPECT_EQ(opclass->operatorFamily, row[5]);
        EXPECT_EQ(opclass->isDefault, row[6] == "t");
        EXPECT_EQ(opclass->comment, row[7]);
        EXPECT_TRUE(opclass->getOperators()->count() == 0u);
        EXPECT_TRUE(opclass->getFunctions()->count() == 0u);
    }
    CMOperatorClass_PGSQL* btree = find(schema_->getOperatorClasses(), "Box \"Ops\"(btree)");
    ASSERT_NE(btree, nullptr);
    EXPECT_EQ(btree->comment, "box ops");

    // One class again, twice: its members once each, user-made operand and argument types quoted with schema.
    const std::string box = "\"Fix \"\"Q\"\" Sch\".\"Box \"\"T\"\"\"";
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(fetchWithin(303, btree, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
        std::vector<std::string> operators;
        for (CMOperatorClassOperator_PGSQL* entry : btree->getOperators()->items()) {
            operators.push_back(std::to_string(entry->strategyNumber) + " " + entry->name + " " + entry->operatorSchema);
        }
        std::sort(operators.begin(), operators.end());
        EXPECT_EQ(operators, (std::vector<std::string>{"1 <<<(" + box + ", " + box + ") Fix \"Q\" Sch",
                                                       "3 ===(" + box + ", " + box + ") Fix \"Q\" Sch",
                                                       "5 >>>(" + box + ", " + box + ") Fix \"Q\" Sch"}));
        ASSERT_EQ(btree->getFunctions()->count(), 1u);
        EXPECT_EQ(btree->getFunctions()->at(0)->name, "\"Box Cmp\"(" + box + ", " + box + ")");
        EXPECT_EQ(btree->getFunctions()->at(0)->functionSchema, "Fix \"Q\" Sch");
        EXPECT_EQ(btree->getFunctions()->at(0)->supportNumber, 1);
    }
    EXPECT_EQ(find(schema_->getOperatorClasses(), "Box \"Ops\"(hash)")->getOperators()->count(), 0u);

    // A whole database files the classes under their loaded schemas; the extension's classes in public name
    // built-in argument types bare and its own types with their schema.
    ASSERT_EQ(fetchWithin(303, fixture_->database, CMFetchScope::WholeCatalog, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(find(schema_->getOperatorClasses(), "Box \"Ops\"(btree)"), btree);
    EXPECT_EQ(btree->getFunctions()->count(), 1u);
    CMSchema_PGSQL* publicSchema = fixture_->database->findSchema("public");
    EXPECT_EQ(std::to_string(publicSchema->getOperatorClasses()->count()),
              rows("SELECT count(*) FROM pg_opclass WHERE opcnamespace = 'public'::regnamespace")[0][0]);
    CMOperatorClass_PGSQL* gist = find(publicSchema->getOperatorClasses(), "gist_int4_ops(gist)");
    ASSERT_NE(gist, nullptr);
    ASSERT_EQ(fetchWithin(303, gist, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    std::vector<std::string> functions;
    for (CMOperatorClassFunction_PGSQL* entry : gist->getFunctions()->items()) functions.push_back(entry->name);
    std::sort(functions.begin(), functions.end());
    ASSERT_EQ(functions.size(), 5u);
    EXPECT_EQ(functions[0], "\"gbt_int4_consistent\"(internal, int4, int2, oid, internal)");
    EXPECT_EQ(functions[4], "\"gbt_int4_union\"(internal, internal)");
    EXPECT_EQ(functions[3], "\"gbt_int4_same\"(\"public\".\"gbtreekey8\", \"public\".\"gbtreekey8\", internal)");
}

TEST_F(DomainViewCastOpclassTest, OneObjectOutsideAnySchemaReadsNothing) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Each names a real object of the fixture, but lies directly under the database.
    CMDomain_PGSQL domain;
    domain.name = "Positive Int";
    CMMaterializedView_PGSQL view;
    view.name = "Mat \"View\"";
    CMOperatorClass_PGSQL opclass;
    opclass.name = "Box \"Ops\"";
    opclass.indexMethod = IndexMethodBtree;
    for (CMBase* object : std::vector<CMBase*>{&domain, &view, &opclass}) {
        object->setParent(fixture_->database);
        EXPECT_EQ(fetch(object->getObjectType(), object, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    }
    EXPECT_EQ(domain.oid, 0u);
    EXPECT_EQ(domain.getChecks()->count(), 0u);
    EXPECT_EQ(view.oid, 0u);
    EXPECT_EQ(opclass.oid, 0xFFFFFFFFu);
    EXPECT_EQ(opclass.getOperators()->count(), 0u);
}

}  // namespace
}  // namespace corelline::test
