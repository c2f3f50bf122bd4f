// The import of the settings of the product lines before version 12 (their "preference.plist" and folders in the
// company folder) into the present layout: saved connections into conn.plist, connection preferences and
// server-monitor settings into pref.plist, login data into this edition's info.plist, virtual groups, models,
// batch jobs, schedules and tool profiles into the "Profiles" folders, and saved passwords into the keychain.
// Files are copied, never moved, and a copy never replaces an existing file; nothing in the old folders changes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/migration/LegacyPasswordStore.h"
#include "bridge/migration/VersionMigrateManager.h"
#include "platform/plist/COPlistValue.h"

class VersionMigrateTask_120000 : public VersionMigrateTask {
public:
    VersionMigrateTask_120000();
    static std::int64_t migrateVersion() { return 120000; }
    static std::int64_t migrateRevision() { return 3; }

    static const std::vector<std::string>& dbKeyList();
    static const std::vector<std::string>& productLineNameList();
    static const std::map<std::string, std::string>& oldBundleIdentifierDict();

    // The pass phrase and salt of the old password store; by default those of the environment. Tests set their own.
    static void setLegacyStoreSettings(std::optional<STLegacyStoreSettings> settings);

    void runMigrate() override;
    void migrateApplicationSupportFolder();
    void createCommonFolder();
    std::optional<COPlistValue> retrieveOldPreferencePlist();

    // Connections.
    void migrateToConnPlistWithOldPlist(const std::optional<COPlistValue>& oldPlist);
    void setUpConnPlistLocalServers(COPlistValue& list, const std::optional<COPlistValue>& oldPlist,
                                    const std::string& dbKey);
    static void reorganizeServerInfo(COPlistValue& record, const std::string& dbKey);
    // The Windows code page of an old platform string-encoding number; 0 for one the table does not know.
    static std::int64_t windowsCodePageForOldEncoding(std::int64_t encoding);

    // Preferences and application information.
    void migrateToPrefPlistWithOldPlist(const std::optional<COPlistValue>& oldPlist);
    void setUpPrefPlistConnPref(COPlistValue& prefs, const std::optional<COPlistValue>& oldPlist,
                                const std::string& dbKey);
    void convertPrefPlistConnPrefForProject(COPlistValue& destination, const std::optional<COPlistValue>& oldPlist,
                                            const std::string& dbKey);
    // {"key", "prefname"} of an old object key, when one of the enabled prefixes (bits) starts it.
    static std::optional<COPlistValue> convertOldKeyForConnPref(const std::string& oldKey, unsigned convertOptions);
    void setUpPrefPlistForServerMonitor(COPlistValue& prefs, const std::optional<COPlistValue>& oldPlist);
    void migrateToInfoPlistWithOldPlist(const std::optional<COPlistValue>& oldPlist);
    void setUpInfoPlistKsyLoginInfo(COPlistValue& info, const COPlistValue* oldDbDict);

    // Files.
    void migrateProfilesFolder();
    void copyVGroupFileForOldProductLineName(const std::string& name);
    void copyModelsForOldProductLineName(const std::string& name, const std::optional<std::string>& bundleIdentifier);
    void copySchedulesForOldProductLineName(const std::string& name);
    void migrateSchedulePlistForOldProductLineName(const std::string& name);
    void copyDataSyncProfiles();
    void copyDataTransferProfiles();
    void copyStructureSyncProfiles();

    // Passwords.
    void migratePassword();
    void setUpPasswordToKeyChainWithServerInfoDict(COPlistValue& record, const std::string& userID,
                                                   const std::string& projectID, const std::string& dbKey,
                                                   const std::string& connName);
    std::optional<std::string> retrieveOldKey(const COPlistValue* storedData);

    bool shouldMigratePasswordAndCommonFolder() const { return shouldMigratePasswordAndCommonFolder_; }

private:
    void copyToolProfiles(const std::string& folderName, int kindColumn);
    bool shouldMigratePasswordAndCommonFolder_;
    std::optional<STLegacyStoreSettings> legacySettings_;
};
