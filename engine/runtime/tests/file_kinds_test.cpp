// Tool files by extension and MySQL character-set names by code page.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/FileKinds.h"
#include "engine/runtime/MysqlCharsets.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(FileKindsTest, ExtensionsNameTheirFileModel) {
    struct Case {
        const char* extension;
        int objectType;
    };
    const Case cases[] = {
        {"KDTFPGSQL", 85},   {"kdtfpgsql", 85},   {".kdtfpgsql", ObjectType::Unknown},  // the dot is not part of it
        {"SQL", 377},        {"js", 377},         {"kdm", 270},
        {"txt", 527},        {"", 527},           {"psc", 15},
        {"kbakpgsql", 362},  {"exp", 363},        {"kpd", 82},
        {"kexpmpgsql", 366}, {"kexpqpgsql", 367}, {"rtm", 386},
        {"kbatpgsql", 401},  {"kspb", 368},       {"kssypgsql", 456},
        {"kexptpgsql", 369}, {"kimppgsql", 370},  {"kexpvpgsql", 371},
    };
    for (const auto& c : cases) EXPECT_EQ(objectTypeFromFileExtension(c.extension), c.objectType) << c.extension;
}

TEST(MysqlCharsetsTest, BothWays) {
    EXPECT_EQ(mysqlCharsetFromCodePage(874), "tis620");
    EXPECT_EQ(mysqlCharsetFromCodePage(1252), "utf8");
    EXPECT_EQ(mysqlCharsetFromCodePage(65001), "utf8");
    EXPECT_EQ(codePageFromMysqlCharset("LATIN1"), 28591);
    EXPECT_EQ(codePageFromMysqlCharset("sjis"), 932);
    EXPECT_EQ(codePageFromMysqlCharset("klingon"), 65001);
    // Every named code page comes back from its name.
    for (int cp : {850,   852,   866,   874,   895,   932,   936,   949,   950,   1018,  1250,  1251,  1256, 1257,
                   10000, 10029, 20127, 20866, 20932, 20936, 21866, 28591, 28592, 28597, 28598, 28599, 65001}) {
        EXPECT_EQ(codePageFromMysqlCharset(mysqlCharsetFromCodePage(cp)), cp) << cp;
    }
}

}  // namespace
}  // namespace corelline::test
