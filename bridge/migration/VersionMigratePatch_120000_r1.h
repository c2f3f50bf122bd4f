// Settings patch of version 12.0, revision 1: the saved MySQL and MariaDB connections whose text encoding was
// imported as 65001 (the code page of UTF-8) get 0, the value the import gives a record that uses its own charset.
#pragma once

#include <cstdint>
#include <string>

#include "bridge/migration/VersionMigrateManager.h"

class VersionMigratePatch_120000_r1 : public VersionMigratePatch {
public:
    static std::int64_t migrateVersion() { return 120000; }
    static std::int64_t toRevision() { return 1; }
    // Copies conn.plist to "conn-<local yyyyMMddHHmmss>.bak" beside it (a failure is ignored), then changes the
    // records and writes the file back whole; without a readable conn.plist nothing is written.
    void runPatch() override;
    // The backup copy's name for a moment.
    static std::string backupName(std::int64_t secondsSinceEpoch);
};
