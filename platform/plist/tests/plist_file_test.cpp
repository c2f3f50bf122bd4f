// The XML property-list format: every value kind round trips, keys come out sorted, and bad input of every sort
// is refused with a message while the file on disk stays as it was.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/plist/PlistFile.h"
#include "tests/support/TempDir.h"

using corelline::test::TempDir;
using corelline::test::TempDirTest;

TEST(PlistFormat, EveryValueKindRoundTrips) {
    COPlistValue::Dictionary inner{{"zeta", COPlistValue(std::int64_t{-42})}, {"alpha", COPlistValue(true)}};
    COPlistValue value(COPlistValue::Dictionary{
        {"string", COPlistValue("a < b & c > d \xc3\xa9")},
        {"lines", COPlistValue("one\r\ntwo\rthree\n\tfour")},
        {"integer", COPlistValue(std::int64_t{9007199254740993})},
        {"real", COPlistValue(0.1)},
        {"false", COPlistValue(false)},
        {"data", COPlistValue(COPlistData{std::string("\x00\x01\xff\xfe", 4)})},
        {"data1", COPlistValue(COPlistData{"a"})},
        {"data2", COPlistValue(COPlistData{"ab"})},
        {"emptydata", COPlistValue(COPlistData{})},
        {"date", COPlistValue(COPlistDate{1797595200})},
        {"array", COPlistValue(COPlistValue::Array{COPlistValue("x"), COPlistValue(COPlistValue::Dictionary{})})},
        {"dict", COPlistValue(inner)},
        {"", COPlistValue("empty key")},
    });
    const std::string text = serializePlist(value);
    COPlistValue back;
    std::string message;
    ASSERT_TRUE(parsePlist(text, back, &message)) << message << "\n" << text;
    EXPECT_EQ(back, value);
    EXPECT_LT(text.find("<key>alpha</key>"), text.find("<key>zeta</key>"));
    EXPECT_NE(text.find("<date>2026-12-18T12:00:00Z</date>"), std::string::npos);
    EXPECT_EQ(text.find("DOCTYPE"), std::string::npos);
}

struct BadPlist {
    const char* name;
    std::string text;
    friend void PrintTo(const BadPlist& c, std::ostream* out) { *out << c.name; }
};

class BadPlistTest : public ::testing::TestWithParam<BadPlist> {};

TEST_P(BadPlistTest, IsRefusedWithAMessage) {
    COPlistValue value("untouched");
    std::string message;
    EXPECT_FALSE(parsePlist(GetParam().text, value, &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(value, COPlistValue("untouched"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPlistTest,
    ::testing::Values(
        BadPlist{"truncated", "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>x</str"},
        BadPlist{"binary", std::string("bplist00\xd1\x01\x02", 11)},
        BadPlist{"empty", ""},
        BadPlist{"notplist", "<html><body/></html>"},
        BadPlist{"keywithoutvalue", "<plist><dict><key>a</key></dict></plist>"},
        BadPlist{"valuewithoutkey", "<plist><dict><string>a</string></dict></plist>"},
        BadPlist{"badinteger", "<plist><integer>12x</integer></plist>"},
        BadPlist{"baddata", "<plist><data>!!!</data></plist>"},
        BadPlist{"baddate", "<plist><date>yesterday</date></plist>"},
        BadPlist{"unknown", "<plist><set/></plist>"},
        BadPlist{"twovalues", "<plist><true/><false/></plist>"},
        BadPlist{"externalentity",
                 "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<plist><string>&x;</string></plist>"},
        BadPlist{"internalentity",
                 "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"expanded\">]>"
                 "<plist><string>&x;</string></plist>"}),
    [](const auto& info) { return std::string(info.param.name); });

class PlistFileTest : public TempDirTest {};

TEST_F(PlistFileTest, FilesOfEveryState) {
    COPlistValue value;
    EXPECT_EQ(readPlistFile(tmp.file("missing.plist"), value).code, ENOENT);
    EXPECT_EQ(readPlistFile(tmp.write("array.plist", "<plist><array/></plist>"), value).code, kPlistUnparseable);
    const std::string damaged = tmp.write("damaged.plist", "<plist><dict><key>a</key>");
    const STFileError error = readPlistFile(damaged, value);
    EXPECT_EQ(error.code, kPlistUnparseable);
    EXPECT_NE(error.message.find("damaged.plist"), std::string::npos);

    const COPlistValue dictionary(COPlistValue::Dictionary{{"k", COPlistValue("v")}});
    ASSERT_FALSE(writePlistFile(tmp.file("good.plist"), dictionary));
    // A text XML cannot hold is refused, and the file on disk stays as it was.
    for (const std::string& bad : {std::string("bell\x07"), std::string("\xff\xfe"), std::string("cut \xc3")}) {
        COPlistValue withBad = dictionary;
        withBad.setMember("bad", COPlistValue(COPlistValue::Array{COPlistValue(bad)}));
        EXPECT_EQ(writePlistFile(tmp.file("good.plist"), withBad).code, EILSEQ);
        COPlistValue badKey = dictionary;
        badKey.setMember(bad, COPlistValue("x"));
        EXPECT_EQ(writePlistFile(tmp.file("good.plist"), badKey).code, EILSEQ);
    }
    ASSERT_FALSE(readPlistFile(tmp.file("good.plist"), value));
    EXPECT_EQ(value, dictionary);
}
