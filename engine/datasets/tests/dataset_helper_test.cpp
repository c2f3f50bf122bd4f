// The dataset helper on the sandbox: which results are editable and which columns are key columns, and the column
// rules read from the catalog (key, NULL allowed, sequence-fed, enum labels in the server's order).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/datasets/CSDatasetHelper.h"
#include "engine/datasets/tests/DataTabTestSupport.h"

namespace corelline::test {
namespace {

class DatasetHelperTest : public DataTabTest {
protected:
    void SetUp() override {
        DataTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE " + qualified("pair") + " (a int, b int, c text, PRIMARY KEY (a, b))");
        exec("CREATE TABLE " + qualified("other") + " (a int PRIMARY KEY, d text)");
        exec("CREATE TABLE " + qualified("loose") + " (a int, b text)");
        exec("CREATE TABLE " + qualified("keyed_c") + " (a int, c int PRIMARY KEY)");
        std::string wide = "CREATE TABLE " + qualified("wide") + " (";
        for (int i = 1; i <= 12; ++i) wide += "c" + std::to_string(i) + " int" + (i < 12 ? ", " : "");
        exec(wide + ", PRIMARY KEY (c1, c12))");
        exec("CREATE TABLE " + qualified("it's \"q\"") + " (id int PRIMARY KEY, v text)");
        table_ = tableObject("pair");
    }

    std::unique_ptr<ICSDatasetHelper> helperFor(CMDataset* dataset, std::int32_t kind = 2) {
        return std::unique_ptr<ICSDatasetHelper>(
            app_.getDatasetHelperFactory()->createDatasetHelper(&context_, kind, dataset, table_));
    }
    static std::vector<std::string> keyFields(const CMDataset& dataset) {
        std::vector<std::string> names;
        for (const CMDatasetField* field : dataset.getFields()) {
            if (static_cast<const CMDatasetField_PGSQL*>(field)->primaryKey) names.push_back(field->name);
        }
        return names;
    }

    CMTable_PGSQL* table_ = nullptr;
};

struct IdentifyCase {
    const char* label;
    const char* select;  // "%s" stands for the test's schema, quoted
    bool editable;
    const char* table;
    std::vector<std::string> keys;
};

class IdentifyTableAndKey : public DatasetHelperTest, public ::testing::WithParamInterface<IdentifyCase> {};

TEST_P(IdentifyTableAndKey, FlagsKeyColumnsAndNamesTheOneTable) {
    const IdentifyCase& c = GetParam();
    std::string sql = c.select;
    const std::string quotedSchema = "\"" + schema() + "\"";
    for (std::size_t at = sql.find("%s"); at != std::string::npos; at = sql.find("%s")) sql.replace(at, 2, quotedSchema);
    std::unique_ptr<CMDataset> dataset = read(table_, sql);
    ASSERT_NE(dataset, nullptr);
    dataset->editable = true;
    std::string schemaName = "left over";
    std::string tableName = "left over";
    EXPECT_EQ(helperFor(dataset.get())->identifyTableAndKey(schemaName, tableName), 0);
    EXPECT_EQ(dataset->editable, c.editable);
    EXPECT_EQ(tableName, c.table);
    EXPECT_EQ(schemaName, c.editable ? schema() : std::string());
    EXPECT_EQ(keyFields(*dataset), c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Results, IdentifyTableAndKey,
    ::testing::Values(
        IdentifyCase{"whole_key", "SELECT c, b, a FROM %s.pair", true, "pair", {"b", "a"}},
        IdentifyCase{"part_of_key", "SELECT a, c FROM %s.pair", false, "", {"a"}},
        IdentifyCase{"two_tables", "SELECT p.a, p.b, o.d FROM %s.pair p JOIN %s.other o ON o.a = p.a", false, "", {}},
        IdentifyCase{"computed_only", "SELECT 1 AS a, 'x'::text AS b", false, "", {}},
        IdentifyCase{"no_key", "SELECT a, b FROM %s.loose", false, "", {}},
        // A table column right after a computed one ends the search although the key is complete.
        IdentifyCase{"key_after_computed", "SELECT a, a + 1 AS b, c FROM %s.keyed_c", false, "", {"c"}},
        // Key columns 1 and 12 are whole numbers in {1,12}: column 2 is not a key column.
        IdentifyCase{"word_bounded_numbers", "SELECT c1, c2, c12 FROM %s.wide", true, "wide", {"c1", "c12"}},
        IdentifyCase{"quoted_name", "SELECT id, v FROM %s.\"it's \"\"q\"\"\"", true, "it's \"q\"", {"id"}}),
    [](const ::testing::TestParamInfo<IdentifyCase>& info) { return std::string(info.param.label); });

class ColumnDetailsTest : public DatasetHelperTest {
protected:
    void SetUp() override {
        DatasetHelperTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TYPE " + qualified("mood") + " AS ENUM ('sad', 'happy')");
        exec("ALTER TYPE " + qualified("mood") + " ADD VALUE 'calm' BEFORE 'happy'");
        exec("CREATE TYPE " + qualified("size") + " AS ENUM ('s', 'm')");
    }
    CMDatasetField_PGSQL* field(CMDataset& dataset, const std::string& name) {
        return static_cast<CMDatasetField_PGSQL*>(dataset.findField(name));
    }
};

TEST_F(ColumnDetailsTest, ReadsKeyNullSequenceAndEnumLabelsInServerOrder) {
    exec("CREATE TABLE " + qualified("it's \"q\"_e") + " (id serial PRIMARY KEY, name text NOT NULL, note text, "
         "m1 " + qualified("mood") + ", m2 " + qualified("mood") + ", sz " + qualified("size") + ")");
    const std::string name = "it's \"q\"_e";
    std::unique_ptr<CMDataset> dataset = read(table_, "SELECT id, name, note, m1, m2, sz, 1 AS extra FROM " +
                                                          qualified(name));
    ASSERT_NE(dataset, nullptr);
    field(*dataset, "extra")->notNull = true;  // no catalog row: kept as it is
    EXPECT_EQ(helperFor(dataset.get())->loadColumnDetails(schema(), name), 0);

    const CMDatasetField_PGSQL* id = field(*dataset, "id");
    EXPECT_TRUE(id->primaryKey);
    EXPECT_TRUE(id->autoIncrement);
    EXPECT_TRUE(id->notNull);
    EXPECT_TRUE(field(*dataset, "name")->notNull);
    EXPECT_FALSE(field(*dataset, "note")->notNull);
    EXPECT_FALSE(field(*dataset, "note")->primaryKey);
    EXPECT_FALSE(field(*dataset, "note")->autoIncrement);
    EXPECT_TRUE(field(*dataset, "extra")->notNull);
    const std::vector<std::string> mood{"sad", "calm", "happy"};
    EXPECT_TRUE(field(*dataset, "m1")->isEnum);
    EXPECT_EQ(field(*dataset, "m1")->enumLabels, mood);
    EXPECT_EQ(field(*dataset, "m2")->enumLabels, mood);
    EXPECT_EQ(field(*dataset, "sz")->enumLabels, (std::vector<std::string>{"s", "m"}));
    EXPECT_FALSE(field(*dataset, "note")->isEnum);
}

// Partitioned tables are tables too, and a column that owns two sequences is still sequence-fed.
TEST_F(ColumnDetailsTest, PartitionedTableAndColumnWithTwoSequences) {
    exec("CREATE TABLE " + qualified("parted") + " (id bigserial, day int NOT NULL, PRIMARY KEY (id, day)) "
         "PARTITION BY RANGE (day)");
    exec("CREATE TABLE " + qualified("parted_1") + " PARTITION OF " + qualified("parted") +
         " FOR VALUES FROM (0) TO (100)");
    exec("CREATE TABLE " + qualified("twice") + " (id serial PRIMARY KEY, v text)");
    exec("CREATE SEQUENCE " + qualified("spare") + " OWNED BY " + qualified("twice") + ".id");

    std::unique_ptr<CMDataset> parted = read(table_, "SELECT id, day FROM " + qualified("parted"));
    EXPECT_EQ(helperFor(parted.get())->loadColumnDetails(schema(), "parted"), 0);
    EXPECT_TRUE(field(*parted, "id")->primaryKey);
    EXPECT_TRUE(field(*parted, "day")->primaryKey);
    EXPECT_TRUE(field(*parted, "id")->autoIncrement);
    EXPECT_TRUE(field(*parted, "day")->notNull);

    std::unique_ptr<CMDataset> twice = read(table_, "SELECT id, v FROM " + qualified("twice"));
    EXPECT_EQ(helperFor(twice.get())->loadColumnDetails(schema(), "twice"), 0);
    EXPECT_TRUE(field(*twice, "id")->autoIncrement);
    EXPECT_TRUE(field(*twice, "id")->primaryKey);
}

TEST_F(DatasetHelperTest, FactoryByKindAndTheODBCHelperChangesNothing) {
    CMDataset_ODBC dataset;
    auto* column = new CMDatasetField_ODBC;
    column->name = "a";
    dataset.addField(column);
    EXPECT_EQ(app_.getDatasetHelperFactory()->createDatasetHelper(&context_, 5, &dataset, table_), nullptr);
    std::unique_ptr<ICSDatasetHelper> odbc = helperFor(&dataset, 7);
    ASSERT_NE(odbc, nullptr);
    dataset.editable = true;
    std::string schemaName = "s";
    std::string tableName = "t";
    EXPECT_EQ(odbc->identifyTableAndKey(schemaName, tableName), 0);
    EXPECT_EQ(odbc->loadColumnDetails("s", "t"), 0);
    EXPECT_EQ(odbc->reservedOperation(), 0);
    EXPECT_TRUE(dataset.editable);
    EXPECT_EQ(schemaName, "s");
    EXPECT_EQ(tableName, "t");
}

}  // namespace
}  // namespace corelline::test
