// Tables written by the table generator with the real nested generators, applied to the sandbox and read back with
// catalog queries: a CREATE with every kind of column and constraint, partitioned and foreign tables, the table's own
// clauses, and one edit of many parts in one ALTER TABLE and split into statements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"
#include "tests/support/TablespaceFolder.h"

namespace corelline::test {
namespace {

using Table = CMTable_PGSQL;
using Field = CMTableField_PGSQL;

ICSNestedSQLGenerator* nestedGenerator(CMSQLGenParam& param, const CMBase& object) {
    return CSAppFactory::instance()->getNestedSQLGeneratorFactory()->create(&param, object.getObjectType());
}

// What the nested generators write for one child: its definition inside CREATE TABLE and what CREATE cannot carry.
struct Part {
    CMBase* object;
    CSPropertySet create;
    CSPropertySet alter = {};
    CMBase* target = nullptr;
    // What the child's own children wrote, by list.
    CSNestedResults nested = {};
};

std::unique_ptr<CMSQLs> definitionsOf(CMSQLGenParam& param, const std::vector<Part>& parts) {
    auto output = std::make_unique<CMSQLs>();
    for (const Part& part : parts) {
        std::unique_ptr<ICSNestedSQLGenerator> generator(nestedGenerator(param, *part.object));
        generator->obtainDefinitionSQL(part.object, part.target, part.create, part.nested, *output);
        if (!part.alter.empty()) {
            generator->obtainAlterSQLs(part.object, nullptr, part.alter, {}, *output);
        }
    }
    return output;
}

// One change of a child in an edit.
struct Change {
    enum Kind { Add, Alter, Rename, Drop } kind;
    CMBase* edited;
    CMBase* stored;
    CSPropertySet changed;
};

std::unique_ptr<CMSQLs> changesOf(CMSQLGenParam& param, const std::vector<Change>& changes) {
    auto output = std::make_unique<CMSQLs>();
    for (const Change& change : changes) {
        CMBase* object = change.edited != nullptr ? change.edited : change.stored;
        std::unique_ptr<ICSNestedSQLGenerator> generator(nestedGenerator(param, *object));
        switch (change.kind) {
            case Change::Add: generator->obtainAddSQL(change.edited, nullptr, change.changed, {}, *output); break;
            case Change::Alter:
                generator->obtainAlterSQLs(change.edited, change.stored, change.changed, {}, *output);
                break;
            case Change::Rename:
                generator->obtainRenameSQL(change.edited, change.stored, change.changed, {}, *output);
                break;
            case Change::Drop: generator->obtainDropSQL(change.stored, *output); break;
        }
    }
    return output;
}

// Keeps the nested entries alive while the table generator reads them.
struct NestedEntries {
    void put(std::int32_t list, std::unique_ptr<CMSQLs> sqls) {
        map[list] = sqls.get();
        owned.push_back(std::move(sqls));
    }
    CSNestedResults map;
    std::vector<std::unique_ptr<CMSQLs>> owned;
};

Field* addField(Table& table, const std::string& name, const std::string& type) {
    auto* field = new Field;
    field->name = name;
    field->oldName = name;
    field->typeName = type;
    table.insertField(field, -1);
    return field;
}

class TableApplyTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        param.serverVersionNumber = 150000;
        param.setServerVersion(150000);
        schemaModel.name = schema();
        generator.reset(CSAppFactory::instance()->getSQLGeneratorFactory()->create(&param, 477));
    }
    std::unique_ptr<Table> newTable(std::int32_t kind, const std::string& name) {
        auto table = std::make_unique<Table>(kind);
        table->name = name;
        table->oldName = name;
        table->setParent(&schemaModel);
        return table;
    }
    // The quoted schema and name, as regclass reads them.
    std::string qualified(const std::string& name) const {
        std::string quoted;
        for (char c : name) {
            quoted += c == '"' ? "\"\"" : std::string(1, c);
        }
        return "\"" + schema() + "\".\"" + quoted + "\"";
    }
    std::vector<std::string> constraints(const std::string& table) {
        return queryColumn(conn(),
                           "SELECT conname || ': ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = "
                           "$1::regclass ORDER BY conname",
                           {qualified(table)});
    }
    std::vector<std::string> columns(const std::string& table) {
        return queryColumn(conn(),
                           "SELECT attname || ' ' || format_type(atttypid, atttypmod) || coalesce(' ' || (SELECT "
                           "collname FROM pg_collation WHERE oid = attcollation AND attcollation <> 100), '') || CASE "
                           "WHEN attnotnull THEN ' nn' ELSE '' END || coalesce(' ' || nullif(attidentity, '')::text, "
                           "'') || coalesce(' ' || pg_get_expr(adbin, adrelid), '') FROM pg_attribute LEFT JOIN "
                           "pg_attrdef ON adrelid = attrelid AND adnum = attnum WHERE attrelid = $1::regclass AND "
                           "attnum > 0 AND NOT attisdropped ORDER BY attnum",
                           {qualified(table)});
    }
    // A tablespace of this test in the sandbox's folder; dropped by the test once its tables are gone.
    std::string makeTablespace() {
        const std::string folder = makeTablespaceFolder("tables");
        EXPECT_FALSE(folder.empty()) << "the sandbox has no tablespace folder";
        const std::string name = "ts_" + schema();
        if (!folder.empty()) {
            exec("CREATE TABLESPACE " + name + " LOCATION '" + folder + "'");
        }
        return name;
    }

    CMSQLGenParam param;
    CMSchema_PGSQL schemaModel;
    std::unique_ptr<ICSSQLGenerator> generator;
};

TEST_F(TableApplyTest, ANewTableWithEveryKindOfPartRoundTrips) {
    const std::string tablespace = makeTablespace();
    exec("CREATE DOMAIN \"Pos ü\" AS int CHECK (VALUE > 0)");
    exec("CREATE SEQUENCE t_s_seq");
    exec("CREATE TABLE ref (id int PRIMARY KEY)");

    std::unique_ptr<Table> table = newTable(477, "Tä \"1\"");
    table->fillFactor = 60;
    table->tablespace = tablespace;
    table->owner = queryValue(conn(), "SELECT current_user");
    table->comment = "it's a \\ table";
    Field* id = addField(*table, "id", "int8");
    id->isIdentity = true;
    id->identityGeneration = 1;
    id->identityStart = 10;
    id->identityIncrement = 5;
    id->identityMaximum = 1000;
    Field* byDefault = addField(*table, "n", "int4");
    byDefault->isIdentity = true;
    byDefault->identityGeneration = 2;
    byDefault->identityCycle = true;
    Field* name = addField(*table, "näme", "text");
    name->collation = "C";
    name->collationSchema = "pg_catalog";
    name->isNullable = false;
    name->comment = "a\\b 'q'";
    Field* tags = addField(*table, "tags", "varchar");
    tags->length = 12;
    tags->dimensions = 1;
    Field* positive = addField(*table, "p", "");
    positive->userTypeName = "Pos ü";
    positive->userTypeSchema = schema();
    Field* serial = addField(*table, "s", "int4");
    serial->defaultKind = 3;
    serial->defaultValue = "nextval('t_s_seq'::regclass)";
    addField(*table, "ref_id", "int4");
    addField(*table, "r", "int4range");

    auto* primary = new CMPrimaryKey_PGSQL;
    primary->name = "Pk ü";
    primary->fieldNames = {"id"};
    primary->fillFactor = 70;
    primary->tablespace = tablespace;
    primary->isDeferrable = true;
    primary->isDeferred = true;
    primary->comment = "the key's";
    table->setPrimaryKey(primary);
    auto* unique = new CMUnique_PGSQL;
    unique->name = "u";
    unique->fieldNames = {"näme"};
    unique->fillFactor = 50;
    unique->isDeferrable = true;
    table->insertUnique(unique, -1);
    auto* check = new CMCheck_PGSQL;
    check->name = "ck";
    check->expression = "char_length(\"näme\") > 0";
    check->noInherit = true;
    table->insertCheck(check, -1);
    auto* key = new CMForeignKey_PGSQL;
    key->name = "fk";
    key->fieldNames = {"ref_id"};
    key->referencedSchema = schema();
    key->referencedTable = "ref";
    key->referencedFieldNames = {"id"};
    key->isMatchFull = true;
    key->onDelete = "SET NULL";
    key->onUpdate = "CASCADE";
    key->isDeferrable = true;
    table->insertForeignKey(key, -1);

    NestedEntries nested;
    nested.put(16, definitionsOf(param, {{id, {0, 4, 19, 20, 21, 22, 25}},
                                         {byDefault, {0, 4, 19, 20, 27}},
                                         {name, {0, 4, 11, 12, 13}, {16}},
                                         {tags, {0, 4, 8, 10}},
                                         {positive, {0, 5, 6}},
                                         {serial, {0, 4, 14, 15}},
                                         {table->getFields()->at(6), {0, 4}},
                                         {table->getFields()->at(7), {0, 4}}}));
    nested.put(17, definitionsOf(param, {{primary, {0, 3, 4, 5, 7, 8}, {6}}}));
    nested.put(18, definitionsOf(param, {{key, {0, 3, 4, 5, 6, 7, 8, 10, 11}}}));
    nested.put(19, definitionsOf(param, {{unique, {0, 3, 4, 7}}}));
    nested.put(20, definitionsOf(param, {{check, {0, 3, 5}}}));
    auto* exclusion = new CMExclude_PGSQL;
    exclusion->name = "ex";
    exclusion->indexMethod = IndexMethodGist;
    auto* element = new CMExcludeElement_PGSQL;
    element->name = "r";
    element->operatorName = "&&";
    exclusion->insertElement(element, -1);
    table->insertExclude(exclusion, -1);
    const std::unique_ptr<CMSQLs> elements = definitionsOf(param, {{element, {0, 4}}});
    nested.put(21, definitionsOf(param, {{exclusion, {0, 3, 4}, {}, nullptr, {{3, elements.get()}}}}));

    CMSQLs script;
    generator->obtainCreateSQLs(table.get(), &schemaModel, {0, 12, 14, 16, 17, 18, 19, 20, 21}, nested.map, script);
    generator->obtainAlterSQLs(table.get(), &schemaModel, {8, 9}, {}, script);
    ASSERT_EQ(generator->refusal(), 0);
    ASSERT_EQ(applyScript(conn(), schema(), script), "") << script.toSQLText();

    const std::string t = "Tä \"1\"";
    EXPECT_EQ(columns(t), (std::vector<std::string>{"id bigint nn a", "n integer nn d", "näme text C nn",
                                                     "tags character varying(12)[]", "p \"Pos ü\"",
                                                     "s integer nextval('t_s_seq'::regclass)", "ref_id integer",
                                                     "r int4range"}));
    EXPECT_EQ(queryValue(conn(), "SELECT seqstart || ' ' || seqincrement || ' ' || seqmax || ' ' || seqcycle FROM "
                                 "pg_sequence WHERE seqrelid = pg_get_serial_sequence($1, 'n')::regclass",
                         {qualified(t)}),
              "1 1 2147483647 true");
    EXPECT_EQ(queryValue(conn(), "SELECT seqstart || ' ' || seqincrement || ' ' || seqmax FROM pg_sequence WHERE "
                                 "seqrelid = pg_get_serial_sequence($1, 'id')::regclass",
                         {qualified(t)}),
              "10 5 1000");
    EXPECT_EQ(constraints(t),
              (std::vector<std::string>{
                  "Pk ü: PRIMARY KEY (id) DEFERRABLE INITIALLY DEFERRED",
                  "ck: CHECK ((char_length(\"näme\") > 0)) NO INHERIT", "ex: EXCLUDE USING gist (r WITH &&)",
                  "fk: FOREIGN KEY (ref_id) REFERENCES ref(id) MATCH FULL ON UPDATE CASCADE ON DELETE SET NULL "
                  "DEFERRABLE",
                  "u: UNIQUE (\"näme\") DEFERRABLE"}));
    // The storage of the keys' indexes.
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT conname || ' ' || array_to_string(i.reloptions, ',') || ' ' || coalesce(spcname, '-') "
                          "FROM pg_constraint JOIN pg_class i ON i.oid = conindid LEFT JOIN pg_tablespace s ON s.oid = "
                          "i.reltablespace WHERE conrelid = $1::regclass AND contype IN ('p', 'u') ORDER BY conname",
                          {qualified(t)}),
              (std::vector<std::string>{"Pk ü fillfactor=70 " + tablespace, "u fillfactor=50 -"}));
    EXPECT_EQ(queryValue(conn(),
                         "SELECT array_to_string(reloptions, ',') || ' ' || (SELECT spcname FROM pg_tablespace WHERE "
                         "oid = reltablespace) || ' ' || pg_get_userbyid(relowner) || ' ' || obj_description(oid, "
                         "'pg_class') FROM pg_class WHERE oid = $1::regclass",
                         {qualified(t)}),
              "fillfactor=60 " + tablespace + " " + table->owner + " it's a \\ table");
    EXPECT_EQ(queryValue(conn(), "SELECT col_description($1::regclass, 3)", {qualified(t)}), "a\\b 'q'");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT obj_description(oid, 'pg_constraint') FROM pg_constraint WHERE contype = 'p' AND "
                         "conrelid = $1::regclass",
                         {qualified(t)}),
              "the key's");

    CMSQLs drop;
    generator->obtainDropSQL(table.get(), drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    exec("DROP TABLESPACE " + tablespace);
}

TEST_F(TableApplyTest, ACopiedTableTakesItsSerialDefaultAlong) {
    exec("CREATE SEQUENCE t_s_seq");
    // Modelled in schema src and written into the scratch schema, as a copy is.
    CMSchema_PGSQL source;
    source.name = "src";
    std::unique_ptr<Table> table = newTable(477, "copy");
    table->setParent(&source);
    Field* serial = addField(*table, "s", "int4");
    serial->defaultKind = 3;
    serial->defaultValue = "nextval('src.t_s_seq'::regclass)";
    NestedEntries nested;
    nested.put(16, definitionsOf(param, {{serial, {0, 4, 14, 15}, {}, &schemaModel}}));
    CMSQLs script;
    generator->obtainCreateSQLs(table.get(), &schemaModel, {0, 16}, nested.map, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "") << script.toSQLText();
    EXPECT_EQ(columns("copy"), (std::vector<std::string>{"s integer nextval('t_s_seq'::regclass)"}));
}

TEST_F(TableApplyTest, PartitionedTablesTakeTheirKeys) {
    struct Case {
        std::int32_t strategy;
        std::vector<std::string> keys;
        std::string expected;
    };
    const Case cases[] = {
        {CMTable_PGSQL::PartitionRange, {"a", "(lower(k))"}, "RANGE (a, lower(k))"},
        {CMTable_PGSQL::PartitionList, {"(a + 1)"}, "LIST (((a + 1)))"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::unique_ptr<Table> table = newTable(479, "p" + std::to_string(n++));
        table->partitionStrategy = c.strategy;
        Field* a = addField(*table, "a", "int4");
        Field* k = addField(*table, "k", "text");
        std::vector<Part> keys;
        for (const std::string& name : c.keys) {
            auto* key = new CMTablePartitionKey_PGSQL;
            key->name = name;
            table->insertPartitionKey(key, -1);
            keys.push_back({key, {0}});
        }
        NestedEntries nested;
        nested.put(16, definitionsOf(param, {{a, {0, 4}}, {k, {0, 4}}}));
        nested.put(33, definitionsOf(param, keys));
        CMSQLs script;
        generator->obtainCreateSQLs(table.get(), &schemaModel, {0, 16, 30, 33}, nested.map, script);
        ASSERT_EQ(applyScript(conn(), schema(), script), "") << script.toSQLText();
        EXPECT_EQ(queryValue(conn(), "SELECT pg_get_partkeydef($1::regclass)", {qualified(table->name)}), c.expected);
    }
}

TEST_F(TableApplyTest, TheTablesOwnClausesApply) {
    const std::string tablespace = makeTablespace();
    exec("CREATE TABLE p1 (a int)");
    exec("CREATE TABLE p2 (a int)");
    std::unique_ptr<Table> table = newTable(477, "child");
    table->isUnlogged = true;
    table->inherits = {qualified("p1")};
    addField(*table, "a", "int4");
    NestedEntries nested;
    nested.put(16, definitionsOf(param, {{table->getFields()->at(0), {0, 4}}}));
    CMSQLs script;
    generator->obtainCreateSQLs(table.get(), &schemaModel, {0, 11, 13, 16}, nested.map, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "") << script.toSQLText();
    exec("CREATE INDEX ix ON child (a)");

    std::unique_ptr<Table> stored(table->copy());
    table->isUnlogged = false;
    table->inherits = {qualified("p2"), "p1"};
    table->fillFactor = 30;
    table->tablespace = tablespace;
    table->clusterIndex = "ix";
    CMSQLs edit;
    generator->obtainAlterSQLs(table.get(), stored.get(), {11, 12, 13, 14, 15}, {}, edit);
    ASSERT_EQ(applyScript(conn(), schema(), edit), "") << edit.toSQLText();
    const std::string state =
        "SELECT relpersistence::text || ' ' || array_to_string(reloptions, ',') || ' ' || coalesce((SELECT spcname FROM "
        "pg_tablespace WHERE oid = reltablespace), '-') || ' ' || (SELECT string_agg(inhparent::regclass::text, ',' "
        "ORDER BY inhseqno) FROM pg_inherits WHERE inhrelid = c.oid) || ' ' || coalesce((SELECT "
        "indexrelid::regclass::text FROM pg_index WHERE indrelid = c.oid AND indisclustered), '-') FROM pg_class c "
        "WHERE oid = $1::regclass";
    // Parents compare as written: the stored "s"."p1" is not the edited p1, so p1 is dropped and inherited again
    // after p2.
    EXPECT_EQ(queryValue(conn(), state, {qualified("child")}), "p fillfactor=30 " + tablespace + " p2,p1 ix");

    std::unique_ptr<Table> clustered(table->copy());
    table->isUnlogged = true;
    table->fillFactor = -1;
    table->tablespace = "pg_default";
    table->clusterIndex.clear();
    table->inherits = {};
    CMSQLs back;
    generator->obtainAlterSQLs(table.get(), clustered.get(), {11, 12, 13, 14, 15}, {}, back);
    ASSERT_EQ(applyScript(conn(), schema(), back), "") << back.toSQLText();
    EXPECT_EQ(queryValue(conn(), state, {qualified("child")}), "<null>");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT relpersistence::text || coalesce(array_to_string(reloptions, ','), '') || reltablespace || "
                         "(SELECT count(*) FROM pg_inherits WHERE inhrelid = c.oid) FROM pg_class c WHERE oid = "
                         "$1::regclass",
                         {qualified("child")}),
              "u00");
    exec("DROP TABLE child");
    exec("DROP TABLESPACE " + tablespace);
}

// One edit of many parts, written as one ALTER TABLE and as one statement per clause.
class TableEditApplyTest : public TableApplyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TableEditApplyTest, AnEditOfManyPartsRunsInOrder) {
    param.optionFlag0 = GetParam();
    exec("CREATE TABLE ref (id int PRIMARY KEY)");
    exec("INSERT INTO ref VALUES (7)");
    exec("CREATE TABLE t (a int CONSTRAINT pk PRIMARY KEY, b text, c int CONSTRAINT ck CHECK (c > 0)) "
         "WITH (fillfactor=70)");
    exec("INSERT INTO t VALUES (1, '2', 3)");

    std::unique_ptr<Table> stored = newTable(477, "t");
    stored->fillFactor = 70;
    addField(*stored, "a", "int4");
    addField(*stored, "b", "text");
    addField(*stored, "c", "int4");
    auto* check = new CMCheck_PGSQL;
    check->name = "ck";
    check->oldName = "ck";
    check->expression = "c > 0";
    stored->insertCheck(check, -1);

    std::unique_ptr<Table> table(stored->copy());
    table->name = "T 2";
    table->fillFactor = -1;
    table->comment = "renamed";
    Field* a = table->getFields()->at(0);
    a->name = "a 2";
    Field* b = table->getFields()->at(1);
    b->typeName = "int4";
    Field* d = addField(*table, "d", "int4");
    const std::unique_ptr<CMCheck_PGSQL> removed(table->removeCheckAt(0));
    auto* key = new CMForeignKey_PGSQL;
    key->name = "fk_d";
    key->fieldNames = {"d"};
    key->referencedSchema = schema();
    key->referencedTable = "ref";
    key->referencedFieldNames = {"id"};
    key->onDelete = "CASCADE";
    table->insertForeignKey(key, -1);

    NestedEntries nested;
    nested.put(16, changesOf(param, {{Change::Rename, a, stored->getFields()->at(0), {0}},
                                     {Change::Alter, b, stored->getFields()->at(1), {4}},
                                     {Change::Add, d, nullptr, {0, 4}}}));
    nested.put(18, changesOf(param, {{Change::Add, key, nullptr, {0, 3, 4, 5, 6, 7}}}));
    nested.put(20, changesOf(param, {{Change::Drop, nullptr, check, {}}}));
    CMSQLs script;
    generator->obtainAlterSQLs(table.get(), stored.get(), {0, 9, 12, 16, 18, 20}, nested.map, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "") << script.toSQLText();

    EXPECT_EQ(columns("T 2"), (std::vector<std::string>{"a 2 integer nn", "b integer", "c integer", "d integer"}));
    EXPECT_EQ(constraints("T 2"), (std::vector<std::string>{
                                      "fk_d: FOREIGN KEY (d) REFERENCES ref(id) ON DELETE CASCADE", "pk: PRIMARY KEY (\"a 2\")"}));
    EXPECT_EQ(queryValue(conn(),
                         "SELECT coalesce(array_to_string(reloptions, ','), 'none') || ' ' || obj_description(oid, "
                         "'pg_class') FROM pg_class WHERE oid = $1::regclass",
                         {qualified("T 2")}),
              "none renamed");
    EXPECT_EQ(queryValue(conn(), "SELECT \"a 2\" || ' ' || (b + 1) || ' ' || c FROM \"T 2\""), "1 3 3");
    exec("UPDATE \"T 2\" SET d = 7");
    exec("DELETE FROM ref");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM \"T 2\""), "0");
}

INSTANTIATE_TEST_SUITE_P(JoinedAndSplit, TableEditApplyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Joined" : "Split"; });

// Foreign tables on a postgres_fdw server of this test.
class ForeignTableApplyTest : public TableApplyTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TableApplyTest::SetUp();
        // The extension is the database's, kept in public: one in a test schema would go with that schema and take
        // every other test's foreign tables along. Tests running side by side take turns creating it.
        exec("SELECT pg_advisory_lock(25120)");
        exec("CREATE EXTENSION IF NOT EXISTS postgres_fdw SCHEMA public");
        exec("SELECT pg_advisory_unlock(25120)");
        server = "srv_" + schema();
        exec("CREATE SERVER " + server + " FOREIGN DATA WRAPPER postgres_fdw");
    }
    void TearDown() override {
        exec("DROP SERVER IF EXISTS " + server + " CASCADE");
        TableApplyTest::TearDown();
    }
    void addOption(Table& table, const std::string& key, const std::string& value) {
        auto* option = new CMKeyValuePair;
        option->key = key;
        option->value = value;
        table.insertForeignOption(option, -1);
    }
    std::string options(const std::string& table) {
        return queryValue(conn(), "SELECT array_to_string(ftoptions, ',') FROM pg_foreign_table WHERE ftrelid = "
                                  "$1::regclass",
                          {qualified(table)});
    }

    std::string server;
};

TEST_P(ForeignTableApplyTest, OptionsColumnsAndChecksOfAForeignTable) {
    param.optionFlag0 = GetParam();
    std::unique_ptr<Table> stored = newTable(478, "f");
    stored->foreignServer = server;
    addOption(*stored, "schema_name", "remote");
    addOption(*stored, "table_name", "x");
    addOption(*stored, "fetch_size", "100");
    Field* a = addField(*stored, "a", "int4");
    auto* column = new CMKeyValuePair;
    column->key = "column_name";
    column->value = "a \\ 'b'";
    a->insertForeignOption(column, -1);
    auto* check = new CMCheck_PGSQL;
    check->name = "ck";
    check->oldName = "ck";
    check->expression = "a > 0";
    stored->insertCheck(check, -1);
    NestedEntries nested;
    nested.put(16, definitionsOf(param, {{a, {0, 4, 18}}}));
    nested.put(20, definitionsOf(param, {{check, {0, 3}}}));
    CMSQLs script;
    generator->obtainCreateSQLs(stored.get(), &schemaModel, {0, 16, 20, 25, 26}, nested.map, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "") << script.toSQLText();
    EXPECT_EQ(options("f"), "schema_name=remote,table_name=x,fetch_size=100");
    EXPECT_EQ(queryValue(conn(), "SELECT array_to_string(attfdwoptions, ',') FROM pg_attribute WHERE attrelid = "
                                 "$1::regclass AND attname = 'a'",
                         {qualified("f")}),
              "column_name=a \\ 'b'");
    EXPECT_EQ(constraints("f"), (std::vector<std::string>{"ck: CHECK ((a > 0))"}));

    // The edit: a value set, an option added and one dropped; a column renamed and one added; the check dropped.
    std::unique_ptr<Table> table(stored->copy());
    while (std::unique_ptr<CMKeyValuePair> option{table->removeForeignOptionAt(0)}) {
    }
    addOption(*table, "table_name", "it's");
    addOption(*table, "updatable", "false");
    addOption(*table, "schema_name", "remote");
    Field* renamed = table->getFields()->at(0);
    renamed->name = "a2";
    Field* added = addField(*table, "b", "text");
    const std::unique_ptr<CMCheck_PGSQL> removed(table->removeCheckAt(0));
    NestedEntries changes;
    changes.put(16, changesOf(param, {{Change::Rename, renamed, a, {0}}, {Change::Add, added, nullptr, {0, 4}}}));
    changes.put(20, changesOf(param, {{Change::Drop, nullptr, check, {}}}));
    CMSQLs edit;
    generator->obtainAlterSQLs(table.get(), stored.get(), {16, 20, 26}, changes.map, edit);
    ASSERT_EQ(applyScript(conn(), schema(), edit), "") << edit.toSQLText();
    EXPECT_EQ(options("f"), "schema_name=remote,table_name=it's,updatable=false");
    EXPECT_EQ(columns("f"), (std::vector<std::string>{"a2 integer", "b text"}));
    EXPECT_EQ(constraints("f"), std::vector<std::string>{});

    // Foreign and ordinary tables dropped together.
    exec("CREATE TABLE plain (a int)");
    std::unique_ptr<Table> plain = newTable(477, "plain");
    param.dropCascade = true;
    CMSQLs drops;
    generator->obtainDropSQLs({table.get(), plain.get()}, drops);
    ASSERT_EQ(applyScript(conn(), schema(), drops), "") << drops.toSQLText();
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_class WHERE relnamespace = $1::regnamespace", {schema()}),
              "0");
}

INSTANTIATE_TEST_SUITE_P(JoinedAndSplit, ForeignTableApplyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Joined" : "Split"; });

}  // namespace
}  // namespace corelline::test
