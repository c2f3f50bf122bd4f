// Text tests: null and empty rules, ASCII-only case folding, containment guards, string sets.
#include "engine/runtime/StringCompare.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

TEST(StringCompare, NullAndEmptyCStringsAreEqualInBothModesAndOrders) {
    for (const bool caseSensitive : {true, false}) {
        SCOPED_TRACE(caseSensitive);
        EXPECT_TRUE(isEqualCString(nullptr, "", caseSensitive));
        EXPECT_TRUE(isEqualCString("", nullptr, caseSensitive));
        EXPECT_TRUE(isEqualCString(nullptr, nullptr, caseSensitive));
        EXPECT_FALSE(isEqualCString(nullptr, "a", caseSensitive));
        EXPECT_FALSE(isEqualCString("a", nullptr, caseSensitive));
    }
    EXPECT_TRUE(isEqualCStringIgnoreCase("Schema", "SCHEMA"));
    EXPECT_FALSE(isEqualCStringCaseSensitive("Schema", "SCHEMA"));
    EXPECT_TRUE(isEmptyCString(nullptr));
    EXPECT_TRUE(isEmptyCString(""));
    EXPECT_FALSE(isEmptyCString(" "));
    EXPECT_EQ(stringFromCString(nullptr), "");
}

TEST(StringCompare, CaseIsFoldedForAsciiLettersOnly) {
    EXPECT_TRUE(isEqualStringIgnoreCase("public", "PUBLIC"));
    EXPECT_TRUE(isEqualString("public", "PUBLIC", false));
    EXPECT_FALSE(isEqualString("public", "PUBLIC", true));
    // "é" (C3 A9) and "É" (C3 89) differ outside ASCII.
    EXPECT_FALSE(isEqualStringIgnoreCase("caf\xC3\xA9", "CAF\xC3\x89"));
    EXPECT_FALSE(containsStringIgnoreCase("\xC3\xA9t\xC3\xA9", "\xC3\x89"));
    // "[" lies between the upper and lower letters: folding to lower keeps it below "a".
    EXPECT_LT(compareCStringIgnoreCase("[", "a"), 0);
    EXPECT_LT(compareCStringIgnoreCase("[", "A"), 0);
    EXPECT_LT(compareCStringCaseSensitive("A", "a"), 0);
    EXPECT_EQ(compareCStringIgnoreCase2("Abc", "aBC"), 0);
    EXPECT_GT(compareCString("b", "A", false), 0);
    EXPECT_GT(compareCString("a\xC3", "ab", true), 0);  // bytes above 0x7F compare as unsigned
}

TEST(StringCompare, EngineStringsCompareUpToTheirFirstNul) {
    const std::string withNul("ab\0cd", 5);
    EXPECT_TRUE(isEqualStringCaseSensitive(withNul, "ab"));
    EXPECT_TRUE(isEqualStringIgnoreCase(withNul, "AB"));
    EXPECT_FALSE(containsString(withNul, "cd"));
}

TEST(StringCompare, ContainmentPrefixAndSuffixShareTheirGuards) {
    struct Case {
        const char* text;
        const char* part;
        bool contains, containsIc, prefix, prefixIc, suffix, suffixIc;
    };
    const Case cases[] = {
        {"select x From t", "FROM", false, true, false, false, false, false},
        {"pg_catalog", "PG_", false, true, false, true, false, false},
        {"pg_catalog", "pg_", true, true, true, true, false, false},
        {"dump.SQL", ".sql", false, true, false, false, false, true},
        {"dump.sql", ".sql", true, true, false, false, true, true},
        {"abc", "", false, false, false, false, false, false},
        {"", "", false, false, false, false, false, false},
        {"ab", "abc", false, false, false, false, false, false},
        {"abc", nullptr, false, false, false, false, false, false},
        {nullptr, "a", false, false, false, false, false, false},
        {"aab", "ab", true, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " / " + (c.part ? c.part : "(null)"));
        EXPECT_EQ(containsCString(c.text, c.part), c.contains);
        EXPECT_EQ(containsCStringIgnoreCase(c.text, c.part), c.containsIc);
        EXPECT_EQ(hasPrefixCString(c.text, c.part), c.prefix);
        EXPECT_EQ(hasPrefixCStringIgnoreCase(c.text, c.part), c.prefixIc);
        EXPECT_EQ(hasSuffixCString(c.text, c.part), c.suffix);
        EXPECT_EQ(hasSuffixCStringIgnoreCase(c.text, c.part), c.suffixIc);
        if (c.text && c.part) {
            EXPECT_EQ(containsString(c.text, c.part), c.contains);
            EXPECT_EQ(containsStringIgnoreCase(c.text, c.part), c.containsIc);
            EXPECT_EQ(hasPrefix(c.text, c.part), c.prefix);
            EXPECT_EQ(hasPrefixIgnoreCase(c.text, c.part), c.prefixIc);
            EXPECT_EQ(hasSuffix(c.text, c.part), c.suffix);
            EXPECT_EQ(hasSuffixIgnoreCase(c.text, c.part), c.suffixIc);
        }
    }
}

TEST(StringCompare, CallersTextsAreLeftAloneAndCopiesAreOwned) {
    const std::string text = "From";
    EXPECT_TRUE(containsStringIgnoreCase(text, "rom"));
    EXPECT_EQ(text, "From");

    char buffer[] = "ab\xC3\xA9z";
    toUpperInPlace(buffer);
    EXPECT_STREQ(buffer, "AB\xC3\xA9Z");
    toUpperInPlace(nullptr);

    std::unique_ptr<char[]> none(duplicateCString(nullptr));
    EXPECT_EQ(none[0], '\0');
    std::unique_ptr<char[]> copy(duplicateCString(buffer));
    EXPECT_STREQ(copy.get(), buffer);
    EXPECT_NE(copy.get(), buffer);
}

TEST(StringCompare, StringSetMembershipByCaseFlag) {
    const std::string items[] = {"tables", "Views", "tables"};
    const StringSet set = makeStringSet(items, 3);
    EXPECT_EQ(set.size(), 2U);
    EXPECT_FALSE(stringSetContains("Tables", set, true));
    EXPECT_TRUE(stringSetContains("Tables", set, false));
    EXPECT_TRUE(stringSetContains("tables", set, true));
    EXPECT_FALSE(stringSetContains("table", set, false));
    EXPECT_TRUE(stringSetContainsBoth("TABLES", "views", set, false));
    EXPECT_FALSE(stringSetContainsBoth("TABLES", "views", set, true));
    EXPECT_FALSE(stringSetContainsBoth("tables", "indexes", set, false));
}

TEST_F(TempDirTest, OpenFileRefusesEmptyArgumentsAndReportsFailureByNull) {
    errno = 0;
    EXPECT_EQ(openFile("", "r"), nullptr);
    EXPECT_EQ(errno, 0);  // the C library was not asked
    EXPECT_EQ(openFile(tmp.file("x"), ""), nullptr);
    EXPECT_EQ(openFile(tmp.file("missing"), "r"), nullptr);

    std::FILE* f = openFile(tmp.file("out.txt"), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("hi", f);
    std::fclose(f);
    EXPECT_EQ(TempDir::read(tmp.file("out.txt")), "hi");
}

}  // namespace
}  // namespace corelline::test
