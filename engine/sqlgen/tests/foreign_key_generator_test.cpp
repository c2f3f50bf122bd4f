// The foreign-key generator: the clause, schema redirection in ADD, the check of referential actions, and a key
// with MATCH FULL and actions applied to the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

const CSPropertySet kAll = {0, 3, 4, 5, 6, 7, 8, 10};

struct Keys {
    explicit Keys(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table->name = "t";
        table->setParent(schema.get());
        key = new CMForeignKey_PGSQL;
        key->name = "fk";
        key->oldName = "Old fk";
        key->fieldNames.mutableValues() = {"a"};
        key->referencedSchema = schemaName;
        key->referencedTable = "p";
        key->referencedFieldNames.mutableValues() = {"id"};
        key->onDelete = "NO ACTION";
        key->onUpdate = "NO ACTION";
        table->insertForeignKey(key, -1);
        generator.reset(CSAppFactory::instance()->getNestedSQLGeneratorFactory()->create(&param, 127));
    }
    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMTable_PGSQL> table = std::make_unique<CMTable_PGSQL>(477);
    CMForeignKey_PGSQL* key = nullptr;
    std::unique_ptr<ICSNestedSQLGenerator> generator;
};

TEST(ForeignKeyGeneratorTest, ClauseAndSchemaRedirection) {
    Keys keys;
    CMSQLs output;
    keys.generator->obtainDefinitionSQL(keys.key, nullptr, kAll, {}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{"CONSTRAINT \"fk\" FOREIGN KEY (\"a\") REFERENCES \"s\".\"p\" "
                                                        "(\"id\") MATCH SIMPLE ON DELETE NO ACTION ON UPDATE NO ACTION"}));
    CMSchema_PGSQL other;
    other.name = "o";
    keys.param.nameConstraints = false;
    keys.generator->obtainAddSQL(keys.key, &other, {3, 4, 5}, {}, output);
    keys.key->referencedSchema = "elsewhere";
    keys.generator->obtainAddSQL(keys.key, &other, {4, 5, 6}, {}, output);
    EXPECT_EQ(output.alterSQLs(), (CMSQLs::Statements{"ADD FOREIGN KEY (\"a\") REFERENCES \"o\".\"p\" ",
                                                       "ADD  REFERENCES \"elsewhere\".\"p\" (\"id\")"}));
    // Case-insensitive names redirect a differently spelled own schema too.
    keys.param.isObjectTypeEnabledByDefault = false;
    keys.key->referencedSchema = "S";
    CMSQLs redirected;
    keys.generator->obtainAddSQL(keys.key, &other, {4, 5}, {}, redirected);
    EXPECT_EQ(redirected.alterSQLs().front(), "ADD  REFERENCES \"o\".\"p\" ");
}

TEST(ForeignKeyGeneratorTest, UnknownActionsRefuseTheKey) {
    Keys keys;
    keys.key->onDelete = "cascade";
    CMSQLs output;
    keys.generator->obtainDefinitionSQL(keys.key, nullptr, {7}, {}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{" ON DELETE CASCADE"}));
    EXPECT_EQ(keys.generator->refusal(), 0);
    for (const char* action : {"CASCADE; DROP TABLE x", "", "NOTHING"}) {
        keys.key->onUpdate = action;
        CMSQLs refused;
        keys.generator->obtainAddSQL(keys.key, nullptr, kAll, {}, refused);
        EXPECT_FALSE(refused.hasSQL()) << action;
        ASSERT_NE(keys.generator->refusal(), 0) << action;
        std::string code;
        std::string message;
        EXPECT_TRUE(CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(
            keys.generator->refusal(), code, message));
        EXPECT_NE(message.find("ON UPDATE"), std::string::npos);
    }
}

TEST(ForeignKeyGeneratorTest, AlterRenameAndDrop) {
    Keys keys;
    keys.key->isDeferrable = true;
    keys.key->comment = "c";
    CMSQLs output;
    keys.generator->obtainAlterSQLs(keys.key, nullptr, {9}, {}, output);
    EXPECT_TRUE(output.alterSQLs().empty());
    EXPECT_EQ(output.comments().size(), 1u);
    CMSQLs renamed;
    keys.generator->obtainRenameSQL(keys.key, nullptr, {0, 11, 12}, {}, renamed);
    EXPECT_EQ(renamed.alterSQLs(), (CMSQLs::Statements{"RENAME CONSTRAINT \"Old fk\" TO \"fk\"",
                                                        "ALTER CONSTRAINT \"fk\" DEFERRABLE INITIALLY IMMEDIATE"}));
    EXPECT_EQ(renamed.alterTags(), (CMSQLs::Tags{3, 2}));
    keys.param.nameConstraints = false;
    keys.param.dropCascade = true;
    CMSQLs quiet;
    keys.generator->obtainAlterSQLs(keys.key, nullptr, {9}, {}, quiet);
    EXPECT_FALSE(quiet.hasSQL());
    keys.generator->obtainDropSQL(keys.key, quiet);
    EXPECT_EQ(quiet.dropSQLs(), (CMSQLs::Statements{"DROP CONSTRAINT \"fk\" CASCADE"}));
}

class ForeignKeyApplyTest : public PgTest {};

TEST_F(ForeignKeyApplyTest, MatchFullWithActionsRoundTrips) {
    exec("CREATE TABLE p (id int PRIMARY KEY)");
    exec("CREATE TABLE t (a int)");
    Keys keys(schema());
    keys.key->name = "Fk ü";
    keys.key->isMatchFull = true;
    keys.key->onDelete = "set null";
    keys.key->onUpdate = "CASCADE";
    keys.key->isDeferrable = true;
    keys.key->comment = "it's \\ fk";
    CMSQLs clauses;
    keys.generator->obtainAddSQL(keys.key, nullptr, {0, 3, 4, 5, 6, 7, 8, 10, 11}, {}, clauses);
    keys.generator->obtainAlterSQLs(keys.key, nullptr, {9}, {}, clauses);
    CMSQLs script;
    script.addAlterSQL("ALTER TABLE \"" + schema() + "\".t " + clauses.alterSQLs().front());
    script.appendComments(clauses.comments());
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT conname || ': ' || pg_get_constraintdef(oid) || ' ' || obj_description(oid, "
                         "'pg_constraint') FROM pg_constraint WHERE contype = 'f' AND conrelid = $1::regclass",
                         {schema() + ".t"}),
              "Fk ü: FOREIGN KEY (a) REFERENCES p(id) MATCH FULL ON UPDATE CASCADE ON DELETE SET NULL DEFERRABLE it's \\ fk");
}

}  // namespace
}  // namespace corelline::test
