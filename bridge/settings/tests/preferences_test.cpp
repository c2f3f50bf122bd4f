// Preferences: the defaults table, saved values, reset, letter case and two threads at once.
#include <gtest/gtest.h>

#include <thread>

#include "bridge/settings/tests/SettingsEnvironment.h"

namespace corelline::test {
namespace {

struct DefaultCase {
    const char* key;
    COPlistValue value;
};

COPlistValue i(std::int64_t v) { return COPlistValue(v); }
COPlistValue b(bool v) { return COPlistValue(v); }
COPlistValue grey(double v) { return colorValue({v, v, v, 1.0}); }

TEST(PreferencesTable, FiftyFourKeysWithTheirDefaults) {
    CSInterfaceHooks::install({});  // light appearance
    EXPECT_EQ(Preferences::allKeys().size(), 54u);
    const std::vector<DefaultCase> cases = {
        {"MainWin.ShowTableLevelInConnTree", b(true)},
        {"MainWin.ObjectListFont", fontValue({"Sans", -1})},
        {"Queries.AutosaveFreq", i(30)},
        {"Queries.AskToSaveBeforeNewQueryCloses", b(true)},
        {"DBObj.WarnNoPrimaryKey", b(true)},
        {"DBObj.ShowSystemObject", b(false)},
        {"DBObj.ShowAutoIndex", b(false)},
        {"Tabs.StartUpOption", i(0)},
        {"Tabs.OpenNewTabBehaviour", i(0)},
        {"Tabs.AllowMultipleInstances", b(false)},
        {"Tabs.WarnCloseMultiTabs", b(true)},
        {"Tabs.AlwaysShowTabBar", b(true)},
        {"Records.LimitRecordsPerPage", i(1000)},
        {"Records.AutoBeginTransaction", b(false)},
        {"Records.BatchUpdateMode", b(false)},
        {"Records.TriggerEditingBySingleClick", b(true)},
        {"Records.GridFont", fontValue({"Sans", 11})},
        {"Editor.ShowLineNumber", b(true)},
        {"Editor.UseCodeFolding", b(true)},
        {"Editor.UseBraceHighlight", b(true)},
        {"Editor.UseSyntaxHighlight", b(true)},
        {"Editor.DisableSyntaxHighlightSize", i(10485760)},
        {"Editor.TabWidth", i(2)},
        {"Editor.UseWordWrap", b(false)},
        {"Editor.UseCodeCompletion", b(true)},
        {"Editor.AutoUpdateCodeCompletion", b(true)},
        {"Editor.EditorFont", fontValue({"Monospace", -1})},
        {"Editor.Color.Common", grey(66 / 255.0)},
        {"Editor.Color.Keyword", colorValue({41 / 255.0, 121 / 255.0, 1.0, 1.0})},
        {"Editor.Color.Comment", grey(146 / 255.0)},
        {"Editor.Color.String", colorValue({1.0, 23 / 255.0, 68 / 255.0, 1.0})},
        {"Editor.Color.Number", colorValue({0.0, 200 / 255.0, 83 / 255.0, 1.0})},
        {"Editor.BgColor", grey(1.0)},
        {"Logs.LogPath", COPlistValue(applicationSupportProductLineFolder() + "/Logs")},
        {"Logs.WriteLogForExecQueries", b(true)},
        {"Logs.WriteLogForBatchJobs", b(true)},
        {"Env.SQL*PlusPath", {}},
        {"Env.MongoShellPath", {}},
        {"Env.MongoDumpPath", {}},
        {"Env.MongoRestorePath", {}},
        {"Env.MongoImportPath", {}},
        {"Env.MongoExportPath", {}},
        {"Env.SQLite3DylibPath", COPlistValue("libsqlite3.so.0")},
        {"Env.ExternalEditor", {}},
        {"Env.OCI.DYLD_LIBRARY_PATH", COPlistValue("../Frameworks/libclntsh.dylib.12.1")},
        {"Env.OCI.ORACLE_HOME", {}},
        {"Env.OCI.TNS_ADMIN", {}},
        {"Other.UI.ShowStatusBar", b(true)},
        {"Other.UI.ViewMode", i(1)},
        {"MainWin.ConnTreeWidth", i(250)},
        {"MainWin.InfoViewWidth", i(250)},
        {"MainWin.DiagramShowNavigator", b(true)},
        {"MainWin.DiagramNavigatorWidth", i(200)},
        {"MainWin.DiagramNavigatorHeight", i(200)},
    };
    ASSERT_EQ(cases.size(), 54u);
    for (size_t n = 0; n < cases.size(); ++n) {
        EXPECT_EQ(Preferences::allKeys()[n], cases[n].key);
        EXPECT_EQ(Preferences::defaultValueForKey(cases[n].key), cases[n].value) << cases[n].key;
    }
    EXPECT_TRUE(Preferences::defaultValueForKey("editor.tabwidth").isAbsent());
    EXPECT_TRUE(Preferences::defaultValueForKey("Env.SQLPlusPath").isAbsent());
}

class PreferencesTest : public SettingsTest {};

TEST_F(PreferencesTest, ThemedColoursFollowTheAppearance) {
    dark = true;
    EXPECT_EQ(Preferences::defaultValueForKey("Editor.Color.Common"), grey(189 / 255.0));
    EXPECT_EQ(Preferences::defaultValueForKey("Editor.Color.Comment"), grey(109 / 255.0));
    EXPECT_EQ(Preferences::defaultValueForKey("Editor.BgColor"), grey(static_cast<double>(0.117f)));
    EXPECT_EQ(Preferences::defaultValueForKey("Editor.Color.Keyword"),
              colorValue({41 / 255.0, 121 / 255.0, 1.0, 1.0}));
}

TEST_F(PreferencesTest, SavedValuesDefaultsAndReset) {
    EXPECT_EQ(Preferences::valueForKey("Records.LimitRecordsPerPage"), i(1000));
    EXPECT_TRUE(Preferences::valueForKey("Records.LimitRecordsPerPage", false).isAbsent());
    ASSERT_FALSE(Preferences::setValue(i(4), "Editor.TabWidth"));
    ASSERT_FALSE(Preferences::setValue(b(true), "Editor.UseWordWrap"));
    resetStandardUserDefaults();  // read again from disk
    EXPECT_EQ(Preferences::valueForKey("Editor.TabWidth"), i(4));
    ASSERT_FALSE(Preferences::setValue({}, "Editor.TabWidth"));
    EXPECT_EQ(Preferences::valueForKey("Editor.TabWidth"), i(2));

    // A page's reset: copy, remove its keys, save the copy.
    COPlistValue all = Preferences::allSavedKeyValues();
    all.asDictionary()->erase("Editor.UseWordWrap");
    ASSERT_FALSE(Preferences::saveAllKeyValues(all));
    EXPECT_EQ(Preferences::valueForKey("Editor.UseWordWrap"), b(false));
}

TEST_F(PreferencesTest, TwoThreadsSettingDifferentKeysBothKeepTheirValue) {
    std::thread first([] {
        for (int n = 0; n < 20; ++n) Preferences::setValue(i(n), "Editor.TabWidth");
    });
    std::thread second([] {
        for (int n = 0; n < 20; ++n) Preferences::setValue(i(100 + n), "MainWin.ConnTreeWidth");
    });
    first.join();
    second.join();
    resetStandardUserDefaults();
    EXPECT_EQ(Preferences::valueForKey("Editor.TabWidth"), i(19));
    EXPECT_EQ(Preferences::valueForKey("MainWin.ConnTreeWidth"), i(119));
}

}  // namespace
}  // namespace corelline::test
