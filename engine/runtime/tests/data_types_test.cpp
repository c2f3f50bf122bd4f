// Type-name categories per database kind, default lengths of import targets and BFILE locator texts.
#include "engine/runtime/DataTypes.h"

#include <gtest/gtest.h>

#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/FieldTypeText.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/DatabaseTypes.h"

namespace corelline::test {
namespace {

struct CategoryCase {
    const char* typeName;
    std::int32_t serverType;
    std::int32_t category;
};

class DataTypeCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(DataTypeCategoryTest, MapsNameToCategory) {
    EXPECT_EQ(dataTypeCategory(GetParam().typeName, GetParam().serverType), GetParam().category)
        << GetParam().typeName << " for kind " << GetParam().serverType;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataTypeCategoryTest,
    ::testing::Values(
        // MySQL: exact, lower-case names only.
        CategoryCase{"bigint", DatabaseType::MySQL, 0}, CategoryCase{"INT", DatabaseType::MySQL, 2},
        CategoryCase{"decimal", DatabaseType::MySQL, 1}, CategoryCase{"datetime", DatabaseType::MySQL, 3},
        CategoryCase{"longblob", DatabaseType::MySQL, 4}, CategoryCase{"mediumtext", DatabaseType::MySQL, 5},
        CategoryCase{"set", DatabaseType::MySQL, 6}, CategoryCase{"enum", DatabaseType::MySQL, 7},
        CategoryCase{"timestamp", DatabaseType::MySQL, 8}, CategoryCase{"varbinary", DatabaseType::MySQL, 9},
        CategoryCase{"json", DatabaseType::MySQL, 2},
        // MariaDB: the MySQL categories moved up by ten.
        CategoryCase{"int", DatabaseType::MariaDB, 10}, CategoryCase{"enum", DatabaseType::MariaDB, 17},
        CategoryCase{"geometry", DatabaseType::MariaDB, 12},
        // PostgreSQL: exact names.
        CategoryCase{"int8", DatabaseType::PostgreSQL, 20}, CategoryCase{"bigserial", DatabaseType::PostgreSQL, 20},
        CategoryCase{"numeric", DatabaseType::PostgreSQL, 21}, CategoryCase{"bytea", DatabaseType::PostgreSQL, 24},
        CategoryCase{"TEXT", DatabaseType::PostgreSQL, 22}, CategoryCase{"varchar", DatabaseType::PostgreSQL, 22},
        // Oracle and SQLite: lower-cased first.
        CategoryCase{"NUMBER", DatabaseType::Oracle, 25}, CategoryCase{"Long Raw", DatabaseType::Oracle, 28},
        CategoryCase{"TIMESTAMP WITH LOCAL TIME ZONE", DatabaseType::Oracle, 27},
        CategoryCase{"varchar2", DatabaseType::Oracle, 26}, CategoryCase{"INTEGER", DatabaseType::SQLite, 25},
        CategoryCase{"BLOB", DatabaseType::SQLite, 28}, CategoryCase{"text", DatabaseType::SQLite, 26},
        // SQL Server: lower-cased first; "timestamp" is a row version there, not a date.
        CategoryCase{"INT", DatabaseType::SQLServer, 29}, CategoryCase{"image", DatabaseType::SQLServer, 33},
        CategoryCase{"timestamp", DatabaseType::SQLServer, 31},
        CategoryCase{"DateTimeOffset", DatabaseType::SQLServer, 32},
        CategoryCase{"nvarchar", DatabaseType::SQLServer, 30},
        // Kinds without categories.
        CategoryCase{"int", DatabaseType::ODBC, 2}, CategoryCase{"int", DatabaseType::MongoDB, 2},
        CategoryCase{"int", DatabaseType::None, 2}));

// A column hung directly under a PostgreSQL server of a given version; user-defined types lie above OID 16383.
struct FieldCase {
    const char* label;
    std::int32_t version;
    const char* type;
    std::int32_t length;
    std::int32_t scale;
    std::int32_t dimensions;
    const char* collation;
    const char* expected;
    std::int64_t typeOid = 25;
    const char* userSchema = "";
    const char* userName = "";
};

class FieldTypeDisplayTextTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTypeDisplayTextTest, WritesTheReportText) {
    const FieldCase& c = GetParam();
    CMServer_PGSQL server;
    server.serverVersion = c.version;
    server.lastSystemOID = 16383;
    CMTableField_PGSQL column;
    column.setParent(&server);
    column.typeOid = c.typeOid;
    column.typeName = c.type;
    column.userTypeSchema = c.userSchema;
    column.userTypeName = c.userName;
    column.length = c.length;
    column.scale = c.scale;
    column.dimensions = c.dimensions;
    column.collation = c.collation;
    EXPECT_EQ(fieldTypeDisplayText(&column, false), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, FieldTypeDisplayTextTest,
    ::testing::Values(
        FieldCase{"varchar_length", 150000, "character varying", 20, 0, 0, "", "character varying(20)"},
        FieldCase{"varchar_no_length", 150000, "character varying", -1, 0, 0, "", "character varying"},
        FieldCase{"bit_zero_length", 150000, "bit", 0, 0, 0, "", "bit"},
        FieldCase{"numeric_scale", 150000, "numeric", 10, 2, 0, "", "numeric(10,2)"},
        FieldCase{"numeric_no_scale", 150000, "numeric", 10, 0, 0, "", "numeric(10)"},
        FieldCase{"numeric_no_precision", 150000, "numeric", -1, 0, 0, "", "numeric"},
        FieldCase{"time_precision_zero", 150000, "time", 0, 0, 0, "", "time(0)"},
        FieldCase{"timestamptz_precision", 150000, "timestamp with time zone", 3, 0, 0, "",
                  "timestamp(3) with time zone"},
        FieldCase{"time_without_zone", 150000, "time without time zone", 6, 0, 0, "", "time(6) without time zone"},
        FieldCase{"varbit_83", 80300, "varbit", 5, 0, 0, "", "varbit(5)"},
        FieldCase{"varbit_82", 80200, "varbit", 5, 0, 0, "", "bit varying(5)"},
        FieldCase{"timetz_83", 80300, "timetz", 2, 0, 0, "", "timetz(2)"},
        FieldCase{"timetz_82", 80200, "timetz", 2, 0, 0, "", "time(2) with time zone"},
        FieldCase{"timestamptz_82", 80200, "timestamptz", 0, 0, 0, "", "timestamp(0) with time zone"},
        FieldCase{"bpchar_82_zero", 80200, "bpchar", 0, 0, 0, "", "bpchar"},
        FieldCase{"int_array", 150000, "integer", -1, 0, 2, "", "integer[][]"},
        FieldCase{"domain_no_brackets", 150000, "domain", -1, 0, 2, "", "domain"},
        FieldCase{"text_collation_91", 90100, "text", -1, 0, 0, "C", "text COLLATE \"C\""},
        FieldCase{"text_collation_90", 90000, "text", -1, 0, 0, "C", "text"},
        FieldCase{"collation_after_brackets", 150000, "varchar", 10, 0, 1, "en_US", "varchar(10)[] COLLATE \"en_US\""},
        FieldCase{"collation_with_quote", 150000, "text", -1, 0, 0, "x\" COLLATE \"C",
                  "text COLLATE \"x\"\" COLLATE \"\"C\""},
        FieldCase{"user_type", 150000, "(Type)", -1, 0, 0, "", "\"public\".\"Mood\"", 16500, "public", "Mood"},
        FieldCase{"user_type_no_schema", 150000, "(Type)", -1, 0, 1, "", "\"Mood\"[]", 16500, "", "Mood"},
        FieldCase{"system_oid_boundary", 150000, "integer", -1, 0, 0, "", "integer", 16383, "public", "Mood"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.label); });

TEST(FieldTypeDisplayTextTest, NeedsAPostgreSQLServerAbove) {
    CMTableField_PGSQL column;
    column.typeName = "text";
    EXPECT_EQ(fieldTypeDisplayText(&column, false), "");

    TestServer otherKind("mysql", DatabaseType::MySQL);
    column.setParent(&otherKind);
    EXPECT_EQ(fieldTypeDisplayText(&column, false), "");

    CMServer_PGSQL server;
    server.serverVersion = 150000;
    column.collation = "C";
    column.setParent(&server);
    EXPECT_EQ(fieldTypeDisplayText(&column, true), "text");
    EXPECT_EQ(fieldTypeDisplayText(&column, false), "text COLLATE \"C\"");
}

TEST(DefaultLengthTest, KnownPostgreSQLTypesOnly) {
    struct Case {
        std::int32_t serverType;
        const char* name;
        bool known;
        std::int32_t length;
    };
    for (const Case& c :
         {Case{DatabaseType::PostgreSQL, "VARCHAR", true, 255}, Case{DatabaseType::PostgreSQL, "bytea", true, 255},
          Case{DatabaseType::PostgreSQL, "Timestamp With Time Zone", true, 0},
          Case{DatabaseType::PostgreSQL, "int4", true, 0}, Case{DatabaseType::PostgreSQL, "uuid", false, 0},
          Case{DatabaseType::MySQL, "varchar", false, 0}}) {
        std::int32_t length = -7;
        std::int32_t scale = -7;
        EXPECT_EQ(defaultLengthAndScaleForType(c.serverType, c.name, length, scale), c.known) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
        EXPECT_EQ(scale, 0) << c.name;
    }
}

TEST(BfileLocatorTest, TextRoundTrips) {
    const std::string text = bfileLocatorText("DATA_DIR", "photo 1.jpg");
    EXPECT_EQ(text, "[BFILE] (DATA_DIR, photo 1.jpg)");
    std::string directory = "stale", file = "stale";
    parseBfileLocator(text, directory, file);
    EXPECT_EQ(directory, "DATA_DIR");
    EXPECT_EQ(file, "photo 1.jpg");

    parseBfileLocator("[bfile] (D, f)", directory, file);
    EXPECT_EQ(directory, "D");
    EXPECT_EQ(file, "f");
}

TEST(BfileLocatorTest, OtherTextsGiveEmptyParts) {
    for (const char* text : {"(DATA_DIR, photo.jpg)", "[BFILE] DATA_DIR, photo.jpg", "[BFILE] (DATA_DIR)",
                             "[BFILE] (DATA_DIR, photo.jpg", ""}) {
        std::string directory = "stale", file = "stale";
        parseBfileLocator(text, directory, file);
        EXPECT_EQ(directory, "") << text;
        EXPECT_EQ(file, "") << text;
    }
}

}  // namespace
}  // namespace corelline::test
