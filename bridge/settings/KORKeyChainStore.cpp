// The keychain store on our keychain layer.
#include "bridge/settings/KORKeyChainStore.h"

#include <cerrno>
#include <mutex>

#include "bridge/settings/CSInterfaceHooks.h"
#include "bridge/settings/SettingsLog.h"
#include "engine/runtime/SettingsFolder.h"
#include "platform/keychain/Keychain.h"

namespace {

const char* kindSuffix(std::uint32_t keyType) {
    switch (keyType) {
        case KORKeyTypeSSH:
            return ".ssh";
        case KORKeyTypeHTTPTunnel:
            return ".httptunnel";
        case KORKeyTypeEncrypt:
            return ".encrypt";
        case KORKeyTypeAttachedDatabase:
            return ".attach";
        case KORKeyTypeSSL:
            return ".ssl";
        default:
            return "";
    }
}

}  // namespace

KORKeyChainData KORKeyChainData::keyChainDataWithUserID(const std::string& userID, const std::string& projectID,
                                                        const std::string& connName, const std::string& dbType,
                                                        const std::string* account, const std::string* password) {
    KORKeyChainData data;
    data.userID = userID;
    data.projectID = projectID;
    data.connName = connName;
    data.dbType = dbType;
    if (account != nullptr) data.account = *account;
    if (password != nullptr) data.password = *password;
    return data;
}

namespace {

std::mutex& sharedLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<KORKeyChainStore>& shared() {
    static std::unique_ptr<KORKeyChainStore> store;
    return store;
}

}  // namespace

KORKeyChainStore& KORKeyChainStore::defaultKeyChainStore() {
    std::lock_guard guard(sharedLock());
    if (!shared()) {
        shared() = std::make_unique<KORKeyChainStore>(
            std::make_unique<CSKeychain>(settingsFolderPath(), itemIdentifier()));
    }
    return *shared();
}

void KORKeyChainStore::resetDefaultKeyChainStore() {
    std::lock_guard guard(sharedLock());
    shared().reset();
}

KORKeyChainStore::KORKeyChainStore(std::unique_ptr<CSKeychain> keychain) : keychain_(std::move(keychain)) {}
KORKeyChainStore::~KORKeyChainStore() = default;

const std::string& KORKeyChainStore::itemIdentifier() {
    static const std::string identifier = "divurur_ident_5c1e8a27d94f4b03a6e2f70c18b9d365";
    return identifier;
}

std::string KORKeyChainStore::serviceText(const KORKeyChainData& data) {
    return std::string("com.dolva.Divurur.conn") + kindSuffix(data.keyType) + " {Conn:" + data.dbType +
           "; Db:" + data.connName + "; UserID:" + data.userID.value_or("") + "; ProjectID:" + data.projectID + "}";
}

COPlistValue KORKeyChainStore::searchDictionaryWithData(const KORKeyChainData& data) {
    return COPlistValue(COPlistValue::Dictionary{{"class", COPlistValue("genp")},
                                                 {"generic", COPlistValue(itemIdentifier())},
                                                 {"account", COPlistValue(data.account)},
                                                 {"service", COPlistValue(serviceText(data))}});
}

std::optional<std::string> KORKeyChainStore::searchMatchingKeychainWithData(const KORKeyChainData& data) {
    std::string password;
    const STFileError error = keychain_->lookup(serviceText(data), data.account, password);
    if (error) {
        if (error.code != ENOENT) settingsLog(error.message);
        return std::nullopt;
    }
    return password;
}

bool KORKeyChainStore::updatePasswordWithData(const KORKeyChainData& data) {
    const STFileError error = keychain_->store(serviceText(data), data.account, data.password);
    if (!error) return true;
    settingsLog(error.message);
    // Engine threads wait for this answer: the alert is shown later on the main thread.
    CSInterfaceHooks::showAlert({CSInterfaceHooks::localized("Error"),
                                 CSInterfaceHooks::localized("Failed to save password\nError code:") + " " +
                                     std::to_string(error.code),
                                 {CSInterfaceHooks::localized("OK")}});
    return false;
}

void KORKeyChainStore::deleteKeychainWithData(const KORKeyChainData& data) {
    keychain_->remove(serviceText(data), data.account);
}

void KORKeyChainStore::readPasswordIntoData(KORKeyChainData& data) {
    if (std::optional<std::string> password = searchMatchingKeychainWithData(data)) data.password = *password;
}

bool KORKeyChainStore::storePasswordWithData(const KORKeyChainData& data) { return updatePasswordWithData(data); }
