// Text encodings: code-page conversion on the platform converter, the code-page table, header words, URL
// components, line breaks, UUIDs and the encodings list.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include <strings.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/formats/CSDataConverter.h"
#include "engine/formats/CodePages.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

// The texts of the encoded words "=?charset?Q?...?=" in a header value.
std::vector<std::string> encodedWords(const std::string& header, const std::string& charset) {
    std::vector<std::string> words;
    const std::string opening = "=?" + charset + "?Q?";
    size_t at = 0;
    while ((at = header.find(opening, at)) != std::string::npos) {
        size_t start = at + opening.size();
        size_t end = header.find("?=", start);
        if (end == std::string::npos) break;
        words.push_back(header.substr(start, end - start));
        at = end + 2;
    }
    return words;
}

// Decodes a header the way a mail reader does: encoded words in the Q form become their bytes, and blanks
// between two encoded words are dropped.
std::string decodeHeader(const std::string& header) {
    std::string out;
    std::string pendingBlanks;
    bool afterEncoded = false;
    std::size_t i = 0;
    while (i < header.size()) {
        if (header[i] == ' ' || header[i] == '\t') {
            pendingBlanks += header[i++];
            continue;
        }
        std::size_t end = header.find(' ', i);
        if (end == std::string::npos) end = header.size();
        const std::string word = header.substr(i, end - i);
        const std::size_t q = word.find("?Q?");
        const bool encoded = word.rfind("=?", 0) == 0 && q != std::string::npos && word.size() >= q + 5 &&
                             word.compare(word.size() - 2, 2, "?=") == 0;
        if (!(encoded && afterEncoded)) out += pendingBlanks;
        pendingBlanks.clear();
        if (encoded) {
            const std::string body = word.substr(q + 3, word.size() - q - 5);
            for (std::size_t k = 0; k < body.size(); ++k) {
                if (body[k] == '_') {
                    out += ' ';
                } else if (body[k] == '=' && k + 2 < body.size()) {
                    out += static_cast<char>(std::stoi(body.substr(k + 1, 2), nullptr, 16));
                    k += 2;
                } else {
                    out += body[k];
                }
            }
        } else {
            out += word;
        }
        afterEncoded = encoded;
        i = end;
    }
    return out + pendingBlanks;
}

bool isUUIDText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-')) return false;
        if (!dash && !((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F'))) return false;
    }
    return text[14] == '4' && std::string("89AB").find(text[19]) != std::string::npos;
}

class TextEncodingTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSDataConverter> conv{CSAppFactory::instance()->getDataConverterFactory()->create()};
};

TEST_F(TextEncodingTest, ConvertsBetweenCodePages) {
    struct Case {
        const char* what;
        std::string text;
        int from;
        int to;
        std::string expected;
    };
    const Case cases[] = {
        {"unspecified is UTF-8", "caf\xC3\xA9", 0, 65001, "caf\xC3\xA9"},
        {"same code page", "\xE9\xE8", 1252, 1252, "\xE9\xE8"},
        {"to Windows Latin 1", "\xC3\xA9", 65001, 1252, "\xE9"},
        {"unrepresentable becomes ?", "\xE6\x97\xA5\xE6\x9C\xAC", 65001, 1252, "??"},
        {"mixed",
         "a\xE6\x97\xA5"
         "b",
         65001, 28591, "a?b"},
        {"to Shift-JIS", "\xE6\x97\xA5\xE6\x9C\xAC", 65001, 932, "\x93\xFA\x96\x7B"},
        {"from Shift-JIS", "\x93\xFA\x96\x7B", 932, 65001, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"from Big5", "\xA4\xA4", 950, 0, "\xE4\xB8\xAD"},
        {"UTF-16 without a mark", "A\xC3\xA9", 65001, 1200, std::string("A\0\xE9\0", 4)},
        {"UTF-16 read whole", std::string("A\0\xE9\0", 4), 1200, 65001, "A\xC3\xA9"},
        {"UTF-32 big-endian", "A", 65001, 65006, std::string("\0\0\0A", 4)},
        {"EBCDIC question mark", "A\xE2\x82\xAC", 65001, 37, "\xC1\x6F"},
        {"unknown target", "\xC3\xA9", 65001, 12345, "\xC3\xA9"},
        {"unknown source", "\xE9", 12345, 65001, "\xE9"},
        {"platform cannot convert", "\xC3\xA9", 65001, 10004, "\xC3\xA9"},
        {"invalid source read as Mac Roman", "\xE9", 65001, 1252, "\xC8"},
        {"single-byte text ends at NUL", std::string("ab\0cd", 5), 1252, 65001, "ab"},
        {"empty", "", 1252, 65001, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conv->convertCodePage(c.text, c.from, c.to), c.expected) << c.what;
    }
    EXPECT_EQ(conv->convertFromUTF8("\xC3\xA9", 1252), "\xE9");
    EXPECT_EQ(conv->convertToUTF8("\xE9", 1252), "\xC3\xA9");
}

TEST_F(TextEncodingTest, LongTextsConvertWholeWithOneLossBytePerCharacter) {
    std::string text;
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        text += "a\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5";  // a, e-acute, euro, a CJK character
        expected += "a\xE9??";
    }
    EXPECT_EQ(conv->convertCodePage(text, 65001, 28591), expected);
    // ...and round trips where the target holds every character.
    std::string sjis = conv->convertFromUTF8(std::string(1200, 'x') + "\xE6\x97\xA5", 932);
    EXPECT_EQ(conv->convertToUTF8(sjis, 932), std::string(1200, 'x') + "\xE6\x97\xA5");
}

TEST_F(TextEncodingTest, ReportsWhichCodePagesThePlatformConverts) {
    for (int cp : {437, 850, 932, 936, 949, 950, 951, 1200, 1252, 10000, 20127, 28591, 50220, 54936, 65001, 65006}) {
        EXPECT_TRUE(conv->isCodePageAvailable(cp)) << cp;
    }
    for (int cp : {0, 1234, 10004, 10021, 52936, 57002, 20000}) {
        EXPECT_FALSE(conv->isCodePageAvailable(cp)) << cp;
    }
}

TEST(CodePageTableTest, NamesByCodePage) {
    EXPECT_STREQ(encodingNameForCodePage(1252), "WINDOWS-1252");
    EXPECT_STREQ(encodingNameForCodePage(65001), "UTF-8");
    EXPECT_STREQ(encodingNameForCodePage(20936), "GB2312");
    EXPECT_STREQ(encodingNameForCodePage(51936), "GB2312");
    EXPECT_STREQ(encodingNameForCodePage(10004), "MacArabic");
    EXPECT_EQ(encodingNameForCodePage(0), nullptr);
    EXPECT_EQ(encodingNameForCodePage(1234), nullptr);
}

TEST(CodePageTableTest, EncodingsListStartsWithUTF8AndOffersOnlyConvertibleCodePages) {
    auto entries = availableEncodingsIfWindowsCodePageAvailableOnly(true);
    ASSERT_GT(entries.size(), 50u);
    EXPECT_EQ(entries.front().codepage, 65001);
    std::set<int> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(isPlatformEncodingAvailable(entries[i].codepage)) << entries[i].codepage;
        EXPECT_TRUE(seen.insert(entries[i].codepage).second);
        EXPECT_FALSE(entries[i].displayName.empty());
        if (i > 1) {
            EXPECT_LE(strcasecmp(entries[i - 1].displayName.c_str(), entries[i].displayName.c_str()), 0)
                << entries[i - 1].displayName << " / " << entries[i].displayName;
        }
    }
    EXPECT_EQ(seen.count(10004), 0u);
}

TEST_F(TextEncodingTest, HeaderWordsAreEncodedAndFolded) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Hello world", "Hello world"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e aus K\xC3\xB6ln",
         "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?= aus =?UTF-8?Q?K=C3=B6ln?="},
        {"Gr\xC3\xBC\xC3\x9F"
         "e K\xC3\xB6ln x",
         "=?UTF-8?Q?Gr=C3=BC=C3=9Fe_K=C3=B6ln?= x"},
        // Blanks between encoded words go inside them: a reader drops blanks between encoded words.
        {"a=b  c?d", "=?UTF-8?Q?a=3Db__c=3Fd?="},
        {"\xC3\xA9  \xC3\xA9 ", "=?UTF-8?Q?=C3=A9__=C3=A9?= "},
        // Control bytes never pass as they are.
        {"a\tb c", "=?UTF-8?Q?a=09b?= c"},
        {"x\r\nBcc: y", "=?UTF-8?Q?x=0D=0ABcc=3A?= y"},
        {std::string(71, 'a'), std::string(71, 'a')},
        {std::string(72, 'a'), "=?UTF-8?Q?" + std::string(19, 'a') + "?= =?UTF-8?Q?" + std::string(19, 'a') +
                                   "?= =?UTF-8?Q?" + std::string(19, 'a') + "?= =?UTF-8?Q?" + std::string(15, 'a') +
                                   "?="},
        // 41 plain characters before the run count towards its first fold.
        {std::string(40, 'p') + " " + std::string(10, '@'),
         std::string(40, 'p') + " =?UTF-8?Q?=40=40=40=40=40?= =?UTF-8?Q?=40=40=40=40=40?="},
        // A plain text already past the fold: the encoded word still holds its byte, never nothing.
        {std::string(70, 'p') + " @", std::string(70, 'p') + " =?UTF-8?Q?=40?="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conv->encodeMimeHeader(c.text, "UTF-8"), c.expected) << c.text;
    }
}

TEST_F(TextEncodingTest, HeaderFoldingNeverSplitsACharacter) {
    // Three-byte characters at every offset: each encoded word must hold whole characters only.
    for (int prefix = 0; prefix < 4; ++prefix) {
        std::string text = std::string(prefix, 'x');
        for (int i = 0; i < 30; ++i) text += "\xE2\x82\xAC";
        std::string header = conv->encodeMimeHeader(text, "UTF-8");
        auto words = encodedWords(header, "UTF-8");
        EXPECT_GT(words.size(), 1u) << header;
        for (const auto& body : words) {
            size_t encodedBytes = 0;
            for (char c : body) encodedBytes += c == '=' ? 1 : 0;
            EXPECT_EQ(encodedBytes % 3, 0u) << header;  // whole euro signs only
            EXPECT_LE(body.size() + 12, 75u);
        }
    }
    // Shift-JIS: two-byte characters are kept whole too.
    std::string sjis;
    for (int i = 0; i < 40; ++i) sjis += "\x93\xFA";
    std::string header = conv->encodeMimeHeader(sjis, "Shift_JIS");
    auto words = encodedWords(header, "Shift_JIS");
    EXPECT_GT(words.size(), 1u) << header;
    for (const auto& body : words) EXPECT_EQ((body.size() / 3) % 2, 0u) << header;
}

TEST_F(TextEncodingTest, HeaderWordsDecodeToTheTextAndStayWithinTheirLimit) {
    const std::string pieces[] = {"a",      "word",   " ",      "  ",     "\t",        "\r\n", "=",
                                  "?",      "_",      "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x7F", "\x01",
                                  std::string(30, 'l'), "@",  "x=?y?="};
    std::mt19937 random(7);
    for (const std::string charset : {"UTF-8", "ISO-8859-1", "X-UNKNOWN-CHARSET-NAME-OF-SOME-LENGTH"}) {
        for (int round = 0; round < 2000; ++round) {
            std::string text;
            const int count = static_cast<int>(random() % 12);
            for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
            const std::string header = conv->encodeMimeHeader(text, charset);
            SCOPED_TRACE(header);
            ASSERT_EQ(decodeHeader(header), text);
            for (unsigned char c : header) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
            std::size_t at = 0;
            while ((at = header.find("=?", at)) != std::string::npos) {
                const std::size_t end = header.find("?=", header.find("?Q?", at) + 3);
                ASSERT_NE(end, std::string::npos);
                EXPECT_LE(end + 2 - at, 75u);
                at = end + 2;
            }
        }
    }
}

TEST_F(TextEncodingTest, URLComponentsAndLineBreaks) {
    EXPECT_EQ(conv->encodeURLComponent("a b&c/\xC3\xA9", true), "a+b%26c%2f%c3%a9");
    EXPECT_EQ(conv->encodeURLComponent("a b&c/\xC3\xA9", false), "a%20b%26c%2f%c3%a9");
    EXPECT_EQ(conv->encodeURLComponent(std::string("!'()*-._~\0", 10), false), "!'()*-._~%00");

    EXPECT_EQ(conv->toWindowsLineBreaks("a\r\nb\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(conv->toWindowsLineBreaks("\n\n"), "\r\n\r\n");
    EXPECT_EQ(conv->toUnixLineBreaks("a\r\nb\r\nc\r"), "a\nb\nc\r");
    EXPECT_EQ(conv->toPlatformLineBreaks("a\r\nb\nc"), "a\nb\nc");
}

TEST_F(TextEncodingTest, NewUUIDsAreRandomVersionFourTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string uuid = conv->newUUID();
        EXPECT_TRUE(isUUIDText(uuid)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace corelline::test
