// The view and materialized-view generators: statement texts, the view options set without a new definition,
// the checked check-option word, the fill factor written as a number; both kinds applied to the sandbox and read
// back through pg_get_viewdef, reloptions and the populated flag.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSViewSQLGenerator_PGSQL.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// Schema s holding view v and materialized view m, and their generators.
struct Views {
    explicit Views(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        view = new CMView_PGSQL;
        view->name = "v";
        view->oldName = "Old v";
        view->definition = "SELECT 1 AS a";
        schema->addView(view);
        matview = new CMMaterializedView_PGSQL;
        matview->name = "m";
        matview->oldName = "Old m";
        matview->definition = "SELECT 1 AS a";
        schema->addMaterializedView(matview);
        viewGenerator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMView_PGSQL));
        matviewGenerator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMMaterializedView_PGSQL));
    }
    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMView_PGSQL* view = nullptr;
    CMMaterializedView_PGSQL* matview = nullptr;
    std::unique_ptr<ICSSQLGenerator> viewGenerator;
    std::unique_ptr<ICSSQLGenerator> matviewGenerator;
};

TEST(ViewGeneratorTest, CreateReplaceRenameAndDrops) {
    Views v;
    CMView_PGSQL& view = *v.view;
    view.name = "v\"1";
    view.isSecurityBarrier = true;
    view.checkOption = "LOCAL";
    CMSQLs out;
    v.viewGenerator->obtainCreateSQLs(&view, v.schema.get(), {0, 5}, {}, out);
    v.viewGenerator->obtainCreateSQLs(&view, v.schema.get(), {0, 5, 7, 8}, {}, out);
    v.viewGenerator->obtainAlterSQLs(&view, &view, {0, 5, 7}, {}, out);
    EXPECT_EQ(out.createSQLs(),
              (CMSQLs::Statements{"CREATE VIEW \"s\".\"v\"\"1\" AS SELECT 1 AS a",
                                  "CREATE VIEW \"s\".\"v\"\"1\" WITH(security_barrier) AS SELECT 1 AS a WITH LOCAL "
                                  "CHECK OPTION"}));
    EXPECT_EQ(out.alterSQLs(), CMSQLs::Statements{"CREATE OR REPLACE VIEW \"s\".\"v\"\"1\" WITH(security_barrier) "
                                                  "AS SELECT 1 AS a"});
    v.param.dropCascade = true;
    auto* other = new CMView_PGSQL;
    other->name = "w";
    v.schema->addView(other);
    CMSQLs drops;
    v.viewGenerator->obtainRenameSQL(v.view, drops);
    v.viewGenerator->obtainDropSQLs({v.view, other}, drops);
    v.viewGenerator->obtainDropSQLs({}, drops);
    EXPECT_EQ(drops.alterSQLs(), CMSQLs::Statements{"ALTER TABLE \"s\".\"Old v\" RENAME TO \"v\"\"1\""});
    EXPECT_EQ(drops.dropSQLs(), CMSQLs::Statements{"DROP VIEW \"s\".\"v\"\"1\", \"s\".\"w\" CASCADE"});
}

TEST(ViewGeneratorTest, OptionsWithoutANewDefinitionAreSetOnTheViewAsItStands) {
    struct Case {
        bool oldBarrier;
        std::string oldCheck;
        bool barrier;
        std::string check;
        CMSQLs::Statements statements;
    };
    const Case cases[] = {
        {false, "", true, "", {"ALTER VIEW \"s\".\"v\" SET (security_barrier = true)"}},
        {true, "LOCAL", false, "LOCAL", {"ALTER VIEW \"s\".\"v\" SET (security_barrier = false)"}},
        {false, "LOCAL", false, "", {"ALTER VIEW \"s\".\"v\" RESET (check_option)"}},
        {false, "", false, "cascaded", {"ALTER VIEW \"s\".\"v\" SET (check_option = cascaded)"}},
        {true, "local", true, "LOCAL", {}},
    };
    for (const Case& c : cases) {
        Views v;
        std::unique_ptr<CMView_PGSQL> old(v.view->copy());
        old->isSecurityBarrier = c.oldBarrier;
        old->checkOption = c.oldCheck;
        v.view->isSecurityBarrier = c.barrier;
        v.view->checkOption = c.check;
        CMSQLs out;
        v.viewGenerator->obtainAlterSQLs(v.view, old.get(), {0, 7, 8}, {}, out);
        EXPECT_EQ(out.alterSQLs(), c.statements) << c.check;
    }
}

TEST(ViewGeneratorTest, ACheckOptionOtherThanLocalOrCascadedRefusesTheView) {
    Views v;
    v.view->checkOption = "LOCAL CHECK OPTION; DROP TABLE x; --";
    CMSQLs out;
    v.viewGenerator->obtainCreateSQLs(v.view, v.schema.get(), {0, 5, 8}, {}, out);
    v.viewGenerator->obtainAlterSQLs(v.view, v.view, {5, 8}, {}, out);
    EXPECT_FALSE(out.hasSQL());
    ASSERT_NE(v.viewGenerator->refusal(), 0);
    EXPECT_NE(takeRefusal(v.viewGenerator->refusal()).find("neither LOCAL nor CASCADED"), std::string::npos);
}

TEST(MaterializedViewGeneratorTest, CreateLinesTablespaceAndFillFactor) {
    Views v;
    CMMaterializedView_PGSQL& m = *v.matview;
    m.fillFactor = "70";
    CMSQLs out;
    v.matviewGenerator->obtainCreateSQLs(&m, v.schema.get(), {0, 6, 7, 8}, {}, out);
    m.tablespace = "Fast Space";
    m.isWithData = true;
    v.matviewGenerator->obtainCreateSQLs(&m, v.schema.get(), {5, 7}, {}, out);
    m.tablespace.clear();
    v.matviewGenerator->obtainCreateSQLs(&m, v.schema.get(), {5}, {}, out);
    EXPECT_EQ(out.createSQLs(),
              (CMSQLs::Statements{"CREATE MATERIALIZED VIEW \"s\".\"m\"\n  WITH(fillfactor = 70)\nAS\nSELECT 1 AS a\n"
                                  "  WITH NO DATA",
                                  "CREATE MATERIALIZED VIEW   TABLESPACE \"Fast Space\"\nAS\n  WITH DATA",
                                  "CREATE MATERIALIZED VIEW AS"}));

    // The fill factor is written as the number read from it, and only from 1 to 99.
    struct Case {
        std::string stored;
        std::optional<int> written;
    };
    const Case cases[] = {{"99", 99}, {"1", 1}, {" 42", 42}, {"70) AS SELECT 2; --", 70},
                          {"100", std::nullopt}, {"0", std::nullopt}, {"-5", std::nullopt}, {"abc", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSMaterializedViewSQLGenerator_PGSQL::fillFactorOf(c.stored), c.written) << c.stored;
        m.fillFactor = c.stored;
        CMSQLs create;
        v.matviewGenerator->obtainCreateSQLs(&m, v.schema.get(), {6}, {}, create);
        const std::string expected =
            c.written ? "  WITH(fillfactor = " + std::to_string(*c.written) + ")\n" : std::string();
        EXPECT_EQ(create.createSQLs().front(), "CREATE MATERIALIZED VIEW " + expected + "AS") << c.stored;
    }
}

TEST(MaterializedViewGeneratorTest, AlterRenameAndDrops) {
    Views v;
    CMMaterializedView_PGSQL& m = *v.matview;
    m.owner = "Owner";
    m.fillFactor = "50";
    m.tablespace = "Fast";
    CMSQLs out;
    v.matviewGenerator->obtainAlterSQLs(&m, &m, {4, 6}, {}, out);
    v.matviewGenerator->obtainAlterSQLs(&m, &m, {8}, {}, out);
    v.matviewGenerator->obtainAlterSQLs(&m, &m, {5}, {}, out);
    m.tablespace.clear();
    v.matviewGenerator->obtainAlterSQLs(&m, &m, {5}, {}, out);
    v.matviewGenerator->obtainRenameSQL(&m, out);
    EXPECT_EQ(out.alterSQLs(),
              (CMSQLs::Statements{"ALTER MATERIALIZED VIEW \"s\".\"m\" OWNER TO \"Owner\", SET(fillfactor = \"50\")",
                                  "ALTER MATERIALIZED VIEW \"s\".\"m\" SET TABLESPACE \"Fast\"",
                                  "ALTER MATERIALIZED VIEW \"s\".\"m\" SET TABLESPACE \"pg_default\"",
                                  "ALTER MATERIALIZED VIEW \"s\".\"Old m\" RENAME TO \"m\""}));
    v.param.dropCascade = true;
    CMSQLs drops;
    v.matviewGenerator->obtainDropSQL(&m, drops);
    v.matviewGenerator->obtainDropSQLs({&m, &m}, drops);
    EXPECT_EQ(drops.dropSQLs(), (CMSQLs::Statements{"DROP MATERIALIZED VIEW \"s\".\"m\" CASCADE",
                                                    "DROP MATERIALIZED VIEW \"s\".\"m\", \"s\".\"m\""}));
}

class ViewApplyTest : public PgTest {};

TEST_F(ViewApplyTest, AViewIsCreatedItsOptionsChangedAloneReplacedRenamedAndDropped) {
    exec("CREATE TABLE t (a int)");
    Views v(schema());
    CMView_PGSQL& view = *v.view;
    view.name = "Big \"a\"";
    view.definition = "SELECT a FROM t WHERE a > 1";
    view.isSecurityBarrier = true;
    view.checkOption = "LOCAL";
    view.owner = "corelline";
    view.comment = "it's \\ a view";
    CMSQLs script;
    v.viewGenerator->obtainCreateSQLs(&view, v.schema.get(), {0, 5, 7, 8}, {}, script);
    v.viewGenerator->obtainAlterSQLs(&view, v.schema.get(), {4, 6}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string relation = schema() + ".\"Big \"\"a\"\"\"";
    const std::string read =
        "SELECT coalesce(reloptions::text, '-') || ' ' || obj_description(oid, 'pg_class') FROM pg_class WHERE oid = "
        "$1::regclass";
    EXPECT_EQ(queryValue(conn(), read, {relation}), "{security_barrier=true,check_option=local} it's \\ a view");
    EXPECT_EQ(queryValue(conn(), "SELECT pg_get_viewdef($1::regclass)", {relation}),
              " SELECT t.a\n   FROM t\n  WHERE (t.a > 1);");

    // The security barrier alone, then the check option alone: reloptions follow, the definition stays.
    std::unique_ptr<CMView_PGSQL> stored(view.copy());
    view.isSecurityBarrier = false;
    CMSQLs barrier;
    v.viewGenerator->obtainAlterSQLs(&view, stored.get(), {0, 7, 8}, {}, barrier);
    ASSERT_EQ(applyScript(conn(), schema(), barrier), "");
    EXPECT_EQ(queryValue(conn(), read, {relation}), "{check_option=local,security_barrier=false} it's \\ a view");
    stored.reset(view.copy());
    view.checkOption.clear();
    CMSQLs check;
    v.viewGenerator->obtainAlterSQLs(&view, stored.get(), {0, 7, 8}, {}, check);
    ASSERT_EQ(applyScript(conn(), schema(), check), "");
    EXPECT_EQ(queryValue(conn(), read, {relation}), "{security_barrier=false} it's \\ a view");

    view.definition = "SELECT a FROM t";
    CMSQLs replace;
    v.viewGenerator->obtainAlterSQLs(&view, &view, {0, 5, 7, 8}, {}, replace);
    view.oldName = view.name;
    view.name = "v2";
    v.viewGenerator->obtainRenameSQL(&view, replace);
    ASSERT_EQ(applyScript(conn(), schema(), replace), "");
    EXPECT_EQ(queryValue(conn(), "SELECT pg_get_viewdef($1::regclass)", {schema() + ".v2"}), " SELECT t.a\n   FROM t;");
    CMSQLs drop;
    v.viewGenerator->obtainDropSQLs({&view}, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_views WHERE schemaname = $1", {schema()}), "0");
}

TEST_F(ViewApplyTest, AMaterializedViewIsCreatedUnpopulatedAlteredRenamedAndDropped) {
    exec("CREATE TABLE t (a int)");
    exec("INSERT INTO t VALUES (1), (2)");
    Views v(schema());
    CMMaterializedView_PGSQL& m = *v.matview;
    m.definition = "SELECT a FROM t";
    m.fillFactor = "70";
    m.tablespace = "pg_default";
    m.isWithData = false;
    m.comment = "it's a copy";
    CMSQLs script;
    v.matviewGenerator->obtainCreateSQLs(&m, v.schema.get(), {0, 5, 6, 7, 8}, {}, script);
    v.matviewGenerator->obtainAlterSQLs(&m, v.schema.get(), {9}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string read =
        "SELECT ispopulated || ' ' || coalesce(c.reloptions::text, '-') || ' ' || matviewowner || ' ' || "
        "obj_description(c.oid, 'pg_class') FROM pg_matviews v JOIN pg_class c ON c.oid = (quote_ident(schemaname) "
        "|| '.' || quote_ident(matviewname))::regclass WHERE schemaname = $1 AND matviewname = $2";
    EXPECT_EQ(queryValue(conn(), read, {schema(), "m"}), "false {fillfactor=70} corelline it's a copy");

    m.fillFactor = "50";
    m.tablespace.clear();
    m.owner = "corelline";
    CMSQLs alter;
    v.matviewGenerator->obtainAlterSQLs(&m, &m, {4, 5, 6}, {}, alter);
    m.oldName = "m";
    m.name = "Renamed m";
    v.matviewGenerator->obtainRenameSQL(&m, alter);
    ASSERT_EQ(applyScript(conn(), schema(), alter), "");
    EXPECT_EQ(queryValue(conn(), read, {schema(), "Renamed m"}), "false {fillfactor=50} corelline it's a copy");

    // Created again with its data: populated, and the rows are there.
    CMSQLs again;
    v.matviewGenerator->obtainDropSQL(&m, again);
    m.isWithData = true;
    v.matviewGenerator->obtainCreateSQLs(&m, v.schema.get(), {0, 7, 8}, {}, again);
    ASSERT_EQ(applyScript(conn(), schema(), again), "");
    EXPECT_EQ(queryValue(conn(), "SELECT ispopulated::text FROM pg_matviews WHERE schemaname = $1", {schema()}),
              "true");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM " + schema() + ".\"Renamed m\""), "2");
    CMSQLs drop;
    v.matviewGenerator->obtainDropSQLs({&m}, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_matviews WHERE schemaname = $1", {schema()}), "0");
}

}  // namespace
}  // namespace corelline::test
