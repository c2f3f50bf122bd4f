// The engine callbacks and their installers.
#include "bridge/CCCore.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "bridge/CCDivurur.h"
#include "bridge/settings/CSInterfaceHooks.h"
#include "bridge/settings/KORKeyChainStore.h"
#include "bridge/settings/PlistManager.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/NumberText.h"
#include "platform/dispatch/OperationQueue.h"

namespace {

constexpr const char* kCloudLoginKind = "divurursync";
constexpr const char* kAccountSection = "ksylogindata";
constexpr const char* kTicket = "tgt";

KORKeyChainData keyChainRecord(const std::string& kind, const std::string& userId, const std::string& projectId,
                               const std::string& connectionName, const std::string& dbType,
                               const std::string& account, const std::string* password) {
    const bool local = userId == "0";  // the local space, whatever project id was given
    KORKeyChainData data = KORKeyChainData::keyChainDataWithUserID(
        local ? "local" : userId, local ? "local" : projectId, connectionName, dbType, &account, password);
    data.keyType = CCCore::keyTypeForKind(kind);
    return data;
}

void keyChainLoad(std::string& password, const std::string& kind, const std::string& userId,
                  const std::string& projectId, const std::string& connectionName, const std::string& dbType,
                  const std::string& account) {
    KORKeyChainData data = keyChainRecord(kind, userId, projectId, connectionName, dbType, account, nullptr);
    KORKeyChainStore::defaultKeyChainStore().readPasswordIntoData(data);
    password = data.password;
}

void keyChainSave(const std::string& password, const std::string& kind, const std::string& userId,
                  const std::string& projectId, const std::string& connectionName, const std::string& dbType,
                  const std::string& account) {
    KORKeyChainStore::defaultKeyChainStore().storePasswordWithData(
        keyChainRecord(kind, userId, projectId, connectionName, dbType, account, &password));
}

// A private copy: nothing the engine changes reaches the file before it saves.
bool copyOut(COPlistValue* source, COPlistValue& out) {
    if (source == nullptr) return false;
    out = *source;
    return true;
}

// Replaces the target's contents; the target object itself stays.
void replaceContents(COPlistValue* target, const COPlistValue& data) {
    if (target != nullptr) *target = data.isDictionary() ? data : COPlistValue::dictionary();
}

bool connDataLoad(COPlistValue& out) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    return copyOut(manager.connPlist(), out);
}

void connDataSave(const COPlistValue& data) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    replaceContents(manager.connPlist(), data);
    manager.saveConnPlist();
}

bool infoDataLoad(const std::string& key, COPlistValue& out) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    return copyOut(manager.infoDictionaryForKey(key), out);
}

void infoDataSave(const std::string& key, const COPlistValue& data) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    replaceContents(manager.infoDictionaryForKey(key), data);
    manager.saveInfoPlist();
}

bool scheduleDataLoad(COPlistValue& out) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    return copyOut(manager.schedulePlist(), out);
}

void scheduleDataSave(const COPlistValue& data) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    replaceContents(manager.schedulePlist(), data);
    manager.saveSchedulePlist();
}

void cloudUserId(std::string& id) {
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    if (COPlistValue* section = manager.infoDictionaryForKey(kAccountSection)) {
        if (const COPlistValue* value = section->member("id")) id = value->getString(id);
    }
}

bool cloudAccountLoad(const std::string& loginKind, COPlistValue& out) {
    out = loginKind == kCloudLoginKind ? CSCloudAccountData::accountData() : COPlistValue::dictionary();
    return true;
}

void cloudAccountSave(const std::string& loginKind, const COPlistValue& data) {
    if (loginKind == kCloudLoginKind) CSCloudAccountData::setAccountData(data);
}

void cloudAccountClear(const std::string& loginKind) {
    if (loginKind == kCloudLoginKind) CSCloudAccountData::clearAccountData();
}

bool cloudDeviceData(COPlistValue& out) {
    out = CSCloudAccountData::deviceData();
    return true;
}

int cloudAskUserAction(int questionKind, const std::string& message, const std::vector<int>& actions) {
    const STInterfaceHooks hooks = CSInterfaceHooks::current();
    return hooks.askUserAction ? hooks.askUserAction(questionKind, message, actions) : -1;
}

void localize(const char* text, char* buffer) { CCCore::localizeInto("Localizable_Misc", text, buffer); }
void cloudLocalize(const char* text, char* buffer) { CCCore::localizeInto("Localizable_DivururCloud", text, buffer); }

// The ticket's keychain item: one per account id.
KORKeyChainData ticketRecord(const std::string& accountId) {
    KORKeyChainData data = KORKeyChainData::keyChainDataWithUserID(accountId, "", kCloudLoginKind, "", &accountId);
    data.keyType = KORKeyTypeConnection;
    return data;
}

}  // namespace

std::uint32_t CCCore::keyTypeForKind(const std::string& kind) {
    if (kind == "ssh") return KORKeyTypeSSH;
    if (kind == "httptunnel") return KORKeyTypeHTTPTunnel;
    if (kind == "encrypt") return KORKeyTypeEncrypt;
    if (kind == "attacheddb") return KORKeyTypeAttachedDatabase;
    if (kind == "ssl") return KORKeyTypeSSL;
    return KORKeyTypeConnection;
}

void CCCore::localizeInto(const std::string& table, const char* text, char* buffer) {
    if (text == nullptr || buffer == nullptr) return;
    const std::string translation = CSInterfaceHooks::localized(text, table);
    size_t length = std::min(translation.size(), kLocalizeBufferSize - 1);
    // Never cut inside a character: step back over continuation bytes to the start of the cut one.
    if (length < translation.size()) {
        while (length > 0 && (static_cast<unsigned char>(translation[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(buffer, translation.data(), length);
    buffer[length] = '\0';
}

void CCCore::initialize() {
    static std::once_flag once;
    std::call_once(once, [] { initializeCallback(); });
}

void CCCore::initializeCallback() {
    initializeKeyChainCallback();
    initializeConnDataCallback();
    initializeInfoDataCallback();
    initializeCloudCallback();
    initializeAppSupportFolderCallback();
    initializeScheduleDataCallback();
    initializeSSHFolderCallback();
    initializeLocalizationCallback();
}

void CCCore::initializeKeyChainCallback() { CSBridgeCallbacks::setKeyChainCallbacks(keyChainLoad, keyChainSave); }
void CCCore::initializeConnDataCallback() { CSBridgeCallbacks::setConnDataCallbacks(connDataLoad, connDataSave); }
void CCCore::initializeInfoDataCallback() { CSBridgeCallbacks::setInfoDataCallbacks(infoDataLoad, infoDataSave); }

void CCCore::initializeCloudCallback() {
    CSBridgeCallbacks::setCloudCallbacks(cloudDeviceData, cloudAccountLoad, cloudAccountSave, cloudAccountClear,
                                         cloudAskUserAction, cloudUserId, cloudLocalize);
}

void CCCore::initializeAppSupportFolderCallback() {
    CSBridgeCallbacks::setAppSupportFolderCallbacks([] { return applicationSupportCommonFolder(); },
                                                    [] { return applicationSupportProductLineFolder(); });
}

void CCCore::initializeScheduleDataCallback() {
    CSBridgeCallbacks::setScheduleDataCallbacks(scheduleDataLoad, scheduleDataSave);
}

void CCCore::initializeSSHFolderCallback() {
    CSBridgeCallbacks::setSSHFolderCallback([] { return std::string(); });
}

void CCCore::initializeLocalizationCallback() {
    CSBridgeCallbacks::setLocalizationCallback(localize);
    setLocalizationHook(localize);  // the engine's own translation of its texts
}

namespace CSCloudAccountData {

COPlistValue accountData() {
    PlistManager& manager = PlistManager::defaultManager();
    COPlistValue data = COPlistValue::dictionary();
    {
        std::lock_guard guard(manager.objectLock());
        if (COPlistValue* section = manager.infoDictionaryForKey(kAccountSection)) data = *section;
    }
    const std::string id = data.member("id") != nullptr ? data.member("id")->getString() : std::string();
    if (!id.empty()) {
        if (auto ticket = KORKeyChainStore::defaultKeyChainStore().searchMatchingKeychainWithData(ticketRecord(id))) {
            data.setMember(kTicket, COPlistValue(*ticket));
        }
    }
    return data;
}

void setAccountData(const COPlistValue& data) {
    COPlistValue kept = data.isDictionary() ? data : COPlistValue::dictionary();
    const std::string id = kept.member("id") != nullptr ? kept.member("id")->getString() : std::string();
    if (const COPlistValue* ticket = kept.member(kTicket)) {
        KORKeyChainData record = ticketRecord(id);
        record.password = ticket->getString();
        KORKeyChainStore::defaultKeyChainStore().storePasswordWithData(record);
        kept.asDictionary()->erase(kTicket);
    }
    PlistManager& manager = PlistManager::defaultManager();
    std::lock_guard guard(manager.objectLock());
    replaceContents(manager.infoDictionaryForKey(kAccountSection), kept);
    manager.saveInfoPlist();
}

void clearAccountData() {
    PlistManager& manager = PlistManager::defaultManager();
    std::string id;
    {
        std::lock_guard guard(manager.objectLock());
        if (COPlistValue* section = manager.infoDictionaryForKey(kAccountSection)) {
            if (const COPlistValue* value = section->member("id")) id = value->getString();
        }
        manager.clearKSYAccountDataInInfoPlistForLoginType(kCloudLoginKind);
    }
    if (!id.empty()) KORKeyChainStore::defaultKeyChainStore().deleteKeychainWithData(ticketRecord(id));
}

COPlistValue deviceData() {
    utsname system{};
    std::string version = ::uname(&system) == 0 ? system.release : "";
    std::string address;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream in(entry.path() / "address");
        std::string text;
        if (std::getline(in, text) && !text.empty() && text != "00:00:00:00:00:00") {
            address = text;
            break;
        }
    }
    return COPlistValue(COPlistValue::Dictionary{{"osVersion", COPlistValue(version)},
                                                 {"deviceString", COPlistValue(address)},
                                                 {"deviceType", COPlistValue("mac_desktop")}});
}

}  // namespace CSCloudAccountData

namespace {

std::mutex g_backendLock;
CCDivurur* g_backend = nullptr;  // kept until shutDownBackend
bool g_backendShutDown = false;

}  // namespace

CCDivurur* CCCore::backend() {
    std::lock_guard guard(g_backendLock);
    if (g_backend == nullptr && !g_backendShutDown) g_backend = new CCDivurur(CSAppFactory::instance());
    return g_backend;
}

void CCCore::shutDownBackend() {
    CCDivurur* controller = nullptr;
    {
        std::lock_guard guard(g_backendLock);
        controller = g_backend;
        g_backend = nullptr;
        g_backendShutDown = true;
    }
    // Outside the lock: the engine's threads may still ask for the controller while they stop.
    delete controller;
}

dispatch::OperationQueue* CCCore::defaultQueue() {
    static dispatch::OperationQueue* queue = new dispatch::OperationQueue(10);  // kept for the process
    return queue;
}
