// The engine options written from the preferences: folders made at start-up, values written again on a change,
// and the auto-save pair.
#include "engine/session/OptionPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/CSAppFactory.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class OptionPreferencesTest : public TempDirTest {
protected:
    OptionPreferencesTest() {
        preferences.logPath = tmp.file("logs");
        preferences.sqlPlusPath = "/opt/client/sqlplus";
        preferences.mongoShellPath = "/usr/bin/shell";
        preferences.mongoDumpPath = "/usr/bin/dump";
        preferences.mongoRestorePath = "/usr/bin/restore";
        preferences.mongoImportPath = "/usr/bin/import";
        preferences.mongoExportPath = "/usr/bin/export";
        preferences.autoBeginTransaction = true;
        preferences.startUpOption = 2;
        preferences.autosaveFrequency = 45;
    }

    std::string string(std::int32_t id) {
        CSPropertyAccessorScope read(app, &options, CSPropertyAccessorScope::Lock::Read);
        return read->getString(id, -1);
    }
    std::int32_t integer(std::int32_t id) {
        CSPropertyAccessorScope read(app, &options, CSPropertyAccessorScope::Lock::Read);
        return read->getInt(id, -1);
    }
    bool flag(std::int32_t id) {
        CSPropertyAccessorScope read(app, &options, CSPropertyAccessorScope::Lock::Read);
        return read->getBool(id, -1);
    }

    ICSAppFactory* app = CSAppFactory::instance();
    CMOptions options;
    STOptionPreferences preferences;
};

TEST_F(OptionPreferencesTest, StartUpMakesTheFoldersAndWritesEveryValue) {
    writeOptionsAtStartUp(app, &options, preferences, tmp.file("line"), tmp.file("common"));
    for (const char* folder : {"logs", "line/Profiles", "common/Profiles", "common/Snippet"})
        EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / folder)) << folder;
    EXPECT_EQ(string(0), tmp.file("logs"));
    EXPECT_EQ(string(1), "");
    EXPECT_EQ(string(2), tmp.file("line/Profiles"));
    for (int id = 3; id <= 9; ++id) EXPECT_EQ(string(id), tmp.file("common/Profiles")) << id;
    EXPECT_EQ(string(10), tmp.file("common/Snippet"));
    EXPECT_EQ(string(11), "/opt/client/sqlplus");
    EXPECT_EQ(string(12), "/usr/bin/shell");
    EXPECT_EQ(string(13), "/usr/bin/dump");
    EXPECT_EQ(string(14), "/usr/bin/export");
    EXPECT_EQ(string(15), "/usr/bin/restore");
    EXPECT_EQ(string(16), "/usr/bin/import");
    EXPECT_TRUE(flag(18));
    EXPECT_TRUE(flag(19));
    EXPECT_EQ(integer(20), 2);
    EXPECT_TRUE(flag(21));
    EXPECT_EQ(integer(22), 45);
}

TEST_F(OptionPreferencesTest, AutoSaveOffKeepsTheInterval) {
    writeOptionsAtStartUp(app, &options, preferences, tmp.file("line"), tmp.file("common"));
    preferences.autosaveFrequency = 0;
    preferences.logPath = "/elsewhere/logs";
    preferences.startUpOption = 1;
    writeChangedPreferences(app, &options, preferences);
    EXPECT_FALSE(flag(21));
    EXPECT_EQ(integer(22), 45);
    EXPECT_EQ(string(0), "/elsewhere/logs");
    EXPECT_EQ(integer(20), 1);
    EXPECT_EQ(string(2), tmp.file("line/Profiles"));  // folders are written at start-up only
    EXPECT_FALSE(std::filesystem::exists("/elsewhere/logs"));

    preferences.autosaveFrequency = 10;
    writeChangedPreferences(app, &options, preferences);
    EXPECT_TRUE(flag(21));
    EXPECT_EQ(integer(22), 10);
}

TEST_F(OptionPreferencesTest, FolderThatCannotBeMadeIsStillNamed) {
    tmp.write("occupied", "a file where the log folder should go");
    preferences.logPath = tmp.file("occupied/logs");
    writeOptionsAtStartUp(app, &options, preferences, tmp.file("line"), tmp.file("common"));
    EXPECT_EQ(string(0), tmp.file("occupied/logs"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "common/Snippet"));
}

}  // namespace
}  // namespace corelline::test
