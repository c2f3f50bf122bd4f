// CMConnSSHTunnel: the SSH tunnel settings of one saved connection, owned by its server settings.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMBookmarkedPath.h"
#include "engine/runtime/CMObject.h"

class CMConnSSHTunnel : public CMObject, public ICOCopy {
public:
    enum Property : int {
        PropHost = 0,
        PropPort = 1,
        PropUserName = 2,
        PropAuthenticationMethod = 3,  // 0 password, 1 public key
        PropPassword = 4,
        PropSavePassword = 5,
        PropPassphrase = 6,
        PropSavePassphrase = 7,
        PropPrivateKeyFile = 8,
        PropCompress = 9,
    };

    CMConnSSHTunnel();
    // Every field copied, the bookmark bytes duplicated; the caller owns the copy.
    CMConnSSHTunnel* copy() const override;

    const CMBookmarkedPath& privateKeyFile() const { return privateKeyFile_; }
    void setPrivateKeyFile(const CMBookmarkedPath& path) { privateKeyFile_ = path; }

    std::string host;
    std::int32_t port = 22;
    std::string userName;
    std::int32_t authenticationMethod = 0;
    // Password and passphrase are kept enciphered by the security centre.
    std::string password;
    bool savePassword = true;
    std::string passphrase;
    bool savePassphrase = true;
    // Kept, copied and edited; the tunnel does not apply it.
    bool compress = false;

private:
    CMBookmarkedPath privateKeyFile_;
};
