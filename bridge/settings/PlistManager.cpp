// The property-list files: loading, whole-file saves with their backup copies, the lookups that make what is
// missing, and the restore at start-up.
#include "bridge/settings/PlistManager.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "bridge/settings/CSInterfaceHooks.h"
#include "bridge/settings/SettingsLog.h"
#include "engine/runtime/AppFolders.h"
#include "platform/plist/PlistFile.h"

namespace {

const std::array<const char*, 8> kInfoSections = {"appinfo",   "continues",    "favorites",    "recents",
                                                  "startups",  "autosaves",    "ksylogindata", "servermonitor"};

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::mutex& sharedLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<PlistManager>& shared() {
    static std::unique_ptr<PlistManager> manager;
    return manager;
}

}  // namespace

PlistManager& PlistManager::defaultManager() {
    std::lock_guard guard(sharedLock());
    if (!shared()) {
        shared() = std::make_unique<PlistManager>(applicationSupportCommonFolder(), applicationSupportProductLineFolder());
    }
    return *shared();
}

void PlistManager::resetDefaultManager() {
    std::lock_guard guard(sharedLock());
    shared().reset();
}

PlistManager::PlistManager(std::string commonFolder, std::string productLineFolder)
    : connPlistPath_(commonFolder + "/conn.plist"),
      infoPlistPath_(productLineFolder + "/info.plist"),
      prefPlistPath_(commonFolder + "/pref.plist"),
      schedulePlistPath_(productLineFolder + "/schedule.plist") {
    load(connPlistPath_, connPlist_);
    load(prefPlistPath_, prefPlist_);
    load(infoPlistPath_, infoPlist_);
    load(schedulePlistPath_, schedulePlist_);
}

std::vector<PlistManager::File> PlistManager::files() {
    // The restore's order.
    return {{&connPlistPath_, &connPlist_},
            {&infoPlistPath_, &infoPlist_},
            {&prefPlistPath_, &prefPlist_},
            {&schedulePlistPath_, &schedulePlist_}};
}

std::optional<COPlistValue> PlistManager::loadPlist(const std::string& path, STFileError* error) {
    COPlistValue dictionary = COPlistValue::dictionary();
    STFileError failure = readPlistFile(path, dictionary);
    if (failure.code == ENOENT) return COPlistValue::dictionary();
    if (error != nullptr) *error = failure;
    if (failure) return std::nullopt;
    return dictionary;
}

void PlistManager::load(const std::string& path, std::optional<COPlistValue>& dictionary) {
    STFileError error;
    dictionary = loadPlist(path, &error);
    std::erase_if(loadFailures_, [&](const STFileError& failure) {
        return failure.message.find("\"" + path + "\"") != std::string::npos;
    });
    if (!dictionary) {
        settingsLog(error.message);
        loadFailures_.push_back(error);
    }
}

std::vector<STFileError> PlistManager::loadFailures() {
    std::lock_guard guard(objectLock_);
    return loadFailures_;
}

STFileError PlistManager::saveWithDict(const COPlistValue& dictionary, const std::string& path) {
    std::lock_guard guard(lock_);
    return lockedSave(dictionary, path);
}

STFileError savePlistWithBackup(const COPlistValue& dictionary, const std::string& path,
                                const std::function<void(int)>& stepHook) {
    const std::string backup = path + ".bak";
    const std::string folder = folderOf(path);
    if (STFileError error = createPrivateFolders(folder)) {
        const std::string message = "error when creating path " + path + ": " + error.message;
        settingsLog(message);
        return {error.code, message};
    }
    // GUI and batch runs save the same files: one save at a time across processes.
    CSFileLock folderLock(folder);
    if (exists(path)) {
        // A backup copy already there makes the copy fail: the file is not written until the restore has dealt
        // with the copy.
        if (STFileError error = copyFileExclusively(path, backup)) {
            const std::string message =
                "error when copying backup at <" + path + "> to <" + backup + ">\nReason: " + error.message;
            settingsLog(message);
            return {error.code, message};
        }
    }
    if (stepHook) stepHook(1);
    if (STFileError error = writePlistFile(path, dictionary)) {
        settingsLog(error.message);
        return error;
    }
    if (stepHook) stepHook(2);
    ::unlink(backup.c_str());
    if (stepHook) stepHook(3);
    return {};
}

STFileError PlistManager::lockedSave(const COPlistValue& dictionary, const std::string& path) {
    STFileError error = savePlistWithBackup(dictionary, path, saveStepHook_);
    if (error) {
        CSInterfaceHooks::showAlert(
            {CSInterfaceHooks::localized("Settings Not Saved"), error.message, {CSInterfaceHooks::localized("OK")}});
    }
    return error;
}

STFileError PlistManager::save(const std::optional<COPlistValue>& dictionary, const std::string& path) {
    // A file that did not parse is never written: the damaged file stays as it is.
    if (!dictionary) return {kPlistUnparseable, "\"" + path + "\" is not saved: it could not be read at start-up"};
    return saveWithDict(*dictionary, path);
}

STFileError PlistManager::saveConnPlist() { return save(connPlist_, connPlistPath_); }
STFileError PlistManager::savePrefPlist() { return save(prefPlist_, prefPlistPath_); }
STFileError PlistManager::saveInfoPlist() { return save(infoPlist_, infoPlistPath_); }
STFileError PlistManager::saveSchedulePlist() { return save(schedulePlist_, schedulePlistPath_); }

COPlistValue* PlistManager::connPlist() { return connPlist_ ? &*connPlist_ : nullptr; }
COPlistValue* PlistManager::schedulePlist() { return schedulePlist_ ? &*schedulePlist_ : nullptr; }

std::optional<std::string> PlistManager::plistEntryServerTypeKey(int index) {
    static const std::array<const char*, 8> keys = {nullptr,   "MySQL",      "PostgreSQL", "Oracle",
                                                    "SQLite",  "SQL Server", "MariaDB",    "MongoDB"};
    if (index < 1 || index >= static_cast<int>(keys.size())) return std::nullopt;
    return std::string(keys[static_cast<size_t>(index)]);
}

COPlistValue* PlistManager::connPrefDictionaryForObject(const std::string& userUUID, const std::string& projectUUID,
                                                        int serverTypeIndex, const std::string& connectionName,
                                                        const std::string& catalogName, const std::string& schemaName,
                                                        const std::string& objectName,
                                                        const std::string& prefTypeKey) {
    if (prefTypeKey.empty()) throw InvalidParamException("prefType cannot be PlistEntryNone.");
    const std::optional<std::string> serverType = plistEntryServerTypeKey(serverTypeIndex);
    if (!prefPlist_ || !serverType) return nullptr;
    COPlistValue* level = &prefPlist_->memberDictionary("connpref")
                               .memberDictionary(userUUID)
                               .memberDictionary(projectUUID)
                               .memberDictionary(*serverType)
                               .memberDictionary(connectionName);
    if (serverTypeIndex == 2 || serverTypeIndex == 5) level = &level->memberDictionary(catalogName);
    level = &level->memberDictionary(schemaName).memberDictionary(objectName);
    return &level->memberDictionary(prefTypeKey + "pref");
}

COPlistValue* PlistManager::detailViewPrefDictionaryForKey(const std::string& key) {
    if (!prefPlist_) return nullptr;
    return &prefPlist_->memberDictionary("detailviewpref").memberDictionary(key);
}

COPlistValue* PlistManager::infoDictionaryForKey(const std::string& key) {
    if (!infoPlist_) return nullptr;
    for (const char* section : kInfoSections) {
        if (key == section) return &infoPlist_->memberDictionary(key);
    }
    return nullptr;
}

void PlistManager::clearKSYAccountDataInInfoPlistForLoginType(const std::string& loginKind) {
    if (loginKind != "divurursync" || !infoPlist_) return;
    infoPlist_->asDictionary()->erase("ksylogindata");
}

void PlistManager::clearKSYConnDataInConnPlist() {
    if (!connPlist_) return;
    std::erase_if(*connPlist_->asDictionary(), [](const auto& entry) { return entry.first != "0"; });
}

void PlistManager::tryRestore() {
    std::lock_guard objectGuard(objectLock_);
    std::vector<File> present;
    for (const File& file : files()) {
        if (exists(*file.path + ".bak")) present.push_back(file);
    }
    if (!present.empty()) {
        const int answer = CSInterfaceHooks::runModalAlert(
            {CSInterfaceHooks::localized("Restore Settings?"),
             CSInterfaceHooks::localized("Divurur is quitted improperly before. Do you want to restore settings?"),
             {CSInterfaceHooks::localized("Yes"), CSInterfaceHooks::localized("No")}});
        bool keep = answer < 0;  // nobody could answer: the copies wait for the next start
        if (answer == 0) {
            std::lock_guard saveGuard(lock_);
            for (const File& file : present) {
                CSFileLock folderLock(folderOf(*file.path));
                const std::string backup = *file.path + ".bak";
                // The copy goes in under a new name first, so the file is never missing or half there.
                std::string bytes;
                STFileError error = readWholeFile(backup, bytes);
                if (!error) error = saveFileSafely(*file.path, bytes);
                if (error) {
                    settingsLog("error when restoring <" + *file.path + "> from <" + backup + ">: " + error.message);
                    keep = true;
                    continue;
                }
                load(*file.path, *file.dictionary);
            }
        }
        if (!keep) {
            for (const File& file : present) ::unlink((*file.path + ".bak").c_str());
        }
    }
    for (const STFileError& failure : loadFailures_) {
        CSInterfaceHooks::showAlert({CSInterfaceHooks::localized("Settings Not Read"),
                                     failure.message + "\n" +
                                         CSInterfaceHooks::localized("The file is left as it is and is not saved."),
                                     {CSInterfaceHooks::localized("OK")}});
    }
}
