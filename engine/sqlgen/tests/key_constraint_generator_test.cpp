// The primary-key and unique generators: clause texts, the constraint-name flag, comments, and keys applied to
// the sandbox and read back.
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

struct Keys {
    explicit Keys(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table->name = "t";
        table->setParent(schema.get());
        primaryKey = new CMPrimaryKey_PGSQL;
        primaryKey->name = "Pk \"1\"";
        primaryKey->oldName = "old_pk";
        primaryKey->fieldNames.mutableValues() = {"a", "B b"};
        table->setPrimaryKey(primaryKey);
        unique = new CMUnique_PGSQL;
        unique->name = "uq";
        unique->fieldNames.mutableValues() = {"c"};
        table->insertUnique(unique, -1);
    }
    std::unique_ptr<ICSNestedSQLGenerator> make(int code) {
        return std::unique_ptr<ICSNestedSQLGenerator>(
            CSAppFactory::instance()->getNestedSQLGeneratorFactory()->create(&param, code));
    }
    std::string definition(CMBase* key, const CSPropertySet& properties) {
        CMSQLs output;
        make(key->getObjectType())->obtainDefinitionSQL(key, nullptr, properties, {}, output);
        return output.createSQLs().empty() ? "<none>" : output.createSQLs().front();
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMTable_PGSQL> table = std::make_unique<CMTable_PGSQL>(477);
    CMPrimaryKey_PGSQL* primaryKey = nullptr;
    CMUnique_PGSQL* unique = nullptr;
};

TEST(KeyConstraintGeneratorTest, ClauseTexts) {
    Keys keys;
    keys.primaryKey->fillFactor = 90;
    EXPECT_EQ(keys.definition(keys.primaryKey, {0, 3, 4}),
              "CONSTRAINT \"Pk \"\"1\"\"\" PRIMARY KEY (\"a\", \"B b\") WITH (fillfactor=90)");
    keys.unique->tablespace = "pg_default";
    EXPECT_EQ(keys.definition(keys.unique, {3, 5, 7, 8}),
              "UNIQUE (\"c\") USING INDEX TABLESPACE \"pg_default\" NOT DEFERRABLE INITIALLY IMMEDIATE");
    keys.unique->isDeferrable = true;
    keys.unique->isDeferred = true;
    EXPECT_EQ(keys.definition(keys.unique, {3, 7, 8}), "UNIQUE (\"c\") DEFERRABLE INITIALLY DEFERRED");
    keys.param.nameConstraints = false;
    EXPECT_EQ(keys.definition(keys.primaryKey, {0, 3}), "PRIMARY KEY (\"a\", \"B b\")");
    keys.primaryKey->fieldNames.mutableValues().clear();
    EXPECT_EQ(keys.definition(keys.primaryKey, {3}), "<none>");
    // An object of the other key kind is not this generator's.
    CMSQLs nothing;
    keys.make(ObjectType::CMPrimaryKey_PGSQL)->obtainDefinitionSQL(keys.unique, nullptr, {3}, {}, nothing);
    keys.make(ObjectType::CMUnique_PGSQL)->obtainDropSQL(keys.primaryKey, nothing);
    EXPECT_FALSE(nothing.hasSQL());
}

TEST(KeyConstraintGeneratorTest, AlterRenameAndDrop) {
    Keys keys;
    CMSQLs output;
    auto pk = keys.make(ObjectType::CMPrimaryKey_PGSQL);
    pk->obtainAlterSQLs(keys.primaryKey, nullptr, {3, 4, 5, 7, 8}, {}, output);
    EXPECT_FALSE(output.hasSQL());
    keys.primaryKey->comment = "k";
    pk->obtainRenameSQL(keys.primaryKey, nullptr, {0, 6}, {}, output);
    EXPECT_EQ(output.alterSQLs(), (CMSQLs::Statements{"RENAME CONSTRAINT \"old_pk\" TO \"Pk \"\"1\"\"\""}));
    EXPECT_EQ(output.alterTags(), (CMSQLs::Tags{3}));
    EXPECT_EQ(output.comments(), (CMSQLs::Statements{"COMMENT ON CONSTRAINT \"Pk \"\"1\"\"\" ON \"s\".\"t\" IS 'k'"}));

    // Without constraint names the unique generator writes no comment; the primary key's still does.
    keys.param.nameConstraints = false;
    CMSQLs comments;
    keys.make(ObjectType::CMUnique_PGSQL)->obtainAlterSQLs(keys.unique, nullptr, {6}, {}, comments);
    EXPECT_FALSE(comments.hasSQL());
    keys.make(ObjectType::CMPrimaryKey_PGSQL)->obtainAlterSQLs(keys.primaryKey, nullptr, {6}, {}, comments);
    EXPECT_EQ(comments.comments().size(), 1u);

    keys.param.dropCascade = true;
    CMSQLs drops;
    keys.make(ObjectType::CMUnique_PGSQL)->obtainDropSQL(keys.unique, drops);
    EXPECT_EQ(drops.dropSQLs(), (CMSQLs::Statements{"DROP CONSTRAINT \"uq\" CASCADE"}));
    EXPECT_EQ(drops.dropTags(), (CMSQLs::Tags{4}));
}

class KeyConstraintApplyTest : public PgTest {};

TEST_F(KeyConstraintApplyTest, KeysRoundTripThroughTheCatalog) {
    exec("CREATE TABLE t (a int, \"B b\" int, c int)");
    Keys keys(schema());
    keys.primaryKey->fillFactor = 70;
    keys.primaryKey->tablespace = "pg_default";
    keys.unique->isDeferrable = true;
    keys.unique->isDeferred = true;
    keys.unique->comment = "it's \\ unique";
    CMSQLs clauses;
    keys.make(ObjectType::CMPrimaryKey_PGSQL)->obtainAddSQL(keys.primaryKey, nullptr, {0, 3, 4, 5}, {}, clauses);
    keys.make(ObjectType::CMUnique_PGSQL)->obtainAddSQL(keys.unique, nullptr, {0, 3, 7, 8}, {}, clauses);
    keys.make(ObjectType::CMUnique_PGSQL)->obtainAlterSQLs(keys.unique, nullptr, {6}, {}, clauses);
    CMSQLs script;
    for (const std::string& clause : clauses.alterSQLs()) {
        script.addAlterSQL("ALTER TABLE \"" + schema() + "\".t " + clause);
    }
    script.appendComments(clauses.comments());
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT conname || ': ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = "
                          "$1::regclass ORDER BY conname",
                          {schema() + ".t"}),
              (std::vector<std::string>{"Pk \"1\": PRIMARY KEY (a, \"B b\")",
                                        "uq: UNIQUE (c) DEFERRABLE INITIALLY DEFERRED"}));
    EXPECT_EQ(queryValue(conn(), "SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = "
                                 "(SELECT conindid FROM pg_constraint WHERE contype = 'p' AND conrelid = $1::regclass)",
                         {schema() + ".t"}),
              "fillfactor=70");
    EXPECT_EQ(queryValue(conn(), "SELECT obj_description(oid, 'pg_constraint') FROM pg_constraint WHERE conname = 'uq' "
                                 "AND conrelid = $1::regclass",
                         {schema() + ".t"}),
              "it's \\ unique");
}

}  // namespace
}  // namespace corelline::test
