// Number texts: parsing with defaults, "C" formatting whatever the locale, tolerant comparison, message
// formatting through the translation hook, byte sizes, zero trimming, field classification and the hash.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/NumberText.h"

namespace corelline::test {
namespace {

TEST(NumberTextTest, ParsingFallsBackToTheDefault) {
    struct IntCase {
        const char* text;
        std::int32_t expected;
    };
    const IntCase ints[] = {{"010", 8}, {"0x1F", 31},       {"  -12abc", -12},          {"abc", -7},
                            {"", -7},   {"4294967296", -7}, {"2147483647", 2147483647}, {"-2147483649", -7}};
    for (const auto& c : ints) EXPECT_EQ(intFromString(c.text, -7), c.expected) << c.text;

    EXPECT_EQ(longLongFromString("9223372036854775807", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(longLongFromString("9223372036854775808", 5), 5);
    EXPECT_EQ(unsignedLongLongFromString("-1", 0), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(unsignedLongLongFromString("x", 3u), 3u);
    EXPECT_DOUBLE_EQ(doubleFromString(" 2.5e3xyz", 0), 2500.0);
    EXPECT_DOUBLE_EQ(doubleFromString("1e999", -1), -1.0);
    EXPECT_FLOAT_EQ(floatFromString("0x1p-2", 0), 0.25f);
    EXPECT_TRUE(std::isinf(doubleFromString("inf", 0)));

    struct NumericCase {
        const char* text;
        bool numeric;
    };
    const NumericCase numerics[] = {{" 12", true}, {"12 ", false}, {"1e5", true}, {"inf", true},
                                    {"", false},   {"1,5", false}, {"-.5", true}};
    for (const auto& c : numerics) EXPECT_EQ(isNumericCString(c.text), c.numeric) << c.text;
    EXPECT_FALSE(isNumericCString(nullptr));
}

TEST(NumberTextTest, FormattingUsesTheCConventionsWhateverTheLocale) {
    // A decimal-comma locale, where one is installed, must not change engine texts.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(doubleToString(1.5), "1.500000");
    EXPECT_EQ(floatToString(0.25f), "0.250000");
    EXPECT_EQ(stringFromDouble(1234567.0, 3), "1.23e+06");
    EXPECT_EQ(stringFromDouble(2.50, 6), "2.5");
    EXPECT_EQ(stringFromFloat(0.0001f, 2), "0.0001");
    EXPECT_EQ(stringFromDoubleFixed(2.0, 3), "2.000");
    EXPECT_EQ(stringFromFloatFixed(1.005f, 1), "1.0");
    EXPECT_DOUBLE_EQ(doubleFromString("1.5", 0), 1.5);
    EXPECT_EQ(formatByteSize(1536), "1.50 KB");
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(stringFromInt(-5), "-5");
    EXPECT_EQ(stringFromUInt(4000000000u), "4000000000");
    EXPECT_EQ(stringFromLongLong(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(stringFromULongLong(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(NumberTextTest, ComparisonsWithTolerance) {
    EXPECT_EQ(compareDoubles(1.0, 1.000000001), 0);
    EXPECT_EQ(compareDoubles(1.0, 1.0001), -1);
    EXPECT_EQ(compareDoubles(1.0001, 1.0), 1);
    EXPECT_EQ(compareDoubles(std::nan(""), 1.0), 0);
    EXPECT_EQ(compareFloats(1.0f, 1.0000001f), 0);
    EXPECT_EQ(compareFloats(1.0f, 1.001f), -1);
}

void frenchHook(const char* text, char* output) {
    if (std::strcmp(text, "%d files") == 0) {
        std::strcpy(output, "%d fichiers");
    } else if (std::strcmp(text, "long") == 0) {
        std::memset(output, 'x', 1024);  // a careless hook that fills the whole area
    } else {
        std::strcpy(output, text);
    }
}

TEST(NumberTextTest, MessagesAreCutAndTranslated) {
    std::string longText(5000, 'a');
    EXPECT_EQ(formatString("%s!", longText.c_str()), std::string(4095, 'a'));
    EXPECT_EQ(formatString("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(localizeString("%d files"), "%d files");  // no hook yet: the text itself

    setLocalizationHook(frenchHook);
    EXPECT_EQ(localizeString("%d files"), "%d fichiers");
    EXPECT_EQ(formatLocalizedString("%d files", 3), "3 fichiers");
    EXPECT_EQ(localizeString("long").size(), 1023u);
    setLocalizationHook(nullptr);
}

TEST(NumberTextTest, ByteSizes) {
    struct Case {
        std::uint64_t count;
        const char* text;
    };
    const Case cases[] = {{0, "0 bytes"},          {1023, "1023 bytes"},      {1024, "1.00 KB"},
                          {1536, "1.50 KB"},       {1048575, "1024.00 KB"},   {1048576, "1.00 MB"},
                          {1ull << 40, "1.00 TB"}, {1ull << 50, "1024.00 TB"}};
    for (const auto& c : cases) EXPECT_EQ(formatByteSize(c.count), c.text) << c.count;
}

TEST(NumberTextTest, ZeroTrimming) {
    struct Case {
        const char* text;
        const char* trailing;
        const char* leading;
    };
    const Case cases[] = {
        {"12.500", "12.5", "12.500"},
        {"100.0", "100", "100.0"},
        {"2.0e-10", "2.0e-10", "2.0e-10"},
        {"1.25", "1.25", "1.25"},
        {".000", "", ".000"},
        {"100", "100", "100"},
        {"007", "007", "7"},
        {"000", "000", "0"},
        {"00.5", "00.5", "0.5"},
        {"", "", ""},
        {"1.5E+0", "1.5E+0", "1.5E+0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimTrailingZeros(c.text), c.trailing) << c.text;
        EXPECT_EQ(trimLeadingZeros(c.text), c.leading) << c.text;
    }
}

TEST(NumberTextTest, FieldBytesAreClassified) {
    struct Case {
        std::string bytes;
        int kind;
    };
    const Case cases[] = {{"-12.5", 1}, {"0123", 0},  {"12-3", 0}, {std::string("1\x01", 2), 2},
                          {"-", 0},     {"1.2.3", 0}, {"0", 1},    {"0.5", 1},
                          {"12\t", 0},  {"", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(classifyText(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.kind)
            << c.bytes;
    }
    EXPECT_EQ(classifyBufferText(COBuffer("42", 2)), 1);
}

TEST(NumberTextTest, OneAtATimeHashTakesBytesAsSigned) {
    EXPECT_EQ(hashOneAtATime(nullptr, 0), 0u);
    // Known values of the one-at-a-time hash for ASCII input.
    EXPECT_EQ(hashOneAtATime(reinterpret_cast<const unsigned char*>("a"), 1), 0xca2e9442u);
    EXPECT_EQ(hashOneAtATime(reinterpret_cast<const unsigned char*>("The quick brown fox jumps over the lazy dog"), 43),
              0x519e91f5u);
    // A byte from 0x80 upwards counts as negative, so the result differs from the unsigned variant.
    const unsigned char high[] = {0xE9};
    std::uint32_t h = static_cast<std::uint32_t>(-23);  // 0xE9 as a signed byte
    h += h << 10;
    h ^= h >> 6;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    EXPECT_EQ(hashOneAtATime(high, 1), h);
}

}  // namespace
}  // namespace corelline::test
