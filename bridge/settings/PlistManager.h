// The four property-list files of the application, held in memory for the whole run: the saved connections
// ("Common/conn.plist"), the per-object and per-view preferences ("Common/pref.plist"), this edition's state
// ("info.plist") and the batch-job schedules ("schedule.plist"). Callers get the dictionaries by reference and
// change them in place under the object lock; a save writes a file whole. Every save first copies the file to
// "<file>.bak" and removes that copy when the file is in place, so a copy that survives a run marks an interrupted
// save and start-up offers to restore from it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/SafeSave.h"
#include "platform/plist/COPlistValue.h"

// The save of one property-list file with its backup copy: the file (when it exists) is copied to "<path>.bak",
// which fails while a copy is already there, and then nothing is written; the folder is made when missing; the
// dictionary is written whole through a safe save; the copy is removed. Failures are logged with the texts of the
// settings log and returned. `stepHook` (may be empty) is called after each step: 1 copied, 2 written, 3 removed.
STFileError savePlistWithBackup(const COPlistValue& dictionary, const std::string& path,
                                const std::function<void(int)>& stepHook = {});

// Raised by the preference lookup for an empty preference kind.
class InvalidParamException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class PlistManager {
public:
    // The shared manager, made (and its files loaded) on the first call. Made only after the settings migration,
    // which writes info.plist itself.
    static PlistManager& defaultManager();
    // Drops the shared manager so the next call loads the files again (tests, and nothing else).
    static void resetDefaultManager();

    // A manager of the files in these two folders: conn and pref in `commonFolder`, info and schedule in
    // `productLineFolder`. Loads the four files in the order conn, pref, info, schedule.
    PlistManager(std::string commonFolder, std::string productLineFolder);

    // The object lock: held by whoever copies, changes or replaces a dictionary from another thread than the main
    // one (the engine callbacks). Taken before the save lock where both are held.
    std::recursive_mutex& objectLock() { return objectLock_; }

    // The file's dictionary; a new empty one when it does not exist; none (and the reason) when it does not parse.
    static std::optional<COPlistValue> loadPlist(const std::string& path, STFileError* error = nullptr);
    // Saves the dictionary to the path under the save lock and an advisory lock on the folder (other processes save
    // the same files). A save is refused while a backup copy of the file exists (an interrupted save the restore has
    // not dealt with yet); the refusal, like every failed save, is returned and shown to the user.
    STFileError saveWithDict(const COPlistValue& dictionary, const std::string& path);
    STFileError saveConnPlist();
    STFileError savePrefPlist();
    STFileError saveInfoPlist();
    STFileError saveSchedulePlist();

    // The whole dictionaries of conn.plist and schedule.plist; null when the file failed to parse.
    COPlistValue* connPlist();
    COPlistValue* schedulePlist();

    // The key of a server-type index of the preference tree: 1 "MySQL" ... 7 "MongoDB"; none for 0 and others.
    static std::optional<std::string> plistEntryServerTypeKey(int index);
    // The preference dictionary of an object: "connpref" → user → project → server type → connection → (catalog →)
    // schema → object → kind + "pref", made along the way. Catalog levels only for PostgreSQL (2) and SQL Server
    // (5). Throws InvalidParamException for an empty kind; null when pref.plist failed to parse or the index has no
    // key.
    COPlistValue* connPrefDictionaryForObject(const std::string& userUUID, const std::string& projectUUID,
                                              int serverTypeIndex, const std::string& connectionName,
                                              const std::string& catalogName, const std::string& schemaName,
                                              const std::string& objectName, const std::string& prefTypeKey);
    // "detailviewpref"/key of pref.plist, made when missing.
    COPlistValue* detailViewPrefDictionaryForKey(const std::string& key);
    // A section of info.plist, made empty when missing; null for a key outside "appinfo", "continues",
    // "favorites", "recents", "startups", "autosaves", "ksylogindata", "servermonitor" (exact case).
    COPlistValue* infoDictionaryForKey(const std::string& key);
    // For "divurursync": removes "ksylogindata". Not saved.
    void clearKSYAccountDataInInfoPlistForLoginType(const std::string& loginKind);
    // Removes every top-level entry of conn.plist but "0" (the connections of cloud users). Not saved.
    void clearKSYConnDataInConnPlist();

    // At start-up, after the migration and before any window reads a file: when backup copies exist, asks
    // "Restore Settings?" and on "Yes" puts each copy in place of its file (conn, info, pref, schedule) and reads it
    // again; without errors, or on "No", the copies are removed. A file that was missing is no failed removal. A
    // file still unreadable afterwards is reported to the user. Without an interface to ask, nothing changes.
    void tryRestore();

    // The files that exist but did not parse when they were last read, with the reasons.
    std::vector<STFileError> loadFailures();

    std::string connPlistPath() const { return connPlistPath_; }
    std::string prefPlistPath() const { return prefPlistPath_; }
    std::string infoPlistPath() const { return infoPlistPath_; }
    std::string schedulePlistPath() const { return schedulePlistPath_; }

    // For crash tests: called after each step of a save (1 backup copied, 2 file in place, 3 backup removed).
    void setSaveStepHookForTests(std::function<void(int step)> hook) { saveStepHook_ = std::move(hook); }

private:
    struct File {
        std::string* path;
        std::optional<COPlistValue>* dictionary;
    };
    std::vector<File> files();
    STFileError save(const std::optional<COPlistValue>& dictionary, const std::string& path);
    STFileError lockedSave(const COPlistValue& dictionary, const std::string& path);
    void load(const std::string& path, std::optional<COPlistValue>& dictionary);

    std::string connPlistPath_;
    std::string infoPlistPath_;
    std::string prefPlistPath_;
    std::string schedulePlistPath_;
    std::optional<COPlistValue> connPlist_;
    std::optional<COPlistValue> infoPlist_;
    std::optional<COPlistValue> prefPlist_;
    std::optional<COPlistValue> schedulePlist_;
    std::vector<STFileError> loadFailures_;
    std::recursive_mutex objectLock_;
    std::mutex lock_;  // the save lock
    std::function<void(int)> saveStepHook_;
};
