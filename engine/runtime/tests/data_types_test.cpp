// Type-name categories per database kind, default lengths of import targets and BFILE locator texts.
#include "engine/runtime/DataTypes.h"

#include <gtest/gtest.h>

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
        CategoryCase{"timestamp", DatabaseType::SQLServer, 31}, CategoryCase{"DateTimeOffset", DatabaseType::SQLServer, 32},
        CategoryCase{"nvarchar", DatabaseType::SQLServer, 30},
        // Kinds without categories.
        CategoryCase{"int", DatabaseType::ODBC, 2}, CategoryCase{"int", DatabaseType::MongoDB, 2},
        CategoryCase{"int", DatabaseType::None, 2}));

TEST(DefaultLengthTest, KnownPostgreSQLTypesOnly) {
    struct Case {
        std::int32_t serverType;
        const char* name;
        bool known;
        std::int32_t length;
    };
    for (const Case& c : {Case{DatabaseType::PostgreSQL, "VARCHAR", true, 255}, Case{DatabaseType::PostgreSQL, "bytea", true, 255},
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
