// The application's folders in temporary roots, its identity and the product-line table.
#include "ui/framework/resources/DivururResources.h"

#include "tests/support/ScopedEnvironment.h"
#include "ui/kit/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace framework {
namespace {

using corelline::test::ScopedEnvironment;
using R = DivururResources;

// Every test starts with the real lookup and nothing remembered.
class DivururFolders : public ::testing::Test {
protected:
    void SetUp() override { R::setDataFolderLookupForTesting({}); }
    void TearDown() override { R::setDataFolderLookupForTesting({}); }
};

TEST_F(DivururFolders, LayoutBelowTheDataAndCacheRoots) {
    ScopedEnvironment home("HOME", "/home/tester");
    ScopedEnvironment data("XDG_DATA_HOME", "/tmp/roots/data");
    ScopedEnvironment caches("XDG_CACHE_HOME", "/tmp/roots/cache");
    const std::string support = "/tmp/roots/data/Halvenstrom Tamberlin/Divurur CC";
    EXPECT_EQ(R::applicationSupportFolderPath(), support);
    EXPECT_EQ(R::applicationSupportFolderURL(), kit::URL::fileURLWithPath(support));
    EXPECT_TRUE(R::applicationSupportFolderURL()->isFileURL());
    EXPECT_EQ(R::applicationSupportTmpFolderURL()->path(), support + "/.tmp");
    EXPECT_EQ(R::applicationSupportCommonFolderPath(), support + "/Common");
    EXPECT_EQ(R::applicationSupportCommonFolderURL()->path(), support + "/Common");
    EXPECT_EQ(R::applicationSupportProductLineFolderName(), "Divurur for PostgreSQL");
    EXPECT_EQ(R::applicationSupportProductLineFolderPath(), support + "/Divurur for PostgreSQL");
    EXPECT_EQ(R::applicationCachesFolderPath(), "/tmp/roots/cache");
    EXPECT_EQ(R::applicationCachesFolderURL(), kit::URL::fileURLWithPath("/tmp/roots/cache"));
    // The caches folder ends in the bundle identifier, not in the product-line folder's name.
    EXPECT_EQ(R::applicationCachesProductLineFolderPath(), "/tmp/roots/cache/" + R::bundleIdentifier());
    EXPECT_EQ(R::applicationCachesProductLineFolderURL()->path(), "/tmp/roots/cache/" + R::bundleIdentifier());
    EXPECT_EQ(R::applicationName(), "Divurur Corelline for PostgreSQL");
}

TEST_F(DivururFolders, RelativeOrEmptyVariablesFallBackToTheHomeFolder) {
    ScopedEnvironment home("HOME", "/home/tester");
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        R::setDataFolderLookupForTesting({});
        ScopedEnvironment data("XDG_DATA_HOME", ignored);
        ScopedEnvironment caches("XDG_CACHE_HOME", ignored);
        EXPECT_EQ(R::applicationSupportFolderPath(), "/home/tester/.local/share/Halvenstrom Tamberlin/Divurur CC");
        EXPECT_EQ(R::applicationCachesProductLineFolderPath(), "/home/tester/.cache/" + R::bundleIdentifier());
    }
}

TEST_F(DivururFolders, TheSupportFolderIsRememberedAfterTheFirstSuccess) {
    ScopedEnvironment data("XDG_DATA_HOME", "/tmp/first");
    const auto first = R::applicationSupportFolderURL();
    ASSERT_TRUE(first.has_value());
    ScopedEnvironment moved("XDG_DATA_HOME", "/tmp/second");
    EXPECT_EQ(R::applicationSupportFolderURL(), first);
    EXPECT_EQ(R::applicationSupportCommonFolderPath(), first->path() + "/Common");
}

TEST_F(DivururFolders, AFailedLookupAnswersNoneRemembersNothingAndIsRetried) {
    int asked = 0;
    bool found = false;
    R::setDataFolderLookupForTesting([&]() -> std::optional<std::string> {
        ++asked;
        if (!found) return std::nullopt;
        return std::string("/tmp/later");
    });
    EXPECT_FALSE(R::applicationSupportFolderURL().has_value());
    EXPECT_FALSE(R::applicationSupportFolderPath().has_value());
    EXPECT_FALSE(R::applicationSupportTmpFolderURL().has_value());
    EXPECT_FALSE(R::applicationSupportCommonFolderURL().has_value());
    EXPECT_FALSE(R::applicationSupportProductLineFolderPath().has_value());
    const int failures = asked;
    EXPECT_GE(failures, 5);
    found = true;
    EXPECT_EQ(R::applicationSupportFolderPath(), "/tmp/later/Halvenstrom Tamberlin/Divurur CC");
    R::applicationSupportFolderURL();
    EXPECT_EQ(asked, failures + 1);  // asked once more, then remembered
}

TEST_F(DivururFolders, WithoutHomeThePasswordDatabaseGivesTheRoots) {
    ScopedEnvironment home("HOME", nullptr);
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    ScopedEnvironment caches("XDG_CACHE_HOME", nullptr);
    const auto support = R::applicationSupportFolderPath();
    ASSERT_TRUE(support.has_value());
    EXPECT_EQ(support->front(), '/');
    const std::string tail = "/.local/share/Halvenstrom Tamberlin/Divurur CC";
    ASSERT_GT(support->size(), tail.size());  // never a path built from an empty home
    EXPECT_EQ(support->substr(support->size() - tail.size()), tail);
}

TEST(DivururProductLines, SixteenNamesCaseSensitive) {
    const std::pair<const char*, const char*> lines[] = {
        {"Divurur for MySQL", "Divurur for MySQL"},           {"Divurur Corelline for MySQL", "Divurur for MySQL"},
        {"Divurur for MariaDB", "Divurur for MariaDB"},       {"Divurur Corelline for MariaDB", "Divurur for MariaDB"},
        {"Divurur for PostgreSQL", "Divurur for PostgreSQL"}, {"Divurur Corelline for PostgreSQL", "Divurur for PostgreSQL"},
        {"Divurur for SQL Server", "Divurur for SQL Server"}, {"Divurur Corelline for SQL Server", "Divurur for SQL Server"},
        {"Divurur for Oracle", "Divurur for Oracle"},         {"Divurur Corelline for Oracle", "Divurur for Oracle"},
        {"Divurur for SQLite", "Divurur for SQLite"},         {"Divurur Corelline for SQLite", "Divurur for SQLite"},
        {"Divurur for MongoDB", "Divurur for MongoDB"},       {"Divurur Corelline for MongoDB", "Divurur for MongoDB"},
        {"Divurur Ultrane", "Divurur Ultrane"},               {"Divurur Ultrane Corelline", "Divurur Ultrane"},
    };
    for (const auto& [name, folder] : lines) EXPECT_EQ(R::productLineFolderNameForApplicationName(name), folder) << name;
    for (const char* other : {"divurur for postgresql", "Divurur for PostgreSQL ", "Divurur", "", "DIVURUR ULTRANE"})
        EXPECT_FALSE(R::productLineFolderNameForApplicationName(other).has_value()) << other;
}

TEST(DivururIdentity, TheApplicationIconIsACachedImage) {
    auto icon = R::applicationIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon, R::applicationIcon());
    EXPECT_GT(icon->size().width, 0);
}

}  // namespace
}  // namespace framework
