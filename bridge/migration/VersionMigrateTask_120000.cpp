// The version-12 import: its frame, the connection list, the preferences and application information, the files
// and the passwords.
#include "bridge/migration/VersionMigrateTask_120000.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>

#include "bridge/settings/KORKeyChainStore.h"
#include "bridge/settings/Preferences.h"
#include "bridge/settings/SettingsLog.h"
#include "engine/runtime/AppFolders.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/plist/PlistFile.h"

namespace {

std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}

bool useEnvironmentSettings = true;
std::optional<STLegacyStoreSettings> chosenSettings;

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void makeFolder(const std::string& folder) {
    if (STFileError error = createPrivateFolders(folder)) {
        settingsLog("error when creating path " + folder + ": " + error.message);
    }
}

void writeLogged(const std::string& path, const COPlistValue& value) {
    if (STFileError error = writePlistFile(path, value)) settingsLog(error.message);
}

// Moves the value under the old key to the new key; nothing when the old key is absent.
void move(COPlistValue& record, const char* from, const char* to) {
    const COPlistValue* value = record.member(from);
    if (value == nullptr) return;
    COPlistValue taken = *value;
    record.asDictionary()->erase(from);
    record.setMember(to, std::move(taken));
}

void copy(COPlistValue& record, const char* from, const char* to) {
    if (const COPlistValue* value = record.member(from)) {
        COPlistValue kept = *value;
        record.setMember(to, std::move(kept));
    }
}

// The element at a position; null beyond the end.
const COPlistValue* element(const COPlistValue::Array& array, size_t position) {
    return position < array.size() ? &array[position] : nullptr;
}

void setFrom(COPlistValue& target, const char* key, const COPlistValue* value) {
    if (value != nullptr) target.setMember(key, *value);
}

bool flag(const COPlistValue* value) { return value != nullptr && value->getBool(); }

std::string text(const COPlistValue* value) { return value != nullptr ? value->getString() : std::string(); }

// The file kinds of each old product line: data transfer, data synchronization, structure synchronization,
// batch job.
const std::map<std::string, std::array<const char*, 4>>& kindsByProductLine() {
    static const std::map<std::string, std::array<const char*, 4>> kinds = {
        {"Divurur for MySQL", {"kpt", "kpd", "kps", "kpj"}},
        {"Divurur for MariaDB", {"kmpt", "kmpd", "kmps", "kmpj"}},
        {"Divurur for PostgreSQL", {"kppt", "kppd", "kpps", "kppj"}},
        {"Divurur for SQL Server", {"kspt", "kspd", "ksps", "kspj"}},
        {"Divurur for Oracle", {"kopt", "kopd", "kops", "kopj"}},
        {"Divurur for SQLite", {"klpt", "klpd", "klps", "klpj"}},
        {"Divurur Ultrane", {"kapt", "kpd", "kps", "kapj"}},
    };
    return kinds;
}

// Copies every entry of the folder (not descending) whose extension is `extension`, exactly, under its base name
// and the new extension; an existing destination is never replaced. Failures are logged.
void copyFilesWithExtension(const std::string& from, const std::string& to, const std::string& extension,
                            const std::string& newExtension) {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& entry : entries) {
        if (entry.extension() != "." + extension) continue;
        const std::string target = to + "/" + entry.stem().string() + "." + newExtension;
        if (STFileError failure = copyFileExclusively(entry.string(), target)) settingsLog("error: " + failure.message);
    }
}

std::string oldFolder() { return applicationCompanyFolder(); }

}  // namespace

VersionMigrateTask_120000::VersionMigrateTask_120000()
    : shouldMigratePasswordAndCommonFolder_(!exists(applicationSupportCommonFolder() + "/conn.plist")) {
    std::lock_guard guard(settingsLock());
    legacySettings_ = useEnvironmentSettings ? legacyStoreSettingsFromEnvironment() : chosenSettings;
}

void VersionMigrateTask_120000::setLegacyStoreSettings(std::optional<STLegacyStoreSettings> settings) {
    std::lock_guard guard(settingsLock());
    useEnvironmentSettings = false;
    chosenSettings = std::move(settings);
}

const std::vector<std::string>& VersionMigrateTask_120000::dbKeyList() {
    static const std::vector<std::string> keys = {"MySQL", "MariaDB", "PostgreSQL", "SQL Server", "Oracle", "SQLite"};
    return keys;
}

const std::vector<std::string>& VersionMigrateTask_120000::productLineNameList() {
    static const std::vector<std::string> names = {"Divurur for MySQL",      "Divurur for MariaDB",
                                                   "Divurur for PostgreSQL", "Divurur for SQL Server",
                                                   "Divurur for Oracle",     "Divurur for SQLite",
                                                   "Divurur Ultrane"};
    return names;
}

const std::map<std::string, std::string>& VersionMigrateTask_120000::oldBundleIdentifierDict() {
    static const std::map<std::string, std::string> identifiers = {
        {"Divurur for MySQL", "com.dolva.Divurur"},
        {"Divurur for MariaDB", "com.dolva.DivururMariaDB"},
        {"Divurur for PostgreSQL", "com.dolva.DivururPG"},
        {"Divurur for SQL Server", "com.dolva.DivururMSSQL"},
        {"Divurur for Oracle", "com.dolva.DivururORA"},
        {"Divurur for SQLite", "com.dolva.DivururSQLite"},
        {"Divurur Ultrane", "com.dolva.DivururUltrane"},
    };
    return identifiers;
}

void VersionMigrateTask_120000::runMigrate() {
    migrateApplicationSupportFolder();
    migratePassword();
}

void VersionMigrateTask_120000::migrateApplicationSupportFolder() {
    createCommonFolder();
    migrateProfilesFolder();
    const std::optional<COPlistValue> old = retrieveOldPreferencePlist();
    migrateToConnPlistWithOldPlist(old);
    migrateToPrefPlistWithOldPlist(old);
    migrateToInfoPlistWithOldPlist(old);
}

void VersionMigrateTask_120000::createCommonFolder() {
    makeFolder(applicationSupportFolder());
    makeFolder(applicationSupportCommonFolder());
}

std::optional<COPlistValue> VersionMigrateTask_120000::retrieveOldPreferencePlist() {
    COPlistValue old;
    const STFileError error = readPlistFile(oldFolder() + "/preference.plist", old);
    if (error) {
        if (error.code != ENOENT) settingsLog(error.message);  // a damaged old file: nothing is imported from it
        return std::nullopt;
    }
    return old;
}

// ---- Connections ---------------------------------------------------------------------------------------------

std::int64_t VersionMigrateTask_120000::windowsCodePageForOldEncoding(std::int64_t encoding) {
    static const std::map<std::int64_t, std::int64_t> pages = {
        {1, 20127},           {3, 51932},           {4, 65001},           {5, 28591},
        {8, 932},             {9, 28592},           {10, 1200},           {11, 1251},
        {12, 1252},           {13, 1253},           {14, 1254},           {15, 1250},
        {21, 50220},          {30, 10000},          {0x90000100, 1201},   {0x94000100, 1200},
        {0x80000505, 1255},   {0x80000506, 1256},   {0x80000507, 1257},   {0x80000508, 1258},
        {0x8000041D, 874},    {0x80000631, 936},    {0x80000632, 54936},  {0x80000A03, 950},
        {0x80000422, 949},    {0x80000940, 51949},  {0x80000A02, 20866},  {0x8000020F, 28605},
        {0x80000205, 28595},  {0x80000207, 28597},  {0x80000208, 28598},  {0x80000206, 28596},
    };
    const auto found = pages.find(encoding);
    return found != pages.end() ? found->second : 0;
}

void VersionMigrateTask_120000::migrateToConnPlistWithOldPlist(const std::optional<COPlistValue>& oldPlist) {
    const std::string path = applicationSupportCommonFolder() + "/conn.plist";
    if (exists(path)) return;
    COPlistValue list = COPlistValue::dictionary();
    for (const std::string& key : dbKeyList()) setUpConnPlistLocalServers(list, oldPlist, key);
    for (auto& [user, projects] : *list.asDictionary()) {
        if (projects.asDictionary() == nullptr) continue;
        for (auto& [project, databases] : *projects.asDictionary()) {
            for (const std::string& key : dbKeyList()) {
                COPlistValue* records = databases.member(key);
                if (records == nullptr || records->asDictionary() == nullptr) continue;
                for (auto& [name, record] : *records->asDictionary()) {
                    if (record.isDictionary()) reorganizeServerInfo(record, key);
                }
            }
        }
    }
    writeLogged(path, list);
}

void VersionMigrateTask_120000::setUpConnPlistLocalServers(COPlistValue& list,
                                                           const std::optional<COPlistValue>& oldPlist,
                                                           const std::string& dbKey) {
    COPlistValue& local = list.memberDictionary("0").memberDictionary("0");
    if (!oldPlist) return;
    const COPlistValue* entry = oldPlist->member(dbKey);
    if (entry == nullptr || !entry->isDictionary()) return;
    COPlistValue servers = COPlistValue::dictionary();
    if (const COPlistValue* old = entry->member("servers"); old != nullptr && old->isDictionary()) servers = *old;
    local.setMember(dbKey, std::move(servers));
}

void VersionMigrateTask_120000::reorganizeServerInfo(COPlistValue& record, const std::string& dbKey) {
    // 1. The encoding: 0 (the connection's own charset) unless the old record chose a charset of its own.
    if (const COPlistValue* encoding = record.member("encoding")) {
        const COPlistValue* own = record.member("usemycharset");
        const std::int64_t page = (own == nullptr || own->getBool()) ? 0 : windowsCodePageForOldEncoding(encoding->getInteger());
        record.setMember("encoding", COPlistValue(page));
    }
    // 2. A time-out of 0 means none.
    if (const COPlistValue* timeout = record.member("timeout"); timeout != nullptr && timeout->getInteger() == 0) {
        record.asDictionary()->erase("timeout");
    }
    // 3. The custom database list.
    if (const COPlistValue* use = record.member("useadvsetting")) record.setMember("usecustomdblist", *use);
    if (const COPlistValue* names = record.member("advdatabasenames"); names != nullptr && names->asArray()) {
        COPlistValue::Array list;
        for (const COPlistValue& name : *names->asArray()) {
            list.push_back(COPlistValue(
                COPlistValue::Dictionary{{"name", name}, {"autoopen", COPlistValue(std::int64_t{0})}}));
        }
        record.setMember("customdblist", COPlistValue(std::move(list)));
    }
    for (const char* key : {"useadvsetting", "advdatabasenames", "advdatabaseaccounts"}) record.asDictionary()->erase(key);
    // 4. The HTTP tunnel.
    {
        const COPlistValue* oldArray = record.member("http_param");
        const COPlistValue* advanced = record.member("http_param_adv");
        std::optional<COPlistValue> http;
        if (oldArray != nullptr && oldArray->asArray() != nullptr) {
            const COPlistValue::Array& array = *oldArray->asArray();
            COPlistValue dictionary = COPlistValue::dictionary();
            if (advanced != nullptr) setFrom(dictionary, "encodebase64", advanced->member("encodebase64"));
            setFrom(dictionary, "url", element(array, 0));
            setFrom(dictionary, "useauth", element(array, 1));
            setFrom(dictionary, "username", element(array, 2));
            setFrom(dictionary, "savepassword", element(array, 3));
            setFrom(dictionary, "key", element(array, 4));
            http = std::move(dictionary);
        }
        record.asDictionary()->erase("http_param_adv");
        record.asDictionary()->erase("http_param");
        if (http) record.setMember("http_param", std::move(*http));
    }
    // 5. The SSH tunnel; its password comes from "sshpass", which stays.
    if (const COPlistValue* oldArray = record.member("tunnel_param"); oldArray != nullptr) {
        std::optional<COPlistValue> ssh;
        if (const COPlistValue::Array* array = oldArray->asArray()) {
            COPlistValue dictionary = COPlistValue::dictionary();
            setFrom(dictionary, "host", element(*array, 0));
            setFrom(dictionary, "port", element(*array, 1));
            setFrom(dictionary, "username", element(*array, 2));
            setFrom(dictionary, "key", record.member("sshpass"));
            setFrom(dictionary, "savepassword", element(*array, 4));
            if (array->size() >= 6) {
                setFrom(dictionary, "authtype", element(*array, 5));
                setFrom(dictionary, "pkeyfile", element(*array, 6));
            }
            dictionary.setMember("usecompression", array->size() >= 8 ? *element(*array, 7) : COPlistValue(false));
            ssh = std::move(dictionary);
        }
        record.asDictionary()->erase("tunnel_param");
        if (ssh) record.setMember("ssh_param", std::move(*ssh));
    }
    // 6. SSL.
    if (const COPlistValue* oldArray = record.member("ssl_param"); oldArray != nullptr) {
        std::optional<COPlistValue> ssl;
        if (const COPlistValue::Array* array = oldArray->asArray()) {
            COPlistValue dictionary = COPlistValue::dictionary();
            if (array->size() >= 6) {
                setFrom(dictionary, "useauth", element(*array, 0));
                setFrom(dictionary, "clientkeyfile", element(*array, 1));
                setFrom(dictionary, "clientcert", element(*array, 2));
                if (dbKey == "MySQL") {
                    setFrom(dictionary, "cacert", element(*array, 3));
                    setFrom(dictionary, "cipher", element(*array, 5));
                } else if (dbKey == "PostgreSQL") {
                    setFrom(dictionary, "rootcert", element(*array, 3));
                    setFrom(dictionary, "crlfile", element(*array, 4));
                    setFrom(dictionary, "mode", element(*array, 5));
                }
            }
            ssl = std::move(dictionary);
        }
        record.asDictionary()->erase("ssl_param");
        if (ssl) record.setMember("ssl_param", std::move(*ssl));
    }
    const std::int64_t kind = record.member("dbsp") != nullptr ? record.member("dbsp")->getInteger() : 0;
    if (kind == 3) {  // Oracle
        move(record, "defaultdatabase", "servicename");
        move(record, "netservicename", "tns");
        if (const COPlistValue* instance = record.member("instancetype")) {
            record.setMember("servicenametype",
                             COPlistValue(std::int64_t{instance->getString() == "SERVICE_NAME" ? 0 : 1}));
            record.asDictionary()->erase("instancetype");
        }
        move(record, "authenticationrole", "connectionrole");
    } else if (kind == 5) {  // SQL Server
        if (record.member("defaultdatabase") == nullptr) record.setMember("defaultdatabase", COPlistValue(""));
    } else if (kind == 4) {  // SQLite: the copies come before the moves
        copy(record, "savepassword", "saveencryptpassword");
        move(record, "saveloginpassword", "savepassword");
        copy(record, "key", "encryptkey");
        move(record, "loginkey", "key");
        COPlistValue::Array attached;
        if (const COPlistValue* old = record.member("attacheddbs")) {
            if (const auto* entries = old->asDictionary()) {
                for (const auto& [name, entry] : *entries) {
                    COPlistValue converted = entry;
                    if (converted.isDictionary()) {
                        converted.setMember("encrypted", COPlistValue(entry.member("password") != nullptr));
                    }
                    attached.push_back(std::move(converted));
                }
            } else if (const auto* array = old->asArray()) {
                attached = *array;
            }
        }
        record.setMember("attacheddbs", COPlistValue(std::move(attached)));
    }
}

// ---- Preferences and application information ------------------------------------------------------------------

std::optional<COPlistValue> VersionMigrateTask_120000::convertOldKeyForConnPref(const std::string& oldKey,
                                                                                unsigned convertOptions) {
    struct Prefix {
        unsigned bit;
        const char* prefix;
        const char* prefName;
    };
    static const Prefix prefixes[] = {{2, "_view_", "viewpref"},
                                      {4, "_storedproc_", "storedprocpref"},
                                      {1, "_query_", "querypref"},
                                      {8, "_mview_", "mviewpref"},
                                      {16, "_event_", "eventpref"}};
    for (const Prefix& p : prefixes) {
        if ((convertOptions & p.bit) == 0 || oldKey.rfind(p.prefix, 0) != 0) continue;
        return COPlistValue(COPlistValue::Dictionary{{"key", COPlistValue(oldKey.substr(std::string(p.prefix).size()))},
                                                     {"prefname", COPlistValue(p.prefName)}});
    }
    return std::nullopt;
}

namespace {

// Replaces the whole content of the dictionary at the end of the path with the old preferences without
// "framestring".
void transfer(COPlistValue& root, std::initializer_list<std::string> path, const COPlistValue& preferences) {
    COPlistValue* level = &root;
    for (const std::string& key : path) level = &level->memberDictionary(key);
    COPlistValue kept = preferences;
    if (auto* entries = kept.asDictionary()) entries->erase("framestring");
    *level = kept.isDictionary() ? kept : COPlistValue::dictionary();
}

std::string member(const COPlistValue& pair, const char* key) { return pair.member(key)->getString(); }

}  // namespace

void VersionMigrateTask_120000::migrateToPrefPlistWithOldPlist(const std::optional<COPlistValue>& oldPlist) {
    const std::string path = applicationSupportCommonFolder() + "/pref.plist";
    if (exists(path)) return;
    COPlistValue prefs = COPlistValue::dictionary();
    for (const std::string& key : dbKeyList()) setUpPrefPlistConnPref(prefs, oldPlist, key);
    setUpPrefPlistForServerMonitor(prefs, oldPlist);
    writeLogged(path, prefs);
}

void VersionMigrateTask_120000::setUpPrefPlistConnPref(COPlistValue& prefs, const std::optional<COPlistValue>& oldPlist,
                                                       const std::string& dbKey) {
    convertPrefPlistConnPrefForProject(prefs.memberDictionary("connpref").memberDictionary("0").memberDictionary("0"),
                                       oldPlist, dbKey);
}

void VersionMigrateTask_120000::convertPrefPlistConnPrefForProject(COPlistValue& destination,
                                                                   const std::optional<COPlistValue>& oldPlist,
                                                                   const std::string& dbKey) {
    COPlistValue& d = destination.memberDictionary(dbKey);
    if (!oldPlist) return;
    const COPlistValue* entry = oldPlist->member(dbKey);
    if (entry == nullptr) return;
    const bool threeLevels = dbKey == "PostgreSQL" || dbKey == "SQL Server";
    constexpr unsigned kAll = 1 | 2 | 4 | 8 | 16;
    if (const COPlistValue* p = entry->member("serverspreferences"); p != nullptr && p->asDictionary() != nullptr) {
        for (const auto& [c, tree] : *p->asDictionary()) {
            if (!tree.isDictionary()) continue;
            COPlistValue& connection = d.memberDictionary(c);
            for (const auto& [k, value] : *tree.asDictionary()) {
                if (const auto pair = convertOldKeyForConnPref(k, 1)) {
                    if (threeLevels) {
                        transfer(connection, {"", "", member(*pair, "key"), member(*pair, "prefname")}, value);
                    } else {
                        transfer(connection, {"", member(*pair, "key"), member(*pair, "prefname")}, value);
                    }
                    continue;
                }
                if (!value.isDictionary()) continue;
                for (const auto& [m, inner] : *value.asDictionary()) {
                    if (!threeLevels) {
                        if (const auto pair = convertOldKeyForConnPref(m, kAll)) {
                            transfer(connection, {k, member(*pair, "key"), member(*pair, "prefname")}, inner);
                        }
                        continue;
                    }
                    if (const auto pair = convertOldKeyForConnPref(m, 1)) {
                        transfer(connection, {k, "", member(*pair, "key"), member(*pair, "prefname")}, inner);
                        continue;
                    }
                    if (!inner.isDictionary()) continue;
                    for (const auto& [o, objectPrefs] : *inner.asDictionary()) {
                        if (const auto pair = convertOldKeyForConnPref(o, kAll)) {
                            transfer(connection, {k, m, member(*pair, "key"), member(*pair, "prefname")}, objectPrefs);
                        }
                    }
                }
            }
        }
    }
    // Every old connection gets its server preferences, with its marker colour when it had one.
    if (const COPlistValue* s = entry->member("servers"); s != nullptr && s->asDictionary() != nullptr) {
        for (const auto& [c, record] : *s->asDictionary()) {
            COPlistValue* server = &d.memberDictionary(c).memberDictionary("").memberDictionary("");
            if (threeLevels) server = &server->memberDictionary("");
            server = &server->memberDictionary("serverpref");
            if (const COPlistValue* color = record.member("color")) server->setMember("markercolor", *color);
        }
    }
}

void VersionMigrateTask_120000::setUpPrefPlistForServerMonitor(COPlistValue& prefs,
                                                               const std::optional<COPlistValue>& oldPlist) {
    COPlistValue& monitor = prefs.memberDictionary("servermonitorpref");
    if (!oldPlist) return;
    for (const std::string& key : dbKeyList()) {
        const COPlistValue* entry = oldPlist->member(key);
        if (entry == nullptr) continue;
        if (const COPlistValue* settings = entry->member("servermonitor")) monitor.setMember(key, *settings);
    }
}

void VersionMigrateTask_120000::migrateToInfoPlistWithOldPlist(const std::optional<COPlistValue>& oldPlist) {
    static const std::map<std::string, std::string> oldKeys = {
        {"Divurur for MySQL", "MySQL"},           {"Divurur for MariaDB", "MariaDB"},
        {"Divurur for PostgreSQL", "PostgreSQL"}, {"Divurur for SQL Server", "SQL Server"},
        {"Divurur for Oracle", "Oracle"},         {"Divurur for SQLite", "SQLite"},
        {"Divurur Ultrane", "Ultrane"},
    };
    COPlistValue info = COPlistValue::dictionary();
    const COPlistValue* oldEntry = nullptr;
    if (const auto key = oldKeys.find(applicationSupportProductLineFolderName()); key != oldKeys.end() && oldPlist) {
        oldEntry = oldPlist->member(key->second);
    }
    setUpInfoPlistKsyLoginInfo(info, oldEntry);
    makeFolder(applicationSupportProductLineFolder());
    writeLogged(applicationSupportProductLineFolder() + "/info.plist", info);
}

void VersionMigrateTask_120000::setUpInfoPlistKsyLoginInfo(COPlistValue& info, const COPlistValue* oldDbDict) {
    info.setMember("appinfo", COPlistValue(COPlistValue::Dictionary{{"migrateappversion", COPlistValue(migrateVersion())}}));
    if (oldDbDict == nullptr) return;
    if (const COPlistValue* login = oldDbDict->member("logindata")) {
        COPlistValue kept = *login;
        // The sign-in ticket is a secret the cloud account keeps in the keychain: a user who had one signs in again.
        if (auto* entries = kept.asDictionary()) entries->erase("tgt");
        info.setMember("ksylogindata", std::move(kept));
    }
}

// ---- Files ----------------------------------------------------------------------------------------------------

void VersionMigrateTask_120000::migrateProfilesFolder() {
    for (const std::string& folder :
         {applicationSupportCommonFolder() + "/Profiles", applicationSupportProductLineFolder() + "/Profiles"}) {
        if (STFileError error = createPrivateFolders(folder)) {
            settingsLog("error when creating path " + folder + ": " + error.message);
            return;
        }
    }
    const std::string name = applicationSupportProductLineFolderName();
    copyVGroupFileForOldProductLineName(name);
    const auto identifier = oldBundleIdentifierDict().find(name);
    copyModelsForOldProductLineName(name, identifier != oldBundleIdentifierDict().end()
                                              ? std::optional<std::string>(identifier->second)
                                              : std::nullopt);
    copySchedulesForOldProductLineName(name);
    migrateSchedulePlistForOldProductLineName(name);
    copyDataSyncProfiles();
    copyDataTransferProfiles();
    copyStructureSyncProfiles();
}

void VersionMigrateTask_120000::copyVGroupFileForOldProductLineName(const std::string& name) {
    const std::string source = oldFolder() + "/" + name + "/Profiles/vgroup.json";
    if (!exists(source)) return;
    const std::string folder = applicationSupportProductLineFolder() + "/Profiles";
    if (STFileError error = createPrivateFolders(folder)) {
        settingsLog("error when creating path " + folder + ": " + error.message);
        return;
    }
    const std::string target = folder + "/vgroup.json";
    if (STFileError error = copyFileExclusively(source, target)) {
        settingsLog("error when copying file from " + source + " to " + target + ": " + error.message);
    }
}

void VersionMigrateTask_120000::copyModelsForOldProductLineName(const std::string& name,
                                                                const std::optional<std::string>& bundleIdentifier) {
    if (!bundleIdentifier) return;
    COPlistValue preferences;
    if (*bundleIdentifier == applicationBundleIdentifier()) {
        preferences = standardUserDefaults().objectForKey("preferences");
    } else {
        CSUserDefaults old(applicationSupportFolder() + "/Defaults", *bundleIdentifier, true);
        preferences = old.objectForKey("preferences");
    }
    std::string folder = oldFolder() + "/" + name + "/DataModels";
    if (const COPlistValue* path = preferences.member("DataModelsPath"); path != nullptr && path->isString()) {
        folder = path->getString();
    }
    copyFilesWithExtension(folder, applicationSupportProductLineFolder() + "/Profiles", "kdm", "kdm");
}

void VersionMigrateTask_120000::copySchedulesForOldProductLineName(const std::string& name) {
    const auto kinds = kindsByProductLine().find(applicationSupportProductLineFolderName());
    if (kinds == kindsByProductLine().end() || kindsByProductLine().count(name) == 0) return;
    copyFilesWithExtension(oldFolder() + "/" + name + "/Schedules", applicationSupportProductLineFolder() + "/Profiles",
                           "xml", kinds->second[3]);
}

void VersionMigrateTask_120000::migrateSchedulePlistForOldProductLineName(const std::string& name) {
    COPlistValue schedule;
    if (readPlistFile(oldFolder() + "/" + name + "/schedule.plist", schedule)) return;
    COPlistValue oldJobs = schedule.member("Jobs") != nullptr ? *schedule.member("Jobs") : COPlistValue();
    schedule.asDictionary()->erase("Jobs");
    if (const auto* jobs = oldJobs.asDictionary()) {
        for (const auto& [key, job] : *jobs) {
            const COPlistValue* jobName = job.member("name");
            const COPlistValue* command = job.member("command");
            // A job without a name or without its two leading command elements cannot be run by name: skipped.
            if (jobName == nullptr || !jobName->isString() || command == nullptr || command->asArray() == nullptr ||
                command->asArray()->size() < 2) {
                settingsLog("error: the schedule \"" + key + "\" has no name or command and is not imported");
                continue;
            }
            COPlistValue converted = job;
            converted.asDictionary()->erase("name");
            COPlistValue::Array arguments(command->asArray()->begin() + 2, command->asArray()->end());
            converted.setMember("command", COPlistValue(std::move(arguments)));
            schedule.memberDictionary("Jobs").setMember(jobName->getString(), std::move(converted));
        }
    }
    makeFolder(applicationSupportProductLineFolder());
    writeLogged(applicationSupportProductLineFolder() + "/schedule.plist", schedule);
}

void VersionMigrateTask_120000::copyToolProfiles(const std::string& folderName, int kindColumn) {
    if (!shouldMigratePasswordAndCommonFolder_) return;
    for (const std::string& name : productLineNameList()) {
        copyFilesWithExtension(oldFolder() + "/" + name + "/" + folderName,
                               applicationSupportCommonFolder() + "/Profiles", "xml",
                               kindsByProductLine().at(name)[static_cast<size_t>(kindColumn)]);
    }
}

void VersionMigrateTask_120000::copyDataSyncProfiles() { copyToolProfiles("Data Synchronize Profiles", 1); }
void VersionMigrateTask_120000::copyDataTransferProfiles() { copyToolProfiles("Data Transfer Profiles", 0); }
void VersionMigrateTask_120000::copyStructureSyncProfiles() { copyToolProfiles("Structure Synchronize Profiles", 2); }

// ---- Passwords ------------------------------------------------------------------------------------------------

std::optional<std::string> VersionMigrateTask_120000::retrieveOldKey(const COPlistValue* storedData) {
    const std::string input = storedData != nullptr && storedData->asData() != nullptr ? storedData->asData()->bytes
                                                                                         : std::string();
    std::string output;
    if (decryptLegacyPasswordData(legacySettings_, input, output) != 0) return std::nullopt;
    // Only text that is valid UTF-8 is a password.
    size_t i = 0;
    while (i < output.size()) {
        const unsigned char c = static_cast<unsigned char>(output[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > output.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(output[i + k]) & 0xC0) != 0x80) return std::nullopt;
        }
        i += length;
    }
    return output;
}

void VersionMigrateTask_120000::migratePassword() {
    if (!shouldMigratePasswordAndCommonFolder_) return;
    const std::string path = applicationSupportCommonFolder() + "/conn.plist";
    COPlistValue list;
    if (readPlistFile(path, list)) return;
    if (!legacySettings_) {
        settingsLog("no pass phrase and salt of the old password store are configured: saved passwords of the "
                    "older version are not imported");
    }
    for (auto& [user, projects] : *list.asDictionary()) {
        if (projects.asDictionary() == nullptr) continue;
        for (auto& [project, databases] : *projects.asDictionary()) {
            if (databases.asDictionary() == nullptr) continue;
            for (auto& [dbKey, records] : *databases.asDictionary()) {
                if (records.asDictionary() == nullptr) continue;
                for (auto& [name, record] : *records.asDictionary()) {
                    if (record.isDictionary()) setUpPasswordToKeyChainWithServerInfoDict(record, user, project, dbKey, name);
                }
            }
        }
    }
    writeLogged(path, list);
}

void VersionMigrateTask_120000::setUpPasswordToKeyChainWithServerInfoDict(COPlistValue& record,
                                                                          const std::string& userID,
                                                                          const std::string& projectID,
                                                                          const std::string& dbKey,
                                                                          const std::string& connName) {
    KORKeyChainStore& store = KORKeyChainStore::defaultKeyChainStore();
    auto save = [&](const std::string& account, const std::string& password, std::uint32_t keyType) {
        KORKeyChainData data = KORKeyChainData::keyChainDataWithUserID(
            userID == "0" ? "local" : userID, projectID == "0" ? "local" : projectID, connName, dbKey, &account,
            &password);
        data.keyType = keyType;
        store.storePasswordWithData(data);
    };
    if (flag(record.member("savepassword"))) {
        if (auto password = retrieveOldKey(record.member("key"))) save(text(record.member("username")), *password, 0);
    }
    record.asDictionary()->erase("key");

    if (COPlistValue* ssh = record.member("ssh_param"); ssh != nullptr && ssh->isDictionary()) {
        if (const COPlistValue* key = ssh->member("key")) {
            if (auto password = retrieveOldKey(key)) save(text(ssh->member("username")), *password, KORKeyTypeSSH);
        }
        ssh->asDictionary()->erase("key");
    }
    if (COPlistValue* http = record.member("http_param"); http != nullptr && http->isDictionary()) {
        if (flag(http->member("savepassword"))) {
            if (auto password = retrieveOldKey(http->member("key"))) {
                save(text(http->member("username")), *password, KORKeyTypeHTTPTunnel);
            }
        }
        http->asDictionary()->erase("key");
    }
    if (record.member("dbsp") != nullptr && record.member("dbsp")->getInteger() == 4) {
        if (flag(record.member("saveencryptpassword"))) {
            if (auto password = retrieveOldKey(record.member("encryptkey"))) save("", *password, KORKeyTypeEncrypt);
        }
        record.asDictionary()->erase("encryptkey");
        if (COPlistValue* attached = record.member("attacheddbs"); attached != nullptr && attached->asArray()) {
            for (COPlistValue& entry : *attached->asArray()) {
                const COPlistValue* password = entry.member("password");
                if (password == nullptr) continue;
                save(text(entry.member("dbname")), password->getString(), KORKeyTypeAttachedDatabase);
                entry.asDictionary()->erase("password");
            }
        }
    }
}
