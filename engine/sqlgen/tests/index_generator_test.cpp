// The index generator and its column generator: column texts, CREATE INDEX with its storage parameters, the
// alterations and their lists, the checks of stored words, and an index built, altered, clustered, commented,
// renamed and dropped on the sandbox.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSExcludeSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSIndexFieldSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSIndexSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSOperatorClassFunctionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSPartitionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// Schema s with table t (columns a and "Mixed Case"), an index i of t and the index generators.
struct Indexes {
    explicit Indexes(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table = new CMTable_PGSQL(477);
        table->name = "t";
        schema->addTable(table);
        for (const char* name : {"a", "Mixed Case"}) {
            auto* field = new CMTableField_PGSQL;
            field->name = name;
            table->insertField(field, -1);
        }
        index = new CMIndex_PGSQL;
        index->name = "i";
        index->oldName = "Old i";
        index->tableName = "t";
        table->insertIndex(index, -1);
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMIndex_PGSQL));
        fieldGenerator.reset(app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMIndexField_PGSQL));
    }
    CMIndexField_PGSQL* addField(const std::string& name) {
        auto* field = new CMIndexField_PGSQL;
        field->name = name;
        index->addField(field);
        return field;
    }
    // What the column generator writes for every column of the index, as the SQL service hands it on.
    CMSQLs columns(const CSPropertySet& properties = {0, 3, 4, 5, 6, 7, 8}) {
        CMSQLs lines;
        for (CMIndexField_PGSQL* field : index->getFields()->items()) {
            fieldGenerator->obtainDefinitionSQL(field, nullptr, properties, {}, lines);
        }
        return lines;
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* table = nullptr;
    CMIndex_PGSQL* index = nullptr;
    std::unique_ptr<ICSSQLGenerator> generator;
    std::unique_ptr<ICSNestedSQLGenerator> fieldGenerator;
};

TEST(GeneratorRowsTest, IndexExclusionPartitionAndOperatorClassCodesGiveTheirGenerators) {
    CMSQLGenParam param;
    struct Row {
        int code;
        bool nested;
        const std::type_info& type;
    };
    const Row rows[] = {
        {ObjectType::CMIndex_PGSQL, false, typeid(CSIndexSQLGenerator_PGSQL)},
        {ObjectType::CMPartition_PGSQL, false, typeid(CSPartitionSQLGenerator_PGSQL)},
        {ObjectType::CMIndexField_PGSQL, true, typeid(CSIndexFieldSQLGenerator_PGSQL)},
        {ObjectType::CMExclude_PGSQL, true, typeid(CSExcludeSQLGenerator_PGSQL)},
        {ObjectType::CMExcludeElement_PGSQL, true, typeid(CSExcludeElementSQLGenerator_PGSQL)},
        {ObjectType::CMTablePartitionKey_PGSQL, true, typeid(CSTablePartitionKeySQLGenerator_PGSQL)},
        {ObjectType::CMOperatorClassFunction_PGSQL, true, typeid(CSOperatorClassFunctionSQLGenerator_PGSQL)},
        {ObjectType::CMOperatorClassOperator_PGSQL, true, typeid(CSOperatorClassOperatorSQLGenerator_PGSQL)},
    };
    for (const Row& row : rows) {
        if (row.nested) {
            std::unique_ptr<ICSNestedSQLGenerator> made(
                app()->getNestedSQLGeneratorFactory()->create(&param, row.code));
            ASSERT_NE(made, nullptr) << row.code;
            EXPECT_EQ(typeid(*made), row.type) << row.code;
            EXPECT_EQ(app()->getSQLGeneratorFactory()->create(&param, row.code), nullptr) << row.code;
        } else {
            std::unique_ptr<ICSSQLGenerator> made(app()->getSQLGeneratorFactory()->create(&param, row.code));
            ASSERT_NE(made, nullptr) << row.code;
            EXPECT_EQ(typeid(*made), row.type) << row.code;
            EXPECT_EQ(app()->getNestedSQLGeneratorFactory()->create(&param, row.code), nullptr) << row.code;
        }
    }
}

struct ColumnCase {
    const char* label;
    const char* name;
    CSPropertySet properties;
    const char* expected;
};

class IndexColumnTextTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(IndexColumnTextTest, WritesTheColumnOrExpressionWithItsTail) {
    Indexes indexes;
    CMIndexField_PGSQL* field = indexes.addField(GetParam().name);
    field->collation = "C";
    field->collationSchema = "pg_catalog";
    field->operatorClass = "text_pattern_ops";
    field->operatorClassSchema = "pg cat";
    field->sortOrder = "DESC";
    field->nullsOrder = "NULLS LAST";
    CMSQLs output;
    indexes.fieldGenerator->obtainDefinitionSQL(field, nullptr, GetParam().properties, {}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{GetParam().expected}));
    EXPECT_EQ(output.createTags(), (CMSQLs::Tags{0}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexColumnTextTest,
    ::testing::Values(ColumnCase{"column", "a", {0}, "\"a\""},
                      ColumnCase{"column with blank and capitals", "Mixed Case", {0}, "\"Mixed Case\""},
                      ColumnCase{"expression", "lower(a)", {0}, "lower(a)"},
                      ColumnCase{"name matching a column only ignoring case", "A", {0}, "A"},
                      ColumnCase{"collation name alone", "a", {0, 3}, "\"a\" COLLATE \"C\""},
                      ColumnCase{"qualified collation", "a", {0, 3, 4}, "\"a\" COLLATE \"pg_catalog\".\"C\""},
                      ColumnCase{"operator class, sort and nulls",
                                 "a",
                                 {0, 5, 6, 7, 8},
                                 "\"a\" \"pg cat\".\"text_pattern_ops\" DESC NULLS LAST"},
                      ColumnCase{"nothing in the set", "a", {}, ""}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(IndexColumnTest, WhereTheColumnHangsDecidesBetweenColumnAndExpression) {
    // An index listed in its schema finds its table by name.
    Indexes indexes;
    auto* schemaIndex = new CMIndex_PGSQL;
    schemaIndex->tableName = "t";
    indexes.schema->addIndex(schemaIndex);
    auto* field = new CMIndexField_PGSQL;
    field->name = "a";
    schemaIndex->addField(field);
    CMSQLs output;
    indexes.fieldGenerator->obtainDefinitionSQL(field, nullptr, {0}, {}, output);
    // Of a table the schema does not hold, or with no index above it, the name counts as a column.
    schemaIndex->tableName = "elsewhere";
    field->name = "lower(a)";
    indexes.fieldGenerator->obtainDefinitionSQL(field, nullptr, {0}, {}, output);
    CMIndexField_PGSQL loose;
    loose.name = "lower(a)";
    indexes.fieldGenerator->obtainDefinitionSQL(&loose, nullptr, {0}, {}, output);
    // A table without columns makes every name an expression.
    CMTable_PGSQL empty(477);
    CMIndex_PGSQL onEmpty;
    onEmpty.setParent(&empty);
    CMIndexField_PGSQL emptyField;
    emptyField.name = "a";
    emptyField.setParent(&onEmpty);
    indexes.fieldGenerator->obtainDefinitionSQL(&emptyField, nullptr, {0}, {}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{"\"a\"", "\"lower(a)\"", "\"lower(a)\"", "a"}));
}

TEST(IndexColumnTest, UnknownOrderWordsRefuseTheColumnAndOtherOperationsWriteNothing) {
    Indexes indexes;
    CMIndexField_PGSQL* field = indexes.addField("a");
    field->sortOrder = "desc";
    field->nullsOrder = "nulls first";
    CMSQLs output;
    indexes.fieldGenerator->obtainDefinitionSQL(field, nullptr, {0, 7, 8}, {}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{"\"a\" desc nulls first"}));
    EXPECT_EQ(indexes.fieldGenerator->refusal(), 0);
    for (auto [sort, nulls] : {std::pair{"DESC, b", "NULLS LAST"}, std::pair{"ASC", "NULLS NEVER"}}) {
        field->sortOrder = sort;
        field->nullsOrder = nulls;
        CMSQLs refused;
        indexes.fieldGenerator->obtainDefinitionSQL(field, nullptr, {0, 7, 8}, {}, refused);
        EXPECT_FALSE(refused.hasSQL()) << sort;
        EXPECT_NE(takeRefusal(indexes.fieldGenerator->refusal()).find("order"), std::string::npos) << sort;
    }
    EXPECT_TRUE(writesOnlyDefinitions(*indexes.fieldGenerator, field, indexes.index));
}

TEST(IndexGeneratorTest, CreateLayoutAndStorageParameters) {
    Indexes indexes;
    indexes.addField("a");
    indexes.index->indexMethod = IndexMethodBtree;
    indexes.index->fillFactor = 90;
    CMSQLs columns = indexes.columns({0});
    CMSQLs output;
    indexes.generator->obtainCreateSQLs(indexes.index, indexes.schema.get(), {0, 11, 12, 18, 20}, {{20, &columns}},
                                        output);
    EXPECT_EQ(
        output.createSQLs(),
        (CMSQLs::Statements{"CREATE INDEX \"i\" ON \"s\".\"t\" USING btree (\n  \"a\"\n) WITH (FILLFACTOR = 90)"}));

    // Every clause: two columns, unique, concurrently, the word parameters in their lower-case form, tablespace and
    // predicate as stored; without a schema above the holder the table stands alone.
    indexes.addField("lower(a)");
    columns = indexes.columns({0});
    CMIndex_PGSQL& index = *indexes.index;
    index.isUnique = true;
    index.isConcurrently = true;
    index.indexMethod = IndexMethodGin;
    index.fillFactor = 0;
    index.fastUpdate = "OFF";
    index.buffering = "Auto";
    index.ginPendingListLimit = 0;
    index.pagesPerRange = 0;
    index.tablespace = "t s";
    index.constraint = "a > 0";
    CMSQLs all;
    indexes.generator->obtainCreateSQLs(&index, nullptr, {0, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                        {{20, &columns}}, all);
    EXPECT_EQ(
        all.createSQLs(),
        (CMSQLs::Statements{"CREATE UNIQUE INDEX CONCURRENTLY \"i\" ON \"t\" USING gin (\n  \"a\",\n  lower(a)\n) "
                            "WITH (BUFFERING = auto, FASTUPDATE = off, GIN_PENDING_LIST_LIMIT = 0) "
                            "TABLESPACE \"t s\" WHERE a > 0"}));

    // Methods 0 and above 7 write no USING; a missing column entry leaves an empty line between the parentheses.
    for (int method : {0, 8}) {
        index.indexMethod = method;
        CMSQLs bare;
        indexes.generator->obtainCreateSQLs(&index, indexes.schema.get(), {11, 20}, {}, bare);
        EXPECT_EQ(bare.createSQLs(), (CMSQLs::Statements{"CREATE INDEX ON (\n)"})) << method;
    }
}

TEST(IndexGeneratorTest, UnknownStorageWordsRefuseTheIndex) {
    Indexes indexes;
    for (auto [buffering, fastUpdate] :
         {std::pair{"maybe", "on"}, std::pair{"on", "sometimes"}, std::pair{"on) WITH (x = 1", "on"}}) {
        indexes.index->buffering = buffering;
        indexes.index->fastUpdate = fastUpdate;
        CMSQLs output;
        indexes.generator->obtainCreateSQLs(indexes.index, indexes.schema.get(), {0, 13, 14, 18}, {}, output);
        indexes.generator->obtainAlterSQLs(indexes.index, indexes.index, {13, 14, 17}, {}, output);
        EXPECT_FALSE(output.hasSQL()) << buffering << fastUpdate;
        EXPECT_NE(takeRefusal(indexes.generator->refusal()).find("value"), std::string::npos);
    }
}

TEST(IndexGeneratorTest, AlterRenameAndDrop) {
    Indexes indexes;
    CMIndex_PGSQL& index = *indexes.index;
    index.tablespace = "ts";
    index.fillFactor = 70;
    index.ginPendingListLimit = -1;
    index.pagesPerRange = -1;
    index.comment = "c";
    index.isClustered = true;
    CMSQLs output;
    indexes.generator->obtainAlterSQLs(&index, &index, {7, 10, 12, 13, 15, 16, 17}, {}, output);
    EXPECT_EQ(output.alterSQLs(),
              (CMSQLs::Statements{"ALTER INDEX \"s\".\"i\" SET TABLESPACE \"ts\"",
                                  "ALTER INDEX \"s\".\"i\" SET (FILLFACTOR = 70)",
                                  "ALTER INDEX \"s\".\"i\" RESET (GIN_PENDING_LIST_LIMIT, PAGES_PER_RANGE, FASTUPDATE)",
                                  "ALTER TABLE \"s\".\"t\" CLUSTER ON \"i\""}));
    EXPECT_EQ(output.comments(), (CMSQLs::Statements{"COMMENT ON INDEX \"s\".\"i\" IS 'c'"}));
    // A fill factor of 0 or below is neither set nor reset unless it is -1; unclustering runs from the create list.
    index.fillFactor = -3;
    index.isClustered = false;
    CMSQLs unclustered;
    indexes.generator->obtainAlterSQLs(&index, &index, {10, 12}, {}, unclustered);
    EXPECT_EQ(unclustered.createSQLs(), (CMSQLs::Statements{"ALTER TABLE \"s\".\"t\" SET WITHOUT CLUSTER"}));
    EXPECT_TRUE(unclustered.alterSQLs().empty());
    CMSQLs nothing;
    indexes.generator->obtainAlterSQLs(&index, &index, {0, 1, 20}, {}, nothing);
    EXPECT_FALSE(nothing.hasSQL());

    CMSQLs renamed;
    indexes.generator->obtainRenameSQL(&index, renamed);
    EXPECT_EQ(renamed.createSQLs(), (CMSQLs::Statements{"ALTER INDEX \"s\".\"Old i\" RENAME TO \"i\""}));

    Indexes other("o\"ther");
    CMSQLs drops;
    indexes.generator->obtainDropSQL(&index, drops);
    indexes.generator->obtainDropSQLs({}, drops);
    indexes.param.dropCascade = true;
    indexes.generator->obtainDropSQLs({&index, indexes.table, other.index}, drops);
    EXPECT_EQ(drops.dropSQLs(),
              (CMSQLs::Statements{"DROP INDEX \"s\".\"i\"", "DROP INDEX \"s\".\"i\", \"o\"\"ther\".\"i\" CASCADE"}));
}

class IndexApplyTest : public PgTest {};

TEST_F(IndexApplyTest, AnIndexIsBuiltAlteredClusteredCommentedRenamedAndDropped) {
    exec("CREATE TABLE t (a int, \"Mixed Case\" text)");
    Indexes indexes(schema());
    CMIndex_PGSQL& index = *indexes.index;
    index.name = "Ïndex \"1\"";
    CMIndexField_PGSQL* text = indexes.addField("Mixed Case");
    text->collation = "C";
    text->collationSchema = "pg_catalog";
    text->sortOrder = "DESC";
    text->nullsOrder = "NULLS LAST";
    CMIndexField_PGSQL* expression = indexes.addField("(a + 1)");
    index.indexMethod = IndexMethodBtree;
    index.fillFactor = 70;
    CMSQLs columns;
    indexes.fieldGenerator->obtainDefinitionSQL(text, nullptr, {0, 3, 4, 7, 8}, {}, columns);
    indexes.fieldGenerator->obtainDefinitionSQL(expression, nullptr, {0}, {}, columns);
    CMSQLs script;
    indexes.generator->obtainCreateSQLs(&index, indexes.schema.get(), {0, 11, 12, 18, 20}, {{20, &columns}}, script);
    index.comment = "it's \\ an index";
    index.isClustered = true;
    indexes.generator->obtainAlterSQLs(&index, indexes.table, {7, 10}, {}, script);
    // A partial index beside it.
    CMIndex_PGSQL partial;
    partial.name = "partial";
    partial.tableName = "t";
    partial.constraint = "a > 0";
    partial.setParent(indexes.table);
    auto* column = new CMIndexField_PGSQL;
    column->name = "a";
    partial.addField(column);
    CMSQLs partialColumn;
    indexes.fieldGenerator->obtainDefinitionSQL(column, nullptr, {0}, {}, partialColumn);
    indexes.generator->obtainCreateSQLs(&partial, indexes.schema.get(), {0, 18, 19, 20}, {{20, &partialColumn}},
                                        script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    auto indexValues = [&](const std::string& what) {
        return queryColumn(conn(),
                           "SELECT " + what +
                               " FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid WHERE x.indrelid = "
                               "$1::regclass ORDER BY c.relname COLLATE \"C\"",
                           {schema() + ".t"});
    };
    EXPECT_EQ(
        indexValues("pg_get_indexdef(c.oid)"),
        (std::vector<std::string>{
            "CREATE INDEX partial ON " + schema() + ".t USING btree (a) WHERE (a > 0)",
            "CREATE INDEX \"Ïndex \"\"1\"\"\" ON " + schema() +
                ".t USING btree (\"Mixed Case\" COLLATE \"C\" DESC NULLS LAST, ((a + 1))) WITH (fillfactor='70')"}));
    EXPECT_EQ(indexValues("x.indisclustered::text || ' ' || coalesce(obj_description(c.oid, 'pg_class'), '-')"),
              (std::vector<std::string>{"false -", "true it's \\ an index"}));

    // Storage parameters reset, unclustered, renamed; then dropped.
    index.oldName = index.name;
    index.name = "renamed";
    index.fillFactor = -1;
    index.isClustered = false;
    CMSQLs edit;
    indexes.generator->obtainRenameSQL(&index, edit);
    indexes.generator->obtainAlterSQLs(&index, &index, {10, 12}, {}, edit);
    ASSERT_EQ(applyScript(conn(), schema(), edit), "");
    EXPECT_EQ(indexValues("c.relname || ' ' || x.indisclustered::text || ' ' || coalesce(c.reloptions::text, '-')"),
              (std::vector<std::string>{"partial false -", "renamed false -"}));
    CMSQLs drop;
    indexes.param.dropCascade = true;
    indexes.generator->obtainDropSQLs({&index, &partial}, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_TRUE(indexValues("c.relname").empty());
}

}  // namespace
}  // namespace corelline::test
