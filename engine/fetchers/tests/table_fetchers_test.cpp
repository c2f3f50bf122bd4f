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

}  // namespace
}  // namespace corelline::test
