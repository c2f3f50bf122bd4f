// The check constraint generator: clause texts, rename with a comment, and a NO INHERIT check applied to the
// sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

struct Checks {
    explicit Checks(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table->name = "t";
        table->setParent(schema.get());
        check = new CMCheck_PGSQL;
        check->name = "c1";
        check->oldName = "Old c";
        check->expression = "a > 0";
        table->insertCheck(check, -1);
        generator.reset(CSAppFactory::instance()->getNestedSQLGeneratorFactory()->create(&param, 28));
    }
    CMSQLs run(const CSPropertySet& properties) {
        CMSQLs output;
        generator->obtainDefinitionSQL(check, nullptr, properties, {}, output);
        generator->obtainAddSQL(check, nullptr, properties, {}, output);
        return output;
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMTable_PGSQL> table = std::make_unique<CMTable_PGSQL>(477);
    CMCheck_PGSQL* check = nullptr;
    std::unique_ptr<ICSNestedSQLGenerator> generator;
};

TEST(CheckGeneratorTest, DefinitionAndAddTexts) {
    Checks checks;
    CMSQLs named = checks.run({0, 3, 5});
    EXPECT_EQ(named.createSQLs(), (CMSQLs::Statements{"CONSTRAINT \"c1\" CHECK (a > 0)"}));
    EXPECT_EQ(named.alterSQLs(), (CMSQLs::Statements{"ADD CONSTRAINT \"c1\" CHECK (a > 0)"}));
    checks.param.nameConstraints = false;
    checks.check->noInherit = true;
    CMSQLs unnamed = checks.run({0, 3, 5});
    EXPECT_EQ(unnamed.createSQLs(), (CMSQLs::Statements{"CHECK (a > 0) NO INHERIT"}));
    EXPECT_EQ(unnamed.alterSQLs(), (CMSQLs::Statements{"ADD CONSTRAINT \"c1\" CHECK (a > 0) NO INHERIT"}));
    EXPECT_EQ(checks.run({3, 5}).alterSQLs(), (CMSQLs::Statements{"ADD CHECK (a > 0) NO INHERIT"}));
    // Without an expression there is no check to write.
    EXPECT_FALSE(checks.run({0, 5}).hasSQL());
    checks.check->expression.clear();
    EXPECT_FALSE(checks.run({0, 3}).hasSQL());
}

TEST(CheckGeneratorTest, RenameKeepsTheCommentChangedWithTheName) {
    Checks checks;
    checks.check->comment = "why";
    CMSQLs output;
    checks.generator->obtainRenameSQL(checks.check, nullptr, {0, 4}, {}, output);
    EXPECT_EQ(output.alterSQLs(), (CMSQLs::Statements{"RENAME CONSTRAINT \"Old c\" TO \"c1\""}));
    EXPECT_EQ(output.comments(), (CMSQLs::Statements{"COMMENT ON CONSTRAINT \"c1\" ON \"s\".\"t\" IS 'why'"}));
    checks.param.nameConstraints = false;
    checks.param.dropCascade = true;
    CMSQLs quiet;
    checks.generator->obtainAlterSQLs(checks.check, nullptr, {4}, {}, quiet);
    EXPECT_FALSE(quiet.hasSQL());
    checks.generator->obtainDropSQL(checks.check, quiet);
    EXPECT_EQ(quiet.dropSQLs(), (CMSQLs::Statements{"DROP CONSTRAINT \"c1\" CASCADE"}));
}

class CheckApplyTest : public PgTest {};

TEST_F(CheckApplyTest, NoInheritCheckRoundTrips) {
    exec("CREATE TABLE t (a int, CONSTRAINT \"Old c\" CHECK (a < 100))");
    Checks checks(schema());
    checks.check->noInherit = true;
    checks.check->comment = "it's \\ positive";
    CMSQLs clauses;
    checks.generator->obtainAddSQL(checks.check, nullptr, {0, 3, 5}, {}, clauses);
    CMCheck_PGSQL renamed;
    renamed.name = "Rénamed";
    renamed.oldName = "Old c";
    renamed.comment = "it's \\ renamed";
    renamed.setParent(checks.table.get());
    checks.generator->obtainRenameSQL(&renamed, nullptr, {0, 4}, {}, clauses);
    CMSQLs script;
    for (const std::string& clause : clauses.alterSQLs()) {
        script.addAlterSQL("ALTER TABLE \"" + schema() + "\".t " + clause);
    }
    script.appendComments(clauses.comments());
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT conname || ': ' || pg_get_constraintdef(oid) || ' ' || coalesce(obj_description(oid, "
                          "'pg_constraint'), '-') FROM pg_constraint WHERE conrelid = $1::regclass ORDER BY conname",
                          {schema() + ".t"}),
              (std::vector<std::string>{"Rénamed: CHECK ((a < 100)) it's \\ renamed",
                                        "c1: CHECK ((a > 0)) NO INHERIT -"}));
}

}  // namespace
}  // namespace corelline::test
