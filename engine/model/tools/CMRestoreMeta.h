// CMRestoreMeta: the description a backup file of the system's own format carries in its "meta.json", as the
// restore side reads it.
#pragma once

#include <cstdint>
#include <string>

class CMRestoreMeta {
public:
    virtual ~CMRestoreMeta() = default;

    std::int32_t metaVersion = 0;   // "MetaVersion"
    std::int32_t databaseType = 0;  // "DatabaseType", as a server-kind code
    std::string catalog;            // "Catalog"
    std::string schema;             // "Schema"
    std::int32_t startTime = 0;     // "StartTime", seconds since 1970
    std::int32_t endTime = 0;       // "EndTime", seconds since 1970
    std::string encryption;         // "Encryption"
    std::string comment;            // "Comment"
};
