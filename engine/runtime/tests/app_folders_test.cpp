// The application's folders follow the XDG data directory, with the application's own names below it.
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/SettingsFolder.h"
#include "tests/support/TempDir.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace corelline::test {
namespace {

TEST(AppFoldersTest, FollowXdgDataHomeElseHome) {
    ScopedEnvironment home("HOME", "/home/tester");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(applicationSupportFolder(), "/data/xdg/Halvenstrom Tamberlin/Divurur CC");
        EXPECT_EQ(applicationSupportCommonFolder(), "/data/xdg/Halvenstrom Tamberlin/Divurur CC/Common");
        EXPECT_EQ(applicationSupportProductLineFolder(),
                  "/data/xdg/Halvenstrom Tamberlin/Divurur CC/Divurur for PostgreSQL");
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnvironment xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(applicationSupportFolder(), "/home/tester/.local/share/Halvenstrom Tamberlin/Divurur CC");
    }
}

TEST(AppFoldersTest, WithoutHomeThePasswordDatabaseGivesTheHomeFolder) {
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment caches("XDG_CACHE_HOME", nullptr);
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnvironment home("HOME", unusable);
        const auto found = userHomeFolder();
        ASSERT_TRUE(found.has_value());  // the test user has an entry in the password database
        EXPECT_EQ(found->front(), '/');
        EXPECT_EQ(applicationSupportFolder(), *found + "/.local/share/Halvenstrom Tamberlin/Divurur CC");
        EXPECT_EQ(userCachesFolder(), *found + "/.cache");
    }
    ScopedEnvironment home("HOME", "/home/tester");
    ScopedEnvironment cachesSet("XDG_CACHE_HOME", "/var/cache/tester");
    EXPECT_EQ(userCachesFolder(), "/var/cache/tester");
}

class SettingsFolderTest : public TempDirTest {
protected:
    std::filesystem::path earlier() const { return tmp.path() / "config/Halvenstrom Tamberlin/Divurur CC/Common/Settings"; }
    std::filesystem::path current() const { return tmp.path() / "data/Halvenstrom Tamberlin/Divurur CC/Common/Settings"; }
    void put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    ScopedEnvironment override_{"CORELLINE_SETTINGS_DIR", nullptr};
    ScopedEnvironment data_{"XDG_DATA_HOME", tmp.file("data").c_str()};
    ScopedEnvironment config_{"XDG_CONFIG_HOME", tmp.file("config").c_str()};
};

TEST_F(SettingsFolderTest, LivesUnderTheDataRootAndTakesOverTheEarlierFolderOnce) {
    put(earlier() / "default-cipher", "KEY");
    put(earlier() / "other", "x");
    EXPECT_EQ(applicationCompanyFolder(), tmp.file("data") + "/Halvenstrom Tamberlin");
    EXPECT_EQ(settingsFolderPath(), current().string());
    EXPECT_EQ(TempDir::read(current() / "default-cipher"), "KEY");
    EXPECT_EQ(TempDir::read(current() / "other"), "x");
    EXPECT_FALSE(std::filesystem::exists(earlier()));
    struct stat info {};
    ::stat(current().c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(settingsFolderPath(), current().string());  // nothing left to move
}

TEST_F(SettingsFolderTest, AKeyThatCannotMoveKeepsTheEarlierFolderInUse) {
    put(earlier() / "default-cipher", "OLD");
    put(current() / "default-cipher", "NEW");
    EXPECT_EQ(settingsFolderPath(), earlier().string());
    EXPECT_EQ(TempDir::read(earlier() / "default-cipher"), "OLD");
}

TEST_F(SettingsFolderTest, TheOverrideWins) {
    ScopedEnvironment chosen("CORELLINE_SETTINGS_DIR", "/srv/settings");
    EXPECT_EQ(settingsFolderPath(), "/srv/settings");
}

TEST(AppFoldersTest, BundleFolderHoldsTheRunningProgram) {
    const std::string folder = applicationBundleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace corelline::test
