// Engine text into display text, the localized catalogue and the letter tests.
#include "ui/kit/Strings.h"

#include "ui/kit/tests/CaseName.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kit {
namespace {

struct EngineTextCase {
    const char* name;
    const char* bytes;
    std::string expected;
};
// Shown in test names and failures as its description.
void PrintTo(const EngineTextCase& c, std::ostream* os) { *os << c.name; }

class EngineText : public ::testing::TestWithParam<EngineTextCase> {};

TEST_P(EngineText, IsStrictUTF8ElseLatin1AndNeverNothing) {
    EXPECT_EQ(stringFromEngine(GetParam().bytes), GetParam().expected) << GetParam().name;
    EXPECT_EQ(String::stringWithUTF8String(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineText,
    ::testing::Values(EngineTextCase{"null", nullptr, ""}, EngineTextCase{"empty", "", ""},
                      EngineTextCase{"ascii", "public.orders", "public.orders"},
                      EngineTextCase{"valid two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
                      EngineTextCase{"valid four-byte", "\xF0\x9F\x90\x98", "\xF0\x9F\x90\x98"},
                      EngineTextCase{"lone E9", "\xE9", "\xC3\xA9"},
                      EngineTextCase{"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
                      EngineTextCase{"overlong three-byte", "\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
                      EngineTextCase{"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
                      EngineTextCase{"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
                      EngineTextCase{"cut sequence", "a\xE2\x82", "a\xC3\xA2\xC2\x82"}),
    [](const auto& info) { return test::caseName(info); });

TEST(Strings, LetterTestsFollowUnicodeAndNonnullGivesEmptyForNothing) {
    EXPECT_FALSE(String::hasNonLetter("Abc\xC3\xA9"));
    EXPECT_TRUE(String::hasNonLetter("abc1"));
    EXPECT_TRUE(String::hasNonLetter("a b"));
    EXPECT_TRUE(String::hasUpperCaseLetter("abc\xC3\x89"));  // É
    EXPECT_FALSE(String::hasUpperCaseLetter("abc1"));
    EXPECT_TRUE(String::hasLowerCaseLetter("AB\xC3\xA9"));
    EXPECT_FALSE(String::hasLowerCaseLetter("AB1"));
    EXPECT_EQ(String::nonnullStringWithString(std::nullopt), "");
    EXPECT_EQ(String::nonnullStringWithString(std::string("x")), "x");
}

TEST(Strings, LocalizedGivesTheCatalogueEntryOrTheKeyFromAnyThread) {
    setLocalizationCatalogue({{"Cancel", "Abbrechen"}});
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { results[i] = localized(i % 2 == 0 ? "Cancel" : "Unknown text"); });
    for (auto& t : threads) t.join();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(results[i], i % 2 == 0 ? "Abbrechen" : "Unknown text");
    setLocalizationCatalogue({});
    EXPECT_EQ(localized("Cancel"), "Cancel");
}

}  // namespace
}  // namespace kit
