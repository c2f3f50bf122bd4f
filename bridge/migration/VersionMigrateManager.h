// Once per start-up, before the property-list files are restored and before the engine starts, the settings are
// brought up to the layout of the running version: the settings version recorded in this edition's info.plist is
// compared with the application's version, the user is asked before the settings of the older product line are
// imported, and the migration tasks and settings patches that are due run, each followed by a record of the version
// and revision the settings have reached.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the manager asks about the versions and the work to do.
class VersionMigrateInfoSource {
public:
    virtual ~VersionMigrateInfoSource() = default;
    // The application's version number: major × 10000 + minor × 100 + patch level.
    virtual std::int64_t appVersion() = 0;
    // The settings version on disk: 0 (settings of the company folder wait for this edition), -1 (nothing to
    // import) or the recorded version.
    virtual std::int64_t currentSettingsVersion() = 0;
    virtual const std::map<std::int64_t, std::string>& versionTaskMap() = 0;
    virtual const std::map<std::int64_t, std::vector<std::string>>& versionPatchMap() = 0;
    virtual const std::vector<std::int64_t>& importRequiredVersions() = 0;
};

// The information of the running application, both versions worked out once, when it is made.
class VersionMigrateDefaultInfo : public VersionMigrateInfoSource {
public:
    VersionMigrateDefaultInfo();
    std::int64_t appVersion() override { return appVer_; }
    std::int64_t currentSettingsVersion() override { return currVer_; }
    const std::map<std::int64_t, std::string>& versionTaskMap() override;
    const std::map<std::int64_t, std::vector<std::string>>& versionPatchMap() override;
    const std::vector<std::int64_t>& importRequiredVersions() override;

    static std::int64_t detectAppVersion();
    static std::int64_t detectCurrentSettingsVersion();

private:
    std::int64_t currVer_;
    std::int64_t appVer_;
};

// A version's migration and its patches, made by class name for one run.
class VersionMigrateTask {
public:
    virtual ~VersionMigrateTask() = default;
    virtual void runMigrate() = 0;
};

class VersionMigratePatch {
public:
    virtual ~VersionMigratePatch() = default;
    virtual void runPatch() = 0;
};

// The classes the maps name: a maker and the class-level version and revision of each.
struct STMigrateTaskClass {
    std::function<std::unique_ptr<VersionMigrateTask>()> make;
    std::int64_t migrateVersion;
    std::int64_t migrateRevision;
};
struct STMigratePatchClass {
    std::function<std::unique_ptr<VersionMigratePatch>()> make;
    std::int64_t migrateVersion;
    std::int64_t toRevision;
};
const std::map<std::string, STMigrateTaskClass>& migrateTaskClasses();
const std::map<std::string, STMigratePatchClass>& migratePatchClasses();

// "12.0" → 120000, "12.1.3" → 120103: pieces that are no number count 0, a missing third piece 0, later ones none.
std::int64_t versionNumberFromString(const std::string& shortVersion);
// The application's short version and name, as the question shows them.
const std::string& applicationShortVersionString();
const std::string& applicationName();

class VersionMigrateManager {
public:
    static VersionMigrateManager& defaultManager();

    void tryMigrate();
    bool needAskImportConfirmWithCurrentVersion(std::int64_t currentVersion);
    std::vector<std::string> obtainMigrateTaskNamesWithCurrentVersion(std::int64_t currentVersion,
                                                                      std::int64_t appVersion);
    // May update the record (settings of an earlier build without revisions).
    std::vector<std::string> obtainMigratePatchNamesWithAppVersion(std::int64_t appVersion);
    // True when the user chose "Import".
    bool promptAskImportConfirmWithAppVersion(const std::string& shortVersion);
    // Raises "migrateappversion" to the version and the version's revision (unless -1) to the revision, in
    // info.plist; a leftover backup copy of info.plist makes the update a log line.
    void updateMigrateVersion(std::int64_t version, std::int64_t revision);
    void createApplicationFolderIfNeeded();

    std::shared_ptr<VersionMigrateInfoSource> infoSource();
    void setInfoSource(std::shared_ptr<VersionMigrateInfoSource> source);

private:
    std::mutex sourceLock_;
    std::mutex recordLock_;
    std::shared_ptr<VersionMigrateInfoSource> infoSource_;
};
