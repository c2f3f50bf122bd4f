// Writing the engine options from the application's preferences: once at start-up (with the folders the engine
// writes to) and again whenever the user changes the preferences.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMOptions;

// The preference values the engine options take over, under the preference keys the application stores them by.
struct STOptionPreferences {
    std::string logPath;                 // "Logs.LogPath"
    std::string sqlPlusPath;             // "Env.SQL*PlusPath"
    std::string mongoShellPath;          // "Env.MongoShellPath"
    std::string mongoDumpPath;           // "Env.MongoDumpPath"
    std::string mongoRestorePath;        // "Env.MongoRestorePath"
    std::string mongoImportPath;         // "Env.MongoImportPath"
    std::string mongoExportPath;         // "Env.MongoExportPath"
    bool autoBeginTransaction = false;   // "Records.AutoBeginTransaction"
    std::int32_t startUpOption = 0;      // "Tabs.StartUpOption"
    std::int32_t autosaveFrequency = 0;  // "Queries.AutosaveFreq"; 0 or less turns auto-save off
};

// At start-up: the log folder, the profile folder ("Profiles" in the product line's support folder), the tools'
// profile folders ("Profiles" in the common support folder) and the snippet folder ("Snippet" there), each made
// when missing, then the preference values and the started switch. Written under the options' write lock.
void writeOptionsAtStartUp(ICSAppFactory* appFactory, CMOptions* options, const STOptionPreferences& preferences,
                           const std::string& productLineSupportFolder, const std::string& commonSupportFolder);

// After a change of the preferences: the log folder, the tool paths, the transaction and start-up choices and the
// auto-save values, written again. An auto-save frequency of 0 or less turns auto-save off and keeps the interval.
void writeChangedPreferences(ICSAppFactory* appFactory, CMOptions* options, const STOptionPreferences& preferences);
