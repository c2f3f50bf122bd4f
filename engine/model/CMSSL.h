// CMSSL: the SSL settings of one saved connection, owned by its server settings. The PostgreSQL connection hands the
// mode and, with client authentication on, the four certificate files to libpq.
#pragma once

#include <string>

#include "engine/model/CMBookmarkedPath.h"
#include "engine/runtime/CMObject.h"

class CMSSL : public CMObject {
public:
    CMSSL();
    // A new record with every field copied; the caller owns it.
    virtual CMSSL* clone() const;

    const CMBookmarkedPath& getClientKeyFile() const { return clientKeyFile_; }
    void setClientKeyFile(const CMBookmarkedPath& path) { clientKeyFile_ = path; }
    const CMBookmarkedPath& getClientCertificateFile() const { return clientCertificateFile_; }
    void setClientCertificateFile(const CMBookmarkedPath& path) { clientCertificateFile_ = path; }
    const CMBookmarkedPath& getCACertificateFile() const { return caCertificateFile_; }
    void setCACertificateFile(const CMBookmarkedPath& path) { caCertificateFile_ = path; }
    const CMBookmarkedPath& getRootCertificateFile() const { return rootCertificateFile_; }
    void setRootCertificateFile(const CMBookmarkedPath& path) { rootCertificateFile_ = path; }
    const CMBookmarkedPath& getRevocationListFile() const { return revocationListFile_; }
    void setRevocationListFile(const CMBookmarkedPath& path) { revocationListFile_ = path; }

    // With it the certificate files are handed to the driver.
    bool useAuthentication = false;
    std::string cipher;
    bool verifyCA = false;
    // The SSL mode handed to libpq.
    std::string mode = "require";
    bool weakCertificateValidation = false;
    bool allowInvalidHostName = false;
    // Enciphered by the security centre.
    std::string clientKeyPassphrase;
    bool saveClientKeyPassphrase = false;

private:
    CMBookmarkedPath clientKeyFile_;
    CMBookmarkedPath clientCertificateFile_;
    CMBookmarkedPath caCertificateFile_;
    CMBookmarkedPath rootCertificateFile_;
    CMBookmarkedPath revocationListFile_;
};
