// The application's folders follow the XDG data directory, with the application's own names below it.
#include "engine/runtime/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace corelline::test {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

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

TEST(AppFoldersTest, BundleFolderHoldsTheRunningProgram) {
    const std::string folder = applicationBundleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace corelline::test
