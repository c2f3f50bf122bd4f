// The table generator's texts: CREATE TABLE around the storage-option and partitioning thresholds, foreign tables,
// the ordering and joining of ALTER TABLE clauses, foreign-table options, parents, renames and drops, and the
// refusal of a parent entry that is not a table name.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/sqlgen/CSSQLGeneratorFactory.h"
#include "engine/sqlgen/CSTableSQLGenerator_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {
namespace {

using Table = CMTable_PGSQL;

// Nested results as the nested generators would leave them: per child list, tagged statements and comments.
struct Nested {
    struct Entry {
        std::vector<std::pair<std::string, std::int32_t>> statements;
        std::vector<std::string> comments;
    };
    std::map<std::int32_t, Entry> lists;

    // Definitions go to the create list, drops to the drop list, the rest to the alter list, as the nested
    // generators place them.
    CSNestedResults build() {
        owned.clear();
        CSNestedResults results;
        for (const auto& [id, entry] : lists) {
            auto sqls = std::make_shared<CMSQLs>();
            for (const auto& [text, tag] : entry.statements) {
                if (tag == CMSQLs::kDrop) {
                    sqls->addDropSQLWithTag(text, tag);
                } else if (tag == CMSQLs::kAdd && text.rfind("ADD", 0) != 0) {
                    sqls->addCreateSQLWithTag(text, tag);
                } else {
                    sqls->addAlterSQLWithTag(text, tag);
                }
            }
            sqls->appendComments(entry.comments);
            results[id] = sqls.get();
            owned.push_back(std::move(sqls));
        }
        return results;
    }
    std::vector<std::shared_ptr<CMSQLs>> owned;
};

Nested::Entry definitions(std::initializer_list<std::string> texts, std::vector<std::string> comments = {}) {
    Nested::Entry entry;
    for (const std::string& text : texts) {
        entry.statements.emplace_back(text, CMSQLs::kAdd);
    }
    entry.comments = std::move(comments);
    return entry;
}

struct Tables {
    explicit Tables(std::int32_t kind = 477, std::int64_t version = 150000, const std::string& schemaName = "s") {
        param.serverVersionNumber = static_cast<std::uint64_t>(version);
        schema->name = schemaName;
        table = std::make_unique<Table>(kind);
        table->name = "t";
        table->oldName = "t";
        table->setParent(schema.get());
        generator.reset(CSAppFactory::instance()->getSQLGeneratorFactory()->create(&param, kind));
    }
    CMSQLs create(const CSPropertySet& properties, Nested nested = {}) {
        CMSQLs output;
        generator->obtainCreateSQLs(table.get(), schema.get(), properties, nested.build(), output);
        return output;
    }
    CMSQLs alter(CMBase* old, const CSPropertySet& changed, Nested nested = {}) {
        CMSQLs output;
        generator->obtainAlterSQLs(table.get(), old, changed, nested.build(), output);
        return output;
    }
    void addOption(Table& target, const std::string& key, const std::string& value) {
        auto* option = new CMKeyValuePair;
        option->key = key;
        option->value = value;
        target.insertForeignOption(option, -1);
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<Table> table;
    std::unique_ptr<ICSSQLGenerator> generator;
};

struct CreateCase {
    const char* label;
    std::int32_t kind;
    std::int64_t version;
    std::function<void(Tables&)> setUp;
    CSPropertySet properties;
    std::map<std::int32_t, Nested::Entry> nested;
    std::string expected;
};

TEST(TableGeneratorTest, CreateTexts) {
    const CreateCase cases[] = {
        {"unlogged with a parent at 9.6", 477, 90600,
         [](Tables& t) {
             t.table->isUnlogged = true;
             t.table->inherits = {"\"s\".\"p\""};
             t.table->fillFactor = 70;
             t.table->tablespace = "ts";
         },
         {0, 11, 12, 13, 14, 16, 17},
         {{16, definitions({"\"a\" int4", "\"b\" text"})}, {17, definitions({"CONSTRAINT \"pk\" PRIMARY KEY (\"a\")"})}},
         "CREATE UNLOGGED TABLE \"s\".\"t\" (\n  \"a\" int4,\n  \"b\" text,\n  CONSTRAINT \"pk\" PRIMARY KEY (\"a\")\n)\n"
         "INHERITS (\"s\".\"p\")\nWITH (fillfactor=70)\nTABLESPACE \"ts\"\n"},
        {"nothing to write", 477, 150000, [](Tables&) {}, {}, {}, "CREATE TABLE (\n\n)\n"},
        {"unlogged flag off", 477, 150000, [](Tables&) {}, {0, 13}, {}, "CREATE TABLE \"s\".\"t\" (\n\n)\n"},
        {"every child list in order", 477, 150000, [](Tables&) {}, {0, 16, 17, 18, 19, 20, 21},
         {{21, definitions({"EXCLUDE USING gist (\"r\" WITH &&)"})},
          {20, definitions({"CHECK (a > 0) NO INHERIT"})},
          {19, definitions({"UNIQUE (\"b\")"})},
          {18, definitions({"FOREIGN KEY (\"a\") REFERENCES \"s\".\"p\" (\"id\")"})},
          {17, definitions({"PRIMARY KEY (\"a\")"})},
          {16, definitions({"\"a\" int4"})}},
         "CREATE TABLE \"s\".\"t\" (\n  \"a\" int4,\n  PRIMARY KEY (\"a\"),\n  FOREIGN KEY (\"a\") REFERENCES \"s\".\"p\" "
         "(\"id\"),\n  UNIQUE (\"b\"),\n  CHECK (a > 0) NO INHERIT,\n  EXCLUDE USING gist (\"r\" WITH &&)\n)\n"},
        // Constraint lists always start with a line break, so without columns an empty line opens the body.
        {"a key without columns", 477, 150000, [](Tables&) {}, {0, 17}, {{17, definitions({"PRIMARY KEY (\"a\")"})}},
         "CREATE TABLE \"s\".\"t\" (\n\n  PRIMARY KEY (\"a\")\n)\n"},
        {"lists outside the set", 477, 150000, [](Tables&) {}, {0}, {{16, definitions({"\"a\" int4"})}},
         "CREATE TABLE \"s\".\"t\" (\n\n)\n"},
        {"OIDs before 8.2", 477, 80199,
         [](Tables& t) {
             t.table->hasOids = true;
             t.table->fillFactor = 50;
         },
         {0, 7, 12}, {}, "CREATE TABLE \"s\".\"t\" (\n\n)\nWITH OIDS\n"},
        {"no OIDs before 8.2", 477, 80199, [](Tables&) {}, {0, 7}, {}, "CREATE TABLE \"s\".\"t\" (\n\n)\nWITHOUT OIDS\n"},
        {"OIDs from 8.2", 477, 80200,
         [](Tables& t) {
             t.table->hasOids = true;
             t.table->fillFactor = 50;
         },
         {0, 7, 12}, {}, "CREATE TABLE \"s\".\"t\" (\n\n)\nWITH (OIDS=TRUE, fillfactor=50)\n"},
        {"fill factor alone", 477, 150000, [](Tables& t) { t.table->fillFactor = 10; }, {0, 12}, {},
         "CREATE TABLE \"s\".\"t\" (\n\n)\nWITH (fillfactor=10)\n"},
        {"partitioned below 10", 479, 99999, [](Tables& t) { t.table->partitionStrategy = 2; }, {0, 16, 30, 33},
         {{16, definitions({"\"k\" text"})}, {33, definitions({"(lower(k))"})}},
         "CREATE TABLE \"s\".\"t\" (\n  \"k\" text\n)\n"},
        {"range partitioned from 10", 479, 100000, [](Tables& t) { t.table->partitionStrategy = 2; }, {0, 16, 30, 33},
         {{16, definitions({"\"k\" text"})}, {33, definitions({"(lower(k))"})}},
         "CREATE TABLE \"s\".\"t\" (\n  \"k\" text\n)\nPARTITION BY RANGE (\n  (lower(k))\n)\n"},
        {"list partitioned by two keys", 479, 150000, [](Tables& t) { t.table->partitionStrategy = 1; },
         {0, 30, 33}, {{33, definitions({"\"a\"", "\"b\" COLLATE \"C\""})}},
         "CREATE TABLE \"s\".\"t\" (\n\n)\nPARTITION BY LIST (\n  \"a\",\n  \"b\" COLLATE \"C\"\n)\n"},
        {"unknown strategy", 479, 150000, [](Tables& t) { t.table->partitionStrategy = 3; }, {0, 30, 33},
         {{33, definitions({"\"a\""})}}, "CREATE TABLE \"s\".\"t\" (\n\n)\nPARTITION BY  (\n  \"a\"\n)\n"},
        {"partitioned, nothing to write", 479, 100000, [](Tables&) {}, {}, {}, "CREATE TABLE (\n\n)\nPARTITION BY  (\n)\n"},
        // Partitioned tables take no parents.
        {"partitioned with parents", 479, 150000, [](Tables& t) { t.table->inherits = {"p"}; }, {0, 11}, {},
         "CREATE TABLE \"s\".\"t\" (\n\n)\nPARTITION BY  (\n)\n"},
        {"foreign table", 478, 150000,
         [](Tables& t) {
             t.table->foreignServer = "Srv \"1\"";
             t.addOption(*t.table, "schema_name", "it's");
             t.addOption(*t.table, "table name", "a\\b");
         },
         {0, 16, 25, 26}, {{16, definitions({"\"c\" int4"})}},
         "CREATE FOREIGN TABLE \"s\".\"t\" (\n  \"c\" int4\n)\nSERVER \"Srv \"\"1\"\"\"\nOPTIONS (\"schema_name\" 'it''s', "
         "\"table name\" E'a\\\\b')\n"},
        {"foreign table without options", 478, 150000, [](Tables& t) { t.table->foreignServer = "srv"; }, {0, 25, 26},
         {}, "CREATE FOREIGN TABLE \"s\".\"t\" (\n\n)\nSERVER \"srv\"\n"},
        {"names with quotes and letters", 477, 150000,
         [](Tables& t) {
             t.schema->name = "Sch ü";
             t.table->name = "T \"x\"";
             t.table->inherits = {"\"Sch ü\".\"P \"\"y\"\"\"", "plain"};
         },
         {0, 11}, {},
         "CREATE TABLE \"Sch ü\".\"T \"\"x\"\"\" (\n\n)\nINHERITS (\"Sch ü\".\"P \"\"y\"\"\", plain)\n"},
    };
    for (const CreateCase& c : cases) {
        Tables tables(c.kind, c.version);
        c.setUp(tables);
        Nested nested;
        nested.lists = c.nested;
        const CMSQLs output = tables.create(c.properties, nested);
        EXPECT_EQ(output.createSQLs(), (CMSQLs::Statements{c.expected})) << c.label;
        EXPECT_EQ(output.createTags(), (CMSQLs::Tags{0})) << c.label;
        EXPECT_TRUE(output.alterSQLs().empty() && output.dropSQLs().empty()) << c.label;
    }
}

TEST(TableGeneratorTest, CreateNamesWithoutASchemaAndMovesNestedComments) {
    Tables tables;
    CMCatalog_PGSQL database;
    database.name = "db";
    tables.table->setParent(&database);
    CMSQLs output;
    tables.generator->obtainCreateSQLs(tables.table.get(), &database, {0}, {}, output);
    tables.table->setParent(nullptr);
    tables.generator->obtainCreateSQLs(tables.table.get(), nullptr, {0}, {}, output);
    EXPECT_EQ(output.createSQLs(),
              (CMSQLs::Statements{"CREATE TABLE \"db\".\"t\" (\n\n)\n", "CREATE TABLE \"t\" (\n\n)\n"}));

    // Comments of the consulted lists follow in list order, columns first; a list outside the set keeps its own.
    Tables commented;
    Nested nested;
    nested.lists = {{20, definitions({"CHECK (a > 0)"}, {"COMMENT ON CONSTRAINT ck"})},
                    {19, definitions({"UNIQUE (a)"}, {"COMMENT ON CONSTRAINT u"})},
                    {16, definitions({"\"a\" int4"}, {"COMMENT ON COLUMN a", "COMMENT ON COLUMN b"})}};
    const CMSQLs created = commented.create({0, 16, 20}, nested);
    EXPECT_EQ(created.comments(),
              (CMSQLs::Statements{"COMMENT ON COLUMN a", "COMMENT ON COLUMN b", "COMMENT ON CONSTRAINT ck"}));
}

TEST(TableGeneratorTest, AParentThatIsNotATableNameRefusesTheTable) {
    for (const char* entry : {"\"s\".\"p\"); DROP TABLE x; --", "s.p q", "", "\"\"", "a.b.c", "\"open", "1p", "p;"}) {
        Tables tables;
        tables.table->inherits = {"\"s\".\"ok\"", entry};
        const CMSQLs created = tables.create({0, 11});
        EXPECT_FALSE(created.hasSQL()) << entry;
        ASSERT_NE(tables.generator->refusal(), 0) << entry;
        std::string code;
        std::string message;
        EXPECT_TRUE(CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(
            tables.generator->refusal(), code, message));
        EXPECT_NE(message.find("parent table"), std::string::npos) << message;

        // An edit of the parents is refused whole, whichever side holds the entry.
        std::unique_ptr<Table> old(tables.table->copy());
        old->inherits = {"\"s\".\"ok\""};
        EXPECT_FALSE(tables.alter(old.get(), {8, 11}).hasSQL()) << entry;
        std::swap(old->inherits, tables.table->inherits);
        EXPECT_FALSE(tables.alter(old.get(), {8, 11}).hasSQL()) << entry;
    }
    for (const char* entry : {"p", "s.p", "\"S p\".\"T \"\"x\"\"\"", "ü_1$", "_p", "\"ü\".t"}) {
        Tables tables;
        tables.table->inherits = {entry};
        EXPECT_EQ(tables.create({11}).createSQLs().front(), std::string("CREATE TABLE (\n\n)\nINHERITS (") + entry + ")\n");
        EXPECT_EQ(tables.generator->refusal(), 0) << entry;
    }
}

Nested::Entry tagged(std::initializer_list<std::pair<std::string, std::int32_t>> statements,
                     std::vector<std::string> comments = {}) {
    Nested::Entry entry;
    entry.statements = statements;
    entry.comments = std::move(comments);
    return entry;
}

// A stored table and its edit: the edit in schema s, the stored table as it was.
struct Edit : Tables {
    explicit Edit(std::int32_t kind = 477, std::int64_t version = 150000) : Tables(kind, version) {
        stored.reset(table->copy());
    }
    std::unique_ptr<Table> stored;
};

TEST(TableGeneratorTest, AlterClausesAreOrderedAndJoined) {
    Edit edit(477, 110000);
    edit.stored->inherits = {"\"s\".\"a\"", "\"s\".\"b\"", "\"s\".\"keep\""};
    edit.table->inherits = {"\"s\".\"keep\"", "\"s\".\"c\""};
    edit.table->fillFactor = -1;
    edit.table->owner = "Ünïcode \"o\"";
    edit.table->tablespace = "ts";
    edit.table->clusterIndex = "ix";
    Nested nested;
    nested.lists = {
        {16, tagged({{"RENAME COLUMN \"a\" TO \"a2\"", 3}, {"DROP COLUMN \"x\"", 4}, {"ADD COLUMN \"y\" int4", 1},
                     {"ALTER COLUMN \"z\" TYPE int8", 2}},
                    {"COMMENT ON COLUMN y"})},
        {18, tagged({{"DROP CONSTRAINT \"f\"", 4}, {"ADD CONSTRAINT \"g\" FOREIGN KEY (\"y\") REFERENCES \"p\"", 1}})},
        {19, tagged({{"RENAME CONSTRAINT \"u\" TO \"u2\"", 3}, {"ALTER CONSTRAINT \"u2\" DEFERRABLE", 2},
                     {"ignored", 0}})},
        {20, tagged({{"DROP CONSTRAINT \"ck\"", 4}})},
    };
    const CSPropertySet changed = {7, 8, 11, 12, 13, 14, 15, 16, 18, 19, 20};
    const CMSQLs joined = edit.alter(edit.stored.get(), changed, nested);
    const std::string prefix = "ALTER TABLE \"s\".\"t\" ";
    EXPECT_EQ(joined.alterSQLs(),
              (CMSQLs::Statements{prefix + "RENAME COLUMN \"a\" TO \"a2\"", prefix + "RENAME CONSTRAINT \"u\" TO \"u2\"",
                                  prefix + "\n  DROP CONSTRAINT \"f\",\n  DROP CONSTRAINT \"ck\",\n  DROP COLUMN \"x\",\n"
                                           "  ADD COLUMN \"y\" int4,\n  ALTER COLUMN \"z\" TYPE int8,\n"
                                           "  ADD CONSTRAINT \"g\" FOREIGN KEY (\"y\") REFERENCES \"p\",\n"
                                           "  ALTER CONSTRAINT \"u2\" DEFERRABLE,\n  SET WITHOUT OIDS,\n  SET LOGGED,\n"
                                           "  RESET (fillfactor),\n  NO INHERIT \"s\".\"a\", NO INHERIT \"s\".\"b\",\n"
                                           "  INHERIT \"s\".\"c\",\n  OWNER TO \"Ünïcode \"\"o\"\"\",\n"
                                           "  SET TABLESPACE \"ts\",\n  CLUSTER ON \"ix\""}));
    EXPECT_TRUE(joined.dropSQLs().empty());
    EXPECT_EQ(joined.comments(), (CMSQLs::Statements{"COMMENT ON COLUMN y"}));

    // Split: one statement per clause, the drops in the drop list so that they run before everything else.
    edit.param.optionFlag0 = false;
    const CMSQLs split = edit.alter(edit.stored.get(), changed, nested);
    EXPECT_EQ(split.dropSQLs(), (CMSQLs::Statements{prefix + "DROP CONSTRAINT \"f\"", prefix + "DROP CONSTRAINT \"ck\"",
                                                     prefix + "DROP COLUMN \"x\""}));
    EXPECT_EQ(split.alterSQLs(),
              (CMSQLs::Statements{prefix + "RENAME COLUMN \"a\" TO \"a2\"", prefix + "RENAME CONSTRAINT \"u\" TO \"u2\"",
                                  prefix + "ADD COLUMN \"y\" int4", prefix + "ALTER COLUMN \"z\" TYPE int8",
                                  prefix + "ADD CONSTRAINT \"g\" FOREIGN KEY (\"y\") REFERENCES \"p\"",
                                  prefix + "ALTER CONSTRAINT \"u2\" DEFERRABLE", prefix + "SET WITHOUT OIDS",
                                  prefix + "SET LOGGED", prefix + "RESET (fillfactor)",
                                  prefix + "NO INHERIT \"s\".\"a\", NO INHERIT \"s\".\"b\"", prefix + "INHERIT \"s\".\"c\"",
                                  prefix + "OWNER TO \"Ünïcode \"\"o\"\"\"", prefix + "SET TABLESPACE \"ts\"",
                                  prefix + "CLUSTER ON \"ix\""}));
}

struct TableClauseCase {
    const char* label;
    std::function<void(Edit&)> setUp;
    CSPropertySet changed;
    std::vector<std::string> expected;
};

TEST(TableGeneratorTest, TableClauses) {
    const TableClauseCase cases[] = {
        {"nothing changed", [](Edit& e) { e.table->comment = "c"; }, {}, {}},
        {"ids without a clause", [](Edit&) {}, {2, 5, 10, 22, 23, 24}, {}},
        {"only renames", [](Edit&) {}, {16}, {}},
        {"OIDs and logging on", [](Edit& e) { e.table->hasOids = true; e.table->isUnlogged = true; }, {7, 13},
         {"SET WITH OIDS", "SET UNLOGGED"}},
        {"fill factor set", [](Edit& e) { e.table->fillFactor = 80; }, {12}, {"SET (fillfactor=80)"}},
        {"unclustered", [](Edit&) {}, {15}, {"SET WITHOUT CLUSTER"}},
        {"parents only added", [](Edit& e) { e.table->inherits = {"p", "q"}; }, {11}, {"INHERIT p, INHERIT q"}},
        {"parents only removed", [](Edit& e) { e.stored->inherits = {"p"}; }, {11}, {"NO INHERIT p"}},
        // An empty owner is written as the empty name it is; the server answers for it.
        {"empty owner", [](Edit&) {}, {8}, {"OWNER TO \"\""}},
    };
    for (const TableClauseCase& c : cases) {
        Edit edit;
        c.setUp(edit);
        Nested nested;
        nested.lists = {{16, tagged({{"RENAME COLUMN \"a\" TO \"b\"", 3}})}};
        const CMSQLs output = edit.alter(edit.stored.get(), c.changed, nested);
        std::vector<std::string> clauses;
        for (const std::string& statement : output.alterSQLs()) {
            if (statement.rfind("ALTER TABLE \"s\".\"t\" \n  ", 0) == 0) {
                std::string joined = statement.substr(std::string("ALTER TABLE \"s\".\"t\" \n  ").size());
                for (std::size_t at; (at = joined.find(",\n  ")) != std::string::npos;) {
                    clauses.push_back(joined.substr(0, at));
                    joined.erase(0, at + 4);
                }
                clauses.push_back(joined);
            }
        }
        EXPECT_EQ(clauses, c.expected) << c.label;
        EXPECT_EQ(output.alterSQLs().size(), (c.changed.count(16) != 0 ? 1u : 0u) + (c.expected.empty() ? 0u : 1u))
            << c.label;
        EXPECT_TRUE(output.comments().empty()) << c.label;
    }
}

TEST(TableGeneratorTest, ForeignTableOptions) {
    Edit edit(478);
    edit.addOption(*edit.stored, "a", "x");
    edit.addOption(*edit.stored, "d", "w");
    edit.addOption(*edit.stored, "b", "Y");
    edit.addOption(*edit.stored, "c", "z");
    edit.addOption(*edit.table, "b", "y");
    edit.addOption(*edit.table, "e", "it's");
    edit.addOption(*edit.table, "a", "x");
    const std::string prefix = "ALTER FOREIGN TABLE \"s\".\"t\" \n  ";
    EXPECT_EQ(edit.alter(edit.stored.get(), {26}).alterSQLs(),
              (CMSQLs::Statements{prefix + "OPTIONS (\nSET \"b\" 'y',\nADD \"e\" 'it''s',\nDROP \"c\",\nDROP \"d\"\n)\n"}));
    // Without case-sensitive comparison a value that differs only in case is no change.
    edit.param.isObjectTypeEnabledByDefault = false;
    EXPECT_EQ(edit.alter(edit.stored.get(), {26}).alterSQLs(),
              (CMSQLs::Statements{prefix + "OPTIONS (\nADD \"e\" 'it''s',\nDROP \"c\",\nDROP \"d\"\n)\n"}));
    // Equal lists write nothing; the options of an ordinary table are never written.
    std::unique_ptr<Table> same(edit.table->copy());
    EXPECT_FALSE(edit.alter(same.get(), {26}).hasSQL());
    Edit ordinary;
    ordinary.addOption(*ordinary.table, "a", "x");
    EXPECT_FALSE(ordinary.alter(ordinary.stored.get(), {26}).hasSQL());
}

TEST(TableGeneratorTest, AlterRightAfterCreateAndAcrossSchemas) {
    // The alteration that follows a CREATE gets the schema as old object: parents and options need a stored table.
    Edit edit(478);
    edit.table->owner = "o";
    edit.table->comment = "it's a \\ table";
    edit.table->tablespace = "ts";
    edit.table->inherits = {"p"};
    edit.addOption(*edit.table, "a", "x");
    const CMSQLs output = edit.alter(edit.schema.get(), {8, 9, 11, 14, 26});
    EXPECT_EQ(output.alterSQLs(),
              (CMSQLs::Statements{"ALTER FOREIGN TABLE \"s\".\"t\" \n  OWNER TO \"o\",\n  SET TABLESPACE \"ts\""}));
    EXPECT_EQ(output.comments(), (CMSQLs::Statements{"COMMENT ON FOREIGN TABLE \"s\".\"t\" IS E'it''s a \\\\ table'"}));

    // A table moved to another schema in the designer is still addressed in its stored schema.
    Edit moved;
    CMSchema_PGSQL other;
    other.name = "other";
    moved.table->setParent(&other);
    moved.table->owner = "o";
    EXPECT_EQ(moved.alter(moved.stored.get(), {8}).alterSQLs(),
              (CMSQLs::Statements{"ALTER TABLE \"s\".\"t\" \n  OWNER TO \"o\""}));
}

TEST(TableGeneratorTest, AChangedNameIsWrittenFirst) {
    Edit edit;
    edit.stored->name = "Old \"t\"";
    edit.table->oldName = "Old \"t\"";
    edit.table->owner = "o";
    Nested nested;
    nested.lists = {{16, tagged({{"DROP COLUMN \"x\"", 4}, {"RENAME COLUMN \"a\" TO \"b\"", 3}})}};
    const CMSQLs joined = edit.alter(edit.stored.get(), {0, 8, 16}, nested);
    EXPECT_EQ(joined.alterSQLs(),
              (CMSQLs::Statements{"ALTER TABLE \"s\".\"Old \"\"t\"\"\" RENAME TO \"t\"",
                                  "ALTER TABLE \"s\".\"t\" RENAME COLUMN \"a\" TO \"b\"",
                                  "ALTER TABLE \"s\".\"t\" \n  DROP COLUMN \"x\",\n  OWNER TO \"o\""}));
    // Split, the drops run before the rename of the script and so address the table by its stored name.
    edit.param.optionFlag0 = false;
    const CMSQLs split = edit.alter(edit.stored.get(), {0, 8, 16}, nested);
    EXPECT_EQ(split.dropSQLs(), (CMSQLs::Statements{"ALTER TABLE \"s\".\"Old \"\"t\"\"\" DROP COLUMN \"x\""}));
    EXPECT_EQ(split.alterSQLs(), (CMSQLs::Statements{"ALTER TABLE \"s\".\"Old \"\"t\"\"\" RENAME TO \"t\"",
                                                      "ALTER TABLE \"s\".\"t\" RENAME COLUMN \"a\" TO \"b\"",
                                                      "ALTER TABLE \"s\".\"t\" OWNER TO \"o\""}));
    // An unchanged name, or the alteration after a CREATE, renames nothing.
    EXPECT_FALSE(edit.alter(edit.table.get(), {0}).hasSQL());
    EXPECT_FALSE(edit.alter(edit.schema.get(), {0}).hasSQL());
}

TEST(TableGeneratorTest, RenameAndDrop) {
    Tables tables;
    tables.table->oldName = "Old";
    Tables foreign(478);
    foreign.table->name = "f";
    CMSQLs output;
    tables.generator->obtainRenameSQL(tables.table.get(), output);
    foreign.generator->obtainRenameSQL(foreign.table.get(), output);
    Table loose(477);
    loose.name = "n";
    loose.oldName = "o";
    tables.generator->obtainRenameSQL(&loose, output);
    EXPECT_EQ(output.alterSQLs(), (CMSQLs::Statements{"ALTER TABLE \"s\".\"Old\" RENAME TO \"t\"",
                                                       "ALTER FOREIGN TABLE \"s\".\"t\" RENAME TO \"f\"",
                                                       "ALTER TABLE \"o\" RENAME TO \"n\""}));

    CMSQLs drops;
    tables.generator->obtainDropSQL(tables.table.get(), drops);
    tables.generator->obtainDropSQL(foreign.table.get(), drops);
    tables.generator->obtainDropSQLs({}, drops);
    tables.param.dropCascade = true;
    Table second(477);
    second.name = "u";
    second.setParent(tables.schema.get());
    CMView_PGSQL view;
    view.name = "v";
    tables.generator->obtainDropSQLs({tables.table.get(), foreign.table.get(), &view, &second}, drops);
    EXPECT_EQ(drops.dropSQLs(),
              (CMSQLs::Statements{"DROP TABLE \"s\".\"t\"", "DROP FOREIGN TABLE \"s\".\"f\"",
                                  "DROP TABLE \"s\".\"t\", \"s\".\"u\" CASCADE", "DROP FOREIGN TABLE \"s\".\"f\" CASCADE"}));

    // Objects of other kinds write nothing.
    CMSQLs none;
    tables.generator->obtainCreateSQLs(&view, tables.schema.get(), {0}, {}, none);
    tables.generator->obtainAlterSQLs(&view, &view, {8}, {}, none);
    tables.generator->obtainRenameSQL(&view, none);
    tables.generator->obtainDropSQL(&view, none);
    EXPECT_FALSE(none.hasSQL());
}

TEST(TableGeneratorTest, EveryTableKindHasTheGenerator) {
    CMSQLGenParam param;
    for (std::int32_t code : {476, 477, 478, 479, 480}) {
        std::unique_ptr<ICSSQLGenerator> generator(CSAppFactory::instance()->getSQLGeneratorFactory()->create(&param, code));
        EXPECT_NE(dynamic_cast<CSTableSQLGenerator_PGSQL*>(generator.get()), nullptr) << code;
    }
    EXPECT_EQ(std::unique_ptr<ICSSQLGenerator>(CSAppFactory::instance()->getSQLGeneratorFactory()->create(&param, 481)),
              nullptr);
    EXPECT_EQ(std::unique_ptr<ICSNestedSQLGenerator>(
                  CSAppFactory::instance()->getNestedSQLGeneratorFactory()->create(&param, 476)),
              nullptr);
}

}  // namespace
}  // namespace corelline::test
