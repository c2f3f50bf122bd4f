// CMOptions: the record through which the window side hands its settings to the engine: the folders it writes logs,
// profiles and snippets to, the paths of outside tools and a few behaviour switches. The root context owns one for
// the whole run; services read it through its property accessor (CSOptionsPropertyAccessor) under its read lock.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

class CMOptions : public CMObject {
public:
    // Property ids. Strings: 0 to 16, 26, 28, 29; signed 64-bit: 17; bools: 18, 19, 21, 23, 24; signed 32-bit: 20,
    // 22, 25; unsigned 32-bit: 27. Ids without a name have no meaning the engine fixes.
    enum Property : int {
        PropLogFolder = 0,                 // written from the preference "Logs.LogPath"
        PropProfileFolder = 2,             // "Profiles" in the product line's application-support folder
        PropFirstToolProfileFolder = 3,    // 3 to 9: "Profiles" in the common application-support folder
        PropPostgreSQLProfileFolder = 4,
        PropLastToolProfileFolder = 9,
        PropSnippetFolder = 10,            // "Snippet" in the common application-support folder
        PropSQLPlusPath = 11,              // "Env.SQL*PlusPath"
        PropMongoShellPath = 12,           // "Env.MongoShellPath"
        PropMongoDumpPath = 13,            // "Env.MongoDumpPath"
        PropMongoExportPath = 14,          // "Env.MongoExportPath"
        PropMongoRestorePath = 15,         // "Env.MongoRestorePath"
        PropMongoImportPath = 16,          // "Env.MongoImportPath"
        PropInt64Option = 17,              // 1000 when made
        PropAutoBeginTransaction = 18,     // "Records.AutoBeginTransaction"
        PropStarted = 19,                  // set true at start-up
        PropStartUpOption = 20,            // "Tabs.StartUpOption"
        PropAutoSave = 21,                 // true when "Queries.AutosaveFreq" is above 0
        PropAutoSaveInterval = 22,         // "Queries.AutosaveFreq" when above 0; 30 when made
    };

    CMOptions();

    // The string of a string id; null for any other id.
    std::string* stringRef(int propertyId);
    bool* boolRef(int propertyId);
    std::int32_t* intRef(int propertyId);

    std::int64_t int64Option = 1000;
    std::uint32_t uintOption = 0;  // id 27

private:
    std::array<std::string, 30> m_strings;  // by id; only the string ids are served
    std::array<bool, 25> m_bools{};         // by id; only the bool ids are served
    std::array<std::int32_t, 26> m_ints{};  // by id; only the 32-bit ids are served
};
