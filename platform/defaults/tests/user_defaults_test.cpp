// User defaults: values survive a new instance, another process's change is kept, damaged files stay as they are.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/defaults/UserDefaults.h"
#include "tests/support/TempDir.h"

using corelline::test::TempDir;
using corelline::test::TempDirTest;

class UserDefaultsTest : public TempDirTest {};

TEST_F(UserDefaultsTest, ValuesFontsAndColoursSurviveANewInstance) {
    {
        CSUserDefaults defaults(tmp.file("Defaults"), "test.domain");
        EXPECT_TRUE(defaults.objectForKey("a").isAbsent());
        ASSERT_FALSE(defaults.setObject("a", COPlistValue(std::int64_t{4})));
        ASSERT_FALSE(defaults.setObject("font", fontValue({"DejaVu Sans Mono", 12.5})));
        ASSERT_FALSE(defaults.setObject("colour", colorValue({0.1, 0.2, 0.3, 1.0})));
    }
    CSUserDefaults defaults(tmp.file("Defaults"), "test.domain");
    EXPECT_EQ(defaults.objectForKey("a"), COPlistValue(std::int64_t{4}));
    STFont font;
    ASSERT_TRUE(fontFromValue(defaults.objectForKey("font"), font));
    EXPECT_EQ(font, (STFont{"DejaVu Sans Mono", 12.5}));
    STColor colour;
    ASSERT_TRUE(colorFromValue(defaults.objectForKey("colour"), colour));
    EXPECT_EQ(colour, (STColor{0.1, 0.2, 0.3, 1.0}));
    EXPECT_FALSE(colorFromValue(defaults.objectForKey("font"), colour));
    EXPECT_FALSE(fontFromValue(COPlistValue("Helvetica"), font));

    ASSERT_FALSE(defaults.setObject("a", COPlistValue()));
    EXPECT_TRUE(defaults.objectForKey("a").isAbsent());
}

TEST_F(UserDefaultsTest, AnotherProcessesChangeIsKept) {
    CSUserDefaults defaults(tmp.file("Defaults"), "test.domain");
    ASSERT_FALSE(defaults.setObject("mine", COPlistValue("1")));
    const pid_t child = fork();
    if (child == 0) {
        CSUserDefaults other(tmp.file("Defaults"), "test.domain");
        _exit(other.setObject("theirs", COPlistValue("2")) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_FALSE(defaults.setObject("mine2", COPlistValue("3")));
    CSUserDefaults reread(tmp.file("Defaults"), "test.domain");
    EXPECT_EQ(reread.objectForKey("theirs"), COPlistValue("2"));
    EXPECT_EQ(reread.objectForKey("mine"), COPlistValue("1"));
}

TEST_F(UserDefaultsTest, DamagedOrReadOnlyDomainIsNeverWritten) {
    std::filesystem::create_directories(tmp.path() / "Defaults");
    const std::string path = tmp.write("Defaults/test.domain.plist", "garbage");
    CSUserDefaults defaults(tmp.file("Defaults"), "test.domain");
    EXPECT_TRUE(defaults.loadError());
    EXPECT_TRUE(defaults.setObject("a", COPlistValue("x")));
    EXPECT_EQ(TempDir::read(path), "garbage");

    CSUserDefaults other(tmp.file("Defaults"), "other.domain", true);
    EXPECT_EQ(other.setObject("a", COPlistValue("x")).code, EROFS);
}
