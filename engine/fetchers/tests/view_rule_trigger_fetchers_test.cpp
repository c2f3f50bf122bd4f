// The view, rule and trigger fetchers: their statements at every version threshold and one below, the parsing of
// rule definitions, view texts and trigger calls, and on the sandbox the tricky fixture read and compared with the
// catalog, read again without change, then altered or dropped and read again.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fetchers/CSRuleFetcher_PGSQL.h"
#include "engine/fetchers/CSTriggerFetcher_PGSQL.h"
#include "engine/fetchers/CSViewFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/fetchers/tests/TrickyDatabase.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "tests/support/FixedSQLService.h"

namespace corelline::test {
namespace {

// ---- Statements ----

struct Golden {
    std::int64_t version;
    int detail;
    std::string sql;
};

std::string nameOf(const ::testing::TestParamInfo<Golden>& info) {
    return "v" + std::to_string(info.param.version) + "_d" + std::to_string(info.param.detail);
}

const std::string kViewHead =
    "SELECT c.oid, n.nspname AS schemaname, c.relname AS viewname, c.relacl, pg_get_userbyid(c.relowner) AS "
    "viewowner, obj_description(c.oid) AS description, pg_get_viewdef(c.oid) AS definition";
const std::string kViewFrom =
    " FROM pg_class c LEFT JOIN pg_namespace n ON c.relnamespace = n.oid WHERE c.relkind = 'v'::\"char\"";

TEST(ViewStatementTest, OptionsFromEightTwoAndTheFiltersOfTheContainer) {
    EXPECT_EQ(CSViewFetcher_PGSQL::statementFor(80200, "", ""), kViewHead + ", c.reloptions AS options" + kViewFrom);
    EXPECT_EQ(CSViewFetcher_PGSQL::statementFor(80199, "'s'", ""), kViewHead + kViewFrom + " AND n.nspname = 's'");
    EXPECT_EQ(CSViewFetcher_PGSQL::statementFor(150000, "'s'", "'it''s'"),
              kViewHead + ", c.reloptions AS options" + kViewFrom + " AND n.nspname = 's' AND c.relname = 'it''s'");
}

TEST(RuleStatementTest, EnabledFromEightThreeAndEveryFilter) {
    const std::string head = "SELECT n.nspname AS rule_schema, c.relname, c.relkind, r.rulename, r.oid, r.ev_type, "
                             "r.is_instead, ";
    const std::string tail =
        "pg_get_ruledef(r.oid) AS definition, obj_description(r.oid) AS comment FROM ((pg_rewrite r JOIN pg_class c "
        "ON ((c.oid = r.ev_class))) LEFT JOIN pg_namespace n ON ((n.oid = c.relnamespace))) WHERE (r.rulename <> "
        "'_RETURN'::name) ";
    EXPECT_EQ(CSRuleFetcher_PGSQL::statementFor(80300, "", "", ""),
              head + "r.ev_enabled, " + tail + "ORDER BY c.relname, r.oid ASC");
    EXPECT_EQ(CSRuleFetcher_PGSQL::statementFor(80299, "'s'", "'t'", "'r'"),
              head + tail + "AND (n.nspname='s') AND (c.relname='t') AND (r.rulename='r') ORDER BY c.relname, r.oid ASC");
}

const std::string kTriggerCast =
    "t.oid AS oid, (n.nspname)::information_schema.sql_identifier AS trigger_schema, "
    "(t.tgname)::information_schema.sql_identifier AS trigger_name, (c.relname)::information_schema.sql_identifier "
    "AS trigger_table_name, (em.text)::information_schema.character_data AS event_manipulation, "
    "(c.relkind)::information_schema.sql_identifier AS trigger_table_type, "
    "(nsp.nspname)::information_schema.sql_identifier AS referenced_table_schema, "
    "(cs.relname)::information_schema.sql_identifier AS referenced_table, t.tgdeferrable AS is_deferrable, "
    "t.tginitdeferred AS is_deferred, (np.nspname)::information_schema.sql_identifier AS function_schema, "
    "(p.proname)::information_schema.sql_identifier AS function_name, (\"substring\"(pg_get_triggerdef(t.oid), "
    "(\"position\"(\"substring\"(pg_get_triggerdef(t.oid), 48), 'EXECUTE @'::text) + "
    "47)))::information_schema.character_data AS action_statement, (CASE WHEN (((t.tgtype)::integer & 1) = 1) THEN "
    "'ROW'::text ELSE 'STATEMENT'::text END)::information_schema.character_data AS for_each, (CASE WHEN "
    "(((t.tgtype)::integer & 2) = 2) THEN 'BEFORE'::text ELSE 'AFTER'::text END)::information_schema.character_data "
    "AS fire_time, t.tgenabled AS enabled, ";
const std::string kTriggerNine =
    "(CASE WHEN pg_has_role(c.relowner, 'USAGE'::text) THEN (SELECT rm.m[1] AS m FROM "
    "regexp_matches(pg_get_triggerdef(t.oid), (E'.{35,} WHEN \\\\((.+)\\\\) EXECUTE @'::text)) rm(m) LIMIT 1) ELSE "
    "NULL::text END)::information_schema.character_data AS condition, tc.event_object_column AS update_columns, "
    "(t.tgconstraint > 0) AS is_constraint, t.tgisinternal AS is_internal, ";
const std::string kTriggerPlain =
    "t.oid AS oid, (n.nspname) AS trigger_schema, (t.tgname) AS trigger_name, (c.relname) AS trigger_table_name, "
    "(em.text) AS event_manipulation, (c.relkind) AS trigger_table_type, (nsp.nspname) AS referenced_table_schema, "
    "(cs.relname) AS referenced_table, (t.tgdeferrable) AS is_deferrable, (t.tginitdeferred) AS is_deferred, "
    "np.nspname AS function_schema, p.proname AS function_name, t.tgnargs AS num_of_arguments, t.tgargs AS "
    "argument_strings, (CASE WHEN (((t.tgtype)::integer & 1) = 1) THEN 'ROW'::text ELSE 'STATEMENT'::text END) AS "
    "for_each, (CASE WHEN (((t.tgtype)::integer & 2) = 2) THEN 'BEFORE'::text ELSE 'AFTER'::text END) AS fire_time, "
    "t.tgenabled AS enabled, (t.tgisconstraint) AS is_constraint, ";
const std::string kTriggerFrom =
    "FROM pg_trigger t INNER JOIN pg_class c ON t.tgrelid = c.oid LEFT JOIN pg_namespace n ON c.relnamespace = n.oid "
    "LEFT JOIN pg_proc p ON t.tgfoid = p.oid LEFT JOIN pg_namespace np ON p.pronamespace = np.oid LEFT JOIN (((SELECT "
    "4, 'INSERT' UNION ALL SELECT 8, 'DELETE') UNION ALL SELECT 16, 'UPDATE') UNION ALL SELECT 32, 'TRUNCATE') "
    "em(num, text) ON ((t.tgtype)::integer & em.num) <> 0 LEFT OUTER JOIN (SELECT oid, relnamespace, relname FROM "
    "pg_class) cs ON (t.tgconstrrelid = cs.oid) LEFT OUTER JOIN (SELECT oid, nspname FROM pg_namespace) nsp ON "
    "(cs.relnamespace = nsp.oid) ";
const std::string kTriggerUpdateColumns =
    "LEFT JOIN information_schema.triggered_update_columns tc ON (tc.trigger_schema = n.nspname) AND (tc.trigger_name "
    "= t.tgname) AND (tc.event_object_schema = n.nspname) AND (tc.event_object_table = c.relname) ";
const std::string kTriggerCastFilter =
    "WHERE (n.nspname)::information_schema.sql_identifier = 's' AND (c.relname)::information_schema.sql_identifier = "
    "'t' AND (t.tgname)::information_schema.sql_identifier = 'g' ";
const std::string kTriggerOrder = "ORDER BY c.relname, t.tgname ASC";
const std::string kTriggerNames =
    "SELECT (t.tgname)::information_schema.sql_identifier AS trigger_name, "
    "(c.relname)::information_schema.sql_identifier AS trigger_table_name, ";

std::string withWord(std::string text, const std::string& word) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, word);
    return text;
}

class TriggerStatementTest : public ::testing::TestWithParam<Golden> {};

TEST_P(TriggerStatementTest, MatchesTheVersionsCatalog) {
    EXPECT_EQ(CSTriggerFetcher_PGSQL::statementFor(GetParam().version, GetParam().detail, "'s'", "'t'", "'g'"),
              GetParam().sql);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, TriggerStatementTest,
    ::testing::Values(
        Golden{110000, 2,
               "SELECT " + withWord(kTriggerCast + kTriggerNine, "FUNCTION") + "obj_description(t.oid) AS comment " +
                   kTriggerFrom + kTriggerUpdateColumns + kTriggerCastFilter + kTriggerOrder},
        Golden{109999, 1,
               "SELECT " + withWord(kTriggerCast + kTriggerNine, "PROCEDURE") + "obj_description(t.oid) AS comment " +
                   kTriggerFrom + kTriggerUpdateColumns + kTriggerCastFilter + kTriggerOrder},
        Golden{89999, 3,
               "SELECT " + withWord(kTriggerCast, "PROCEDURE") +
                   "t.tgisconstraint AS is_constraint, t.tgisconstraint AS is_internal, obj_description(t.oid) AS "
                   "comment " + kTriggerFrom + kTriggerCastFilter + kTriggerOrder},
        Golden{70399, 2,
               "SELECT " + kTriggerPlain + "t.tgisconstraint AS is_internal, obj_description(t.oid) AS comment " +
                   kTriggerFrom + "WHERE n.nspname = 's' AND c.relname = 't' AND t.tgname = 'g' " + kTriggerOrder},
        Golden{90100, 0,
               kTriggerNames + "(c.relkind)::information_schema.sql_identifier AS trigger_table_type, "
                               "t.tgisinternal AS is_internal " + kTriggerFrom + kTriggerUpdateColumns +
                   kTriggerCastFilter + kTriggerOrder},
        Golden{90099, 0,
               kTriggerNames + "t.tgisinternal AS is_internal " + kTriggerFrom + kTriggerUpdateColumns +
                   kTriggerCastFilter + kTriggerOrder},
        Golden{89999, 0, kTriggerNames + "t.tgisconstraint AS is_internal " + kTriggerFrom + kTriggerCastFilter + kTriggerOrder},
        Golden{70399, 0,
               "SELECT (t.tgname) AS trigger_name, (c.relname) AS trigger_table_name, t.tgisconstraint AS is_internal " +
                   kTriggerFrom + "WHERE n.nspname = 's' AND c.relname = 't' AND t.tgname = 'g' " + kTriggerOrder}),
    nameOf);

// ---- Texts ----

struct TextCase {
    std::string input;
    std::string first;
    std::string second;
};

class RuleDefinitionTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RuleDefinitionTest, ConditionAndActionKeepTheServersCase) {
    EXPECT_EQ(CSRuleFetcher_PGSQL::conditionOf(GetParam().input), GetParam().first);
    EXPECT_EQ(CSRuleFetcher_PGSQL::actionOf(GetParam().input), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, RuleDefinitionTest,
    ::testing::Values(
        TextCase{"CREATE RULE r AS ON INSERT TO t WHERE (new.a > 0) DO INSTEAD NOTHING;", "(new.a > 0)", "NOTHING;"},
        TextCase{"CREATE RULE r AS ON INSERT TO t DO  NOTIFY x;", "", " NOTIFY x;"},
        TextCase{"create rule r as on update to t where new.Do > 1 do also delete from u;", "new.Do > 1",
                 "also delete from u;"},
        TextCase{"CREATE RULE r AS ON DELETE TO t Do Instead (SELECT 1);", "", "(SELECT 1);"},
        TextCase{"CREATE RULE s AS\n    ON INSERT TO t DO\n NOTIFY a_chan;", "", " NOTIFY a_chan;"},
        TextCase{"CREATE RULE r AS ON UPDATE TO \"a DO b\"\n  WHERE (new.s = ' DO x') DO INSTEAD\tNOTHING;",
                 "(new.s = ' DO x')", "NOTHING;"},
        TextCase{"no keywords at all", "", ""}));

TEST(ViewDefinitionTest, CutBeforeTheLastSemicolonUnlessItIsTheFirstCharacter) {
    EXPECT_EQ(CSViewFetcher_PGSQL::definitionOf(" SELECT 1;"), " SELECT 1");
    EXPECT_EQ(CSViewFetcher_PGSQL::definitionOf(" SELECT ';' AS s;\n"), " SELECT ';' AS s");
    EXPECT_EQ(CSViewFetcher_PGSQL::definitionOf(";"), ";");
    EXPECT_EQ(CSViewFetcher_PGSQL::definitionOf(" SELECT 1"), " SELECT 1");
}

class TriggerCallTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TriggerCallTest, ArgumentsRunFromTheNamesParenthesisToTheLastOne) {
    EXPECT_EQ(CSTriggerFetcher_PGSQL::argumentsOfAction(GetParam().input), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TriggerCallTest,
    ::testing::Values(
        TextCase{"EXECUTE FUNCTION f('a(b)', 'c')", "'a(b)', 'c'", ""},
        TextCase{"EXECUTE PROCEDURE s.f('x')", "'x'", ""},
        TextCase{"EXECUTE FUNCTION \"S (\".\"f(\"\")\"('it''s)', ')')  ", "'it''s)', ')'", ""},
        TextCase{"WHEN (x) EXECUTE FUNCTION f()", "", ""},
        TextCase{"EXECUTE FUNCTIONf('a')", "", ""},
        TextCase{"EXECUTE FUNCTION f", "", ""},
        TextCase{"nothing here", "", ""}));

TEST(TriggerCallTest, OldServersArgumentBytes) {
    EXPECT_EQ(CSTriggerFetcher_PGSQL::argumentsOfStrings("x\\000y\\000", 2), "'x', 'y'");
    EXPECT_EQ(CSTriggerFetcher_PGSQL::argumentsOfStrings("x\\000y\\000", 0), "");
    EXPECT_EQ(CSTriggerFetcher_PGSQL::argumentsOfStrings("x\\000", 3), "'x'");
}

// ---- The sandbox ----

class ViewRuleTriggerFetchersTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture_ = std::make_unique<TrickyDatabase>(conn(), connInfo());
        ASSERT_TRUE(fixture_->loaded);
        schema_ = fixture_->addTo(server_);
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
    template <class T>
    T* addTable(const std::string& name) {
        auto* table = new T;
        table->name = name;
        schema_->addTable(table);
        return table;
    }
    template <class T>
    static T* find(COObjectList<T>* list, const std::string& identifier) {
        for (auto* item : list->items()) {
            if (item->getUniqueIdentifier() == identifier) return item;
        }
        return nullptr;
    }
    // Rows of a query in the fixture database.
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
    // Makes the model's server answer another version, as an older server would.
    void pretendVersion(std::int32_t version) { server_->serverVersion = version; }

    std::unique_ptr<TrickyDatabase> fixture_;
    CMSchema_PGSQL* schema_ = nullptr;
};

TEST_F(ViewRuleTriggerFetchersTest, ViewsOfASchemaAndOfTheDatabase) {
    if (IsSkipped() || HasFatalFailure()) return;
    observe(CSNotificationName::SchemaObjectListFetched);
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct), 0);
    const auto catalog = rows(
        "SELECT c.oid, c.relname, pg_get_userbyid(c.relowner), pg_get_viewdef(c.oid), coalesce(c.relacl::text, '') "
        "FROM pg_class c WHERE c.relkind = 'v' AND c.relnamespace = '\"Fix \"\"Q\"\" Sch\"'::regnamespace");
    ASSERT_EQ(catalog.size(), 2u);
    ASSERT_EQ(schema_->getViews()->count(), catalog.size());
    for (const auto& row : catalog) {
        CMView_PGSQL* view = find(schema_->getViews(), row[1]);
        ASSERT_NE(view, nullptr) << row[1];
        EXPECT_EQ(std::to_string(view->oid), row[0]);
        EXPECT_EQ(view->oldName, row[1]);  // the name on the server, which a rename starts from
        EXPECT_EQ(view->owner, row[2]);
        EXPECT_EQ(view->definition, CSViewFetcher_PGSQL::definitionOf(row[3]));
        EXPECT_EQ(view->acl, row[4]);
        EXPECT_EQ(view->schemaName, kTrickySchema);
    }
    CMView_PGSQL* checked = find(schema_->getViews(), "Checked \"View\"");
    CMView_PGSQL* types = find(schema_->getViews(), "Types \"View\"");
    ASSERT_NE(checked, nullptr);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(checked->comment, "line one\nline two");
    EXPECT_EQ(checked->checkOption, "CASCADED");
    EXPECT_TRUE(checked->isSecurityBarrier);
    EXPECT_EQ(checked->definition.find(';'), std::string::npos);
    EXPECT_EQ(types->checkOption, "");
    EXPECT_FALSE(types->isSecurityBarrier);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{schema_, 544}));

    // The whole database files the same views under the same schema objects, in place.
    ASSERT_EQ(fetch(544, fixture_->database, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(find(schema_->getViews(), "Checked \"View\""), checked);
    EXPECT_EQ(schema_->getViews()->count(), 2u);
    EXPECT_EQ(fixture_->database->findSchema("public")->getViews()->count(), 0u);
    ASSERT_EQ(posted_.size(), 3u);  // each schema of the database announces its views
    EXPECT_EQ(posted_[1].second, 544);
    EXPECT_EQ(posted_[2].second, 544);
    EXPECT_TRUE(posted_[1].first == schema_ || posted_[2].first == schema_);
    // A schema read for the whole catalog, or a database read directly, reads nothing.
    EXPECT_EQ(fetch(544, schema_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(fetch(544, fixture_->database, CMFetchScope::Direct), 0);

    // One view again, then with its rules.
    checked->comment = "stale";
    ASSERT_EQ(fetch(544, checked, CMFetchScope::Direct), 0);
    EXPECT_EQ(checked->comment, "line one\nline two");
    ASSERT_EQ(fetch(544, types, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(types->getRules()->count(), 1u);
    CMRule_PGSQL* rule = types->getRules()->at(0);
    EXPECT_EQ(rule->getUniqueIdentifier(), "Types \"View\".View Upd");
    EXPECT_EQ(rule->event, "UPDATE");
    EXPECT_TRUE(rule->isInstead);
    ASSERT_EQ(fetch(544, types, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(types->getRules()->at(0), rule);

    // Changes on the server: exactly those show.
    ASSERT_TRUE(fixture_->run("ALTER VIEW \"Fix \"\"Q\"\" Sch\".\"Checked \"\"View\"\"\" SET (security_barrier=false, "
                              "check_option=local); DROP VIEW \"Fix \"\"Q\"\" Sch\".\"Types \"\"View\"\"\""));
    ASSERT_TRUE(fixture_->run("CREATE VIEW \"Fix \"\"Q\"\" Sch\".\"Long\" AS SELECT '" + std::string(1 << 20, 'v') +
                              ";'::text AS t"));
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct), 0);
    ASSERT_EQ(schema_->getViews()->count(), 2u);
    EXPECT_EQ(schema_->getViews()->at(0), checked);
    EXPECT_EQ(checked->checkOption, "LOCAL");
    EXPECT_FALSE(checked->isSecurityBarrier);
    CMView_PGSQL* longView = find(schema_->getViews(), "Long");
    ASSERT_NE(longView, nullptr);
    EXPECT_EQ(longView->definition, CSViewFetcher_PGSQL::definitionOf(fixture_->value(
                                        "SELECT pg_get_viewdef('\"Fix \"\"Q\"\" Sch\".\"Long\"'::regclass)")));
    EXPECT_GT(longView->definition.size(), 1u << 20);

    // Servers before 8.2 have no options: the flags keep what they held.
    pretendVersion(80100);
    checked->checkOption = "kept";
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct), 0);
    EXPECT_EQ(checked->checkOption, "kept");
}

TEST_F(ViewRuleTriggerFetchersTest, AFailedViewListIsReportedAndLeavesTheList) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct), 0);
    CMView_PGSQL* first = schema_->getViews()->at(0);
    // The server process of the pooled session is gone: the statement fails, and the failure is reported.
    fixture_->run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '" + role_->name + "'");
    const std::int32_t code = fetch(544, schema_, CMFetchScope::Direct);
    ASSERT_NE(code, 0);
    EXPECT_FALSE(takeMessage(&app_, code).empty());
    ASSERT_EQ(schema_->getViews()->count(), 2u);
    EXPECT_EQ(schema_->getViews()->at(0), first);
}

TEST_F(ViewRuleTriggerFetchersTest, RulesOfTablesViewsAndTheWholeSchema) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* parentA = addTable<CMTableNormal_PGSQL>("Parent A");
    auto* parentB = addTable<CMTableNormal_PGSQL>("parent b");
    auto* orders = addTable<CMTableNormal_PGSQL>("Orders");
    auto* parted = addTable<CMTablePartitioned_PGSQL>("Part \"List\"");
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct), 0);
    CMView_PGSQL* view = find(schema_->getViews(), "Types \"View\"");
    ASSERT_NE(view, nullptr);

    ASSERT_EQ(fetch(389, schema_, CMFetchScope::WholeCatalog), 0);
    ASSERT_EQ(parentA->getRules()->count(), 2u);
    ASSERT_EQ(parentB->getRules()->count(), 1u);
    ASSERT_EQ(orders->getRules()->count(), 1u);
    ASSERT_EQ(parted->getRules()->count(), 1u);  // a partitioned table keeps its rules
    ASSERT_EQ(view->getRules()->count(), 1u);
    CMRule_PGSQL* keep = find(parentA->getRules(), "Parent A.Keep \"A\"");
    CMRule_PGSQL* sameA = find(parentA->getRules(), "Parent A.same");
    CMRule_PGSQL* sameB = find(parentB->getRules(), "parent b.same");
    CMRule_PGSQL* log = orders->getRules()->at(0);
    ASSERT_TRUE(keep && sameA && sameB);
    EXPECT_EQ(keep->event, "DELETE");
    EXPECT_TRUE(keep->isInstead);
    EXPECT_EQ(keep->condition, "");
    EXPECT_EQ(keep->actions, "NOTHING;");
    EXPECT_EQ(keep->oldName, "Keep \"A\"");
    EXPECT_EQ(std::to_string(keep->oid),
              fixture_->value("SELECT oid FROM pg_rewrite WHERE rulename = 'Keep \"A\"'"));
    EXPECT_TRUE(sameA->isEnabled);
    EXPECT_FALSE(sameB->isEnabled);
    EXPECT_EQ(sameA->event, "INSERT");
    EXPECT_NE(sameA->actions.find("a_chan"), std::string::npos);
    EXPECT_EQ(log->name, "log upd");
    EXPECT_EQ(log->condition, "(new.qty > 100)");
    EXPECT_FALSE(log->isInstead);
    EXPECT_EQ(log->actions.rfind(" DELETE FROM", 0), 0u) << log->actions;

    // Read again: schema-wide, per table and per view, the same objects and nothing doubled.
    ASSERT_EQ(fetch(389, schema_, CMFetchScope::WholeCatalog), 0);
    ASSERT_EQ(fetch(389, parted, CMFetchScope::Direct), 0);
    ASSERT_EQ(fetch(389, parentA, CMFetchScope::Direct), 0);
    ASSERT_EQ(fetch(389, view, CMFetchScope::Direct), 0);
    EXPECT_EQ(find(parentA->getRules(), "Parent A.Keep \"A\""), keep);
    EXPECT_EQ(parentA->getRules()->count(), 2u);
    EXPECT_EQ(parted->getRules()->count(), 1u);
    EXPECT_EQ(view->getRules()->count(), 1u);

    // One rule again: the relation narrows it, so the other table's rule of the same name does not overwrite it.
    sameA->actions = "stale";
    ASSERT_EQ(fetch(389, sameA, CMFetchScope::Direct), 0);
    EXPECT_NE(sameA->actions.find("a_chan"), std::string::npos);
    EXPECT_TRUE(sameA->isEnabled);

    // Servers before 8.3 have no enabled column: the flag keeps what it held.
    pretendVersion(80200);
    ASSERT_EQ(fetch(389, sameB, CMFetchScope::Direct), 0);
    EXPECT_FALSE(sameB->isEnabled);
    pretendVersion(0);

    ASSERT_TRUE(fixture_->run("DROP RULE \"Keep \"\"A\"\"\" ON \"Fix \"\"Q\"\" Sch\".\"Parent A\"; "
                              "ALTER TABLE \"Fix \"\"Q\"\" Sch\".\"parent b\" ENABLE RULE same"));
    ASSERT_EQ(fetch(389, schema_, CMFetchScope::WholeCatalog), 0);
    ASSERT_EQ(parentA->getRules()->count(), 1u);
    EXPECT_EQ(parentA->getRules()->at(0), sameA);
    EXPECT_TRUE(sameB->isEnabled);
    EXPECT_EQ(parted->getRules()->count(), 1u);
}

TEST_F(ViewRuleTriggerFetchersTest, TriggersOfTheSchemaAndItsTables) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* all = addTable<CMTableNormal_PGSQL>("All \"Types\" Table");
    auto* orders = addTable<CMTableNormal_PGSQL>("Orders");
    auto* target = addTable<CMTableNormal_PGSQL>("Ref \"Target\"");
    auto* parted = addTable<CMTablePartitioned_PGSQL>("Part \"List\"");
    observe(CSNotificationName::SchemaObjectListFetched);

    ASSERT_EQ(fetch(506, schema_, CMFetchScope::Direct), 0);
    const auto catalog = rows(
        "SELECT c.relname || '.' || t.tgname, t.oid, t.tgisinternal FROM pg_trigger t JOIN pg_class c ON c.oid = "
        "t.tgrelid WHERE c.relnamespace = '\"Fix \"\"Q\"\" Sch\"'::regnamespace");
    ASSERT_EQ(schema_->getTriggers()->count(), catalog.size());
    for (const auto& row : catalog) {
        CMTrigger_PGSQL* trigger = find(schema_->getTriggers(), row[0]);
        ASSERT_NE(trigger, nullptr) << row[0];
        EXPECT_EQ(std::to_string(trigger->oid), row[1]);
        EXPECT_EQ(trigger->isInternal, row[2] == "t");
    }
    CMTrigger_PGSQL* upd = find(schema_->getTriggers(), "All \"Types\" Table.Before \"Ins\" Upd");
    ASSERT_NE(upd, nullptr);
    EXPECT_TRUE(upd->isEventInsert);
    EXPECT_TRUE(upd->isEventUpdate);
    EXPECT_FALSE(upd->isEventDelete);
    EXPECT_FALSE(upd->isEventTruncate);
    EXPECT_EQ(upd->updateColumns.values(), (std::vector<std::string>{"Var Char", "amount"}));
    EXPECT_EQ(upd->condition, "((new.amount > (0)::numeric) AND (new.code IS NOT NULL))");
    EXPECT_EQ(upd->arguments, "'a(b)', 'c', 'it''s'");
    EXPECT_EQ(upd->functionName, "Trig \"Fn\"");
    EXPECT_EQ(upd->functionSchema, kTrickySchema);
    EXPECT_EQ(upd->fireTime, "BEFORE");
    EXPECT_EQ(upd->forEach, "ROW");
    EXPECT_EQ(upd->tableType, CMTrigger_PGSQL::TableTypeTable);
    EXPECT_TRUE(upd->isEnabled);
    CMTrigger_PGSQL* instead = find(schema_->getTriggers(), "Types \"View\".Instead Ins");
    ASSERT_NE(instead, nullptr);
    EXPECT_EQ(instead->fireTime, "INSTEAD OF");
    EXPECT_EQ(instead->tableType, CMTrigger_PGSQL::TableTypeView);
    EXPECT_EQ(instead->arguments, "");
    CMTrigger_PGSQL* truncate = find(schema_->getTriggers(), "Orders.Stmt Trunc");
    ASSERT_NE(truncate, nullptr);
    EXPECT_TRUE(truncate->isEventTruncate);
    EXPECT_EQ(truncate->forEach, "STATEMENT");
    EXPECT_EQ(truncate->fireTime, "AFTER");
    EXPECT_FALSE(truncate->isEnabled);
    EXPECT_EQ(truncate->comment, "on truncate");
    EXPECT_EQ(truncate->arguments, "'x'");
    EXPECT_EQ(find(schema_->getTriggers(), "Part \"List\".Part Ins")->tableType,
              CMTrigger_PGSQL::TableTypePartitionedTable);
    std::size_t internal = 0;
    for (CMTrigger_PGSQL* trigger : schema_->getTriggers()->items()) {
        if (!trigger->isInternal) continue;
        ++internal;
        EXPECT_TRUE(trigger->isConstraint);
        EXPECT_TRUE(trigger->referencedTable == "Orders" || trigger->referencedTable == "Ref \"Target\"");
        EXPECT_EQ(trigger->referencedTableSchema, kTrickySchema);
    }
    EXPECT_EQ(internal, 4u);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{schema_, 506}));

    // Read again at every level: the same objects, no event or column doubled.
    for (int detail = 0; detail <= 3; ++detail) ASSERT_EQ(fetch(506, schema_, CMFetchScope::Direct, detail), 0);
    EXPECT_EQ(find(schema_->getTriggers(), "All \"Types\" Table.Before \"Ins\" Upd"), upd);
    EXPECT_EQ(upd->updateColumns.values().size(), 2u);
    EXPECT_EQ(schema_->getTriggers()->count(), catalog.size());

    // The whole schema fills the tables' lists too, internal triggers left out; a partitioned table keeps its own.
    ASSERT_EQ(fetch(506, schema_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(schema_->getTriggers()->count(), catalog.size());
    ASSERT_EQ(all->getTriggers()->count(), 1u);
    ASSERT_EQ(orders->getTriggers()->count(), 1u);
    EXPECT_EQ(target->getTriggers()->count(), 0u);
    ASSERT_EQ(parted->getTriggers()->count(), 1u);
    CMTrigger_PGSQL* own = all->getTriggers()->at(0);
    EXPECT_NE(own, upd);  // the table's list holds its own object
    EXPECT_EQ(own->updateColumns.values(), upd->updateColumns.values());
    EXPECT_EQ(orders->getTriggers()->at(0)->name, "Stmt Trunc");

    // A table's list read directly: the same objects.
    ASSERT_EQ(fetch(506, all, CMFetchScope::Direct), 0);
    ASSERT_EQ(fetch(506, orders, CMFetchScope::Direct), 0);
    EXPECT_EQ(all->getTriggers()->at(0), own);
    EXPECT_EQ(orders->getTriggers()->count(), 1u);
    EXPECT_EQ(fetch(506, all, CMFetchScope::WholeCatalog), 0);

    // One trigger in place, from the schema's list and from the table's.
    upd->arguments = "stale";
    upd->isEventDelete = true;
    ASSERT_EQ(fetch(506, upd, CMFetchScope::Direct), 0);
    EXPECT_EQ(upd->arguments, "'a(b)', 'c', 'it''s'");
    EXPECT_FALSE(upd->isEventDelete);
    EXPECT_EQ(upd->updateColumns.values().size(), 2u);
    ASSERT_EQ(fetch(506, own, CMFetchScope::Direct), 0);
    EXPECT_EQ(own->condition, upd->condition);

    // The statement of servers before 11 still runs here; the call's arguments are read whichever word it shows.
    pretendVersion(100000);
    upd->arguments = "stale";
    ASSERT_EQ(fetch(506, upd, CMFetchScope::Direct), 0);
    EXPECT_EQ(upd->arguments, "'a(b)', 'c', 'it''s'");
    EXPECT_EQ(upd->fireTime, "BEFORE");
    // A statement the server refuses (columns of servers before 9.0) is reported and leaves the lists alone.
    pretendVersion(80400);
    const std::int32_t code = fetch(506, schema_, CMFetchScope::Direct);
    EXPECT_NE(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("tgisconstraint"), std::string::npos);
    EXPECT_EQ(schema_->getTriggers()->count(), catalog.size());
    EXPECT_EQ(find(schema_->getTriggers(), "All \"Types\" Table.Before \"Ins\" Upd"), upd);

    // The list columns of 9.0, before the table kind was selected, run here too.
    pretendVersion(90000);
    ASSERT_EQ(fetch(506, schema_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(schema_->getTriggers()->count(), catalog.size());

    // Changes on the server show, and only they; a trigger read in place after it is gone loses its events.
    ASSERT_TRUE(fixture_->run(
        "SET search_path TO \"Fix \"\"Q\"\" Sch\"; DROP TRIGGER \"Stmt Trunc\" ON \"Orders\"; "
        "ALTER TABLE \"All \"\"Types\"\" Table\" DISABLE TRIGGER \"Before \"\"Ins\"\" Upd\"; "
        "CREATE TRIGGER \"Long\" BEFORE DELETE ON \"All \"\"Types\"\" Table\" FOR EACH ROW EXECUTE FUNCTION "
        "\"Trig \"\"Fn\"\"\"('" + std::string(1 << 20, 'y') + "', ')('); SET search_path TO public"));
    pretendVersion(0);
    ASSERT_EQ(fetch(506, truncate, CMFetchScope::Direct), 0);
    EXPECT_FALSE(truncate->isEventTruncate);
    EXPECT_EQ(truncate->comment, "on truncate");
    ASSERT_EQ(fetch(506, schema_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(orders->getTriggers()->count(), 0u);
    EXPECT_EQ(find(schema_->getTriggers(), "Orders.Stmt Trunc"), nullptr);
    EXPECT_FALSE(upd->isEnabled);
    ASSERT_EQ(all->getTriggers()->count(), 2u);
    EXPECT_EQ(find(all->getTriggers(), "All \"Types\" Table.Before \"Ins\" Upd"), own);
    CMTrigger_PGSQL* long_ = find(all->getTriggers(), "All \"Types\" Table.Long");
    ASSERT_NE(long_, nullptr);
    EXPECT_EQ(long_->arguments, "'" + std::string(1 << 20, 'y') + "', ')('");
}

TEST_F(ViewRuleTriggerFetchersTest, OneSessionIsEnoughForAViewWithItsRules) {
    if (IsSkipped() || HasFatalFailure()) return;
    server_->getSettings()->setSessionLimit(1);
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    CMView_PGSQL* view = find(schema_->getViews(), "Types \"View\"");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(fetch(544, view, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(view->getRules()->count(), 1u);
    auto* all = addTable<CMTableNormal_PGSQL>("All \"Types\" Table");
    ASSERT_EQ(fetch(506, schema_, CMFetchScope::WholeCatalog, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(all->getTriggers()->count(), 1u);
}

TEST_F(ViewRuleTriggerFetchersTest, TheCreateTextOfAViewAndATriggerReadsThemWholeFirst) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(fetch(544, schema_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(fetch(506, schema_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    CMView_PGSQL* view = find(schema_->getViews(), "Types \"View\"");
    CMTrigger_PGSQL* trigger = find(schema_->getTriggers(), "All \"Types\" Table.Before \"Ins\" Upd");
    ASSERT_TRUE(view != nullptr && trigger != nullptr);
    view->definition = "stale";
    trigger->arguments = "stale";
    CMSQLs fixed;
    fixed.addCreateSQL("CREATE SOMETHING");
    FixedSQLService service(&app_, fixed);
    for (CMBase* object : std::vector<CMBase*>{view, trigger}) {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            app_.getObjectFetcherFactory()->createFetcher(object->getObjectType(), &context_));
        std::string text;
        ASSERT_EQ(fetcher->fetchObjectDDL(object, text, true), 0);
        EXPECT_EQ(text, "CREATE SOMETHING;");
    }
    EXPECT_EQ(view->definition.rfind(" SELECT", 0), 0u);
    EXPECT_EQ(view->getRules()->count(), 1u);  // with its rules
    EXPECT_EQ(trigger->arguments, "'a(b)', 'c', 'it''s'");
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].objectType, 544);
    EXPECT_EQ(requests[1].objectType, 506);
}

}  // namespace
}  // namespace corelline::test
