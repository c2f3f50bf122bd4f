// The exclusion constraint generator and its element generator: element texts, the EXCLUDE clause, the checks of
// operators and stored words, rename, comment and drop, and constraints added to a table on the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// Table s.t with columns a, b and r, an exclusion constraint ex of t, and the two generators.
struct Excludes {
    explicit Excludes(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table = new CMTable_PGSQL(477);
        table->name = "t";
        schema->addTable(table);
        for (const char* name : {"a", "b", "r"}) {
            auto* field = new CMTableField_PGSQL;
            field->name = name;
            table->insertField(field, -1);
        }
        exclude = new CMExclude_PGSQL;
        exclude->name = "ex";
        exclude->oldName = "Old ex";
        table->insertExclude(exclude, -1);
        generator.reset(app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMExclude_PGSQL));
        elementGenerator.reset(
            app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMExcludeElement_PGSQL));
    }
    CMExcludeElement_PGSQL* addElement(const std::string& name, const std::string& op) {
        auto* element = new CMExcludeElement_PGSQL;
        element->name = name;
        element->operatorName = op;
        exclude->addElement(element);
        return element;
    }
    CMSQLs elements(const CSPropertySet& properties) {
        CMSQLs texts;
        for (CMExcludeElement_PGSQL* element : exclude->getElements()->items()) {
            elementGenerator->obtainDefinitionSQL(element, nullptr, properties, {}, texts);
        }
        return texts;
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* table = nullptr;
    CMExclude_PGSQL* exclude = nullptr;
    std::unique_ptr<ICSNestedSQLGenerator> generator;
    std::unique_ptr<ICSNestedSQLGenerator> elementGenerator;
};

TEST(ExcludeElementTest, ElementTexts) {
    Excludes excludes;
    CMExcludeElement_PGSQL* full = excludes.addElement("r", "&&");
    full->operatorSchema = "pg_catalog";
    full->operatorClassSchema = "my \"schema\"";
    full->operatorClass = "range_ops";
    full->sortOrder = "DESC";
    full->nullsOrder = "NULLS FIRST";
    struct Case {
        CMExcludeElement_PGSQL* element;
        CSPropertySet properties;
        const char* expected;
    };
    CMExcludeElement_PGSQL loose;
    loose.name = "int4range(a, b)";
    loose.operatorName = "&&";
    const Case cases[] = {
        {full, {0, 4}, "\"r\" WITH &&"},
        {full, {}, "WITH "},
        {full,
         {0, 3, 4, 5, 6, 7, 8},
         "\"r\" \"my \"\"schema\"\"\".\"range_ops\" DESC NULLS FIRST WITH \"pg_catalog\".&&"},
        // The server prints an expression element as an expression; on a table it is written as it reads.
        {excludes.addElement("int4range(a, b)", "&&"), {0, 4}, "int4range(a, b) WITH &&"},
        // Outside a table the name is taken for a column.
        {&loose, {0, 4}, "\"int4range(a, b)\" WITH &&"},
    };
    for (const Case& c : cases) {
        CMSQLs output;
        excludes.elementGenerator->obtainDefinitionSQL(c.element, nullptr, c.properties, {}, output);
        EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{c.expected}));
        EXPECT_EQ(output.createTags(), (CMSQLs::Tags{0}));
    }
    EXPECT_TRUE(writesOnlyDefinitions(*excludes.elementGenerator, full, excludes.exclude));
}

TEST(ExcludeElementTest, OperatorsAndOrderWordsAreChecked) {
    Excludes excludes;
    CMExcludeElement_PGSQL* element = excludes.addElement("r", "&&");
    for (const char* op : {"", "&&) WHERE (true", "OPERATOR(pg_catalog.&&)", "&& "}) {
        element->operatorName = op;
        CMSQLs output;
        excludes.elementGenerator->obtainDefinitionSQL(element, nullptr, {0, 4}, {}, output);
        EXPECT_FALSE(output.hasSQL()) << op;
        EXPECT_NE(takeRefusal(excludes.elementGenerator->refusal()).find("operator"), std::string::npos) << op;
    }
    // Without the operator in the set there is nothing to check.
    CMSQLs unchecked;
    excludes.elementGenerator->obtainDefinitionSQL(element, nullptr, {0}, {}, unchecked);
    EXPECT_EQ(unchecked.createSQLs(), (CMSQLs::Statements{"\"r\" WITH "}));
    element->operatorName = "<->";
    element->sortOrder = "ASC NULLS";
    CMSQLs refused;
    excludes.elementGenerator->obtainDefinitionSQL(element, nullptr, {0, 4, 7}, {}, refused);
    EXPECT_FALSE(refused.hasSQL());
    EXPECT_NE(takeRefusal(excludes.elementGenerator->refusal()).find("sort order"), std::string::npos);
}

TEST(ExcludeGeneratorTest, Clause) {
    Excludes excludes;
    excludes.addElement("a", "=");
    excludes.addElement("r", "&&");
    CMExclude_PGSQL& exclude = *excludes.exclude;
    exclude.indexMethod = IndexMethodGist;
    exclude.fillFactor = 80;
    CMSQLs elements = excludes.elements({0, 4});
    CMSQLs output;
    excludes.generator->obtainDefinitionSQL(&exclude, nullptr, {0, 3, 4, 6}, {{3, &elements}}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{"CONSTRAINT \"ex\" EXCLUDE USING gist (\"a\" WITH =, \"r\" "
                                                       "WITH &&) WITH (fillfactor=80)"}));
    EXPECT_EQ(output.createTags(), (CMSQLs::Tags{1}));

    // Every clause, one element; the fill factor is written as stored and the buffering word in its lower-case form.
    Excludes single;
    single.addElement("r", "&&");
    elements = single.elements({0, 4});
    CMExclude_PGSQL& one = *single.exclude;
    one.indexMethod = IndexMethodGist;
    one.fillFactor = -1;
    one.buffering = "ON";
    one.tablespace = "t s";
    one.predicate = "a > 0";
    one.isDeferrable = true;
    CMSQLs all;
    single.generator->obtainAddSQL(&one, nullptr, {0, 3, 4, 5, 6, 7, 8, 9, 10}, {{3, &elements}}, all);
    EXPECT_EQ(all.alterSQLs(), (CMSQLs::Statements{"ADD CONSTRAINT \"ex\" EXCLUDE USING gist (\"r\" WITH &&) WITH "
                                                   "(fillfactor=-1, buffering=on) USING INDEX TABLESPACE \"t s\" "
                                                   "WHERE (a > 0) DEFERRABLE INITIALLY IMMEDIATE"}));
    EXPECT_EQ(all.alterTags(), (CMSQLs::Tags{1}));

    // Bare forms: nothing in the set, a method outside 1 to 7, no element entry, no constraint names.
    excludes.param.nameConstraints = false;
    CMSQLs bare;
    excludes.generator->obtainDefinitionSQL(&exclude, nullptr, {}, {}, bare);
    excludes.generator->obtainAddSQL(&exclude, nullptr, {}, {}, bare);
    for (int method : {0, 8}) {
        exclude.indexMethod = method;
        excludes.generator->obtainDefinitionSQL(&exclude, nullptr, {0, 3, 4}, {}, bare);
    }
    EXPECT_EQ(bare.createSQLs(), (CMSQLs::Statements{"EXCLUDE", "EXCLUDE", "EXCLUDE"}));
    EXPECT_EQ(bare.alterSQLs(), (CMSQLs::Statements{"ADD EXCLUDE"}));
}

TEST(ExcludeGeneratorTest, UnknownBufferingRefusesTheConstraint) {
    Excludes excludes;
    excludes.exclude->buffering = "auto) WITH (fillfactor=10";
    CMSQLs output;
    excludes.generator->obtainDefinitionSQL(excludes.exclude, nullptr, {0, 5}, {}, output);
    excludes.generator->obtainAddSQL(excludes.exclude, nullptr, {0, 5}, {}, output);
    EXPECT_FALSE(output.hasSQL());
    EXPECT_NE(takeRefusal(excludes.generator->refusal()).find("buffering"), std::string::npos);
}

TEST(ExcludeGeneratorTest, RenameCommentAndDrop) {
    Excludes excludes;
    CMExclude_PGSQL& exclude = *excludes.exclude;
    exclude.comment = "it's";
    exclude.isDeferrable = true;
    CMSQLs output;
    excludes.generator->obtainAlterSQLs(&exclude, &exclude, {4, 6, 9, 11}, {}, output);
    EXPECT_TRUE(output.alterSQLs().empty());
    EXPECT_EQ(output.comments(), (CMSQLs::Statements{"COMMENT ON CONSTRAINT \"ex\" ON \"s\".\"t\" IS 'it''s'"}));
    CMSQLs renamed;
    excludes.generator->obtainRenameSQL(&exclude, &exclude, {0}, {}, renamed);
    excludes.generator->obtainRenameSQL(&exclude, &exclude, {0, 11}, {}, renamed);
    EXPECT_EQ(renamed.alterSQLs(),
              (CMSQLs::Statements{"RENAME CONSTRAINT \"Old ex\" TO \"ex\"", "RENAME CONSTRAINT \"Old ex\" TO \"ex\""}));
    EXPECT_EQ(renamed.alterTags(), (CMSQLs::Tags{3, 3}));
    EXPECT_EQ(renamed.comments().size(), 1u);
    // Without constraint names no comment is written.
    excludes.param.nameConstraints = false;
    excludes.param.dropCascade = true;
    CMSQLs quiet;
    excludes.generator->obtainAlterSQLs(&exclude, &exclude, {11}, {}, quiet);
    EXPECT_FALSE(quiet.hasSQL());
    excludes.generator->obtainDropSQL(&exclude, quiet);
    EXPECT_EQ(quiet.dropSQLs(), (CMSQLs::Statements{"DROP CONSTRAINT \"ex\" CASCADE"}));
    EXPECT_EQ(quiet.dropTags(), (CMSQLs::Tags{4}));
}

class ExcludeApplyTest : public PgTest {};

TEST_F(ExcludeApplyTest, ConstraintsAreAddedCommentedRenamedAndDropped) {
    exec("CREATE TABLE t (a int, b int, r int4range)");
    Excludes excludes(schema());
    CMExclude_PGSQL& exclude = *excludes.exclude;
    exclude.name = "Ëx \"1\"";
    excludes.addElement("r", "&&");
    exclude.indexMethod = IndexMethodGist;
    exclude.fillFactor = 70;
    exclude.buffering = "auto";
    exclude.predicate = "a > 0";
    exclude.isDeferrable = true;
    exclude.isDeferred = true;
    exclude.comment = "it's \\ excluded";
    CMSQLs elements = excludes.elements({0, 4});
    CMSQLs clauses;
    excludes.generator->obtainAddSQL(&exclude, nullptr, {0, 3, 4, 5, 6, 8, 9, 10}, {{3, &elements}}, clauses);
    excludes.generator->obtainAlterSQLs(&exclude, excludes.table, {11}, {}, clauses);

    // An expression element with a schema-qualified operator.
    auto* second = new CMExclude_PGSQL;
    second->name = "by range";
    excludes.table->insertExclude(second, -1);
    auto* element = new CMExcludeElement_PGSQL;
    element->name = "int4range(a, b)";
    element->operatorSchema = "pg_catalog";
    element->operatorName = "&&";
    second->addElement(element);
    second->indexMethod = IndexMethodGist;
    CMSQLs secondElements;
    excludes.elementGenerator->obtainDefinitionSQL(element, nullptr, {0, 3, 4}, {}, secondElements);
    excludes.generator->obtainAddSQL(second, nullptr, {0, 3, 4}, {{3, &secondElements}}, clauses);

    const std::string prefix = "ALTER TABLE \"" + schema() + "\".t ";
    CMSQLs script;
    for (const std::string& clause : clauses.alterSQLs()) {
        script.addAlterSQL(prefix + clause);
    }
    script.appendComments(clauses.comments());
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string read =
        "SELECT conname || ': ' || pg_get_constraintdef(oid) || ' ' || coalesce(obj_description(oid, "
        "'pg_constraint'), '-') FROM pg_constraint WHERE contype = 'x' AND conrelid = $1::regclass ORDER BY conname "
        "COLLATE \"C\"";
    const std::string first =
        "EXCLUDE USING gist (r WITH &&) WITH (fillfactor='70', buffering=auto) WHERE ((a > 0)) DEFERRABLE INITIALLY "
        "DEFERRED it's \\ excluded";
    EXPECT_EQ(
        queryColumn(conn(), read, {schema() + ".t"}),
        (std::vector<std::string>{"by range: EXCLUDE USING gist (int4range(a, b) WITH &&) -", "Ëx \"1\": " + first}));

    exclude.oldName = exclude.name;
    exclude.name = "renamed";
    CMSQLs renamed;
    excludes.generator->obtainRenameSQL(&exclude, &exclude, {0}, {}, renamed);
    excludes.generator->obtainDropSQL(second, renamed);
    CMSQLs edit;
    for (const std::string& clause : renamed.dropSQLs()) {
        edit.addDropSQL(prefix + clause);
    }
    edit.addAlterSQL(prefix + renamed.alterSQLs().front());
    ASSERT_EQ(applyScript(conn(), schema(), edit), "");
    EXPECT_EQ(queryColumn(conn(), read, {schema() + ".t"}), (std::vector<std::string>{"renamed: " + first}));
}

}  // namespace
}  // namespace corelline::test
