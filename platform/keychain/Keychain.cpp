// The keychain on the Secret Service (libsecret) with the sealed store file beside it. GLib and Crypto++ stay in
// this file.
#include "platform/keychain/Keychain.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <fcntl.h>
#include <libsecret/secret.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/plist/PlistFile.h"

namespace {

constexpr const char* kStoreFile = "keychain.plist";
constexpr const char* kKeyFile = "keychain.key";
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Items are found by their attributes alone, so that any tool that looks up "service" and "account" finds them.
const SecretSchema* passwordSchema() {
    static const SecretSchema schema = {
        "corelline.Password",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"generic", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// The record of an item in the store file; also the additional data its seal covers, so a record moved to
// another item's place does not open.
std::string recordKey(const std::string& service, const std::string& account) { return service + '\n' + account; }

STFileError sealError(const std::string& what) { return {EBADMSG, what}; }

}  // namespace

struct CSKeychain::SecretService {
    std::mutex lock;
    bool available = false;

    GHashTable* attributes(const std::string& identifier, const std::string& service, const std::string& account) {
        GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
        g_hash_table_insert(table, g_strdup("generic"), g_strdup(identifier.c_str()));
        g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
        g_hash_table_insert(table, g_strdup("account"), g_strdup(account.c_str()));
        return table;
    }

    // True when a session bus answers and its default collection is unlocked. No bus address: no attempt, so a
    // batch run never starts a bus of its own.
    static bool probe() {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (bus == nullptr || *bus == '\0') return false;
        GError* error = nullptr;
        ::SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        if (service == nullptr) {
            g_clear_error(&error);
            return false;
        }
        SecretCollection* collection =
            secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
        const bool usable = collection != nullptr && !secret_collection_get_locked(collection);
        g_clear_error(&error);
        if (collection != nullptr) g_object_unref(collection);
        g_object_unref(service);
        return usable;
    }
};

CSKeychain::CSKeychain(std::string storeFolder, std::string identifier, bool trySecretService)
    : folder_(std::move(storeFolder)), identifier_(std::move(identifier)), secretService_(new SecretService) {
    secretService_->available = trySecretService && SecretService::probe();
}

CSKeychain::~CSKeychain() = default;

bool CSKeychain::usesSecretService() const {
    std::lock_guard guard(secretService_->lock);
    return secretService_->available;
}

std::string CSKeychain::storeFilePath() const { return folder_ + "/" + kStoreFile; }
std::string CSKeychain::keyFilePath() const { return folder_ + "/" + kKeyFile; }

STFileError CSKeychain::store(const std::string& service, const std::string& account, const std::string& password) {
    if (usesSecretService()) {
        GError* error = nullptr;
        GHashTable* attributes = secretService_->attributes(identifier_, service, account);
        const std::string label = service + " (" + account + ")";
        const gboolean stored = secret_password_storev_sync(passwordSchema(), attributes, SECRET_COLLECTION_DEFAULT,
                                                            label.c_str(), password.c_str(), nullptr, &error);
        g_hash_table_unref(attributes);
        g_clear_error(&error);
        if (stored) return {};
        // The bus or the keyring went away: from now on the file keeps the passwords.
        std::lock_guard guard(secretService_->lock);
        secretService_->available = false;
    }
    return fileStore(service, account, &password);
}

STFileError CSKeychain::lookup(const std::string& service, const std::string& account, std::string& password) {
    if (usesSecretService()) {
        GError* error = nullptr;
        GHashTable* attributes = secretService_->attributes(identifier_, service, account);
        gchar* found = secret_password_lookupv_sync(passwordSchema(), attributes, nullptr, &error);
        g_hash_table_unref(attributes);
        g_clear_error(&error);
        if (found != nullptr) {
            password = found;
            secret_password_free(found);
            return {};
        }
    }
    return fileLookup(service, account, password);
}

STFileError CSKeychain::remove(const std::string& service, const std::string& account) {
    if (usesSecretService()) {
        GError* error = nullptr;
        GHashTable* attributes = secretService_->attributes(identifier_, service, account);
        secret_password_clearv_sync(passwordSchema(), attributes, nullptr, &error);
        g_hash_table_unref(attributes);
        g_clear_error(&error);
    }
    STFileError error = fileStore(service, account, nullptr);
    return error.code == ENOENT ? STFileError{} : error;
}

namespace {

// The installation's key: read from its file, or made from the random source when the file does not exist yet.
// Made exclusively, so two processes never end up with two keys.
STFileError loadKey(const std::string& path, bool create, CryptoPP::SecByteBlock& key) {
    std::string bytes;
    STFileError error = readWholeFile(path, bytes);
    if (error.code == ENOENT && create) {
        key.CleanNew(kKeySize);
        CryptoPP::AutoSeededRandomPool pool;
        pool.GenerateBlock(key.data(), key.size());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return {errno, "cannot create the keychain key \"" + path + "\""};
        const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!written) {
            ::unlink(path.c_str());
            return {EIO, "cannot write the keychain key \"" + path + "\""};
        }
        return {};
    }
    if (error) return error;
    if (bytes.size() != kKeySize) return sealError("the keychain key \"" + path + "\" is damaged");
    key.Assign(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
    CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()), bytes.size());
    return {};
}

std::string seal(const CryptoPP::SecByteBlock& key, const std::string& additional, const std::string& plain) {
    CryptoPP::AutoSeededRandomPool pool;
    std::string nonce(kNonceSize, '\0');
    pool.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(nonce.data()), nonce.size());
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(key, key.size(), reinterpret_cast<const CryptoPP::byte*>(nonce.data()), nonce.size());
    std::string sealed;
    CryptoPP::AuthenticatedEncryptionFilter filter(cipher, new CryptoPP::StringSink(sealed), false, kTagSize);
    filter.ChannelPut(CryptoPP::AAD_CHANNEL, reinterpret_cast<const CryptoPP::byte*>(additional.data()),
                      additional.size());
    filter.ChannelMessageEnd(CryptoPP::AAD_CHANNEL);
    filter.ChannelPut(CryptoPP::DEFAULT_CHANNEL, reinterpret_cast<const CryptoPP::byte*>(plain.data()), plain.size());
    filter.ChannelMessageEnd(CryptoPP::DEFAULT_CHANNEL);
    return nonce + sealed;
}

bool unseal(const CryptoPP::SecByteBlock& key, const std::string& additional, const std::string& record,
            std::string& plain) {
    if (record.size() < kNonceSize + kTagSize) return false;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
        cipher.SetKeyWithIV(key, key.size(), reinterpret_cast<const CryptoPP::byte*>(record.data()), kNonceSize);
        CryptoPP::AuthenticatedDecryptionFilter filter(
            cipher, nullptr,
            CryptoPP::AuthenticatedDecryptionFilter::MAC_AT_END | CryptoPP::AuthenticatedDecryptionFilter::THROW_EXCEPTION,
            kTagSize);
        filter.ChannelPut(CryptoPP::AAD_CHANNEL, reinterpret_cast<const CryptoPP::byte*>(additional.data()),
                          additional.size());
        filter.ChannelMessageEnd(CryptoPP::AAD_CHANNEL);
        filter.ChannelPut(CryptoPP::DEFAULT_CHANNEL,
                          reinterpret_cast<const CryptoPP::byte*>(record.data()) + kNonceSize,
                          record.size() - kNonceSize);
        filter.ChannelMessageEnd(CryptoPP::DEFAULT_CHANNEL);
        filter.SetRetrievalChannel(CryptoPP::DEFAULT_CHANNEL);
        plain.resize(static_cast<size_t>(filter.MaxRetrievable()));
        if (!plain.empty()) filter.Get(reinterpret_cast<CryptoPP::byte*>(plain.data()), plain.size());
        return true;
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}

}  // namespace

STFileError CSKeychain::fileStore(const std::string& service, const std::string& account, const std::string* password) {
    if (password != nullptr) {
        if (STFileError error = createPrivateFolders(folder_)) return error;
    }
    CSFileLock lock(folder_);
    if (!lock.isLocked()) return {password != nullptr ? EACCES : ENOENT, "cannot lock the folder \"" + folder_ + "\""};
    COPlistValue records = COPlistValue::dictionary();
    STFileError error = readPlistFile(storeFilePath(), records);
    if (error && error.code != ENOENT) return error;  // a damaged store file stays as it is
    const std::string key = recordKey(service, account);
    if (password == nullptr) {
        if (error.code == ENOENT || records.member(key) == nullptr) return {ENOENT, "no such item"};
        records.asDictionary()->erase(key);
    } else {
        CryptoPP::SecByteBlock secret;
        if (STFileError keyError = loadKey(keyFilePath(), true, secret)) return keyError;
        records.setMember(key, COPlistValue(COPlistData{seal(secret, key, *password)}));
    }
    return writePlistFile(storeFilePath(), records);
}

STFileError CSKeychain::fileLookup(const std::string& service, const std::string& account, std::string& password) {
    CSFileLock lock(folder_);
    COPlistValue records;
    if (STFileError error = readPlistFile(storeFilePath(), records)) return error;
    const std::string key = recordKey(service, account);
    const COPlistValue* record = records.member(key);
    if (record == nullptr) return {ENOENT, "no such item"};
    if (!record->isData()) return sealError("the keychain record of \"" + service + "\" is damaged");
    CryptoPP::SecByteBlock secret;
    if (STFileError error = loadKey(keyFilePath(), false, secret)) {
        return error.code == ENOENT ? sealError("the keychain key \"" + keyFilePath() + "\" is missing") : error;
    }
    std::string plain;
    if (!unseal(secret, key, record->asData()->bytes, plain)) {
        return sealError("the keychain record of \"" + service +
                         "\" does not open: the key is not the one it was sealed with, or the record is damaged");
    }
    password = std::move(plain);
    return {};
}
