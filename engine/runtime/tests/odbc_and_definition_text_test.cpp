// ODBC column types by target kind, and the closing parenthesis of definition texts.
#include <gtest/gtest.h>

#include "engine/runtime/DefinitionText.h"
#include "engine/runtime/OdbcColumnTypes.h"

namespace {

struct TypeCase {
    int target;
    std::uint32_t version;
    std::int16_t odbcType;
    std::uint64_t lengthIn;
    std::int16_t scaleIn;
    const char* name;
    std::uint64_t length;
    std::int16_t scale;
};

class OdbcColumnTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(OdbcColumnTypeTest, TypeForTheTarget) {
    const TypeCase& c = GetParam();
    std::string name = "stale";
    std::uint64_t length = c.lengthIn;
    std::int16_t scale = c.scaleIn;
    odbcColumnTypeName(c.target, c.version, c.odbcType, name, length, scale);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(scale, c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OdbcColumnTypeTest,
    ::testing::Values(
        TypeCase{2, 150000, 12, 10485760, 0, "varchar", 10485760, 0}, TypeCase{2, 150000, 12, 10485761, 0, "text", 0, 0},
        TypeCase{2, 150000, -8, 20, 0, "char", 20, 0}, TypeCase{2, 150000, 2, 10, 2, "numeric", 10, 2},
        TypeCase{2, 80300, -11, 36, 0, "uuid", 0, 0}, TypeCase{2, 80299, -11, 36, 0, "varchar", 255, 0},
        TypeCase{2, 150000, -7, 1, 0, "bool", 0, 0}, TypeCase{2, 150000, -6, 3, 0, "int4", 0, 0},
        TypeCase{2, 150000, -3, 50, 0, "bytea", 0, 0}, TypeCase{2, 150000, 0, 5, 5, "text", 0, 0},
        TypeCase{5, 15000000, -3, 8000, 0, "varbinary", 8000, 0}, TypeCase{5, 15000000, -3, 8001, 0, "image", 0, 0},
        TypeCase{5, 15000000, -2, 9000, 0, "image", 0, 0}, TypeCase{5, 9000000, 93, 0, 3, "datetime", 0, 0},
        TypeCase{5, 15000000, 93, 0, 3, "datetime2", 0, 0}, TypeCase{5, 15000000, -7, 1, 0, "tinyint", 1, 0},
        TypeCase{5, 15000000, -10, 0, 0, "ntext", 0, 0},
        TypeCase{3, 89999, 11, 0, 6, "VARCHAR2", 255, 0}, TypeCase{3, 90000, 11, 0, 6, "TIMESTAMP", 6, 0},
        TypeCase{3, 110000, 1, 4, 0, "NCHAR", 4, 0}, TypeCase{3, 110000, 4, 0, 0, "NUMBER", 10, 0},
        TypeCase{1, 80000, -10, 0, 0, "longtext", 0, 0}, TypeCase{6, 100000, 3, 8, 3, "decimal", 8, 3},
        TypeCase{4, 0, -2, 16, 0, "BLOB", 16, 0}, TypeCase{4, 0, 2, 8, 2, "REAL", 8, 2},
        TypeCase{7, 0, 12, 10, 2, "", 0, 0}, TypeCase{0, 0, 4, 10, 2, "", 0, 0}));

TEST(OdbcColumnTypes, LongTextAndValueKinds) {
    std::string name;
    std::uint64_t length = 9;
    std::int16_t scale = 9;
    odbcLongTextTypeName(3, 0, 12, name, length, scale);
    EXPECT_EQ(name, "VARCHAR2");
    EXPECT_EQ(length, 255u);
    odbcLongTextTypeName(5, 0, 12, name, length, scale);
    EXPECT_EQ(name, "ntext");
    EXPECT_EQ(length, 0u);
    odbcLongTextTypeName(9, 0, 12, name, length, scale);
    EXPECT_EQ(name, "");
    const std::pair<std::int16_t, int> kinds[] = {{-7, 0}, {-6, 1}, {5, 1}, {4, 1}, {-5, 2}, {6, 3}, {2, 4},
                                                  {7, 4},  {8, 4},  {9, 5}, {91, 5}, {92, 6}, {11, 8}, {-4, 10},
                                                  {12, 9}, {-11, 9}, {0, 9}};
    for (const auto& [type, kind] : kinds) EXPECT_EQ(odbcValueKind(type), kind) << type;
}

TEST(ClosingParenthesis, Cases) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"(a(b)c)d", 6}, {"(')')", 4}, {")(x)", 3}, {"(x", -1}, {"", -1},
        {"('it''s)')", 9}, {"(\"a)b\")", 6}, {"(\"x\"\")\")", 7}, {"no parenthesis", -1}};
    for (const auto& [text, index] : cases) EXPECT_EQ(closingParenthesisIndex(text), index) << text;
}

}  // namespace
