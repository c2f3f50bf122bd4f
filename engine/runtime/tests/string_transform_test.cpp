// Text reshaping: case, trimming, replacing, the splitters, file-name pieces and option lists.
#include "engine/runtime/StringTransform.h"

#include <gtest/gtest.h>

namespace corelline::test {
namespace {

TEST(StringTransform, CaseChangesTouchAsciiLettersOnly) {
    const std::string text = "Ab\xC3\xA9\xC3\x89z9_";
    EXPECT_EQ(toUpperString(text), "AB\xC3\xA9\xC3\x89Z9_");
    EXPECT_EQ(toLowerString(text), "ab\xC3\xA9\xC3\x89z9_");
    char buffer[] = "MiXeD\xC3\x89";
    toLowerInPlace(buffer);
    EXPECT_STREQ(buffer, "mixed\xC3\x89");
}

TEST(StringTransform, TrimRemovesTabLineBreaksAndBlanksOnly) {
    EXPECT_EQ(trimString(" \t\r\n \n"), "");
    EXPECT_EQ(trimString("\t a b \r\n"), "a b");
    EXPECT_EQ(trimString("\fx\v"), "\fx\v");
    std::string text = "  kept  ";
    trimInPlace(text);
    EXPECT_EQ(text, "kept");
}

TEST(StringTransform, ReplaceAllDoesNotRescanItsReplacements) {
    EXPECT_EQ(replaceAll("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceAll("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("abc", "b", ""), "ac");
}

TEST(StringTransform, CutAfterFirstOfGivesTheCutAndItsPosition) {
    std::size_t position = 99;
    EXPECT_EQ(cutAfterFirstOf("name;rest,more", ",;", &position), "name;");
    EXPECT_EQ(position, 5U);
    EXPECT_EQ(cutAfterFirstOf("plain", ",;", &position), "plain");
    EXPECT_EQ(position, 0U);
    position = 99;
    EXPECT_EQ(cutAfterFirstOf("a,b", "", &position), "a,b");
    EXPECT_EQ(position, 0U);
    EXPECT_EQ(cutAfterFirstOf(",x", ","), ",");
}

TEST(StringTransform, SplitByCharReadsLikeALineReader) {
    EXPECT_EQ(splitStringByCharToVector("a,,b,", ','), (StringList{"a", "", "b"}));
    EXPECT_EQ(splitStringByCharToVector(",a", ','), (StringList{"", "a"}));
    EXPECT_EQ(splitStringByCharToVector("", ','), StringList{});
    EXPECT_EQ(splitStringByCharToVector(",", ','), StringList{""});
    StringList pieces{"kept"};
    splitStringByChar("x y", ' ', pieces);
    EXPECT_EQ(pieces, (StringList{"kept", "x", "y"}));
}

TEST(StringTransform, SplitByStringFindsEveryDelimiter) {
    struct Case {
        const char* text;
        const char* delimiter;
        StringList pieces;
    };
    const Case cases[] = {
        {"a, b, c", ", ", {"a", "b", "c"}},
        {", a", ", ", {"", "a"}},
        {"a, , b", ", ", {"a", "", "b"}},
        {"a, b, ", ", ", {"a", "b"}},
        // A delimiter occurrence overlapping a false start is still found.
        {"x,, y", ", ", {"x,", "y"}},
        {"xaaab", "aab", {"xa"}},
        {"1aab2aaab3", "aab", {"1", "2a", "3"}},
        // A delimiter cut short by the end of the text stays text.
        {"a, b,", ", ", {"a", "b,"}},
        {"a b", ", ", {"a b"}},
        {"", ", ", {}},
        {"a b  c", " ", {"a", "b", "", "c"}},
        {"abc", "", {"abc"}},
        {"abc", nullptr, {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by '" + (c.delimiter ? c.delimiter : "(null)") + "'");
        EXPECT_EQ(splitStringByString(c.text, c.delimiter), c.pieces);
    }
}

TEST(StringTransform, JoinPutsTheSeparatorOnlyBetweenPieces) {
    EXPECT_EQ(joinStrings({}, ", "), "");
    EXPECT_EQ(joinStrings({"a"}, ", "), "a");
    EXPECT_EQ(joinStrings({"a", "", "c"}, ",\n"), "a,\n,\nc");
}

TEST(StringTransform, SplitIntegersStopsAtTheFirstItemThatIsNotANumber) {
    using Ints = std::vector<std::int32_t>;
    EXPECT_EQ(splitIntegers("1,-2,x,4", ','), (Ints{1, -2}));
    EXPECT_EQ(splitIntegers(" 7, +8,9", ','), (Ints{7, 8, 9}));
    EXPECT_EQ(splitIntegers("1,,2", ','), Ints{1});
    EXPECT_EQ(splitIntegers("", ','), Ints{});
    EXPECT_EQ(splitIntegers("5,99999999999,6", ','), Ints{5});
}

TEST(StringTransform, BitPatternIsMostSignificantBitFirst) {
    EXPECT_EQ(bitPatternString("A"), "01000001");
    EXPECT_EQ(bitPatternString(std::string("\xFF\0", 2)), "1111111100000000");
    EXPECT_EQ(bitPatternString(""), "");
}

TEST(StringTransform, FileNamePieces) {
    EXPECT_EQ(fileNameFromPath("/home/u/a.sql"), "a.sql");
    EXPECT_EQ(fileNameFromPath("C:\\dir\\b.txt"), "b.txt");
    EXPECT_EQ(fileNameFromPath("/home/u/"), "");
    EXPECT_EQ(fileNameFromPath("plain"), "plain");
    EXPECT_EQ(removeExtension("/home/my.dir/file"), "/home/my");
    EXPECT_EQ(removeExtension("a.tar.gz"), "a.tar");
    EXPECT_EQ(removeExtension("noext"), "noext");

    struct Case {
        const char* path;
        const char* stem;
        const char* extension;
    };
    const Case cases[] = {
        {"/x/.profile", "", "profile"},  {"/x.d/README", "README", ""}, {"dump.tar.gz", "dump.tar", "gz"},
        {"dir\\f.sql", "dir\\f", "sql"}, {"name.", "name", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string stem = "old";
        std::string extension = "old";
        splitFileName(c.path, stem, extension);
        EXPECT_EQ(stem, c.stem);
        EXPECT_EQ(extension, c.extension);
    }
}

TEST(StringTransform, CollapseRepeatedCharLeavesTheCallersText) {
    const std::string text = "a   b  c d";
    EXPECT_EQ(collapseRepeatedChar(text, ' '), "a b c d");
    EXPECT_EQ(text, "a   b  c d");
    EXPECT_EQ(collapseRepeatedChar("//x///", '/'), "/x/");
}

TEST(StringTransform, ParseArrayLiteralReadsOptionPairs) {
    struct Case {
        const char* text;
        OptionList options;
    };
    const Case cases[] = {
        // A value keeps any "=" of its own; an item without "=" gives nothing.
        {"{a=1,b=2=3,c}", {{"a", "1"}, {"b", "2=3"}}},
        {"{a=,=b}", {{"a", ""}, {"", "b"}}},
        {"{}", {}},
        {"x", {}},
        {"{fillfactor=70,autovacuum_enabled=false}", {{"fillfactor", "70"}, {"autovacuum_enabled", "false"}}},
        // Quoted items come back without their quotes and escapes, commas inside them kept.
        {R"({"host=a,b",port=5432})", {{"host", "a,b"}, {"port", "5432"}}},
        {R"({"options=-c x=\"y\\z\""})", {{"options", R"(-c x="y\z")"}}},
        // Unquoted items keep what they hold; the braces are dropped whatever they are.
        {"(k= v )", {{"k", " v "}}},
        // An unterminated quote ends the last item at the end of the text.
        {R"({a=1,"b=2,c=3})", {{"a", "1"}, {"b", "2,c=3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseArrayLiteral(c.text), c.options);
    }
}

}  // namespace
}  // namespace corelline::test
