// The rule and trigger generators: statement texts, the checked words, a rule renamed or moved to another table
// before it is replaced, and both kinds applied to the sandbox (a constraint trigger with FROM and deferral, a
// trigger disabled on a foreign table).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/ServerObjectTests.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {
namespace {

// Schema s with table t (of the given kind) holding rule r and trigger g, and their generators.
struct TableParts {
    explicit TableParts(const std::string& schemaName = "s", std::int32_t tableKind = 477) {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table = new CMTable_PGSQL(tableKind);
        table->name = "t";
        schema->addTable(table);
        rule = new CMRule_PGSQL;
        rule->name = "r";
        rule->oldName = "Old r";
        rule->tableName = "t";
        rule->event = "INSERT";
        table->insertRule(rule, -1);
        trigger = new CMTrigger_PGSQL;
        trigger->name = "g";
        trigger->oldName = "Old g";
        trigger->tableName = "t";
        trigger->fireTime = "BEFORE";
        trigger->forEach = "ROW";
        trigger->functionName = "f";
        trigger->functionSchema = "s";
        table->insertTrigger(trigger, -1);
        ruleGenerator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMRule_PGSQL));
        triggerGenerator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMTrigger_PGSQL));
    }
    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* table = nullptr;
    CMRule_PGSQL* rule = nullptr;
    CMTrigger_PGSQL* trigger = nullptr;
    std::unique_ptr<ICSSQLGenerator> ruleGenerator;
    std::unique_ptr<ICSSQLGenerator> triggerGenerator;
};

TEST(RuleGeneratorTest, CreateReplaceEnableRenameAndDrop) {
    TableParts p;
    CMRule_PGSQL& rule = *p.rule;
    CMSQLs out;
    p.ruleGenerator->obtainCreateSQLs(&rule, p.schema.get(), {0, 3, 5}, {}, out);
    rule.isInstead = true;
    rule.condition = "new.a > 0";
    rule.actions = "INSERT INTO log VALUES (new.a)";
    p.ruleGenerator->obtainCreateSQLs(&rule, p.schema.get(), {0, 3, 5, 6, 7, 8}, {}, out);
    EXPECT_EQ(out.createSQLs(),
              (CMSQLs::Statements{"CREATE RULE \"r\" AS ON INSERT TO \"s\".\"t\" DO NOTHING",
                                  "CREATE RULE \"r\" AS ON INSERT TO \"s\".\"t\" WHERE new.a > 0 DO INSTEAD INSERT "
                                  "INTO log VALUES (new.a)"}));
    rule.isInstead = false;
    rule.isEnabled = false;
    CMSQLs edit;
    p.ruleGenerator->obtainAlterSQLs(&rule, p.schema.get(), {0, 3, 5, 6, 7, 8, 9}, {}, edit);
    EXPECT_EQ(edit.alterSQLs(),
              (CMSQLs::Statements{"CREATE OR REPLACE RULE \"r\" AS ON INSERT TO \"s\".\"t\" WHERE new.a > 0 DO INSERT "
                                  "INTO log VALUES (new.a)",
                                  "ALTER TABLE \"s\".\"t\" DISABLE RULE \"r\""}));
    p.param.dropCascade = true;
    CMSQLs drop;
    p.ruleGenerator->obtainRenameSQL(&rule, drop);
    p.ruleGenerator->obtainDropSQL(&rule, drop);
    EXPECT_EQ(drop.alterSQLs(), CMSQLs::Statements{"ALTER RULE \"Old r\" ON \"s\".\"t\" RENAME TO \"r\""});
    EXPECT_EQ(drop.dropSQLs(), CMSQLs::Statements{"DROP RULE \"r\" ON \"s\".\"t\" CASCADE"});

    // Without a schema above it the table is written bare.
    CMRule_PGSQL loose;
    loose.name = "r";
    loose.tableName = "t";
    loose.event = "delete";
    CMSQLs bare;
    p.ruleGenerator->obtainCreateSQLs(&loose, nullptr, {0}, {}, bare);
    EXPECT_EQ(bare.createSQLs(), CMSQLs::Statements{"CREATE RULE \"r\" AS ON delete TO \"t\" DO NOTHING"});
}

TEST(RuleGeneratorTest, AChangedRuleIsRenamedOrDroppedBeforeItIsReplaced) {
    TableParts p;
    std::unique_ptr<CMRule_PGSQL> stored(p.rule->copy());
    stored->name = "Old r";
    CMSQLs renamed;
    p.ruleGenerator->obtainAlterSQLs(p.rule, stored.get(), {0, 3, 5, 6, 7, 8}, {}, renamed);
    EXPECT_EQ(renamed.alterSQLs(),
              (CMSQLs::Statements{"ALTER RULE \"Old r\" ON \"s\".\"t\" RENAME TO \"r\"",
                                  "CREATE OR REPLACE RULE \"r\" AS ON INSERT TO \"s\".\"t\" DO NOTHING"}));
    stored->tableName = "Old t";
    CMSQLs moved;
    p.ruleGenerator->obtainAlterSQLs(p.rule, stored.get(), {0, 3, 5, 6, 7, 8}, {}, moved);
    EXPECT_EQ(moved.dropSQLs(), CMSQLs::Statements{"DROP RULE \"Old r\" ON \"s\".\"Old t\""});
    EXPECT_EQ(moved.alterSQLs(),
              CMSQLs::Statements{"CREATE OR REPLACE RULE \"r\" AS ON INSERT TO \"s\".\"t\" DO NOTHING"});
}

TEST(TriggerGeneratorTest, CreateStatementClauseByClause) {
    struct Case {
        const char* what;
        void (*edit)(CMTrigger_PGSQL&);
        CSPropertySet properties;
        std::string statement;
    };
    const std::string tail = " ON \"s\".\"t\"\nFOR EACH ROW\nEXECUTE PROCEDURE \"s\".\"f\"()";
    const Case cases[] = {
        {"insert or update of two columns",
         [](CMTrigger_PGSQL& g) {
             g.isEventInsert = g.isEventUpdate = true;
             g.updateColumns = {"a", "B c"};
         },
         {0, 10, 11, 12, 14, 16, 17, 18, 19},
         "CREATE TRIGGER \"g\" BEFORE INSERT OR UPDATE OF \"a\", \"B c\"" + tail},
        {"delete or truncate",
         [](CMTrigger_PGSQL& g) { g.isEventDelete = g.isEventTruncate = true; },
         {0, 10, 11, 12, 13, 14, 15, 17, 18, 19},
         "CREATE TRIGGER \"g\" BEFORE DELETE OR TRUNCATE" + tail},
        {"no event", [](CMTrigger_PGSQL&) {}, {0, 10, 11, 12, 17, 18, 19}, "CREATE TRIGGER \"g\" BEFORE" + tail},
        {"update of nothing",
         [](CMTrigger_PGSQL& g) { g.isEventUpdate = true; },
         {0, 10, 11, 14, 16, 17, 18, 19},
         "CREATE TRIGGER \"g\" BEFORE UPDATE" + tail},
        {"columns without update",
         [](CMTrigger_PGSQL& g) { g.updateColumns = {"a"}; },
         {0, 10, 11, 16, 17, 18, 19},
         "CREATE TRIGGER \"g\" BEFORE" + tail},
        {"constraint trigger with FROM and deferral",
         [](CMTrigger_PGSQL& g) {
             g.isConstraint = g.isEventInsert = g.isDeferrable = g.isDeferred = true;
             g.fireTime = "AFTER";
             g.referencedTable = "r";
             g.referencedTableSchema = "o";
             g.condition = "(NEW.a > 0)";
             g.arguments = "'a', 1";
         },
         {0, 8, 10, 11, 12, 17, 18, 19, 20, 21, 22, 23, 24, 25},
         "CREATE CONSTRAINT TRIGGER \"g\" AFTER INSERT ON \"s\".\"t\"\nFROM \"o\".\"r\" DEFERRABLE INITIALLY "
         "DEFERRED\nFOR EACH ROW\nWHEN (NEW.a > 0)\nEXECUTE PROCEDURE \"s\".\"f\"('a', 1)"},
        {"deferral without FROM",
         [](CMTrigger_PGSQL& g) { g.isConstraint = true; },
         {0, 8, 10, 11, 18, 22, 23},
         "CREATE CONSTRAINT TRIGGER \"g\" BEFORE ON \"s\".\"t\"\nNOT DEFERRABLE INITIALLY IMMEDIATE\nEXECUTE "
         "PROCEDURE \"f\"()"},
    };
    for (const Case& c : cases) {
        TableParts p;
        c.edit(*p.trigger);
        CMSQLs out;
        p.triggerGenerator->obtainCreateSQLs(p.trigger, p.schema.get(), c.properties, {}, out);
        EXPECT_EQ(out.createSQLs(), CMSQLs::Statements{c.statement}) << c.what;
    }
}

TEST(TriggerGeneratorTest, EnableRenameDropAndCheckedWords) {
    TableParts foreign("s", ObjectType::CMTableForeign_PGSQL);
    CMSQLs out;
    foreign.triggerGenerator->obtainAlterSQLs(foreign.trigger, foreign.trigger, {26}, {}, out);
    TableParts plain;
    plain.trigger->isEnabled = false;
    plain.triggerGenerator->obtainAlterSQLs(plain.trigger, plain.trigger, {26}, {}, out);
    plain.triggerGenerator->obtainRenameSQL(plain.trigger, out);
    CMTrigger_PGSQL loose;
    loose.name = "g";
    loose.tableName = "t";
    loose.tableType = CMTrigger_PGSQL::TableTypeForeignTable;
    plain.triggerGenerator->obtainAlterSQLs(&loose, nullptr, {26}, {}, out);
    EXPECT_EQ(out.alterSQLs(), (CMSQLs::Statements{"ALTER FOREIGN TABLE \"s\".\"t\" ENABLE TRIGGER \"g\"",
                                                   "ALTER TABLE \"s\".\"t\" DISABLE TRIGGER \"g\"",
                                                   "ALTER TRIGGER \"Old g\" ON \"s\".\"t\" RENAME TO \"g\"",
                                                   "ALTER FOREIGN TABLE \"t\" ENABLE TRIGGER \"g\""}));
    plain.param.dropCascade = true;
    CMSQLs drop;
    plain.triggerGenerator->obtainDropSQL(plain.trigger, drop);
    EXPECT_EQ(drop.dropSQLs(), CMSQLs::Statements{"DROP TRIGGER \"g\" ON \"s\".\"t\" CASCADE"});

    // Words written as stored must be the ones PostgreSQL knows there.
    plain.trigger->fireTime = "BEFORE INSERT ON x FOR EACH ROW EXECUTE PROCEDURE evil(); --";
    CMSQLs refused;
    plain.triggerGenerator->obtainCreateSQLs(plain.trigger, plain.schema.get(), {0, 10, 11}, {}, refused);
    plain.trigger->fireTime = "instead of";
    plain.trigger->forEach = "EACH";
    plain.triggerGenerator->obtainCreateSQLs(plain.trigger, plain.schema.get(), {0, 10, 11, 17}, {}, refused);
    plain.rule->event = "INSERT TO x DO INSTEAD NOTHING; --";
    plain.ruleGenerator->obtainCreateSQLs(plain.rule, plain.schema.get(), {0}, {}, refused);
    EXPECT_FALSE(refused.hasSQL());
    EXPECT_NE(takeRefusal(plain.triggerGenerator->refusal()).find("neither ROW nor STATEMENT"), std::string::npos);
    EXPECT_NE(takeRefusal(plain.ruleGenerator->refusal()).find("none of SELECT"), std::string::npos);
}

class RuleTriggerApplyTest : public ServerObjectTest {};

TEST_F(RuleTriggerApplyTest, ARuleRenamedWithANewActionOrMovedLeavesOneRule) {
    exec("CREATE TABLE t (a int)");
    exec("CREATE TABLE t2 (a int)");
    exec("CREATE TABLE log (a int, what text)");
    TableParts p(schema());
    CMRule_PGSQL& rule = *p.rule;
    rule.actions = "INSERT INTO log VALUES (new.a, 'first')";
    rule.comment = "it's a rule";
    CMSQLs script;
    p.ruleGenerator->obtainCreateSQLs(&rule, p.table, {0, 3, 5, 8}, {}, script);
    p.ruleGenerator->obtainAlterSQLs(&rule, p.table, {4}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string rules =
        "SELECT string_agg(rulename || ' ' || tablename, ',') FROM pg_rules WHERE schemaname = $1";
    EXPECT_EQ(queryValue(conn(), rules, {schema()}), "r t");

    std::unique_ptr<CMRule_PGSQL> stored(rule.copy());
    rule.name = "Renamed r";
    rule.actions = "INSERT INTO log VALUES (new.a, 'second')";
    CMSQLs renamed;
    p.ruleGenerator->obtainAlterSQLs(&rule, stored.get(), {0, 3, 5, 6, 7, 8}, {}, renamed);
    ASSERT_EQ(applyScript(conn(), schema(), renamed), "");
    EXPECT_EQ(queryValue(conn(), rules, {schema()}), "Renamed r t");
    exec("INSERT INTO t VALUES (1)");
    EXPECT_EQ(queryValue(conn(), "SELECT string_agg(what, ',') FROM log"), "second");

    stored.reset(rule.copy());
    rule.tableName = "t2";
    rule.isEnabled = false;
    CMSQLs moved;
    p.ruleGenerator->obtainAlterSQLs(&rule, stored.get(), {0, 3, 5, 6, 7, 8, 9}, {}, moved);
    ASSERT_EQ(applyScript(conn(), schema(), moved), "");
    EXPECT_EQ(queryValue(conn(), rules, {schema()}), "Renamed r t2");
    EXPECT_EQ(queryValue(conn(), "SELECT ev_enabled::text FROM pg_rewrite WHERE rulename = 'Renamed r' AND "
                                 "ev_class = $1::regclass",
                         {schema() + ".t2"}),
              "D");
    CMSQLs drop;
    p.ruleGenerator->obtainDropSQL(&rule, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), rules, {schema()}), "<null>");
}

TEST_F(RuleTriggerApplyTest, AConstraintTriggerAndATriggerDisabledOnAForeignTable) {
    exec("CREATE TABLE t (a int, b int)");
    exec("CREATE TABLE ref (a int)");
    exec("CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NEW; END'");
    TableParts p(schema());
    CMTrigger_PGSQL& g = *p.trigger;
    g.name = "Check \"a\"";
    g.isConstraint = g.isEventInsert = g.isEventUpdate = g.isDeferrable = g.isDeferred = true;
    g.fireTime = "AFTER";
    g.updateColumns = {"b"};
    g.referencedTable = "ref";
    g.referencedTableSchema = schema();
    g.condition = "(NEW.a > 0)";
    g.functionSchema = schema();
    g.comment = "it's deferred";
    CMSQLs script;
    p.triggerGenerator->obtainCreateSQLs(&g, p.table, {0, 8, 10, 11, 12, 14, 16, 17, 18, 19, 21, 22, 23, 24, 25}, {},
                                         script);
    p.triggerGenerator->obtainAlterSQLs(&g, p.table, {6}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryValue(conn(), "SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE tgrelid = $1::regclass",
                         {schema() + ".t"}),
              "CREATE CONSTRAINT TRIGGER \"Check \"\"a\"\"\" AFTER INSERT OR UPDATE OF b ON " + schema() +
                  ".t FROM ref DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN ((new.a > 0)) EXECUTE FUNCTION f()");
    EXPECT_EQ(queryValue(conn(), "SELECT tgconstrrelid::regclass::text || ' ' || obj_description(oid, "
                                 "'pg_trigger') FROM pg_trigger WHERE tgrelid = $1::regclass",
                         {schema() + ".t"}),
              "ref it's deferred");
    g.oldName = g.name;
    g.name = "renamed";
    CMSQLs rename;
    p.triggerGenerator->obtainRenameSQL(&g, rename);
    ASSERT_EQ(applyScript(conn(), schema(), rename), "");
    CMSQLs drop;
    p.triggerGenerator->obtainDropSQL(&g, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_trigger WHERE tgrelid = $1::regclass", {schema() + ".t"}),
              "0");

    // A row trigger of a foreign table, disabled through ALTER FOREIGN TABLE.
    ensureForeignDataWrapper();
    const std::string server = unique("fs");
    cleanupWith("DROP SERVER IF EXISTS \"" + server + "\" CASCADE");
    exec("CREATE SERVER \"" + server + "\" FOREIGN DATA WRAPPER postgres_fdw");
    exec("CREATE FOREIGN TABLE ft (a int) SERVER \"" + server + "\"");
    exec("CREATE TRIGGER g BEFORE INSERT ON ft FOR EACH ROW EXECUTE FUNCTION f()");
    TableParts foreign(schema(), ObjectType::CMTableForeign_PGSQL);
    foreign.table->name = "ft";
    foreign.trigger->tableName = "ft";
    foreign.trigger->isEnabled = false;
    CMSQLs disable;
    foreign.triggerGenerator->obtainAlterSQLs(foreign.trigger, foreign.trigger, {26}, {}, disable);
    ASSERT_EQ(applyScript(conn(), schema(), disable), "");
    EXPECT_EQ(queryValue(conn(), "SELECT tgenabled::text FROM pg_trigger WHERE tgrelid = $1::regclass",
                         {schema() + ".ft"}),
              "D");
}

}  // namespace
}  // namespace corelline::test
