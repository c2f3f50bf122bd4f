// CMSSL and CMConnSSHTunnel: the SSL settings and the SSH tunnel settings of one saved connection, owned by its
// server settings. Files the user chose are kept as bookmarked paths.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMBookmarkedPath.h"
#include "engine/runtime/CMObject.h"

class CMSSL : public CMObject {
public:
    CMSSL();
    // A new record with every field copied (the bookmark bytes duplicated); owned by the caller.
    virtual CMSSL* clone() const;

    const CMBookmarkedPath& clientKeyFile() const { return clientKey; }
    void setClientKeyFile(const CMBookmarkedPath& path) { clientKey = path; }
    const CMBookmarkedPath& clientCertificateFile() const { return clientCertificate; }
    void setClientCertificateFile(const CMBookmarkedPath& path) { clientCertificate = path; }
    const CMBookmarkedPath& caCertificateFile() const { return caCertificate; }
    void setCACertificateFile(const CMBookmarkedPath& path) { caCertificate = path; }
    const CMBookmarkedPath& rootCertificateFile() const { return rootCertificate; }
    void setRootCertificateFile(const CMBookmarkedPath& path) { rootCertificate = path; }
    const CMBookmarkedPath& revocationListFile() const { return revocationList; }
    void setRevocationListFile(const CMBookmarkedPath& path) { revocationList = path; }

    bool useAuthentication = false;
    CMBookmarkedPath clientKey;
    CMBookmarkedPath clientCertificate;
    CMBookmarkedPath caCertificate;
    std::string cipher;
    bool verifyCA = false;
    CMBookmarkedPath rootCertificate;
    CMBookmarkedPath revocationList;
    // One of the client library's sslmode values.
    std::string mode = "require";
    bool weakCertificateValidation = false;
    bool allowInvalidHostName = false;
    std::string clientKeyPassPhrase;
    bool saveClientKeyPassPhrase = false;

protected:
    CMSSL(const CMSSL& other) = default;
};

class CMConnSSHTunnel : public CMObject {
public:
    enum AuthenticationMethod : std::int32_t { AuthPassword = 0, AuthPublicKey = 1 };

    CMConnSSHTunnel();
    // A new record with every field copied (the bookmark bytes duplicated); owned by the caller.
    virtual CMConnSSHTunnel* copy() const;

    const CMBookmarkedPath& privateKeyFile() const { return privateKey; }
    void setPrivateKeyFile(const CMBookmarkedPath& path) { privateKey = path; }

    std::string host;
    std::uint32_t port = 22;
    std::string userName;
    std::int32_t authenticationMethod = AuthPassword;
    // Kept encrypted by the security centre, like the passphrase.
    std::string password;
    bool savePassword = true;
    std::string passphrase;
    bool savePassphrase = true;
    CMBookmarkedPath privateKey;
    // Kept, copied and edited; the tunnel does not apply it.
    bool compress = false;

protected:
    CMConnSSHTunnel(const CMConnSSHTunnel& other) = default;
};
