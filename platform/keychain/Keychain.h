// Stored passwords: in the desktop's Secret Service when a session bus with an unlocked default collection
// answers, otherwise in one store file with every record sealed by AES-256-GCM under a per-installation key kept in
// its own file (both readable by their owner only). A password the Secret Service does not hold is also looked for
// in the file, where runs without a session bus wrote it.
#pragma once

#include <memory>
#include <string>

#include "platform/files/SafeSave.h"

class CSKeychain {
public:
    // `storeFolder`: where the store file and its key live. `identifier`: the attribute every item of this program
    // carries. With `trySecretService` false, or without an answering Secret Service, only the file is used.
    CSKeychain(std::string storeFolder, std::string identifier, bool trySecretService = true);
    ~CSKeychain();
    CSKeychain(const CSKeychain&) = delete;
    CSKeychain& operator=(const CSKeychain&) = delete;

    // Adds the item or replaces its password.
    STFileError store(const std::string& service, const std::string& account, const std::string& password);
    // ENOENT when no item matches; EBADMSG when the file's record cannot be opened (wrong key, damaged tag).
    STFileError lookup(const std::string& service, const std::string& account, std::string& password);
    // Removes the item wherever it is; no item is no error.
    STFileError remove(const std::string& service, const std::string& account);

    bool usesSecretService() const;
    std::string storeFilePath() const;
    std::string keyFilePath() const;

private:
    struct SecretService;
    STFileError fileStore(const std::string& service, const std::string& account, const std::string* password);
    STFileError fileLookup(const std::string& service, const std::string& account, std::string& password);

    std::string folder_;
    std::string identifier_;
    std::unique_ptr<SecretService> secretService_;
};
