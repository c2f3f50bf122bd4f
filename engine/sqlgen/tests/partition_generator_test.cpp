// The partition-key and partition generators: key items, CREATE TABLE ... PARTITION OF against ATTACH PARTITION,
// the bound values, DETACH, and partitioned tables with expression keys and their partitions on the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMPartition_PGSQL.h"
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

const CSPropertySet kAll = {0, 3, 4, 5, 6};

// Schema s with the partitioned table t (columns a and "Mixed Case") and the plain table "existing", and the two
// generators.
struct Partitions {
    explicit Partitions(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        table = addTable("t", 479);
        for (const char* name : {"a", "Mixed Case"}) {
            auto* field = new CMTableField_PGSQL;
            field->name = name;
            table->insertField(field, -1);
        }
        addTable("existing", 477);
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMPartition_PGSQL));
        keyGenerator.reset(
            app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMTablePartitionKey_PGSQL));
    }
    CMTable_PGSQL* addTable(const std::string& name, int kind) {
        auto* added = new CMTable_PGSQL(kind);
        added->name = name;
        schema->addTable(added);
        return added;
    }
    CMPartition_PGSQL* addPartition(const std::string& name, CMTable_PGSQL* of = nullptr) {
        auto* partition = new CMPartition_PGSQL;
        partition->name = name;
        (of != nullptr ? of : table)->insertPartition(partition, -1);
        return partition;
    }
    CMTablePartitionKey_PGSQL* addKey(const std::string& name, CMTable_PGSQL* of = nullptr) {
        auto* key = new CMTablePartitionKey_PGSQL;
        key->name = name;
        (of != nullptr ? of : table)->insertPartitionKey(key, -1);
        return key;
    }
    std::string create(CMPartition_PGSQL* partition, const CSPropertySet& properties = kAll) {
        CMSQLs output;
        generator->obtainCreateSQLs(partition, schema.get(), properties, {}, output);
        EXPECT_EQ(output.createSQLs().size(), 1u);
        return output.createSQLs().empty() ? std::string() : output.createSQLs().front();
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* table = nullptr;
    std::unique_ptr<ICSSQLGenerator> generator;
    std::unique_ptr<ICSNestedSQLGenerator> keyGenerator;
};

TEST(PartitionKeyTest, KeyItems) {
    Partitions partitions;
    CMTablePartitionKey_PGSQL* full = partitions.addKey("Mixed Case");
    full->collation = "C";
    full->collationSchema = "s";
    full->operatorClass = "o";
    full->operatorClassSchema = "s";
    CMTable_PGSQL* empty = partitions.addTable("empty", 479);
    CMTablePartitionKey_PGSQL loose;
    loose.name = "lower(a)";
    struct Case {
        CMTablePartitionKey_PGSQL* key;
        CSPropertySet properties;
        const char* expected;
    };
    const Case cases[] = {
        {full, {0, 3, 4, 5, 6}, "\"Mixed Case\" COLLATE \"s\".\"C\" \"s\".\"o\""},
        {full, {0, 3, 5}, "\"Mixed Case\" COLLATE \"C\" \"o\""},
        {full, {0}, "\"Mixed Case\""},
        {partitions.addKey("lower(\"Mixed Case\")"), {0}, "lower(\"Mixed Case\")"},
        // Only an exact match makes a column.
        {partitions.addKey("mixed case"), {0}, "mixed case"},
        {partitions.addKey("a", empty), {0}, "a"},
        {&loose, {0}, "\"lower(a)\""},
        {full, {}, ""},
    };
    for (const Case& c : cases) {
        CMSQLs output;
        partitions.keyGenerator->obtainDefinitionSQL(c.key, nullptr, c.properties, {}, output);
        EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{c.expected}));
        EXPECT_EQ(output.createTags(), (CMSQLs::Tags{0}));
    }
    EXPECT_TRUE(writesOnlyDefinitions(*partitions.keyGenerator, full, partitions.table));
}

TEST(PartitionGeneratorTest, ListAndRangeForms) {
    Partitions partitions;
    CMPartition_PGSQL* list = partitions.addPartition("p1");
    list->schemaName = "s";
    list->listValues = {"a", "NULL"};
    EXPECT_EQ(partitions.create(list),
              "CREATE TABLE \"s\".\"p1\" PARTITION OF \"s\".\"t\" FOR VALUES IN (\n'a',\nNULL\n)\n");

    CMPartition_PGSQL* range = partitions.addPartition("p1");
    range->schemaName = "s";
    range->isAttach = true;
    range->rangeFromValues = {"1"};
    range->rangeToValues = {"10"};
    EXPECT_EQ(partitions.create(range),
              "ALTER TABLE \"s\".\"t\" ATTACH PARTITION \"s\".\"p1\" FOR VALUES FROM (\n'1'\n) TO (\n'10'\n)\n");

    // Keywords in any case stay bare as stored; every other value, numbers too, is a literal, with a backslash an
    // escape-string literal.
    struct Case {
        CMStringList in;
        CMStringList from;
        CMStringList to;
        CSPropertySet properties;
        const char* values;
    };
    const Case cases[] = {
        {{"nUlL", "5", "it's", "a\\b"}, {}, {}, kAll, "IN (\nnUlL,\n'5',\n'it''s',\nE'a\\\\b'\n)\n"},
        {{}, {"minvalue", "0"}, {"MaxValue", "NULL"}, kAll, "FROM (\nminvalue,\n'0'\n) TO (\nMaxValue,\n'NULL'\n)\n"},
        // The IN list wins over the range; a range needs both of its properties; without values nothing follows.
        {{"x"}, {"1"}, {"2"}, kAll, "IN (\n'x'\n)\n"},
        {{}, {"1"}, {"2"}, {0, 3, 5}, ""},
        {{}, {}, {}, kAll, ""},
    };
    for (const Case& c : cases) {
        CMPartition_PGSQL* partition = partitions.addPartition("p");
        partition->schemaName = "s";
        partition->listValues = c.in;
        partition->rangeFromValues = c.from;
        partition->rangeToValues = c.to;
        EXPECT_EQ(partitions.create(partition, c.properties),
                  std::string("CREATE TABLE \"s\".\"p\" PARTITION OF \"s\".\"t\" FOR VALUES ") + c.values);
    }
}

TEST(PartitionGeneratorTest, CreateOrAttachAndWhereThePartitionGoes) {
    Partitions partitions;
    CMSchema_PGSQL other;
    other.name = "o";
    struct Case {
        const char* name;
        const char* schema;
        CMBase* holder;
        CSPropertySet properties;
        const char* expected;
    };
    const Case cases[] = {
        // A partition named like a table of the schema it goes to attaches that table.
        {"existing", "", partitions.schema.get(), kAll,
         "ALTER TABLE \"s\".\"t\" ATTACH PARTITION \"s\".\"existing\" FOR VALUES "},
        {"existing", "S", partitions.schema.get(), kAll,
         "ALTER TABLE \"s\".\"t\" ATTACH PARTITION \"s\".\"existing\" FOR VALUES "},
        // A third schema is always created, in that schema.
        {"existing", "x", partitions.schema.get(), kAll,
         "CREATE TABLE \"x\".\"existing\" PARTITION OF \"s\".\"t\" FOR VALUES "},
        // Placed in another schema, the partition and its table follow the holder.
        {"p", "s", &other, kAll, "CREATE TABLE \"o\".\"p\" PARTITION OF \"o\".\"t\" FOR VALUES "},
        // The qualifier depends on the set, not on the schema property.
        {"p", "", partitions.schema.get(), {0, 3}, "CREATE TABLE \"s\".\"p\" PARTITION OF \"s\".\"t\" FOR VALUES "},
        {"p", "s", partitions.schema.get(), {0}, "CREATE TABLE \"p\" PARTITION OF \"s\".\"t\" FOR VALUES "},
    };
    for (const Case& c : cases) {
        CMPartition_PGSQL* partition = partitions.addPartition(c.name);
        partition->schemaName = c.schema;
        CMSQLs output;
        partitions.generator->obtainCreateSQLs(partition, c.holder, c.properties, {}, output);
        EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{c.expected})) << c.name << " " << c.schema;
    }
    // Without a parent there is no table to name.
    CMPartition_PGSQL loose;
    loose.name = "p";
    CMSQLs output;
    partitions.generator->obtainCreateSQLs(&loose, nullptr, {0}, {}, output);
    partitions.generator->obtainCreateSQLs(partitions.table, nullptr, {0}, {}, output);
    EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{"CREATE TABLE \"p\" PARTITION OF FOR VALUES "}));
}

TEST(PartitionGeneratorTest, DetachKeepsTheTableAndChangesWriteNothing) {
    Partitions partitions("s\"1");
    CMPartition_PGSQL* own = partitions.addPartition("p1");
    own->schemaName = "x";
    CMPartition_PGSQL* bare = partitions.addPartition("p2");
    CMSQLs output;
    partitions.generator->obtainDropSQLs({own, bare}, output);
    EXPECT_EQ(output.dropSQLs(), (CMSQLs::Statements{"ALTER TABLE \"s\"\"1\".\"t\" DETACH PARTITION \"x\".\"p1\"",
                                                     "ALTER TABLE \"s\"\"1\".\"t\" DETACH PARTITION \"p2\""}));
    CMSQLs nothing;
    partitions.generator->obtainAlterSQLs(own, bare, kAll, {}, nothing);
    partitions.generator->obtainRenameSQL(own, nothing);
    partitions.generator->obtainDropSQL(partitions.table, nothing);
    EXPECT_FALSE(nothing.hasSQL());
}

class PartitionApplyTest : public PgTest {};

TEST_F(PartitionApplyTest, PartitionedTablesWithExpressionKeysTakeTheirPartitions) {
    Partitions partitions(schema());
    CMTable_PGSQL* byList = partitions.addTable("by list", 479);
    auto* name = new CMTableField_PGSQL;
    name->name = "Name";
    byList->insertField(name, -1);
    CMTablePartitionKey_PGSQL* listKey = partitions.addKey("lower(\"Name\")", byList);
    listKey->collation = "C";
    listKey->collationSchema = "pg_catalog";
    CMTablePartitionKey_PGSQL* rangeKey = partitions.addKey("Mixed Case");
    rangeKey->operatorClass = "int4_ops";
    rangeKey->operatorClassSchema = "pg_catalog";
    CMSQLs keys;
    partitions.keyGenerator->obtainDefinitionSQL(listKey, nullptr, {0, 3, 4}, {}, keys);
    partitions.keyGenerator->obtainDefinitionSQL(rangeKey, nullptr, {0, 5, 6}, {}, keys);
    exec("CREATE TABLE \"by list\" (\"Name\" text) PARTITION BY LIST (" + keys.createSQLs()[0] + ")");
    exec("CREATE TABLE t (a int, \"Mixed Case\" int) PARTITION BY RANGE (" + keys.createSQLs()[1] + ")");
    exec("CREATE TABLE existing (a int, \"Mixed Case\" int)");

    CMPartition_PGSQL* values = partitions.addPartition("Pä 1", byList);
    values->listValues = {"x", "null", "it's \\"};
    CMPartition_PGSQL* low = partitions.addPartition("low");
    low->rangeFromValues = {"MINVALUE"};
    low->rangeToValues = {"10"};
    CMPartition_PGSQL* attached = partitions.addPartition("existing");
    attached->rangeFromValues = {"10"};
    attached->rangeToValues = {"20"};
    CMSQLs script;
    for (CMPartition_PGSQL* partition : {values, low, attached}) {
        partitions.generator->obtainCreateSQLs(partition, partitions.schema.get(), kAll, {}, script);
    }
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT pg_get_partkeydef(c.oid) FROM pg_class c WHERE c.oid IN ($1::regclass, "
                          "$2::regclass) ORDER BY c.relname",
                          {schema() + ".\"by list\"", schema() + ".t"}),
              (std::vector<std::string>{"LIST (lower(\"Name\") COLLATE \"C\")", "RANGE (\"Mixed Case\")"}));
    const std::string bounds =
        "SELECT c.relname || ': ' || pg_get_expr(c.relpartbound, c.oid) FROM pg_inherits i JOIN pg_class c ON c.oid "
        "= i.inhrelid WHERE i.inhparent IN ($1::regclass, $2::regclass) ORDER BY c.relname COLLATE \"C\"";
    EXPECT_EQ(queryColumn(conn(), bounds, {schema() + ".\"by list\"", schema() + ".t"}),
              (std::vector<std::string>{"Pä 1: FOR VALUES IN ('x', NULL, 'it''s \\')",
                                        "existing: FOR VALUES FROM (10) TO (20)",
                                        "low: FOR VALUES FROM (MINVALUE) TO (10)"}));

    CMSQLs detach;
    partitions.generator->obtainDropSQL(attached, detach);
    ASSERT_EQ(applyScript(conn(), schema(), detach), "");
    EXPECT_EQ(queryColumn(conn(), bounds, {schema() + ".\"by list\"", schema() + ".t"}).size(), 2u);
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_class WHERE oid = $1::regclass", {schema() + ".existing"}),
              "1");
}

}  // namespace
}  // namespace corelline::test
