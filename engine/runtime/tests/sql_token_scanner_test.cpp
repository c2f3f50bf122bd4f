// SQL token scanner: token sequences per dialect, and the skip functions on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/SqlTokenScanner.h"

namespace corelline::test {
namespace {

// Every token the scanner cuts off until the text is empty.
std::vector<std::string> tokens(std::string text, int dialect) {
    std::vector<std::string> out;
    for (int guard = 0; !text.empty() && guard < 100; ++guard) out.push_back(takeNextSqlToken(text, dialect));
    return out;
}

TEST(SqlTokenScannerTest, TokenSequences) {
    struct Case {
        std::string text;
        int dialect;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"   ", 2, {" "}},  // the last byte always ends a token
        {"schema.table", 2, {"schema", ".", "table"}},
        {"tbl;", 2, {"tbl;"}},
        {"(a, b) x", 2, {"(a, b)", "x"}},
        {"(a, (b)) ')' x", 2, {"(a, (b))", "')'", "x"}},
        {"-- note\nx", 2, {"\n", "x"}},
        {"'it''s' x", 1, {"'it''s'", "x"}},      // a doubled quote stays inside for MySQL...
        {"'it''s' x", 2, {"'it'", "'s'", "x"}},  // ...and ends the string elsewhere
        {"'a\\'b' x", 6, {"'a\\'b'", "x"}},
        {"12.5e3", 2, {"12.5", "e3"}},
        {"N'abc' rest", 2, {"N'abc'", "rest"}},
        {"/* c */ select 1", 2, {"select", "1"}},
        {"a/b", 2, {"a", "/", "b"}},
        {"[$param] = 3", 2, {"[$param]", "=", "3"}},
        {"x = -5 y", 2, {"x", "=", "-5", "y"}},
        {"INSERT INTO t\r\nVALUES", 2, {"INSERT", "INTO", "t", "\r", "\n", "VALUES"}},
        {"", 2, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(tokens(c.text, c.dialect), c.expected) << c.text;

    std::string text = "(a, b) x";
    EXPECT_EQ(takeNextSqlToken(text), "(a, b)");
    EXPECT_EQ(text, " x");  // what follows the token stays
}

TEST(SqlTokenScannerTest, SkipFunctions) {
    EXPECT_EQ(skipQuoted("abc'def", 0, '\''), 4u);
    EXPECT_EQ(skipQuoted("never closed", 0, '"'), 12u);
    EXPECT_EQ(skipQuoted("a\\\"b\" x", 0, '"', 1), 3u);  // a backslash before another quote escapes nothing
    EXPECT_EQ(skipQuoted("``x` y", 0, '`', 1), 4u);

    EXPECT_EQ(skipParenthesized("a(b)c) d", 0), 6u);
    EXPECT_EQ(skipParenthesized("a ')' b) c", 0), 8u);
    EXPECT_EQ(skipParenthesized("open (", 0), 6u);

    const std::string executable = "/*!50100 PARTITION */";
    EXPECT_EQ(skipBlockComment(executable, 2, 1), 3u);
    EXPECT_EQ(skipBlockComment(executable, 2, 2), executable.size());
    EXPECT_EQ(skipBlockComment("/**/x", 2), 4u);
    EXPECT_EQ(skipBlockComment("/*/ still */x", 2), 12u);
    EXPECT_EQ(skipBlockComment("/* open", 2), 7u);

    EXPECT_EQ(skipToLineEnd("ab\r\ncd", 0), 2u);
    EXPECT_EQ(skipToLineEnd("abc", 1), 3u);
    EXPECT_EQ(skipNumber("12.5e3", 0), 4u);
    EXPECT_EQ(skipNumber("123", 5), 3u);
}

}  // namespace
}  // namespace corelline::test
