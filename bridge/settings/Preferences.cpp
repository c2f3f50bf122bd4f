// The preferences table and its storage in the user defaults.
#include "bridge/settings/Preferences.h"

#include <functional>
#include <memory>
#include <mutex>

#include "bridge/settings/CSInterfaceHooks.h"
#include "engine/runtime/AppFolders.h"

namespace {

constexpr const char* kPreferencesKey = "CCPreferences";
constexpr const char* kSystemFont = "Sans";
constexpr const char* kFixedPitchFont = "Monospace";

std::recursive_mutex& classLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::mutex& defaultsLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<CSUserDefaults>& defaultsDomain() {
    static std::unique_ptr<CSUserDefaults> domain;
    return domain;
}

COPlistValue grey(double value) { return colorValue({value, value, value, 1.0}); }

// A grey whose value depends on the appearance at the moment of the call.
COPlistValue themedGrey(double light, double dark) { return grey(CSInterfaceHooks::isDarkTheme() ? dark : light); }

struct Entry {
    const char* key;
    std::function<COPlistValue()> make;  // empty: no default at all
};

COPlistValue flag(bool value) { return COPlistValue(value); }
COPlistValue number(std::int64_t value) { return COPlistValue(value); }

const std::vector<Entry>& table() {
    static const std::vector<Entry> entries = {
        {"MainWin.ShowTableLevelInConnTree", [] { return flag(true); }},
        {"MainWin.ObjectListFont", [] { return fontValue({kSystemFont, -1}); }},
        {"Queries.AutosaveFreq", [] { return number(30); }},
        {"Queries.AskToSaveBeforeNewQueryCloses", [] { return flag(true); }},
        {"DBObj.WarnNoPrimaryKey", [] { return flag(true); }},
        {"DBObj.ShowSystemObject", [] { return flag(false); }},
        {"DBObj.ShowAutoIndex", [] { return flag(false); }},
        {"Tabs.StartUpOption", [] { return number(0); }},
        {"Tabs.OpenNewTabBehaviour", [] { return number(0); }},
        {"Tabs.AllowMultipleInstances", [] { return flag(false); }},
        {"Tabs.WarnCloseMultiTabs", [] { return flag(true); }},
        {"Tabs.AlwaysShowTabBar", [] { return flag(true); }},
        {"Records.LimitRecordsPerPage", [] { return number(1000); }},
        {"Records.AutoBeginTransaction", [] { return flag(false); }},
        {"Records.BatchUpdateMode", [] { return flag(false); }},
        {"Records.TriggerEditingBySingleClick", [] { return flag(true); }},
        {"Records.GridFont", [] { return fontValue({kSystemFont, 11}); }},
        {"Editor.ShowLineNumber", [] { return flag(true); }},
        {"Editor.UseCodeFolding", [] { return flag(true); }},
        {"Editor.UseBraceHighlight", [] { return flag(true); }},
        {"Editor.UseSyntaxHighlight", [] { return flag(true); }},
        {"Editor.DisableSyntaxHighlightSize", [] { return number(0xA00000); }},
        {"Editor.TabWidth", [] { return number(2); }},
        {"Editor.UseWordWrap", [] { return flag(false); }},
        {"Editor.UseCodeCompletion", [] { return flag(true); }},
        {"Editor.AutoUpdateCodeCompletion", [] { return flag(true); }},
        {"Editor.EditorFont", [] { return fontValue({kFixedPitchFont, -1}); }},
        {"Editor.Color.Common", [] { return themedGrey(66 / 255.0, 189 / 255.0); }},
        {"Editor.Color.Keyword", [] { return colorValue({41 / 255.0, 121 / 255.0, 1.0, 1.0}); }},
        {"Editor.Color.Comment", [] { return themedGrey(146 / 255.0, 109 / 255.0); }},
        {"Editor.Color.String", [] { return colorValue({1.0, 23 / 255.0, 68 / 255.0, 1.0}); }},
        {"Editor.Color.Number", [] { return colorValue({0.0, 200 / 255.0, 83 / 255.0, 1.0}); }},
        {"Editor.BgColor", [] { return themedGrey(1.0, static_cast<double>(0.117f)); }},
        {"Logs.LogPath", [] { return COPlistValue(applicationSupportProductLineFolder() + "/Logs"); }},
        {"Logs.WriteLogForExecQueries", [] { return flag(true); }},
        {"Logs.WriteLogForBatchJobs", [] { return flag(true); }},
        {"Env.SQL*PlusPath", nullptr},
        {"Env.MongoShellPath", nullptr},
        {"Env.MongoDumpPath", nullptr},
        {"Env.MongoRestorePath", nullptr},
        {"Env.MongoImportPath", nullptr},
        {"Env.MongoExportPath", nullptr},
        // The SQLite library of the system, found by the dynamic loader.
        {"Env.SQLite3DylibPath", [] { return COPlistValue("libsqlite3.so.0"); }},
        {"Env.ExternalEditor", nullptr},
        {"Env.OCI.DYLD_LIBRARY_PATH", [] { return COPlistValue("../Frameworks/libclntsh.dylib.12.1"); }},
        {"Env.OCI.ORACLE_HOME", nullptr},
        {"Env.OCI.TNS_ADMIN", nullptr},
        {"Other.UI.ShowStatusBar", [] { return flag(true); }},
        {"Other.UI.ViewMode", [] { return number(1); }},
        {"MainWin.ConnTreeWidth", [] { return number(250); }},
        {"MainWin.InfoViewWidth", [] { return number(250); }},
        {"MainWin.DiagramShowNavigator", [] { return flag(true); }},
        {"MainWin.DiagramNavigatorWidth", [] { return number(200); }},
        {"MainWin.DiagramNavigatorHeight", [] { return number(200); }},
    };
    return entries;
}

}  // namespace

const std::string& applicationBundleIdentifier() {
    static const std::string identifier = "com.dolva.DivururPgSQLCorelline12";
    return identifier;
}

CSUserDefaults& standardUserDefaults() {
    std::lock_guard guard(defaultsLock());
    if (!defaultsDomain()) {
        defaultsDomain() =
            std::make_unique<CSUserDefaults>(applicationSupportFolder() + "/Defaults", applicationBundleIdentifier());
    }
    return *defaultsDomain();
}

void resetStandardUserDefaults() {
    std::lock_guard guard(defaultsLock());
    defaultsDomain().reset();
}

COPlistValue Preferences::defaultValueForKey(const std::string& key) {
    for (const Entry& entry : table()) {
        if (key == entry.key) return entry.make ? entry.make() : COPlistValue();
    }
    return {};
}

const std::vector<std::string>& Preferences::allKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const Entry& entry : table()) all.emplace_back(entry.key);
        return all;
    }();
    return keys;
}

COPlistValue Preferences::allSavedKeyValues() {
    std::lock_guard guard(classLock());
    COPlistValue saved = standardUserDefaults().objectForKey(kPreferencesKey);
    return saved.isDictionary() ? saved : COPlistValue::dictionary();
}

STFileError Preferences::saveAllKeyValues(const COPlistValue& values) {
    std::lock_guard guard(classLock());
    return standardUserDefaults().setObject(kPreferencesKey, values.isDictionary() ? values : COPlistValue::dictionary());
}

STFileError Preferences::setValue(const COPlistValue& value, const std::string& key) {
    std::lock_guard guard(classLock());
    COPlistValue values = allSavedKeyValues();
    if (value.isAbsent()) {
        values.asDictionary()->erase(key);
    } else {
        values.setMember(key, value);
    }
    return saveAllKeyValues(values);
}

COPlistValue Preferences::valueForKey(const std::string& key, bool useDefault) {
    const COPlistValue saved = allSavedKeyValues();
    if (const COPlistValue* value = saved.member(key)) return *value;
    return useDefault ? defaultValueForKey(key) : COPlistValue();
}
