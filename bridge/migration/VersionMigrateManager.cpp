// The settings migration manager, its information source and the class registry of tasks and patches.
#include "bridge/migration/VersionMigrateManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "bridge/migration/VersionMigratePatch_120000_r1.h"
#include "bridge/migration/VersionMigrateTask_120000.h"
#include "bridge/settings/CSInterfaceHooks.h"
#include "bridge/settings/PlistManager.h"
#include "bridge/settings/SettingsLog.h"
#include "engine/runtime/AppFolders.h"
#include "platform/plist/PlistFile.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string infoPlistPath() { return applicationSupportProductLineFolder() + "/info.plist"; }

// Fills the format's first "%@" with the value.
std::string fill(std::string format, const std::string& value) {
    const auto at = format.find("%@");
    if (at != std::string::npos) format.replace(at, 2, value);
    return format;
}

}  // namespace

const std::map<std::string, STMigrateTaskClass>& migrateTaskClasses() {
    static const std::map<std::string, STMigrateTaskClass> classes = {
        {"VersionMigrateTask_120000",
         {[] { return std::make_unique<VersionMigrateTask_120000>(); }, VersionMigrateTask_120000::migrateVersion(),
          VersionMigrateTask_120000::migrateRevision()}},
    };
    return classes;
}

const std::map<std::string, STMigratePatchClass>& migratePatchClasses() {
    static const std::map<std::string, STMigratePatchClass> classes = {
        {"VersionMigratePatch_120000_r1",
         {[] { return std::make_unique<VersionMigratePatch_120000_r1>(); },
          VersionMigratePatch_120000_r1::migrateVersion(), VersionMigratePatch_120000_r1::toRevision()}},
    };
    return classes;
}

std::int64_t versionNumberFromString(const std::string& shortVersion) {
    std::int64_t parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int n = 0; n < 3 && start <= shortVersion.size(); ++n) {
        const size_t dot = shortVersion.find('.', start);
        const std::string piece = shortVersion.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        char* end = nullptr;
        const long long value = std::strtoll(piece.c_str(), &end, 10);
        parts[n] = (!piece.empty() && end != nullptr && *end == '\0') ? value : 0;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

const std::string& applicationShortVersionString() {
    // The version of the settings layout this build writes.
    static const std::string version = "12.0";
    return version;
}

const std::string& applicationName() {
    static const std::string name = "Divurur Corelline for PostgreSQL";
    return name;
}

VersionMigrateDefaultInfo::VersionMigrateDefaultInfo()
    : currVer_(detectCurrentSettingsVersion()), appVer_(detectAppVersion()) {}

std::int64_t VersionMigrateDefaultInfo::detectAppVersion() {
    return versionNumberFromString(applicationShortVersionString());
}

std::int64_t VersionMigrateDefaultInfo::detectCurrentSettingsVersion() {
    if (isFolder(applicationCompanyFolder())) {
        if (!isFolder(applicationSupportFolder()) || !isFolder(applicationSupportProductLineFolder())) return 0;
    }
    COPlistValue info;
    if (readPlistFile(infoPlistPath(), info)) return -1;
    const COPlistValue* appInfo = info.member("appinfo");
    if (appInfo == nullptr) return -1;
    if (const COPlistValue* version = appInfo->member("migrateappversion")) return version->getInteger(-1);
    if (const COPlistValue* version = appInfo->member("appversion")) return version->getInteger(-1);
    return -1;
}

const std::map<std::int64_t, std::string>& VersionMigrateDefaultInfo::versionTaskMap() {
    static const std::map<std::int64_t, std::string> map = {{120000, "VersionMigrateTask_120000"}};
    return map;
}

const std::map<std::int64_t, std::vector<std::string>>& VersionMigrateDefaultInfo::versionPatchMap() {
    static const std::map<std::int64_t, std::vector<std::string>> map = {{120000, {"VersionMigratePatch_120000_r1"}}};
    return map;
}

const std::vector<std::int64_t>& VersionMigrateDefaultInfo::importRequiredVersions() {
    static const std::vector<std::int64_t> versions = {120000};
    return versions;
}

VersionMigrateManager& VersionMigrateManager::defaultManager() {
    static VersionMigrateManager manager;
    if (!manager.infoSource()) manager.setInfoSource(std::make_shared<VersionMigrateDefaultInfo>());
    return manager;
}

std::shared_ptr<VersionMigrateInfoSource> VersionMigrateManager::infoSource() {
    std::lock_guard guard(sourceLock_);
    return infoSource_;
}

void VersionMigrateManager::setInfoSource(std::shared_ptr<VersionMigrateInfoSource> source) {
    std::lock_guard guard(sourceLock_);
    infoSource_ = std::move(source);
}

void VersionMigrateManager::tryMigrate() {
    const std::shared_ptr<VersionMigrateInfoSource> source = infoSource();
    const std::int64_t current = source->currentSettingsVersion();
    if (current == 0 || current == -1) updateMigrateVersion(120000, -1);
    if (current == -1) return;
    const std::int64_t app = source->appVersion();
    if (current < app &&
        (!needAskImportConfirmWithCurrentVersion(current) ||
         promptAskImportConfirmWithAppVersion(applicationShortVersionString()))) {
        for (const std::string& name : obtainMigrateTaskNamesWithCurrentVersion(current, app)) {
            const STMigrateTaskClass& taskClass = migrateTaskClasses().at(name);
            taskClass.make()->runMigrate();
            updateMigrateVersion(taskClass.migrateVersion, taskClass.migrateRevision);
        }
    }
    for (const std::string& name : obtainMigratePatchNamesWithAppVersion(app)) {
        const STMigratePatchClass& patchClass = migratePatchClasses().at(name);
        patchClass.make()->runPatch();
        updateMigrateVersion(patchClass.migrateVersion, patchClass.toRevision);
    }
    createApplicationFolderIfNeeded();
}

bool VersionMigrateManager::needAskImportConfirmWithCurrentVersion(std::int64_t currentVersion) {
    const auto& versions = infoSource()->importRequiredVersions();
    return std::any_of(versions.begin(), versions.end(), [&](std::int64_t v) { return v > currentVersion; });
}

std::vector<std::string> VersionMigrateManager::obtainMigrateTaskNamesWithCurrentVersion(std::int64_t currentVersion,
                                                                                         std::int64_t appVersion) {
    std::vector<std::string> names;
    for (const auto& [version, name] : infoSource()->versionTaskMap()) {  // ascending
        if (currentVersion < version && version <= appVersion) names.push_back(name);
    }
    return names;
}

std::vector<std::string> VersionMigrateManager::obtainMigratePatchNamesWithAppVersion(std::int64_t) {
    const std::shared_ptr<VersionMigrateInfoSource> source = infoSource();
    std::vector<std::string> names;
    COPlistValue info;
    if (readPlistFile(infoPlistPath(), info)) return names;
    const COPlistValue* appInfo = info.member("appinfo");
    if (appInfo == nullptr) return names;
    if (const COPlistValue* revisions = appInfo->member("migraterevision")) {
        for (const auto& [version, patches] : source->versionPatchMap()) {
            const COPlistValue* recorded = revisions->member(std::to_string(version));
            const auto task = source->versionTaskMap().find(version);
            if (recorded == nullptr || task == source->versionTaskMap().end()) continue;
            const std::int64_t revision = recorded->getInteger();
            const std::int64_t target = migrateTaskClasses().at(task->second).migrateRevision;
            if (revision >= target) continue;
            for (const std::string& name : patches) {
                const std::int64_t to = migratePatchClasses().at(name).toRevision;
                if (revision < to && to <= target) names.push_back(name);
            }
        }
    } else if (appInfo->member("appversion") != nullptr || appInfo->member("migrateappversion") != nullptr) {
        // Settings of an earlier build of this layout, which recorded no revisions: every patch is due.
        for (const auto& [version, patches] : source->versionPatchMap()) {
            names.insert(names.end(), patches.begin(), patches.end());
        }
        updateMigrateVersion(120000, 0);
    }
    return names;
}

bool VersionMigrateManager::promptAskImportConfirmWithAppVersion(const std::string& shortVersion) {
    const int answer = CSInterfaceHooks::runModalAlert(
        {fill(CSInterfaceHooks::localized("Import Settings to New %@?"), applicationName()),
         fill(CSInterfaceHooks::localized("App Version: %@"), shortVersion),
         {CSInterfaceHooks::localized("Import"), CSInterfaceHooks::localized("Cancel")}});
    return answer == 0;
}

void VersionMigrateManager::updateMigrateVersion(std::int64_t version, std::int64_t revision) {
    std::lock_guard guard(recordLock_);
    const std::string path = infoPlistPath();
    COPlistValue info = COPlistValue::dictionary();
    if (readPlistFile(path, info)) info = COPlistValue::dictionary();
    COPlistValue& appInfo = info.memberDictionary("appinfo");
    appInfo.asDictionary()->erase("appversion");
    const COPlistValue* recorded = appInfo.member("migrateappversion");
    if (recorded == nullptr || recorded->getInteger() < version) {
        appInfo.setMember("migrateappversion", COPlistValue(version));
    }
    COPlistValue& revisions = appInfo.memberDictionary("migraterevision");
    if (revision != -1) {
        const std::string key = std::to_string(version);
        const COPlistValue* reached = revisions.member(key);
        if (reached == nullptr || reached->getInteger() < revision) revisions.setMember(key, COPlistValue(revision));
    }
    savePlistWithBackup(info, path);  // a failure is a log line; the record keeps its old content
}

void VersionMigrateManager::createApplicationFolderIfNeeded() {
    if (STFileError error = createPrivateFolders(applicationSupportFolder())) {
        settingsLog("error when creating path " + applicationSupportFolder() + ": " + error.message);
    }
}
