// The application's folders follow the XDG data directory, with the application's own names below it.
#include "engine/runtime/AppFolders.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

TEST(AppFoldersTest, BundleFolderHoldsTheRunningProgram) {
    const std::string folder = applicationBundleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace corelline::test
