// The table, table field and partition fetchers: partition bounds and key expressions taken apart, the statements
// of every version branch (those PostgreSQL 15 can run also run on the sandbox), and on the sandbox the tricky
// fixture read at the highest detail level and compared field by field with the catalog, read again without
// change, changed on the server and read again, and read through a server limited to one session.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSCatalogText_PGSQL.h"
#include "engine/fetchers/CSPartitionFetcher_PGSQL.h"
#include "engine/fetchers/CSTableFetcher_PGSQL.h"
#include "engine/fetchers/CSTableFieldFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/fetchers/tests/TrickyDatabase.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "tests/support/FixedSQLService.h"

namespace corelline::test {
namespace {

// ---- Catalog texts ----------------------------------------------------------------------------------------------

struct BoundCase {
    const char* bound;
    StringList in;
    StringList from;
    StringList to;
};

class PartitionBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(PartitionBoundTest, ReadsEveryLiteralWhole) {
    const STPartitionBoundValues values = readPartitionBound_PGSQL(GetParam().bound);
    EXPECT_EQ(values.in, GetParam().in);
    EXPECT_EQ(values.from, GetParam().from);
    EXPECT_EQ(values.to, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, PartitionBoundTest,
    ::testing::Values(
        BoundCase{"FOR VALUES IN ('x', 'y')", {"x", "y"}, {}, {}},
        BoundCase{"FOR VALUES IN (1, 2)", {"1", "2"}, {}, {}},
        BoundCase{"FOR VALUES IN ('a, b', 'x)y', 'it''s', NULL)", {"a, b", "x)y", "it's", "NULL"}, {}, {}},
        BoundCase{"for values in ('(', ')')", {"(", ")"}, {}, {}},
        BoundCase{"FOR VALUES FROM (1) TO (10)", {}, {"1"}, {"10"}},
        BoundCase{"FOR VALUES FROM ('a', 5) TO ('b', 9)", {}, {"a", "5"}, {"b", "9"}},
        BoundCase{"FOR VALUES FROM (MINVALUE, MINVALUE) TO (10, 'm(n')", {}, {"MINVALUE", "MINVALUE"}, {"10", "m(n"}},
        BoundCase{"FOR VALUES FROM ('a) TO (b') TO ('c')", {}, {"a) TO (b"}, {"c"}},
        BoundCase{"FOR VALUES WITH (modulus 2, remainder 0)", {}, {}, {}},
        BoundCase{"DEFAULT", {}, {}, {}},
        BoundCase{"FOR VALUES IN ('unclosed", {}, {}, {}},
        BoundCase{"", {}, {}, {}}));

TEST(ExpressionListTest, SplitsOnlyAtCommasOutsideParenthesesAndQuotes) {
    EXPECT_EQ(splitExpressionList_PGSQL("lower(b)"), (StringList{"lower(b)"}));
    EXPECT_EQ(splitExpressionList_PGSQL("lower(b), (a + 1), coalesce(c, ', ')"),
              (StringList{"lower(b)", "(a + 1)", "coalesce(c, ', ')"}));
    EXPECT_EQ(splitExpressionList_PGSQL("(\"x, y\" || 'it''s, z'), f(g(1, 2), 3)"),
              (StringList{"(\"x, y\" || 'it''s, z')", "f(g(1, 2), 3)"}));
    EXPECT_EQ(splitExpressionList_PGSQL(""), StringList{});
}

// ---- Statements -------------------------------------------------------------------------------------------------

struct TableGolden {
    std::int64_t version;
    bool redshift;
    std::string middle;  // from after "ci.relname As cluster, " to before "c.reltuples, "
    std::string joins;   // between the namespace join and the inherits join
    std::string foreignJoin;
    std::string where;
};

const std::string kTableHead =
    "SELECT c.oid, n.nspname AS schemaname, c.relname AS tablename, c.relacl, pg_get_userbyid(c.relowner) AS "
    "tableowner, obj_description(c.oid) AS description, c.relkind, ci.relname As cluster, ";
const std::string kOptions = "t.spcname AS tablespace, c.reloptions AS param, ";
const std::string kWhere10 =
    "WHERE ((c.relkind = 'r'::\"char\") OR (c.relkind = 'f'::\"char\") OR (c.relkind = 'p'::\"char\"))";
const std::string kWhere91 = "WHERE ((c.relkind = 'r'::\"char\") OR (c.relkind = 'f'::\"char\"))";
const std::string kWhereOld = "WHERE (c.relkind = 'r'::\"char\")";
const std::string kForeignJoin =
    "LEFT JOIN pg_foreign_table ft ON ft.ftrelid = c.oid LEFT JOIN pg_foreign_server fs ON ft.ftserver = fs.oid ";
const std::string kSpaceJoin = "LEFT JOIN pg_tablespace t ON t.oid = c.reltablespace ";
const std::string k91Middle = "c.relhastriggers AS hastriggers, c.relpersistence AS unlogged, ft.ftoptions, fs.srvname, ";
const std::string k10Middle = "c.relispartition, pg_get_expr(c.relpartbound, c.oid) AS relpartbound, ";

std::string tableStatement(const TableGolden& g, const std::string& schema, const std::string& table) {
    std::string sql = kTableHead + g.middle + "c.reltuples, ";
    if (!g.redshift) sql += "((SELECT count(*) FROM pg_inherits WHERE inhparent = c.oid) > 0) AS inhtable, ";
    sql += "i2.nspname AS inhschemaname, i2.relname AS inhtablename FROM pg_class c LEFT JOIN pg_namespace n ON "
           "n.oid = c.relnamespace " + g.joins +
           "LEFT JOIN (pg_inherits i INNER JOIN pg_class c2 ON i.inhparent = c2.oid LEFT JOIN pg_namespace n2 ON "
           "n2.oid = c2.relnamespace) i2 ON i2.inhrelid = c.oid LEFT JOIN pg_index ind ON(ind.indrelid = c.oid) and "
           "(ind.indisclustered = 't') LEFT JOIN pg_class ci ON ci.oid = ind.indexrelid " + g.foreignJoin + g.where;
    if (!schema.empty()) sql += " AND n.nspname = " + schema;
    if (!table.empty()) sql += " AND c.relname = " + table;
    if (g.redshift) {
        sql += "UNION ALL SELECT 0, schemaname, tablename, null, null, null, 'x', null, null, null, null, null, null, "
               "null, null, null FROM SVV_EXTERNAL_TABLES";
        if (!schema.empty()) sql += " WHERE schemaname = " + schema;
        if (!table.empty()) sql += " AND tablename = " + table;
        return sql + " ORDER BY schemaname, tablename";
    }
    return sql + " ORDER BY schemaname, tablename, i2.inhseqno";
}

const std::string kNoOids = "c.relhasindex AS hasindexes, c.relhasrules AS hasrules, ";
const std::string kOids = "c.relhasoids AS hasoids, " + kNoOids;

class TableStatementTest : public ::testing::TestWithParam<TableGolden> {};

TEST_P(TableStatementTest, MatchesTheVersionsCatalog) {
    const TableGolden& g = GetParam();
    EXPECT_EQ(CSTableFetcher_PGSQL::statementFor(g.version, g.redshift, "", ""), tableStatement(g, "", ""));
    EXPECT_EQ(CSTableFetcher_PGSQL::statementFor(g.version, g.redshift, "'s'", "'t'"),
              tableStatement(g, "'s'", "'t'"));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, TableStatementTest,
    ::testing::Values(
        TableGolden{150000, false, kNoOids + kOptions + k91Middle + k10Middle, kSpaceJoin, kForeignJoin, kWhere10},
        TableGolden{120000, false, kNoOids + kOptions + k91Middle + k10Middle, kSpaceJoin, kForeignJoin, kWhere10},
        TableGolden{119999, false, kOids + kOptions + k91Middle + k10Middle, kSpaceJoin, kForeignJoin, kWhere10},
        TableGolden{100000, true, kOids + kOptions + k91Middle + k10Middle, kSpaceJoin, kForeignJoin, kWhere10},
        TableGolden{99999, false, kOids + kOptions + k91Middle, kSpaceJoin, kForeignJoin, kWhere91},
        TableGolden{90100, false, kOids + kOptions + k91Middle, kSpaceJoin, kForeignJoin, kWhere91},
        TableGolden{90099, false, kOids + kOptions + "c.relhastriggers AS hastriggers, ", kSpaceJoin, "", kWhereOld},
        TableGolden{80400, true, kOids + kOptions + "c.relhastriggers AS hastriggers, ", kSpaceJoin, "", kWhereOld},
        TableGolden{80399, false, kOids + kOptions + "(c.reltriggers > 0) AS hastriggers, ", kSpaceJoin, "", kWhereOld},
        TableGolden{80200, false, kOids + kOptions + "(c.reltriggers > 0) AS hastriggers, ", kSpaceJoin, "", kWhereOld},
        TableGolden{80199, false, kOids + "t.spcname AS tablespace, (c.reltriggers > 0) AS hastriggers, ", kSpaceJoin,
                    "", kWhereOld},
        TableGolden{80000, false, kOids + "t.spcname AS tablespace, (c.reltriggers > 0) AS hastriggers, ", kSpaceJoin,
                    "", kWhereOld},
        TableGolden{79999, false, kOids + "(c.reltriggers > 0) AS hastriggers, ", "", "", kWhereOld}),
    [](const ::testing::TestParamInfo<TableGolden>& info) {
        return "v" + std::to_string(info.param.version) + (info.param.redshift ? "_redshift" : "");
    });

struct FieldGolden {
    std::int64_t version;
    std::string columns;  // after the comment column, up to " FROM"
    std::string collationJoin;
};

const std::string kFieldHead =
    "SELECT col.table_schema AS schema_name, col.table_name, col.column_name, col.character_maximum_length, "
    "col.is_nullable, col.numeric_precision, col.numeric_scale, col.datetime_precision, col.ordinal_position, "
    "b.atttypmod, b.attndims, col.data_type AS col_type, et.typelem, et.typlen, et.typtype, nbt.nspname AS "
    "elem_schema, bt.typname AS elem_name, b.atttypid, col.udt_schema, col.udt_name, col.domain_catalog, "
    "col.domain_schema, col.domain_name, col_description(c.oid, col.ordinal_position) AS comment";
const std::string kFieldFrom =
    " FROM information_schema.columns AS col LEFT JOIN pg_namespace ns ON ns.nspname = col.table_schema LEFT JOIN "
    "pg_class c ON col.table_name = c.relname AND c.relnamespace = ns.oid LEFT JOIN pg_attrdef a ON c.oid = "
    "a.adrelid AND col.ordinal_position = a.adnum LEFT JOIN pg_attribute b ON b.attrelid = c.oid AND b.attname = "
    "col.column_name LEFT JOIN pg_type et ON et.oid = b.atttypid ";
const std::string kCollationJoin =
    "LEFT JOIN pg_collation coll ON coll.oid = b.attcollation LEFT JOIN pg_namespace colnsp ON coll.collnamespace = "
    "colnsp.oid ";
const std::string kFieldTail =
    "LEFT JOIN pg_type bt ON et.typelem = bt.oid LEFT JOIN pg_namespace nbt ON bt.typnamespace = nbt.oid";
const std::string kIdentity =
    ", col.is_identity, col.identity_generation, col.identity_start, col.identity_increment, col.identity_maximum, "
    "col.identity_minimum, col.identity_cycle";
const std::string kCollation = ", colnsp.nspname AS collation_schema_name, coll.collname, c.relkind";

class FieldStatementTest : public ::testing::TestWithParam<FieldGolden> {};

TEST_P(FieldStatementTest, MatchesTheVersionsCatalog) {
    const FieldGolden& g = GetParam();
    const std::string body = kFieldHead + g.columns + kFieldFrom + g.collationJoin + kFieldTail;
    const std::string order = " ORDER BY col.table_schema, col.table_name, col.ordinal_position";
    EXPECT_EQ(CSTableFieldFetcher_PGSQL::statementFor(g.version, 21, "", ""), body + order);
    EXPECT_EQ(CSTableFieldFetcher_PGSQL::statementFor(g.version, 406, "'s'", ""),
              body + " WHERE col.table_schema = 's'" + order);
    EXPECT_EQ(CSTableFieldFetcher_PGSQL::statementFor(g.version, 479, "'s'", "'t'"),
              body + " WHERE col.table_schema = 's' AND col.table_name = 't'" + order);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FieldStatementTest,
    ::testing::Values(
        FieldGolden{150000, ", col.column_default AS col_default" + kIdentity + ", b.attacl" + kCollation +
                                ", b.attfdwoptions AS foreign_options",
                    kCollationJoin},
        FieldGolden{100000, ", col.column_default AS col_default" + kIdentity + ", b.attacl" + kCollation +
                                ", b.attfdwoptions AS foreign_options",
                    kCollationJoin},
        FieldGolden{99999, ", col.column_default AS col_default, b.attacl" + kCollation +
                               ", b.attfdwoptions AS foreign_options",
                    kCollationJoin},
        FieldGolden{90200, ", col.column_default AS col_default, b.attacl" + kCollation +
                               ", b.attfdwoptions AS foreign_options",
                    kCollationJoin},
        FieldGolden{90199, ", col.column_default AS col_default, b.attacl" + kCollation, kCollationJoin},
        FieldGolden{90100, ", col.column_default AS col_default, b.attacl" + kCollation, kCollationJoin},
        FieldGolden{90099, ", col.column_default AS col_default, b.attacl", ""},
        FieldGolden{80400, ", col.column_default AS col_default, b.attacl", ""},
        FieldGolden{80399, ", col.column_default AS col_default", ""},
        FieldGolden{80000, ", col.column_default AS col_default", ""},
        FieldGolden{79999, ", a.adsrc AS col_default", ""},
        FieldGolden{70400, ", a.adsrc AS col_default", ""}),
    [](const ::testing::TestParamInfo<FieldGolden>& info) { return "v" + std::to_string(info.param.version); });

TEST(FieldStatementTest, OldServersAndExternalTables) {
    const std::string old =
        "SELECT nsc.nspname AS schema_name, c.relname AS table_name, a.attname AS column_name, a.attnum AS "
        "ordinal_position, (NOT a.attnotnull) AS is_nullable, a.atttypmod, a.attndims, t.typname AS col_type, "
        "t.typelem, t.typlen, t.typtype, nset.nspname AS elem_schema, et.typname AS elem_name, a.atttypid, "
        "nst.nspname AS udt_schema, t.typname AS udt_name, nst.nspname AS domain_schema, t.typname AS domain_name, "
        "ad.adsrc AS col_default, col_description(c.oid, a.attnum) AS comment FROM pg_class c JOIN pg_attribute a ON "
        "c.oid = a.attrelid LEFT JOIN pg_type t ON a.atttypid = t.oid LEFT JOIN pg_type et ON t.typelem = et.oid "
        "LEFT JOIN pg_attrdef ad ON (c.oid = ad.adrelid) AND (a.attnum = ad.adnum) LEFT JOIN pg_namespace nsc ON "
        "c.relnamespace = nsc.oid LEFT JOIN pg_namespace nst ON t.typnamespace = nst.oid LEFT JOIN pg_namespace nset "
        "ON et.typnamespace = nset.oid WHERE a.attnum > 0 AND NOT a.attisdropped";
    const std::string order = " ORDER BY nsc.nspname, c.relname, a.attnum ASC";
    EXPECT_EQ(CSTableFieldFetcher_PGSQL::statementFor(70399, 21, "", ""), old + order);
    EXPECT_EQ(CSTableFieldFetcher_PGSQL::statementFor(70399, 477, "'s'", "'it''s'"),
              old + " AND nsc.nspname = 's' AND c.relname = 'it''s'" + order);
    EXPECT_EQ(CSTableFieldFetcher_PGSQL::statementFor(150000, 480, "'s'", "'t'"),
              "SELECT schemaname, tablename, columnname, external_type, columnnum, part_key FROM SVV_EXTERNAL_COLUMNS "
              "WHERE schemaname = 's' AND tablename = 't'");
}

TEST(PartitionStatementTest, FiltersByTheContainer) {
    const std::string head =
        "SELECT i2.nspname AS relschema, i2.relname, n.nspname AS partschema, c.relname AS partname, "
        "pg_get_expr(c.relpartbound, c.oid) AS relpartbound FROM pg_class c LEFT JOIN pg_namespace n ON n.oid = "
        "c.relnamespace LEFT JOIN (pg_inherits i INNER JOIN pg_class c2 ON i.inhparent = c2.oid LEFT JOIN "
        "pg_namespace n2 ON n2.oid = c2.relnamespace) i2 ON i2.inhrelid = c.oid WHERE c.relispartition = 'true' ";
    EXPECT_EQ(CSPartitionFetcher_PGSQL::statementFor(479, "'s'", "'t'", ""),
              head + "AND i2.nspname = 's' AND i2.relname = 't' ORDER BY partname");
    EXPECT_EQ(CSPartitionFetcher_PGSQL::statementFor(406, "'s'", "", ""), head + "AND i2.nspname = 's' ORDER BY partname");
    EXPECT_EQ(CSPartitionFetcher_PGSQL::statementFor(309, "'s'", "'t'", "'p'"),
              head + "AND i2.nspname = 's' AND i2.relname = 't' AND c.relname = 'p' ORDER BY partname");
    EXPECT_EQ(CSPartitionFetcher_PGSQL::statementFor(309, "'s'", "", "'p'"),
              head + "AND i2.nspname = 's' AND c.relname = 'p' ORDER BY partname");
    const std::string keys =
        "SELECT n.nspname, c.relname, p.partstrat, p.partattrs, p.partclass, p.partcollation, "
        "pg_get_expr(p.partexprs, p.partrelid) AS partexprs FROM pg_partitioned_table p JOIN pg_class c ON c.oid = "
        "p.partrelid LEFT JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 's' ";
    EXPECT_EQ(CSPartitionFetcher_PGSQL::keyStatementFor("'s'", ""), keys + "ORDER BY nspname, relname");
    EXPECT_EQ(CSPartitionFetcher_PGSQL::keyStatementFor("'s'", "'t'"), keys + "AND c.relname = 't' ORDER BY nspname, relname");
}

// ---- On the sandbox --------------------------------------------------------------------------------------------

class TableFetchersTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture_ = std::make_unique<TrickyDatabase>(conn(), connInfo());
        ASSERT_TRUE(fixture_->loaded);
        schema_ = fixture_->addTo(server_);
        // The server's own objects end at its last system OID, which the type columns are told apart by.
        ASSERT_EQ(fetch(418, server_), 0);
    }
    void TearDown() override {
        closeSessions();
        fixture_.reset();
        FetcherTest::TearDown();
    }

    std::int32_t fetch(std::int32_t kind, CMBase* container, int scope = CMFetchScope::Direct,
                       int detail = CMFetchDetailLevel::Detail) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        const std::int32_t code = fetcher->fetchObjects(container, scope, detail);
        if (code != 0) lastMessage_ = takeMessage(&app_, code);
        return code;
    }
    CMTable_PGSQL* table(const std::string& name) const {
        for (CMTable_PGSQL* candidate : schema_->getTables()->items()) {
            if (candidate->name == name) return candidate;
        }
        return nullptr;
    }
    static CMTableField_PGSQL* field(CMTable_PGSQL* table, const std::string& name) {
        for (CMTableField_PGSQL* candidate : table->getFields()->items()) {
            if (candidate->name == name) return candidate;
        }
        return nullptr;
    }
    static std::vector<std::string> namesOf(const auto* list) {
        std::vector<std::string> names;
        for (const auto* item : list->items()) names.push_back(item->name);
        return names;
    }
    // One column of a catalog query in the fixture database, every row.
    std::vector<std::string> catalog(const std::string& sql) {
        std::vector<std::string> values;
        PGresult* result = PQexec(fixture_->conn, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(fixture_->conn);
        for (int i = 0; i < PQntuples(result); ++i) values.emplace_back(PQgetvalue(result, i, 0));
        PQclear(result);
        return values;
    }
    std::string schemaOid() { return fixture_->value("SELECT oid FROM pg_namespace WHERE nspname = 'Fix \"Q\" Sch'"); }

    std::unique_ptr<TrickyDatabase> fixture_;
    CMSchema_PGSQL* schema_ = nullptr;
    std::string lastMessage_;
};

struct FieldExpectation {
    const char* name;
    const char* type;
    const char* userType;  // with the fixture's schema; empty for a built-in type
    bool domain;
    std::int32_t length;
    std::int32_t scale;
    std::int32_t dimensions;
    const char* collation;  // schema pg_catalog when set
    bool nullable;
    const char* defaultValue;
};

const FieldExpectation kAllTypes[] = {
    {"id", "int4", "", false, 32, 0, 0, "", false, ""},
    {"by_default", "int8", "", false, 64, 0, 0, "", false, ""},
    {"Var Char", "varchar", "", false, 20, 0, 0, "default", false, "'x''y'::character varying"},
    {"amount", "numeric", "", false, 10, 2, 0, "", true, "0.5"},
    {"code", "char", "", false, 5, 0, 0, "default", true, ""},
    {"flag", "\"char\"", "", false, 0, 0, 0, "", true, ""},
    {"tags", "text", "", false, 0, 0, 1, "default", true, ""},
    {"matrix", "int4", "", false, 0, 0, 2, "", true, ""},
    {"names", "varchar", "", false, 20, 0, 1, "default", true, ""},
    {"mood", "(Type)", "Mood", false, 0, 0, 0, "", true, "'ok'::\"Fix \"\"Q\"\" Sch\".\"Mood\""},
    {"moods", "(Type)", "Mood", false, 0, 0, 1, "", true, ""},
    {"positive", "(Domain)", "Positive Int", true, 0, 0, 0, "", true, ""},
    {"short", "(Domain)", "short_text", true, 0, 0, 0, "default", true, ""},
    {"title", "text", "", false, 0, 0, 0, "C", true, ""},
    {"it's", "text", "", false, 0, 0, 0, "default", true, "''::text"},
    {"back\\slash", "text", "", false, 0, 0, 0, "default", true, ""},
    {"stamp", "timestamptz", "", false, 3, 0, 0, "", true, "now()"},
    {"span", "interval", "", false, 6, 0, 0, "", true, ""},
    {"bits", "bit", "", false, 8, 0, 0, "", true, ""},
};

TEST_F(TableFetchersTest, TheWholeTableAtTheHighestLevelMatchesTheCatalog) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(476, schema_), 0) << lastMessage_;
    // Every ordinary, foreign and partitioned table of the schema, in name order, of its kind.
    const std::vector<std::string> names = catalog(
        "SELECT relname FROM pg_class WHERE relnamespace = " + schemaOid() +
        " AND relkind IN ('r', 'f', 'p') ORDER BY relname");
    const std::vector<std::string> kinds = catalog(
        "SELECT relkind FROM pg_class WHERE relnamespace = " + schemaOid() +
        " AND relkind IN ('r', 'f', 'p') ORDER BY relname");
    ASSERT_EQ(namesOf(schema_->getTables()), names);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(schema_->getTables()->at(i)->getObjectType(), CSTableFetcher_PGSQL::kindOfRelkind(kinds[i])) << names[i];
    }

    CMTable_PGSQL* all = table("All \"Types\" Table");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(fetch(477, all, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    EXPECT_EQ(std::to_string(all->oid),
              fixture_->value("SELECT oid FROM pg_class WHERE relname = 'All \"Types\" Table'"));
    EXPECT_EQ(all->oldName, all->name);
    EXPECT_EQ(all->owner, "corelline");
    EXPECT_EQ(all->comment, "a 'quoted' comment");
    EXPECT_EQ(all->fillFactor, 70);
    EXPECT_EQ(all->clusterIndex, "Covering Idx");
    EXPECT_FALSE(all->isUnlogged);
    EXPECT_FALSE(all->isPartition);
    EXPECT_TRUE(all->inherits.empty());
    EXPECT_EQ(all->tablespace, "");

    // Columns in column order, dropped one left out, compared with what the catalog says of each.
    std::vector<std::string> expectedNames;
    for (const FieldExpectation& e : kAllTypes) expectedNames.emplace_back(e.name);
    ASSERT_EQ(namesOf(all->getFields()), expectedNames);
    const std::string relation = "'\"Fix \"\"Q\"\" Sch\".\"All \"\"Types\"\" Table\"'::regclass";
    for (const FieldExpectation& e : kAllTypes) {
        SCOPED_TRACE(e.name);
        CMTableField_PGSQL* f = field(all, e.name);
        ASSERT_NE(f, nullptr);
        const std::string where = " FROM pg_attribute WHERE attrelid = " + relation + " AND attname = '" +
                                  std::string(e.name) + "'";
        std::string quoted = e.name;
        if (quoted == "it's") quoted = "it''s";
        const std::string at = " FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid WHERE a.attrelid = " +
                               relation + " AND a.attname = '" + quoted + "'";
        EXPECT_EQ(std::to_string(f->typeOid),
                  fixture_->value("SELECT CASE WHEN a.attndims > 0 THEN t.typelem ELSE a.atttypid END" + at));
        EXPECT_EQ(std::to_string(f->ordinalPosition), fixture_->value("SELECT a.attnum" + at));
        EXPECT_EQ(f->typeName, e.type);
        EXPECT_EQ(f->userTypeName, e.userType);
        EXPECT_EQ(f->userTypeSchema, *e.userType != '\0' ? kTrickySchema : "");
        EXPECT_EQ(f->isDomain, e.domain);
        EXPECT_EQ(f->length, e.length);
        EXPECT_EQ(f->scale, e.scale);
        EXPECT_EQ(f->dimensions, e.dimensions);
        EXPECT_EQ(f->collation, e.collation);
        EXPECT_EQ(f->collationSchema, *e.collation != '\0' ? "pg_catalog" : "");
        EXPECT_EQ(f->isNullable, e.nullable);
        EXPECT_EQ(f->defaultValue, e.defaultValue);
        EXPECT_EQ(f->defaultKind, CMTableField_PGSQL::DefaultExpression);
        EXPECT_EQ(f->oldName, f->name);
        EXPECT_TRUE(f->getForeignOptions()->count() == 0u);
        (void)where;
    }
    EXPECT_EQ(field(all, "Var Char")->comment, "Var 'Char' column");
    CMTableField_PGSQL* id = field(all, "id");
    EXPECT_TRUE(id->isIdentity);
    EXPECT_EQ(id->identityGeneration, CMTableField_PGSQL::IdentityAlways);
    EXPECT_EQ(id->identityStart, 10);
    EXPECT_EQ(id->identityIncrement, 5);
    EXPECT_EQ(id->identityMinimum, 10);
    EXPECT_EQ(id->identityMaximum, 1000000);
    EXPECT_TRUE(id->identityCycle);
    CMTableField_PGSQL* byDefault = field(all, "by_default");
    EXPECT_EQ(byDefault->identityGeneration, CMTableField_PGSQL::IdentityByDefault);
    EXPECT_EQ(byDefault->identityMaximum, INT64_MAX);
    EXPECT_FALSE(byDefault->identityCycle);
    EXPECT_FALSE(field(all, "amount")->isIdentity);
    EXPECT_EQ(field(all, "amount")->identityGeneration, CMTableField_PGSQL::IdentityNotGiven);

    // Two parents, in the order of INHERITS, each quoted.
    CMTable_PGSQL* child = table("Child \"Two\"");
    ASSERT_EQ(fetch(477, child, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    EXPECT_EQ(child->inherits.values(), (std::vector<std::string>{"\"Fix \"\"Q\"\" Sch\".\"Parent A\"",
                                                                  "\"Fix \"\"Q\"\" Sch\".\"parent b\""}));
    EXPECT_EQ(namesOf(child->getFields()), (std::vector<std::string>{"pa_id", "Shared", "pb_id", "extra"}));
    EXPECT_TRUE(table("Parent A")->hasChildTables);
    EXPECT_FALSE(child->hasChildTables);

    // Storage: unlogged, fillfactor as the last option.
    CMTable_PGSQL* unlogged = table("Unlogged, \"U\"");
    EXPECT_TRUE(unlogged->isUnlogged);
    EXPECT_EQ(unlogged->fillFactor, 55);
    EXPECT_EQ(table("Booking")->fillFactor, -1);

    // A foreign table: its server and options, and its columns' options, quotes and "=" kept, empty values kept.
    CMTable_PGSQL* remote = table("Remote \"T\"");
    ASSERT_EQ(remote->getObjectType(), 478);
    ASSERT_EQ(fetch(478, remote, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    EXPECT_EQ(remote->foreignServer, "Loop \"Srv\"");
    EXPECT_EQ(remote->foreignOptionsText, "{\"schema_name=a\\\"b\\\\c\",table_name=}");
    ASSERT_EQ(remote->getForeignOptions()->count(), 2u);
    EXPECT_EQ(remote->getForeignOptions()->at(0)->key, "schema_name");
    EXPECT_EQ(remote->getForeignOptions()->at(0)->value, "a\"b\\c");
    EXPECT_EQ(remote->getForeignOptions()->at(1)->key, "table_name");
    EXPECT_EQ(remote->getForeignOptions()->at(1)->value, "");
    ASSERT_EQ(namesOf(remote->getFields()), (std::vector<std::string>{"id", "note"}));
    ASSERT_EQ(field(remote, "id")->getForeignOptions()->count(), 1u);
    EXPECT_EQ(field(remote, "id")->getForeignOptions()->at(0)->value, "ID \"x\"");
    EXPECT_EQ(field(remote, "note")->getForeignOptions()->at(0)->value, "a=b, c");

    // Partitions: the partition's own row, and its parent's list with bounds and key.
    CMTable_PGSQL* listPartition = table("pl a");
    EXPECT_TRUE(listPartition->isPartition);
    EXPECT_EQ(listPartition->partitionParentSchema, kTrickySchema);
    EXPECT_EQ(listPartition->partitionParentTable, "Part \"List\"");
    EXPECT_TRUE(listPartition->inherits.empty());
    EXPECT_EQ(listPartition->partitionInValues.values(), (std::vector<std::string>{"a, b", "x)y", "it's", "NULL"}));
    EXPECT_EQ(table("pr 1")->partitionFromValues.values(), (std::vector<std::string>{"MINVALUE", "MINVALUE"}));
    EXPECT_EQ(table("pr 1")->partitionToValues.values(), (std::vector<std::string>{"10", "m(n"}));
    EXPECT_TRUE(table("pl default")->partitionInValues.empty());

    CMTable_PGSQL* range = table("Part Range");
    ASSERT_EQ(range->getObjectType(), 479);
    ASSERT_EQ(fetch(479, range, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    EXPECT_EQ(namesOf(range->getFields()), (std::vector<std::string>{"id", "a", "b"}));
    ASSERT_EQ(namesOf(range->getPartitions()), (std::vector<std::string>{"pr 1", "pr 2"}));
    CMPartition_PGSQL* second = range->getPartitions()->at(1);
    EXPECT_EQ(second->schemaName, kTrickySchema);
    EXPECT_EQ(second->rangeFromValues.values(), (std::vector<std::string>{"10", "m(n"}));
    EXPECT_EQ(second->rangeToValues.values(), (std::vector<std::string>{"MAXVALUE", "MAXVALUE"}));
    EXPECT_EQ(range->partitionStrategy, CMTable_PGSQL::PartitionRange);
    ASSERT_EQ(namesOf(range->getPartitionKeys()), (std::vector<std::string>{"a", "lower(b)"}));
    CMTablePartitionKey_PGSQL* byColumn = range->getPartitionKeys()->at(0);
    CMTablePartitionKey_PGSQL* byExpression = range->getPartitionKeys()->at(1);
    EXPECT_EQ(byColumn->operatorClass, "int4_ops");
    EXPECT_EQ(byColumn->operatorClassSchema, "pg_catalog");
    EXPECT_EQ(byColumn->collation, "");
    EXPECT_EQ(byExpression->operatorClass, "text_pattern_ops");
    EXPECT_EQ(byExpression->collation, "C");
    EXPECT_EQ(byExpression->collationSchema, "pg_catalog");

    CMTable_PGSQL* list = table("Part \"List\"");
    ASSERT_EQ(fetch(479, list, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    ASSERT_EQ(namesOf(list->getPartitions()), (std::vector<std::string>{"pl a", "pl default", "pl plain"}));
    EXPECT_EQ(list->getPartitions()->at(0)->listValues.values(),
              (std::vector<std::string>{"a, b", "x)y", "it's", "NULL"}));
    EXPECT_TRUE(list->getPartitions()->at(1)->listValues.empty());
    EXPECT_EQ(list->partitionStrategy, CMTable_PGSQL::PartitionList);
    EXPECT_EQ(namesOf(list->getPartitionKeys()), (std::vector<std::string>{"region"}));
    EXPECT_EQ(list->getPartitionKeys()->at(0)->collation, "default");

    // Hash partitioning has no method of its own and its bounds no values.
    CMTable_PGSQL* hash = table("Part Hash");
    ASSERT_EQ(fetch(479, hash, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    EXPECT_EQ(hash->partitionStrategy, CMTable_PGSQL::PartitionNone);
    ASSERT_EQ(namesOf(hash->getPartitions()), (std::vector<std::string>{"ph 0", "ph 1"}));
    EXPECT_TRUE(hash->getPartitions()->at(0)->rangeFromValues.empty());
    EXPECT_EQ(namesOf(hash->getPartitionKeys()), (std::vector<std::string>{"id"}));
}

template <class List>
std::set<std::string> nameSet(const List* list) {
    std::set<std::string> names;
    for (const auto* item : list->items()) names.insert(item->name);
    return names;
}

TEST_F(TableFetchersTest, TheTablesPartsAtTheHighestLevel) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(476, schema_), 0) << lastMessage_;
    for (const char* name : {"All \"Types\" Table", "Orders", "Booking", "Parent A"}) {
        ASSERT_EQ(fetch(477, table(name), CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0)
            << name << ": " << lastMessage_;
    }
    CMTable_PGSQL* all = table("All \"Types\" Table");
    ASSERT_NE(all->getPrimaryKey(), nullptr);
    EXPECT_EQ(all->getPrimaryKey()->fieldNames.values(), (std::vector<std::string>{"id"}));
    // Indexes of their own: the one behind the primary key is the key's.
    EXPECT_EQ(nameSet(all->getIndexes()),
              (std::set<std::string>{"Covering Idx", "Expr \"Idx\"", "Opclass Idx", "partial idx"}));
    ASSERT_EQ(namesOf(all->getTriggers()), (std::vector<std::string>{"Before \"Ins\" Upd"}));
    CMTrigger_PGSQL* trigger = all->getTriggers()->at(0);
    EXPECT_EQ(trigger->updateColumns.values(), (std::vector<std::string>{"Var Char", "amount"}));
    EXPECT_EQ(trigger->arguments, "'a(b)', 'c', 'it''s'");
    EXPECT_NE(trigger->condition.find("new.amount > "), std::string::npos) << trigger->condition;
    EXPECT_TRUE(trigger->isEventInsert);
    EXPECT_TRUE(trigger->isEventUpdate);
    EXPECT_FALSE(trigger->isEventDelete);

    CMTable_PGSQL* orders = table("Orders");
    ASSERT_EQ(orders->getForeignKeys()->count(), 1u);
    CMForeignKey_PGSQL* foreign = orders->getForeignKeys()->at(0);
    EXPECT_EQ(foreign->name, "fk \"Mixed\"");
    EXPECT_EQ(foreign->fieldNames.values(), (std::vector<std::string>{"Ref Two", "ref_one"}));
    EXPECT_EQ(foreign->referencedTable, "Ref \"Target\"");
    EXPECT_EQ(foreign->referencedSchema, kTrickySchema);
    EXPECT_EQ(foreign->referencedFieldNames.values(), (std::vector<std::string>{"K 2", "k1"}));
    EXPECT_EQ(foreign->onDelete, "CASCADE");
    EXPECT_EQ(foreign->onUpdate, "SET NULL");
    EXPECT_TRUE(foreign->isDeferrable);
    EXPECT_TRUE(foreign->isDeferred);
    ASSERT_EQ(namesOf(orders->getUniques()), (std::vector<std::string>{"uq Qty"}));
    EXPECT_EQ(orders->getUniques()->at(0)->fieldNames.values(), (std::vector<std::string>{"qty", "id"}));
    EXPECT_EQ(orders->getUniques()->at(0)->fillFactor, 80);
    EXPECT_EQ(nameSet(orders->getChecks()), (std::set<std::string>{"No Inherit", "Not Valid", "Orders_qty_check"}));
    for (CMCheck_PGSQL* check : orders->getChecks()->items()) {
        EXPECT_EQ(check->expression.find("NOT VALID"), std::string::npos) << check->expression;
        EXPECT_EQ(check->expression.find("NO INHERIT"), std::string::npos) << check->expression;
        EXPECT_EQ(check->noInherit, check->name == "No Inherit") << check->name;
    }
    EXPECT_EQ(namesOf(orders->getRules()), (std::vector<std::string>{"log upd"}));
    EXPECT_EQ(nameSet(orders->getTriggers()), (std::set<std::string>{"Stmt Trunc"}));

    CMTable_PGSQL* booking = table("Booking");
    ASSERT_EQ(namesOf(booking->getExcludes()), (std::vector<std::string>{"no \"overlap\""}));
    CMExclude_PGSQL* exclude = booking->getExcludes()->at(0);
    ASSERT_EQ(exclude->getElements()->count(), 2u);
    EXPECT_EQ(exclude->getElements()->at(0)->operatorName, "=");
    EXPECT_EQ(exclude->getElements()->at(1)->operatorName, "&&");
    EXPECT_NE(exclude->predicate.find("admin"), std::string::npos) << exclude->predicate;
    // The index behind the exclusion is the constraint's, not one of the table's own.
    EXPECT_EQ(booking->getIndexes()->count(), 0u);

    EXPECT_EQ(nameSet(table("Parent A")->getRules()), (std::set<std::string>{"Keep \"A\"", "same"}));
}

// Every object of the schema's tables, with the values whose doubling a second read would show.
struct Snapshot {
    std::vector<const void*> objects;
    std::vector<std::size_t> sizes;
    std::vector<std::string> labels;  // the table and part of each object, for the failure message
    friend bool operator==(const Snapshot& a, const Snapshot& b) { return a.objects == b.objects && a.sizes == b.sizes; }
    friend std::ostream& operator<<(std::ostream& out, const Snapshot& shot) {
        out << shot.objects.size() << " objects, sizes";
        for (std::size_t size : shot.sizes) out << ' ' << size;
        return out;
    }
};

// The first object or size where the two differ.
std::string firstDifference(const Snapshot& a, const Snapshot& b) {
    for (std::size_t i = 0; i < std::min(a.objects.size(), b.objects.size()); ++i) {
        if (a.objects[i] != b.objects[i]) return "object " + a.labels[i] + " / " + b.labels[i];
    }
    if (a.objects.size() != b.objects.size()) return "object count";
    for (std::size_t i = 0; i < std::min(a.sizes.size(), b.sizes.size()); ++i) {
        if (a.sizes[i] != b.sizes[i]) return "size #" + std::to_string(i);
    }
    return a.sizes.size() != b.sizes.size() ? "size count" : "";
}

Snapshot snapshotOf(CMSchema_PGSQL* schema) {
    Snapshot shot;
    std::string where;
    auto add = [&](const auto* object) {
        shot.objects.push_back(object);
        if constexpr (requires { object->name; }) {
            shot.labels.push_back(where + ":" + object->name);
        } else {
            shot.labels.push_back(where + ":" + object->key);
        }
    };
    for (CMTable_PGSQL* t : schema->getTables()->items()) {
        where = t->name;
        add(t);
        for (CMTableField_PGSQL* f : t->getFields()->items()) {
            add(f);
            for (CMKeyValuePair* option : f->getForeignOptions()->items()) add(option);
        }
        for (CMKeyValuePair* option : t->getForeignOptions()->items()) add(option);
        for (CMPartition_PGSQL* p : t->getPartitions()->items()) {
            add(p);
            shot.sizes.insert(shot.sizes.end(), {p->listValues.values().size(), p->rangeFromValues.values().size(),
                                                 p->rangeToValues.values().size()});
        }
        for (CMTablePartitionKey_PGSQL* k : t->getPartitionKeys()->items()) add(k);
        // The parts the other fetchers of a complete table read.
        if (CMPrimaryKey_PGSQL* key = t->getPrimaryKey()) {
            add(key);
            shot.sizes.push_back(key->fieldNames.values().size());
        }
        for (CMIndex_PGSQL* index : t->getIndexes()->items()) {
            add(index);
            // Index columns and exclusion elements are made anew by each read: their number must hold.
            shot.sizes.push_back(index->getFields()->count());
        }
        for (CMTrigger_PGSQL* trigger : t->getTriggers()->items()) {
            add(trigger);
            shot.sizes.push_back(trigger->updateColumns.values().size());
        }
        for (CMForeignKey_PGSQL* key : t->getForeignKeys()->items()) {
            add(key);
            shot.sizes.insert(shot.sizes.end(), {key->fieldNames.values().size(), key->referencedFieldNames.values().size()});
        }
        for (CMUnique_PGSQL* unique : t->getUniques()->items()) {
            add(unique);
            shot.sizes.push_back(unique->fieldNames.values().size());
        }
        for (CMCheck_PGSQL* check : t->getChecks()->items()) add(check);
        for (CMExclude_PGSQL* exclude : t->getExcludes()->items()) {
            add(exclude);
            shot.sizes.push_back(exclude->getElements()->count());
        }
        for (CMRule_PGSQL* rule : t->getRules()->items()) add(rule);
        shot.sizes.insert(shot.sizes.end(),
                          {t->inherits.values().size(), t->partitionInValues.values().size(),
                           t->partitionFromValues.values().size(), t->partitionToValues.values().size(),
                           t->getFields()->count(), t->getPartitions()->count(), t->getPartitionKeys()->count()});
    }
    return shot;
}

TEST_F(TableFetchersTest, ReadingAgainChangesNothingThenShowsExactlyTheServersChange) {
    if (IsSkipped()) return;
    observe(CSNotificationName::SchemaObjectListFetched);
    // Every way of reading the schema's tables, fields and partitions, at every level.
    auto readEverything = [&] {
        for (int detail = CMFetchDetailLevel::Names; detail <= CMFetchDetailLevel::DetailWithChildren; ++detail) {
            ASSERT_EQ(fetch(476, schema_, CMFetchScope::Direct, detail), 0) << lastMessage_;
            ASSERT_EQ(fetch(476, fixture_->database, CMFetchScope::WholeCatalog, detail), 0) << lastMessage_;
            ASSERT_EQ(fetch(487, schema_, CMFetchScope::WholeCatalog, detail), 0) << lastMessage_;
            ASSERT_EQ(fetch(487, fixture_->database, CMFetchScope::WholeCatalog, detail), 0) << lastMessage_;
            ASSERT_EQ(fetch(309, schema_, CMFetchScope::WholeCatalog, detail), 0) << lastMessage_;
            for (CMTable_PGSQL* t : std::vector<CMTable_PGSQL*>(schema_->getTables()->items().begin(),
                                                                 schema_->getTables()->items().end())) {
                ASSERT_EQ(fetch(t->getObjectType(), t, CMFetchScope::Direct, detail), 0) << t->name << lastMessage_;
            }
        }
    };
    readEverything();
    const Snapshot first = snapshotOf(schema_);
    EXPECT_EQ(table("Child \"Two\"")->inherits.values().size(), 2u);
    EXPECT_EQ(table("pl a")->partitionInValues.values().size(), 4u);
    EXPECT_EQ(table("Remote \"T\"")->getForeignOptions()->count(), 2u);
    posted_.clear();
    readEverything();
    {
        const Snapshot again = snapshotOf(schema_);
        EXPECT_TRUE(again == first) << firstDifference(first, again);
    }
    // Schemas are told of their new table and field lists (a database-wide table fetch tells each schema).
    ASSERT_FALSE(posted_.empty());
    for (const auto& [subject, type] : posted_) {
        EXPECT_TRUE(subject == schema_ || subject == fixture_->database->findSchema("public"));
        EXPECT_TRUE(type == 476 || type == 487) << type;
    }

    // One partition read again keeps its own bounds, whatever the other partitions hold.
    CMTable_PGSQL* list = table("Part \"List\"");
    CMPartition_PGSQL* plain = list->getPartitions()->at(2);
    ASSERT_EQ(plain->name, "pl plain");
    ASSERT_EQ(fetch(309, plain), 0) << lastMessage_;
    ASSERT_EQ(fetch(309, plain, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0) << lastMessage_;
    EXPECT_EQ(plain->listValues.values(), (std::vector<std::string>{"plain"}));

    // Changes on the server: a column added and one renamed, a parent given up, a table dropped, a partition
    // added, a comment a megabyte long.
    CMTable_PGSQL* all = table("All \"Types\" Table");
    CMTableField_PGSQL* kept = field(all, "Var Char");
    CMTable_PGSQL* child = table("Child \"Two\"");
    const std::string megabyte(1 << 20, 'm');
    ASSERT_TRUE(fixture_->run(
        "SET search_path TO \"Fix \"\"Q\"\" Sch\"; "
        "ALTER TABLE \"All \"\"Types\"\" Table\" ADD COLUMN \"New, \"\"Col\"\"\" numeric(5,1); "
        "ALTER TABLE \"All \"\"Types\"\" Table\" RENAME COLUMN amount TO \"Amount 2\"; "
        "ALTER TABLE \"Child \"\"Two\"\"\" NO INHERIT \"parent b\"; "
        "DROP TABLE \"Booking\" CASCADE; "
        "CREATE TABLE \"pl new\" PARTITION OF \"Part \"\"List\"\"\" FOR VALUES IN ('new'); "
        "COMMENT ON TABLE \"Orders\" IS '" + megabyte + "'; SET search_path TO public"));
    readEverything();
    EXPECT_EQ(table("Booking"), nullptr);
    EXPECT_EQ(table("All \"Types\" Table"), all);
    EXPECT_EQ(field(all, "Var Char"), kept);
    EXPECT_EQ(field(all, "amount"), nullptr);
    ASSERT_NE(field(all, "Amount 2"), nullptr);
    EXPECT_EQ(field(all, "Amount 2")->scale, 2);
    EXPECT_EQ(all->getFields()->at(all->getFields()->count() - 1)->name, "New, \"Col\"");
    EXPECT_EQ(field(all, "New, \"Col\"")->length, 5);
    EXPECT_EQ(field(all, "New, \"Col\"")->scale, 1);
    EXPECT_EQ(table("Child \"Two\""), child);
    EXPECT_EQ(child->inherits.values(), (std::vector<std::string>{"\"Fix \"\"Q\"\" Sch\".\"Parent A\""}));
    EXPECT_EQ(namesOf(list->getPartitions()), (std::vector<std::string>{"pl a", "pl default", "pl new", "pl plain"}));
    EXPECT_EQ(list->getPartitions()->at(3), plain);
    ASSERT_NE(table("pl new"), nullptr);
    EXPECT_EQ(table("pl new")->partitionInValues.values(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(table("Orders")->comment, megabyte);
}

TEST_F(TableFetchersTest, OlderBranchesRunHereAndAFailingStatementChangesNothing) {
    if (IsSkipped()) return;
    // The branches this server can run: tables from 12 on, fields from 8.0 on, partitions and keys.
    const std::string schema = "'Fix \"Q\" Sch'";
    for (std::int64_t version : {120000, 150000}) {
        EXPECT_FALSE(catalog(CSTableFetcher_PGSQL::statementFor(version, false, schema, "")).empty()) << version;
    }
    for (std::int64_t version : {80000, 80400, 90100, 90200, 100000}) {
        EXPECT_FALSE(catalog(CSTableFieldFetcher_PGSQL::statementFor(version, 406, schema, "")).empty()) << version;
    }
    EXPECT_EQ(catalog(CSPartitionFetcher_PGSQL::statementFor(406, schema, "", "")).size(), 7u);
    EXPECT_EQ(catalog(CSPartitionFetcher_PGSQL::keyStatementFor(schema, "")).size(), 3u);

    // Under an older version the fields come without identity and collation; the columns a branch lacks keep
    // what they had.
    ASSERT_EQ(fetch(476, schema_), 0) << lastMessage_;
    CMTable_PGSQL* all = table("All \"Types\" Table");
    ASSERT_EQ(fetch(487, all), 0) << lastMessage_;
    const std::vector<std::string> names = namesOf(all->getFields());
    CMTableField_PGSQL* id = field(all, "id");
    id->identityGeneration = 0;
    field(all, "title")->collation = "kept";
    server_->serverVersion = 90100;
    ASSERT_EQ(fetch(487, all), 0) << lastMessage_;
    EXPECT_EQ(namesOf(all->getFields()), names);
    EXPECT_EQ(field(all, "id"), id);
    EXPECT_EQ(id->identityGeneration, 0);
    EXPECT_EQ(field(all, "title")->collation, "C");
    server_->serverVersion = 80000;
    field(all, "title")->collation = "kept";
    ASSERT_EQ(fetch(487, all), 0) << lastMessage_;
    EXPECT_EQ(field(all, "title")->collation, "kept");
    EXPECT_EQ(field(all, "names")->length, 20);  // from the type modifier of an array

    // A branch this server cannot run: the server's message under the returned code, and nothing changed.
    server_->serverVersion = 70300;
    const Snapshot before = snapshotOf(schema_);
    EXPECT_NE(fetch(487, all), 0);
    EXPECT_NE(lastMessage_.find("adsrc"), std::string::npos) << lastMessage_;
    server_->serverVersion = 110000;
    EXPECT_NE(fetch(476, schema_), 0);
    EXPECT_NE(lastMessage_.find("relhasoids"), std::string::npos) << lastMessage_;
    EXPECT_NE(fetch(477, all, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_TRUE(snapshotOf(schema_) == before);
    server_->serverVersion = 150000;

    // Combinations a fetcher does not serve read nothing.
    EXPECT_EQ(fetch(487, all, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(fetch(487, schema_, CMFetchScope::Direct), 0);
    EXPECT_EQ(fetch(476, schema_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(fetch(476, fixture_->database, CMFetchScope::Direct), 0);
    EXPECT_TRUE(snapshotOf(schema_) == before);
    // Before 10 there is no declarative partitioning: nothing is read and nothing changes.
    server_->serverVersion = 90600;
    CMTable_PGSQL* range = table("Part Range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(fetch(309, range), 0) << lastMessage_;
    EXPECT_EQ(range->getPartitions()->count(), 0u);
    server_->serverVersion = 150000;
    ASSERT_EQ(fetch(309, range), 0) << lastMessage_;
    EXPECT_EQ(range->getPartitions()->count(), 2u);

    std::string ddl = "kept";
    std::unique_ptr<ICSObjectFetcher> fields(app_.getObjectFetcherFactory()->createFetcher(487, &context_));
    EXPECT_EQ(fields->fetchObjectDDL(all, ddl, true), 0);
    EXPECT_EQ(ddl, "kept");
    // An external table has no DDL to read.
    CMTableRedshiftExternal_PGSQL external;
    std::unique_ptr<ICSObjectFetcher> tables(app_.getObjectFetcherFactory()->createFetcher(480, &context_));
    EXPECT_EQ(tables->fetchObjectDDL(&external, ddl, true), 0);
    EXPECT_EQ(ddl, "");
}

TEST_F(TableFetchersTest, TheCreateTextOfATableIsWrittenAfterTheTableIsReadWhole) {
    if (IsSkipped()) return;
    CMSQLs fixed;
    fixed.addCreateSQL("CREATE TABLE x ()");
    FixedSQLService service(&app_, fixed);
    ASSERT_EQ(fetch(476, schema_), 0) << lastMessage_;
    CMTable_PGSQL* all = table("All \"Types\" Table");
    std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(477, &context_));
    std::string text;
    ASSERT_EQ(fetcher->fetchObjectDDL(all, text, true), 0);
    EXPECT_EQ(text, "CREATE TABLE x ();");
    EXPECT_EQ(all->getFields()->count(), std::size(kAllTypes));
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].objectType, 477);
    EXPECT_EQ(service.requests()[0].objects, (std::vector<CMObject*>{all}));
}

TEST_F(TableFetchersTest, AKilledSessionLeavesTheListsAsTheyWere) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(476, schema_), 0) << lastMessage_;
    CMTable_PGSQL* all = table("All \"Types\" Table");
    ASSERT_EQ(fetch(477, all, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0) << lastMessage_;
    const Snapshot before = snapshotOf(schema_);
    // The pooled sessions on the fixture database are ended by the server.
    exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + fixture_->name +
         "' AND usename = '" + role_->name + "'");
    ASSERT_TRUE(fixture_->run("ALTER TABLE \"Fix \"\"Q\"\" Sch\".\"All \"\"Types\"\" Table\" ADD COLUMN late integer"));
    EXPECT_NE(fetch(487, all), 0);
    EXPECT_NE(lastMessage_.find("terminating connection"), std::string::npos) << lastMessage_;
    EXPECT_TRUE(snapshotOf(schema_) == before);
    // Whatever the first attempt met, the server is read again once the pool has let the dead session go.
    std::int32_t again = fetch(487, all);
    if (again != 0) again = fetch(487, all);
    EXPECT_EQ(again, 0) << lastMessage_;
    EXPECT_NE(field(all, "late"), nullptr);
}

// Runs the work on a thread of its own; a server limited to one session must not make it wait on itself.
::testing::AssertionResult finishesWithin(std::chrono::seconds limit, const std::function<void()>& work) {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread worker([&] {
        work();
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, limit, [&] { return finished; })) {
        // The worker waits for a session it holds itself: nothing would ever wake it.
        std::fprintf(stderr, "the fetch did not finish: it waits for a session it holds\n");
        std::_Exit(1);
    }
    lock.unlock();
    worker.join();
    return ::testing::AssertionSuccess();
}

TEST_F(TableFetchersTest, OneSessionServesATableAndAPartitionedTableAtTheHighestLevel) {
    if (IsSkipped()) return;
    closeSessions();
    server_->getSettings()->setSessionLimit(1);
    std::int32_t code = -1;
    EXPECT_TRUE(finishesWithin(std::chrono::seconds(60), [&] {
        code = fetch(476, schema_);
        if (code == 0) code = fetch(477, table("All \"Types\" Table"), CMFetchScope::Direct, 3);
        if (code == 0) code = fetch(479, table("Part Range"), CMFetchScope::Direct, 3);
        if (code == 0) code = fetch(309, schema_, CMFetchScope::WholeCatalog, 3);
    }));
    EXPECT_EQ(code, 0) << lastMessage_;
    EXPECT_EQ(table("Part Range")->getPartitionKeys()->count(), 2u);
}

}  // namespace
}  // namespace corelline::test
