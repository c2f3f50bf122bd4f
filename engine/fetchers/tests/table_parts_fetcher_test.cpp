// The index and table-constraint fetchers: their statements at every version threshold and one below, the catalog
// texts they read, and on the sandbox the keys, foreign keys, checks, exclusion constraints and indexes of a table
// with awkward names compared with the catalog, read again at every level, changed on the server and read again,
// read schema-wide, and read over a connection that allows one session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/fetchers/CSIndexCatalog_PGSQL.h"
#include "engine/fetchers/CSIndexFetcher_PGSQL.h"
#include "engine/fetchers/CSTableConstraintFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "tests/support/FixedSQLService.h"
#include "tests/support/TablespaceFolder.h"

namespace corelline::test {
namespace {

// ---- Catalog texts ----

TEST(CatalogTextTest, StorageParametersNumbersAndSortOptions) {
    struct Case {
        const char* reloptions;
        std::int32_t fillfactor;
        const char* buffering;  // null: not set
    };
    for (const Case& c : {Case{"{fillfactor=70}", 70, nullptr}, Case{"{fillfactor=70,deduplicate_items=off}", 70, nullptr},
                          Case{"{autovacuum_enabled=off}", -1, nullptr}, Case{"{buffering=auto}", -1, "auto"},
                          Case{"{fillfactor=70,buffering=on}", 70, "on"}, Case{"", -1, nullptr},
                          Case{"{xfillfactor=5}", -1, nullptr}, Case{"{\"fillfactor=12\"}", 12, nullptr},
                          Case{"{fillfactor=}", -1, nullptr}}) {
        EXPECT_EQ(reloptionInt(c.reloptions, "fillfactor"), c.fillfactor) << c.reloptions;
        std::string value = "untouched";
        EXPECT_EQ(reloptionValue(c.reloptions, "buffering", value), c.buffering != nullptr) << c.reloptions;
        if (c.buffering != nullptr) {
            EXPECT_EQ(value, c.buffering);
        }
    }
    EXPECT_EQ(splitToIntegers("1 3 0", ' '), (std::vector<std::int64_t>{1, 3, 0}));
    EXPECT_EQ(splitToIntegers("4294967295,x,7", ','), (std::vector<std::int64_t>{4294967295LL, 0, 7}));
    EXPECT_TRUE(splitToIntegers("", ' ').empty());
    std::string inner;
    EXPECT_TRUE(braceContent("{2,1}", inner));
    EXPECT_EQ(inner, "2,1");
    EXPECT_FALSE(braceContent("2,1}", inner));
    const char* expected[][2] = {{"ASC", "NULLS LAST"}, {"DESC", "NULLS LAST"}, {"ASC", "NULLS FIRST"},
                                 {"DESC", "NULLS FIRST"}};
    for (int option = 0; option < 4; ++option) {
        EXPECT_STREQ(sortOrderOf(option), expected[option][0]);
        EXPECT_STREQ(nullsOrderOf(option), expected[option][1]);
    }
}

// ---- Statements ----

const std::string kIndexFrom =
    "FROM pg_index i LEFT JOIN pg_class ct ON ct.oid = i.indrelid LEFT JOIN pg_class ci ON ci.oid = i.indexrelid "
    "LEFT JOIN pg_namespace tns ON tns.oid = ct.relnamespace LEFT JOIN pg_namespace ins ON ins.oid = ci.relnamespace ";
const std::string kNoConstraintIndex =
    "AND NOT EXISTS (SELECT 1 FROM pg_constraint con WHERE con.conindid = i.indexrelid "
    "AND con.contype IN ('p', 'u', 'x')) ";

TEST(IndexStatementTest, GoldenAtFifteen) {
    const std::string head =
        "SELECT ci.relname AS index_name, i.indexrelid AS oid, ct.relname AS table_name, ct.relkind AS table_kind, "
        "i.indrelid AS table_oid, am.amname AS index_type, i.indisunique AS is_unique, i.indisclustered AS "
        "is_clustered, i.indisprimary AS is_primary, pg_get_expr(indpred, indrelid, true) AS constraint, "
        "ts.spcname AS tablespace_name, pa.rolname AS owner, ci.reloptions, ";
    const std::string tail = "ci.relpages AS index_pages, obj_description(indexrelid) AS comment " + kIndexFrom +
                             "LEFT JOIN pg_tablespace ts ON ci.reltablespace = ts.oid LEFT JOIN pg_am am ON "
                             "ci.relam = am.oid LEFT JOIN pg_roles pa ON pa.oid = ci.relowner WHERE ins.nspname = 's' " +
                             kNoConstraintIndex;
    EXPECT_EQ(CSIndexFetcher_PGSQL::statementFor(150000, 3, 477, "'s'", "'t'"),
              head + "i.indkey, i.indclass, i.indnatts, i.indoption, i.indcollation AS collation, " + tail +
                  "AND ct.relname = 't' ORDER BY ct.relname, ins.nspname, ci.relname");
    EXPECT_EQ(CSIndexFetcher_PGSQL::statementFor(150000, 1, 226, "'s'", "'x'"), head + tail + "AND ci.relname = 'x' ");
    EXPECT_EQ(CSIndexFetcher_PGSQL::statementFor(150000, 0, 406, "'s'", "''"),
              "SELECT ci.relname AS index_name, ct.relname AS table_name, ct.relkind AS table_kind " + kIndexFrom +
                  "LEFT JOIN pg_tablespace ts ON ci.reltablespace = ts.oid LEFT JOIN pg_am am ON ci.relam = am.oid "
                  "LEFT JOIN pg_roles pa ON pa.oid = ci.relowner WHERE ins.nspname = 's' " + kNoConstraintIndex +
                  "ORDER BY ct.relname, ins.nspname, ci.relname");
    EXPECT_EQ(CSIndexFetcher_PGSQL::columnTextsStatementFor(150000, 266, "'s'", "'m'"),
              "SELECT i.indexrelid AS oid, a.attnum AS column_number, pg_get_indexdef(i.indexrelid, a.attnum, true) "
              "AS definition FROM pg_index i JOIN pg_class ci ON ci.oid = i.indexrelid JOIN pg_class ct ON ct.oid = "
              "i.indrelid JOIN pg_namespace ins ON ins.oid = ci.relnamespace JOIN pg_attribute a ON a.attrelid = "
              "i.indexrelid AND a.attnum > 0 WHERE ins.nspname = 's' " + kNoConstraintIndex +
                  "AND ct.relname = 'm' ORDER BY i.indexrelid, a.attnum");
}

struct Fragment {
    std::int64_t version;
    int detail;
    const char* text;
    bool present;
};

class IndexThresholdTest : public ::testing::TestWithParam<Fragment> {};

TEST_P(IndexThresholdTest, TakesTheVersionsBranch) {
    const Fragment& f = GetParam();
    const std::string sql = f.text[0] == '@'
                                ? CSIndexFetcher_PGSQL::columnTextsStatementFor(f.version, 477, "'s'", "'t'")
                                : CSIndexFetcher_PGSQL::statementFor(f.version, f.detail, 477, "'s'", "'t'");
    const std::string text = f.text[0] == '@' ? f.text + 1 : f.text;
    EXPECT_EQ(sql.find(text) != std::string::npos, f.present) << sql;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, IndexThresholdTest,
    ::testing::Values(Fragment{90100, 2, "i.indoption, i.indcollation AS collation, ci.relpages", true},
                      Fragment{90099, 2, "i.indoption, ci.relpages", true},
                      Fragment{90000, 1, "con.conindid = i.indexrelid", true},
                      Fragment{89999, 1, "pg_depend dep JOIN pg_constraint con ON con.oid = dep.refobjid "
                                         "WHERE dep.classid = ci.tableoid AND dep.objid = ci.oid AND "
                                         "dep.refclassid = con.tableoid AND con.contype IN ('p', 'u')",
                               true},
                      Fragment{80300, 2, "i.indnatts, i.indoption, ", true},
                      Fragment{80299, 2, "i.indkey, i.indclass, i.indnatts, ci.relpages", true},
                      Fragment{80200, 1, "pa.rolname AS owner, ci.reloptions, ", true},
                      Fragment{80200, 1, "LEFT JOIN pg_roles pa ON pa.oid = ci.relowner ", true},
                      Fragment{80199, 1, "ts.spcname AS tablespace_name, pu.usename AS owner, ci.relpages", true},
                      Fragment{80199, 1, "LEFT JOIN pg_user pu ON pu.usesysid = ci.relowner ", true},
                      Fragment{80000, 1, "LEFT JOIN pg_tablespace ts", true},
                      Fragment{79999, 1, "LEFT JOIN pg_tablespace ts", false},
                      Fragment{79999, 2, "pg_get_expr(indpred, indrelid) AS constraint, pu.usename AS owner, "
                                         "i.indkey, i.indclass, ci.relnatts as indnatts, ci.relpages",
                               true},
                      Fragment{79999, 0, "i.indkey", false},
                      Fragment{70400, 0, "@pg_get_indexdef(i.indexrelid, a.attnum, true) AS definition", true},
                      Fragment{70399, 0, "@ta.attname AS definition", true},
                      Fragment{70399, 0, "@LEFT JOIN pg_attribute ta ON ta.attrelid = i.indrelid AND ta.attnum = "
                                         "i.indkey[a.attnum - 1] ",
                               true}));

TEST(ConstraintStatementTest, GoldenAtFifteen) {
    const std::vector<std::string> statements = CSTableConstraintFetcher_PGSQL::statementsFor(150000, "'s'", "'t'");
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[0],
              "SELECT c.oid, c.conname, c.contype, c.condeferrable, c.condeferred, c.conkey, c.confupdtype, "
              "c.confdeltype, c.confmatchtype, pg_get_constraintdef(c.oid, true) AS consrc12, t.relname AS "
              "tablename, fns.nspname AS foreign_schema, f.relname AS foreign_table, obj_description(c.oid) AS "
              "comment, ts.spcname, i.reloptions AS param, c.conindid, am.amname, pg_get_expr(ci.indpred, "
              "ci.indrelid, true) where_predicate, t.relkind, connoinherit FROM pg_constraint c LEFT JOIN "
              "pg_namespace ns ON (c.connamespace = ns.oid) LEFT JOIN pg_class t ON (c.conrelid = t.oid) LEFT JOIN "
              "pg_class i ON (c.conname = i.relname) AND (c.connamespace = i.relnamespace) LEFT JOIN pg_class f ON "
              "(c.confrelid = f.oid) LEFT JOIN pg_namespace fns ON (f.relnamespace = fns.oid) LEFT JOIN "
              "pg_tablespace ts ON (i.reltablespace = ts.oid) LEFT JOIN pg_am am ON (i.relam = am.oid) LEFT JOIN "
              "pg_index ci ON (c.conindid = ci.indexrelid) WHERE ns.nspname = 's' AND t.relname = 't' ORDER BY "
              "t.relname, i.oid, c.conname");
    EXPECT_EQ(statements[1],
              "SELECT t.relname AS tablename, t.relkind, fns.nspname AS foreign_schema, f.relname AS foreign_table, "
              "c.conname, c.confkey, a.attname AS foreign_field, a.attnum FROM pg_constraint c LEFT JOIN "
              "pg_namespace ns ON (c.connamespace = ns.oid) LEFT JOIN pg_class t ON (c.conrelid = t.oid) INNER JOIN "
              "pg_class f ON (c.confrelid = f.oid) LEFT JOIN pg_namespace fns ON (f.relnamespace = fns.oid) INNER "
              "JOIN pg_attribute a ON (a.attrelid = f.oid) WHERE a.attnum > 0 AND ns.nspname = 's' AND t.relname = "
              "'t' ORDER BY t.relname, c.conname, a.attnum");
    EXPECT_EQ(statements[2],
              "SELECT i.indrelid AS oid, ci.relname AS indexname, ct.relname AS tablename, ct.relkind, am.amname, "
              "con.conexclop,i.indkey, i.indclass, i.indnatts, i.indoption ,i.indexrelid FROM pg_index i LEFT JOIN "
              "pg_class ct ON ct.oid = i.indrelid LEFT JOIN pg_class ci ON ci.oid = i.indexrelid LEFT JOIN "
              "pg_namespace tns ON tns.oid = ct.relnamespace LEFT JOIN pg_namespace ins ON ins.oid = "
              "ci.relnamespace LEFT JOIN pg_tablespace ts ON ci.reltablespace = ts.oid LEFT JOIN pg_am am ON "
              "ci.relam = am.oid LEFT JOIN pg_depend dep ON dep.classid = ci.tableoid AND dep.objid = ci.oid AND "
              "dep.refobjsubid = '0' LEFT JOIN pg_constraint con ON con.tableoid = dep.refclassid AND con.oid = "
              "dep.refobjid AND con.contype = 'x' WHERE tns.nspname = 's' AND ct.relname = 't' AND conname IS NOT "
              "NULL ORDER BY ct.relname, i.indexrelid");
    const std::vector<std::string> schemaWide = CSTableConstraintFetcher_PGSQL::statementsFor(150000, "'s'", "");
    EXPECT_EQ(schemaWide[0].find("t.relname = "), std::string::npos);
    EXPECT_EQ(schemaWide[2].find("ct.relname = "), std::string::npos);
    EXPECT_EQ(CSTableConstraintFetcher_PGSQL::elementTextsStatementFor(150000, "'s'", "'t'"),
              "SELECT i.indexrelid AS oid, a.attnum AS column_number, pg_get_indexdef(i.indexrelid, a.attnum, true) "
              "AS definition FROM pg_index i JOIN pg_class ci ON ci.oid = i.indexrelid JOIN pg_class ct ON ct.oid = "
              "i.indrelid JOIN pg_namespace ins ON ins.oid = ci.relnamespace JOIN pg_attribute a ON a.attrelid = "
              "i.indexrelid AND a.attnum > 0 WHERE ins.nspname = 's' AND ct.relname = 't' AND EXISTS (SELECT 1 FROM "
              "pg_constraint con WHERE con.conindid = i.indexrelid AND con.contype = 'x') ORDER BY i.indexrelid, "
              "a.attnum");
}

class ConstraintThresholdTest : public ::testing::TestWithParam<Fragment> {};

TEST_P(ConstraintThresholdTest, TakesTheVersionsBranch) {
    const Fragment& f = GetParam();
    const std::vector<std::string> statements = CSTableConstraintFetcher_PGSQL::statementsFor(f.version, "'s'", "'t'");
    EXPECT_EQ(statements[0].find(f.text) != std::string::npos, f.present) << statements[0];
    EXPECT_EQ(statements.size(), f.version >= 90000 ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ConstraintThresholdTest,
    ::testing::Values(Fragment{120000, 0, "pg_get_constraintdef(c.oid, true) AS consrc12, t.relname", true},
                      Fragment{119999, 0, "c.confmatchtype, c.consrc, t.relname", true},
                      Fragment{90200, 0, "t.relkind, connoinherit FROM", true},
                      Fragment{90199, 0, "where_predicate, t.relkind FROM", true},
                      Fragment{90099, 0, "where_predicate FROM", true},
                      Fragment{90000, 0, "LEFT JOIN pg_am am ON (i.relam = am.oid) LEFT JOIN pg_index ci ON "
                                         "(c.conindid = ci.indexrelid) WHERE",
                               true},
                      Fragment{89999, 0, "i.reloptions AS param FROM", true},
                      Fragment{89999, 0, "pg_index", false},
                      Fragment{80199, 0, "ts.spcname FROM", true},
                      Fragment{80000, 0, "LEFT JOIN pg_tablespace ts ON (i.reltablespace = ts.oid) WHERE", true},
                      Fragment{79999, 0, "AS comment FROM", true},
                      Fragment{79999, 0, "pg_tablespace", false}));

// ---- On the sandbox ----

class TablePartsFetcherTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Several test programs may create the extension at once; one of them wins.
            PgResult made(PQexec(conn(), "CREATE EXTENSION IF NOT EXISTS btree_gist SCHEMA public"));
            if (PQresultStatus(made.get()) == PGRES_COMMAND_OK) break;
        }
        exec("CREATE TABLE ref (a int PRIMARY KEY, b text, c int, UNIQUE (c, a))");
        exec("CREATE TABLE " + kTable +
             " (id int, code text, qty int, room int, during tsrange, x int, y int, "
             "CONSTRAINT \"It's PK\" PRIMARY KEY (code, id) WITH (fillfactor=70), "
             "CONSTRAINT uq UNIQUE (qty) DEFERRABLE INITIALLY DEFERRED, "
             "CONSTRAINT fk FOREIGN KEY (x, y) REFERENCES ref (c, a) MATCH FULL ON DELETE CASCADE ON UPDATE SET NULL, "
             "CONSTRAINT \"no booking overlap\" EXCLUDE USING gist (room WITH =, during WITH &&) "
             "WITH (fillfactor=80, buffering=on) WHERE (room > 0), "
             "CONSTRAINT one_code EXCLUDE USING btree (lower(code) DESC NULLS FIRST WITH =), "
             "CONSTRAINT positive CHECK (qty > 0) NO INHERIT)");
        exec("ALTER TABLE " + kTable + " ADD CONSTRAINT later CHECK (room < 1000) NOT VALID");
        exec("COMMENT ON CONSTRAINT fk ON " + kTable + " IS 'links'");
        // A constraint trigger is a constraint of its own kind, which no list takes.
        exec("CREATE FUNCTION tf() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NULL; END$$");
        exec("CREATE CONSTRAINT TRIGGER ct AFTER INSERT ON " + kTable + " FOR EACH ROW EXECUTE FUNCTION tf()");
        exec("CREATE INDEX \"Lower Code\" ON " + kTable + " (lower(code) DESC NULLS FIRST, id)");
        exec("CREATE INDEX covering ON " + kTable + " (id) INCLUDE (code, qty)");
        exec("CREATE INDEX partial ON " + kTable + " (qty) WITH (fillfactor=60) WHERE qty > 10");
        exec("CREATE INDEX coll ON " + kTable + " (code COLLATE \"C\" text_pattern_ops)");
        exec("CREATE INDEX gin_i ON " + kTable +
             " USING gin (to_tsvector('simple', code)) WITH (fastupdate=off, gin_pending_list_limit=128)");
        exec("CREATE INDEX brin_i ON " + kTable + " USING brin (id) WITH (pages_per_range=16)");
        exec("CREATE INDEX hash_i ON " + kTable + " USING hash (code)");
        exec("CREATE UNIQUE INDEX uniq_i ON " + kTable + " (x)");
        exec("ALTER TABLE " + kTable + " CLUSTER ON covering");
        exec("COMMENT ON INDEX partial IS 'some'");
        exec("CREATE MATERIALIZED VIEW mv AS SELECT a AS id FROM ref");
        exec("CREATE INDEX mv_i ON mv (id)");
        exec("CREATE TABLE parted (id int PRIMARY KEY, r int REFERENCES ref (a)) PARTITION BY RANGE (id)");
        exec("CREATE INDEX parted_r ON parted (r)");

        database_ = new CMCatalog_PGSQL;
        database_->name = sandboxLogin().database;
        server_->addCatalog(database_);
        schemaModel_ = new CMSchema_PGSQL;
        schemaModel_->name = schema();
        database_->addSchema(schemaModel_);
        table_ = addTable(kTableName, new CMTableNormal_PGSQL);
        ref_ = addTable("ref", new CMTableNormal_PGSQL);
        parted_ = addTable("parted", new CMTablePartitioned_PGSQL);
    }

    // A table of the model with its fields as the catalog numbers them (the field fetcher's work, done here by hand).
    CMTable_PGSQL* addTable(const std::string& name, CMTable_PGSQL* table) {
        table->name = name;
        const PgResult fields = execParams(
            "SELECT attname, attnum FROM pg_attribute WHERE attrelid = (quote_ident($1) || '.' || quote_ident($2))"
            "::regclass AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
            {schema(), name});
        for (int i = 0; i < PQntuples(fields.get()); ++i) {
            auto* field = new CMTableField_PGSQL;
            field->name = PQgetvalue(fields.get(), i, 0);
            field->ordinalPosition = std::stoi(PQgetvalue(fields.get(), i, 1));
            table->insertField(field, -1);
        }
        schemaModel_->addTable(table);
        return table;
    }

    std::int32_t fetch(std::int32_t kind, CMBase* container, int detail, int scope = CMFetchScope::Direct) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        const std::int32_t code = fetcher->fetchObjects(container, scope, detail);
        EXPECT_EQ(code, 0) << takeMessage(&app_, code);
        return code;
    }

    template <class List>
    static std::vector<std::string> namesOf(const List* list) {
        std::vector<std::string> names;
        for (auto* object : list->items()) names.push_back(object->name);
        return names;
    }
    template <class T, class List>
    static T* find(const List* list, const std::string& name) {
        for (auto* object : list->items()) {
            if (object->name == name) return static_cast<T*>(object);
        }
        return nullptr;
    }
    CMIndex_PGSQL* index(CMTable_PGSQL* table, const std::string& name) {
        return find<CMIndex_PGSQL>(table->getIndexes(), name);
    }
    CMExclude_PGSQL* exclude(const std::string& name) { return find<CMExclude_PGSQL>(table_->getExcludes(), name); }

    // The plain indexes of a table by the catalog, in name order.
    std::vector<std::string> plainIndexes(const std::string& table) {
        const PgResult rows = execParams(
            "SELECT ci.relname FROM pg_index i JOIN pg_class ci ON ci.oid = i.indexrelid WHERE i.indrelid = "
            "(quote_ident($1) || '.' || quote_ident($2))::regclass AND i.indexrelid NOT IN (SELECT conindid FROM "
            "pg_constraint) ORDER BY ci.relname",
            {schema(), table});
        std::vector<std::string> names;
        for (int i = 0; i < PQntuples(rows.get()); ++i) names.push_back(PQgetvalue(rows.get(), i, 0));
        return names;
    }

    std::string value(const std::string& sql) {
        const PgResult result = exec(sql);
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }

    static inline const std::string kTableName = "Order \"Items\" it's";
    static inline const std::string kTable = "\"Order \"\"Items\"\" it's\"";
    CMCatalog_PGSQL* database_ = nullptr;
    CMSchema_PGSQL* schemaModel_ = nullptr;
    CMTable_PGSQL* table_ = nullptr;
    CMTable_PGSQL* ref_ = nullptr;
    CMTable_PGSQL* parted_ = nullptr;
};

struct ElementFacts {
    std::string name, operatorName, operatorSchema, operatorClass, operatorClassSchema, sortOrder, nullsOrder;
};

std::vector<ElementFacts> factsOf(const CMExclude_PGSQL* exclude) {
    std::vector<ElementFacts> facts;
    for (auto* e : exclude->getElements()->items()) {
        facts.push_back({e->name, e->operatorName, e->operatorSchema, e->operatorClass, e->operatorClassSchema,
                         e->sortOrder, e->nullsOrder});
    }
    return facts;
}

bool operator==(const ElementFacts& a, const ElementFacts& b) {
    return a.name == b.name && a.operatorName == b.operatorName && a.operatorSchema == b.operatorSchema &&
           a.operatorClass == b.operatorClass && a.operatorClassSchema == b.operatorClassSchema &&
           a.sortOrder == b.sortOrder && a.nullsOrder == b.nullsOrder;
}

void PrintTo(const ElementFacts& e, std::ostream* out) {
    *out << e.name << " WITH " << e.operatorSchema << "." << e.operatorName << " " << e.operatorClassSchema << "."
         << e.operatorClass << " " << e.sortOrder << " " << e.nullsOrder;
}

TEST_F(TablePartsFetcherTest, ATableReadWholeMatchesTheCatalog) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(319, table_, CMFetchDetailLevel::DetailWithChildren), 0);

    CMPrimaryKey_PGSQL* key = table_->getPrimaryKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->name, "It's PK");
    EXPECT_EQ(key->oldName, "It's PK");
    EXPECT_EQ(key->fieldNames.values(), (std::vector<std::string>{"code", "id"}));
    EXPECT_EQ(key->fillFactor, 70);
    EXPECT_FALSE(key->isDeferrable);

    ASSERT_EQ(namesOf(table_->getUniques()), (std::vector<std::string>{"uq"}));
    auto* unique = table_->getUniques()->at(0);
    EXPECT_EQ(unique->fieldNames.values(), (std::vector<std::string>{"qty"}));
    EXPECT_TRUE(unique->isDeferrable);
    EXPECT_TRUE(unique->isDeferred);
    EXPECT_EQ(unique->fillFactor, -1);

    ASSERT_EQ(namesOf(table_->getForeignKeys()), (std::vector<std::string>{"fk"}));
    auto* foreign = table_->getForeignKeys()->at(0);
    EXPECT_EQ(foreign->fieldNames.values(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(foreign->referencedSchema, schema());
    EXPECT_EQ(foreign->referencedTable, "ref");
    EXPECT_EQ(foreign->referencedFieldNames.values(), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(foreign->onDelete, "CASCADE");
    EXPECT_EQ(foreign->onUpdate, "SET NULL");
    EXPECT_TRUE(foreign->isMatchFull);
    EXPECT_EQ(foreign->comment, "links");

    EXPECT_EQ(table_->getChecks()->count(), 2u);
    CMCheck_PGSQL* positive = find<CMCheck_PGSQL>(table_->getChecks(), "positive");
    CMCheck_PGSQL* later = find<CMCheck_PGSQL>(table_->getChecks(), "later");
    ASSERT_NE(positive, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(positive->expression, "qty > 0");
    EXPECT_TRUE(positive->noInherit);
    EXPECT_EQ(later->expression, "room < 1000");
    EXPECT_FALSE(later->noInherit);

    ASSERT_EQ(table_->getExcludes()->count(), 2u);
    CMExclude_PGSQL* booking = exclude("no booking overlap");
    ASSERT_NE(booking, nullptr);
    EXPECT_EQ(booking->indexMethod, IndexMethodGist);
    EXPECT_EQ(booking->fillFactor, 80);
    EXPECT_EQ(booking->buffering, "on");
    EXPECT_EQ(booking->predicate, "room > 0");
    EXPECT_EQ(factsOf(booking), (std::vector<ElementFacts>{
                                    {"room", "=", "pg_catalog", "gist_int4_ops", "public", "ASC", "NULLS LAST"},
                                    {"during", "&&", "pg_catalog", "range_ops", "pg_catalog", "ASC", "NULLS LAST"}}));
    CMExclude_PGSQL* oneCode = exclude("one_code");
    ASSERT_NE(oneCode, nullptr);
    EXPECT_EQ(oneCode->indexMethod, IndexMethodBtree);
    EXPECT_EQ(oneCode->predicate, "");
    EXPECT_EQ(factsOf(oneCode), (std::vector<ElementFacts>{{"lower(code)", "=", "pg_catalog", "text_ops", "pg_catalog",
                                                            "DESC", "NULLS FIRST"}}));

    ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    std::vector<std::string> read = namesOf(table_->getIndexes());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, plainIndexes(kTableName));
    EXPECT_EQ(read.size(), 8u);  // no index behind a key or an exclusion constraint, none twice

    CMIndex_PGSQL* lower = index(table_, "Lower Code");
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(lower->getFields()->count(), 2u);
    EXPECT_EQ(lower->getFields()->at(0)->name, "lower(code)");
    EXPECT_EQ(lower->getFields()->at(0)->sortOrder, "DESC");
    EXPECT_EQ(lower->getFields()->at(0)->nullsOrder, "NULLS FIRST");
    EXPECT_EQ(lower->getFields()->at(1)->name, "id");
    EXPECT_EQ(lower->getFields()->at(1)->sortOrder, "ASC");
    EXPECT_EQ(lower->getFields()->at(1)->operatorClass, "int4_ops");
    EXPECT_EQ(lower->getFields()->at(1)->operatorClassSchema, "pg_catalog");
    EXPECT_EQ(lower->indexMethod, IndexMethodBtree);
    EXPECT_EQ(lower->tableName, kTableName);
    EXPECT_EQ(std::to_string(lower->oid), value("SELECT '" + schema() + ".\"Lower Code\"'::regclass::oid"));
    EXPECT_EQ(lower->owner, value("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE relname = 'Lower Code'"));
    EXPECT_EQ(lower->indexSize,
              value("SELECT (relpages::bigint * current_setting('block_size')::bigint / 1024)::text FROM pg_class "
                    "WHERE relname = 'Lower Code'"));

    CMIndex_PGSQL* covering = index(table_, "covering");
    ASSERT_NE(covering, nullptr);
    EXPECT_EQ(namesOf(covering->getFields()), (std::vector<std::string>{"id"}));
    EXPECT_TRUE(covering->isClustered);
    CMIndex_PGSQL* partial = index(table_, "partial");
    EXPECT_EQ(partial->constraint, "qty > 10");
    EXPECT_EQ(partial->fillFactor, 60);
    EXPECT_EQ(partial->comment, "some");
    CMIndex_PGSQL* coll = index(table_, "coll");
    ASSERT_EQ(coll->getFields()->count(), 1u);
    EXPECT_EQ(coll->getFields()->at(0)->collation, "C");
    EXPECT_EQ(coll->getFields()->at(0)->collationSchema, "pg_catalog");
    EXPECT_EQ(coll->getFields()->at(0)->operatorClass, "text_pattern_ops");
    CMIndex_PGSQL* gin = index(table_, "gin_i");
    EXPECT_EQ(gin->indexMethod, IndexMethodGin);
    EXPECT_EQ(gin->fastUpdate, "off");
    EXPECT_EQ(gin->ginPendingListLimit, 128);
    EXPECT_EQ(gin->getFields()->at(0)->name, "to_tsvector('simple'::regconfig, code)");
    EXPECT_EQ(index(table_, "brin_i")->indexMethod, IndexMethodBrin);
    EXPECT_EQ(index(table_, "brin_i")->pagesPerRange, 16);
    EXPECT_EQ(index(table_, "hash_i")->indexMethod, IndexMethodHash);
    EXPECT_TRUE(index(table_, "uniq_i")->isUnique);
    EXPECT_FALSE(index(table_, "hash_i")->isUnique);
    EXPECT_EQ(index(table_, "hash_i")->fillFactor, -1);
}

// The pointers, element counts and referenced columns of a table read at every level, over and over.
struct Snapshot {
    std::vector<const void*> objects;
    std::vector<std::size_t> counts;
    std::vector<std::string> texts;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << s.objects.size() << " objects, counts";
    for (std::size_t count : s.counts) *out << " " << count;
    *out << ", names";
    for (const std::string& text : s.texts) *out << " " << text;
}

Snapshot snapshotOf(const CMTable_PGSQL* table) {
    Snapshot s;
    s.objects.push_back(table->getPrimaryKey());
    for (auto* o : table->getForeignKeys()->items()) {
        s.objects.push_back(o);
        s.counts.push_back(o->referencedFieldNames.values().size());
        for (const auto& name : o->referencedFieldNames.values()) s.texts.push_back(name);
    }
    for (auto* o : table->getUniques()->items()) s.objects.push_back(o);
    for (auto* o : table->getChecks()->items()) s.objects.push_back(o);
    for (auto* o : table->getExcludes()->items()) {
        s.objects.push_back(o);
        s.counts.push_back(o->getElements()->count());
    }
    for (auto* o : table->getIndexes()->items()) {
        s.objects.push_back(o);
        s.counts.push_back(o->getFields()->count());
    }
    return s;
}

TEST_F(TablePartsFetcherTest, ReadingAgainChangesNothingAndFollowsTheServer) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(28, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    const Snapshot full = snapshotOf(table_);
    for (int detail = CMFetchDetailLevel::Names; detail <= CMFetchDetailLevel::DetailWithChildren; ++detail) {
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(fetch(108, table_, detail), 0);
            ASSERT_EQ(fetch(226, table_, detail), 0);
            if (detail >= CMFetchDetailLevel::Detail) {
                EXPECT_EQ(snapshotOf(table_), full) << "detail " << detail;
            }
            EXPECT_EQ(snapshotOf(table_).objects, full.objects) << "detail " << detail;
        }
        // At level 1 an index keeps its properties but its columns are read only from level 2.
        if (detail == CMFetchDetailLevel::Names) {
            EXPECT_EQ(snapshotOf(table_), full);
        }
    }
    const auto elements = factsOf(exclude("no booking overlap"));
    ASSERT_EQ(fetch(108, table_, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(factsOf(exclude("no booking overlap")), elements);

    CMCheck_PGSQL* later = find<CMCheck_PGSQL>(table_->getChecks(), "later");
    CMIndex_PGSQL* covering = index(table_, "covering");
    exec("ALTER TABLE " + kTable + " DROP CONSTRAINT positive");
    exec("ALTER TABLE " + kTable + " DROP CONSTRAINT one_code");
    exec("ALTER TABLE " + kTable + " DROP CONSTRAINT fk, ADD CONSTRAINT fk FOREIGN KEY (y) REFERENCES ref (a)");
    exec("ALTER INDEX hash_i RENAME TO \"Hash It\"");
    exec("DROP INDEX gin_i");
    exec("ALTER TABLE " + kTable + " ADD CONSTRAINT \"late \"\"uq\"\"\" UNIQUE (room, id)");
    for (int detail : {CMFetchDetailLevel::Names, CMFetchDetailLevel::DetailWithChildren}) {
        ASSERT_EQ(fetch(524, table_, detail), 0);
        ASSERT_EQ(fetch(226, table_, detail), 0);
        EXPECT_EQ(find<CMCheck_PGSQL>(table_->getChecks(), "positive"), nullptr);
        EXPECT_EQ(find<CMCheck_PGSQL>(table_->getChecks(), "later"), later);
        EXPECT_EQ(exclude("one_code"), nullptr);
        ASSERT_EQ(table_->getForeignKeys()->count(), 1u);
        EXPECT_EQ(table_->getForeignKeys()->at(0)->referencedFieldNames.values(), (std::vector<std::string>{"a"}));
        EXPECT_EQ(table_->getUniques()->count(), 2u);
        EXPECT_EQ(index(table_, "covering"), covering);
        EXPECT_EQ(index(table_, "hash_i"), nullptr);
        EXPECT_NE(index(table_, "Hash It"), nullptr);
        EXPECT_EQ(index(table_, "gin_i"), nullptr);
    }
    EXPECT_EQ(find<CMUnique_PGSQL>(table_->getUniques(), "late \"uq\"")->fieldNames.values(),
              (std::vector<std::string>{"room", "id"}));
    EXPECT_EQ(table_->getForeignKeys()->at(0)->fieldNames.values(), (std::vector<std::string>{"y"}));
}

TEST_F(TablePartsFetcherTest, SchemaWideReadsEveryKindOfTable) {
    if (IsSkipped()) return;
    observe(CSNotificationName::SchemaObjectListFetched);
    ASSERT_EQ(fetch(319, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    const Snapshot oneTable = snapshotOf(table_);
    const auto bookingElements = factsOf(exclude("no booking overlap"));
    for (int round = 0; round < 2; ++round) {
        for (int detail : {CMFetchDetailLevel::Names, CMFetchDetailLevel::Detail}) {
            ASSERT_EQ(fetch(127, schemaModel_, detail, CMFetchScope::WholeCatalog), 0);
            ASSERT_EQ(fetch(226, schemaModel_, detail, CMFetchScope::WholeCatalog), 0);
            EXPECT_EQ(snapshotOf(table_), oneTable) << "detail " << detail;
            EXPECT_EQ(factsOf(exclude("no booking overlap")), bookingElements);
            // The partitioned table keeps its key, foreign key and index.
            ASSERT_NE(parted_->getPrimaryKey(), nullptr);
            EXPECT_EQ(namesOf(parted_->getForeignKeys()), (std::vector<std::string>{"parted_r_fkey"}));
            EXPECT_EQ(namesOf(parted_->getIndexes()), (std::vector<std::string>{"parted_r"}));
            EXPECT_EQ(parted_->getForeignKeys()->at(0)->referencedFieldNames.values(),
                      (std::vector<std::string>{"a"}));
        }
    }
    EXPECT_EQ(ref_->getUniques()->count(), 1u);
    std::vector<std::string> all = namesOf(schemaModel_->getIndexes());
    std::sort(all.begin(), all.end());
    std::vector<std::string> expected = plainIndexes(kTableName);
    for (const char* other : {"mv_i", "parted_r"}) expected.push_back(other);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    // One notification per schema-wide index read, none from the constraints.
    ASSERT_EQ(posted_.size(), 4u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{schemaModel_, 226}));

    // The schema's own list alone, and a schema at the detail levels that read no list.
    exec("DROP INDEX parted_r");
    ASSERT_EQ(fetch(226, schemaModel_, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_EQ(find<CMIndex_PGSQL>(schemaModel_->getIndexes(), "parted_r"), nullptr);
    const std::size_t listed = schemaModel_->getIndexes()->count();
    exec("DROP INDEX mv_i");
    ASSERT_EQ(fetch(226, schemaModel_, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(schemaModel_->getIndexes()->count(), listed);
    ASSERT_EQ(fetch(28, schemaModel_, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(snapshotOf(table_).objects, oneTable.objects);
}

TEST_F(TablePartsFetcherTest, MaterializedViewsAndOneIndexInPlace) {
    if (IsSkipped()) return;
    auto* view = new CMMaterializedView_PGSQL;
    view->name = "mv";
    schemaModel_->addMaterializedView(view);
    ASSERT_EQ(fetch(226, view, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(view->getIndexes()->count(), 1u);
    EXPECT_EQ(view->getIndexes()->at(0)->name, "mv_i");
    EXPECT_EQ(namesOf(view->getIndexes()->at(0)->getFields()), (std::vector<std::string>{"id"}));

    ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    CMIndex_PGSQL* lower = index(table_, "Lower Code");
    CMIndexField_PGSQL* firstColumn = lower->getFields()->at(0);
    exec("COMMENT ON INDEX \"Lower Code\" IS 'again'");
    ASSERT_EQ(fetch(226, lower, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(lower->comment, "again");
    ASSERT_EQ(lower->getFields()->count(), 2u);
    EXPECT_NE(lower->getFields()->at(0), firstColumn);  // rebuilt; the old one went to the garbage centre
    ASSERT_EQ(fetch(226, lower, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_EQ(lower->getFields()->count(), 0u);

    // A foreign table and other kinds are no index container.
    std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(226, &context_));
    auto foreign = std::make_unique<CMTableForeign_PGSQL>();
    EXPECT_EQ(fetcher->fetchObjects(foreign.get(), CMFetchScope::Direct, CMFetchDetailLevel::Detail), 0);
}

TEST_F(TablePartsFetcherTest, AFailedStatementLeavesTheListsAsTheyWere) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(319, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    const Snapshot before = snapshotOf(table_);
    // A database that is gone: the fetch session cannot be had.
    auto* gone = new CMCatalog_PGSQL;
    gone->name = "no_such_database_" + schema();
    server_->addCatalog(gone);
    auto* lostSchema = new CMSchema_PGSQL;
    lostSchema->name = schema();
    gone->addSchema(lostSchema);
    auto* lostTable = new CMTableNormal_PGSQL;
    lostTable->name = kTableName;
    lostSchema->addTable(lostTable);
    for (std::int32_t kind : {319, 226}) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        const std::int32_t code = fetcher->fetchObjects(lostTable, CMFetchScope::Direct, 3);
        EXPECT_GT(code, 0);
        EXPECT_NE(takeMessage(&app_, code), "");
    }
    EXPECT_EQ(lostTable->getIndexes()->count(), 0u);

    // Statements that fail on the server: the fetcher's role finds this schema's relations before the catalog's, and
    // a relation named like a catalog table that the fetch reads makes its statement fail. Side statements first,
    // then the list statements themselves.
    const std::string user = role_->name;
    exec("ALTER ROLE " + user + " SET search_path = " + schema() + ", pg_catalog");
    exec("COMMENT ON INDEX partial IS 'changed'");
    // pg_depend is read only by the last constraint statement: the two before it ran, yet nothing of theirs is kept.
    exec("COMMENT ON CONSTRAINT fk ON " + kTable + " IS 'changed'");
    for (const std::string shadow : {"pg_opclass", "pg_index", "pg_depend"}) {
        exec("CREATE TABLE " + schema() + "." + shadow + " (x int)");
        closeSessions();
        for (std::int32_t kind : {319, 226}) {
            std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
            for (int detail : {1, 3}) {
                const std::int32_t code = fetcher->fetchObjects(table_, CMFetchScope::Direct, detail);
                if (kind == 226 && (shadow == "pg_depend" || (detail == 1 && shadow == "pg_opclass"))) {
                    EXPECT_EQ(code, 0) << shadow;  // statements that do not read it
                    continue;
                }
                EXPECT_GT(code, 0) << kind << " " << shadow;
                EXPECT_NE(takeMessage(&app_, code).find("does not exist"), std::string::npos) << kind << " " << shadow;
            }
            EXPECT_EQ(table_->getForeignKeys()->at(0)->comment, "links");
            EXPECT_EQ(table_->getForeignKeys()->at(0)->referencedFieldNames.values(), (std::vector<std::string>{"c", "a"}));
        }
        exec("DROP TABLE " + schema() + "." + shadow);
        if (shadow != "pg_index") {
            EXPECT_EQ(index(table_, "partial")->comment, "changed");  // read by the fetches that ran
            exec("COMMENT ON INDEX partial IS 'some'");
            ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::ListColumns), 0);
            ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::DetailWithChildren), 0);
            exec("COMMENT ON INDEX partial IS 'changed'");
        }
    }
    closeSessions();
    exec("ALTER ROLE " + user + " RESET search_path");
    EXPECT_EQ(snapshotOf(table_), before);
    EXPECT_EQ(index(table_, "partial")->comment, "some");
}

TEST_F(TablePartsFetcherTest, TablespacesAndTheCreateTextOfAnIndex) {
    if (IsSkipped()) return;
    const std::string folder = makeTablespaceFolder("parts");
    if (folder.empty()) GTEST_SKIP() << "the sandbox has no tablespace folder";
    const std::string space = "ts_" + schema();
    exec("CREATE TABLESPACE " + space + " LOCATION '" + folder + "'");
    exec("ALTER INDEX partial SET TABLESPACE " + space);
    exec("ALTER INDEX \"It's PK\" SET TABLESPACE " + space);
    exec("ALTER INDEX \"no booking overlap\" SET TABLESPACE " + space);
    ASSERT_EQ(fetch(319, table_, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(table_->getPrimaryKey()->tablespace, space);
    EXPECT_EQ(exclude("no booking overlap")->tablespace, space);
    EXPECT_EQ(exclude("one_code")->tablespace, "");

    CMSQLs fixed;
    fixed.addCreateSQL("CREATE INDEX partial ON t (qty)");
    FixedSQLService service(&app_, fixed);
    ASSERT_EQ(fetch(226, table_, CMFetchDetailLevel::Names), 0);
    CMIndex_PGSQL* partial = index(table_, "partial");
    std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(226, &context_));
    std::string text;
    ASSERT_EQ(fetcher->fetchObjectDDL(partial, text, true), 0);
    EXPECT_EQ(text, "CREATE INDEX partial ON t (qty);");
    EXPECT_EQ(partial->tablespace, space);  // read whole before the text was written
    EXPECT_EQ(partial->getFields()->count(), 1u);
    exec("DROP TABLE " + kTable);
    exec("DROP TABLESPACE " + space);
}

// The catalog keeps index predicates in a row without out-of-line storage, so only a check can be this long.
TEST_F(TablePartsFetcherTest, AMegabyteCheck) {
    if (IsSkipped()) return;
    const std::string literal(1 << 20, 'x');
    exec("ALTER TABLE ref ADD CONSTRAINT big CHECK (b <> '" + literal + "') NOT VALID");
    ASSERT_EQ(fetch(28, ref_, CMFetchDetailLevel::DetailWithChildren), 0);
    CMCheck_PGSQL* big = find<CMCheck_PGSQL>(ref_->getChecks(), "big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->expression, "b <> '" + literal + "'::text");
}

TEST_F(TablePartsFetcherTest, OneSessionIsEnough) {
    if (IsSkipped()) return;
    closeSessions();
    server_->getSettings()->setSessionLimit(1);
    auto run = std::async(std::launch::async, [&] {
        std::int32_t code = 0;
        for (std::int32_t kind : {108, 226}) {
            std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
            code = code != 0 ? code : fetcher->fetchObjects(table_, CMFetchScope::Direct, 3);
            code = code != 0 ? code : fetcher->fetchObjects(schemaModel_, CMFetchScope::WholeCatalog, 3);
            code = code != 0 ? code : fetcher->fetchObjects(parted_, CMFetchScope::Direct, 3);
        }
        return code;
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the fetch waits for a session";
    EXPECT_EQ(run.get(), 0);
    EXPECT_EQ(table_->getExcludes()->count(), 2u);
    EXPECT_EQ(exclude("no booking overlap")->getElements()->count(), 2u);
    EXPECT_EQ(index(table_, "Lower Code")->getFields()->count(), 2u);
}

// The branches that a current server can run also run there: every index statement, and the constraint
// statements from the version on which consrc went away.
TEST_F(TablePartsFetcherTest, OlderBranchesRunOnFifteen) {
    if (IsSkipped()) return;
    const std::string schemaLiteral = quoteStringLiteral_PGSQL(schema(), 150000);
    const std::string tableLiteral = quoteStringLiteral_PGSQL(kTableName, 150000);
    for (std::int64_t version : {150000, 90100, 90000, 80300, 80200, 80000, 70400, 70300}) {
        for (int detail = 0; detail <= 3; ++detail) {
            for (std::int32_t container : {477, 406}) {
                const PgResult rows = exec(CSIndexFetcher_PGSQL::statementFor(
                    version, detail, container, schemaLiteral, container == 477 ? tableLiteral : "''"));
                // Before 9.0 no index backs an exclusion constraint, so those of the fixture are not left out.
                const int exclusions = version < 90000 ? 2 : 0;
                EXPECT_EQ(PQntuples(rows.get()), (container == 477 ? 8 : 10) + exclusions) << version << " " << detail;
            }
        }
        const PgResult texts = exec(CSIndexFetcher_PGSQL::columnTextsStatementFor(version, 477, schemaLiteral, tableLiteral));
        EXPECT_GT(PQntuples(texts.get()), 8) << version;
    }
    for (std::int64_t version : {150000, 120000}) {
        for (const std::string& sql : CSTableConstraintFetcher_PGSQL::statementsFor(version, schemaLiteral, tableLiteral)) {
            EXPECT_GT(PQntuples(exec(sql).get()), 0) << sql;
        }
    }
    // A name that would break out of its literal selects nothing.
    EXPECT_EQ(PQntuples(exec(CSIndexFetcher_PGSQL::statementFor(150000, 1, 477, schemaLiteral,
                                                               quoteStringLiteral_PGSQL("x' OR '1'='1", 150000)))
                            .get()),
              0);
}

}  // namespace
}  // namespace corelline::test
