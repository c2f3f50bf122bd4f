// Saved passwords: the connection password, the SSH-tunnel password or key pass phrase, the HTTP-tunnel password,
// the pass phrase of an SSL client key and the passwords of encrypted and attached databases, each one keychain
// item named by a KORKeyChainData record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/plist/COPlistValue.h"

class CSKeychain;

// What a password is for; the kind decides the suffix of the item's service text.
enum KORKeyType : std::uint32_t {
    KORKeyTypeConnection = 0,
    KORKeyTypeSSH = 1,
    KORKeyTypeHTTPTunnel = 2,
    KORKeyTypeEncrypt = 3,
    KORKeyTypeAttachedDatabase = 4,
    // The pass phrase of an SSL client key: an item of its own, so it can never stand in for the login password.
    KORKeyTypeSSL = 5,
};

struct KORKeyChainData {
    std::optional<std::string> userID;  // no value in a new record
    std::string projectID;
    std::string connName;
    std::string dbType;
    std::string account;
    std::string password;
    std::uint32_t keyType = KORKeyTypeConnection;

    // A record of the four names, with the account and the password when given.
    static KORKeyChainData keyChainDataWithUserID(const std::string& userID, const std::string& projectID,
                                                  const std::string& connName, const std::string& dbType,
                                                  const std::string* account = nullptr,
                                                  const std::string* password = nullptr);
};

class KORKeyChainStore {
public:
    // The shared store, made on the first call, keeping its file in the engine's settings folder.
    static KORKeyChainStore& defaultKeyChainStore();
    // Drops the shared store so the next call makes it again under the current settings folder (tests).
    static void resetDefaultKeyChainStore();
    explicit KORKeyChainStore(std::unique_ptr<CSKeychain> keychain);
    ~KORKeyChainStore();

    // The item identity: the generic attribute (one constant of the system), the account and the service text
    // "com.dolva.Divurur.conn<suffix> {Conn:<dbType>; Db:<connName>; UserID:<userID>; ProjectID:<projectID>}".
    static COPlistValue searchDictionaryWithData(const KORKeyChainData& data);
    static std::string serviceText(const KORKeyChainData& data);
    static const std::string& itemIdentifier();

    // The stored password of the matching item; none when there is none or the search fails.
    std::optional<std::string> searchMatchingKeychainWithData(const KORKeyChainData& data);
    // Makes the matching item hold the record's password (added when missing). On failure an alert is shown later
    // on the main thread and false returned at once; the item keeps its old password.
    bool updatePasswordWithData(const KORKeyChainData& data);
    void deleteKeychainWithData(const KORKeyChainData& data);
    // Fills the record's password from its item; a record without an item keeps its password.
    void readPasswordIntoData(KORKeyChainData& data);
    // Stores the record's password (the callbacks' write and the migration).
    bool storePasswordWithData(const KORKeyChainData& data);

private:
    std::unique_ptr<CSKeychain> keychain_;
};
