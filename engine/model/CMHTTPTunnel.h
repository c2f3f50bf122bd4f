// CMHTTPTunnel: the HTTP tunnel settings of one saved connection, owned by its server settings: the URL of the
// tunnel script and the authentication, certificate and proxy settings of its requests.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"

class CMHTTPTunnel : public CMObject, public ICOCopy {
public:
    CMHTTPTunnel();
    // Every field copied; the caller owns the copy.
    CMHTTPTunnel* copy() const override;

    std::string url;
    bool encodeBase64 = false;
    bool usePasswordAuth = false;
    std::string userName;
    // The passwords and the pass phrase are kept enciphered by the security centre.
    std::string password;
    bool savePassword = true;
    bool useCertAuth = false;
    std::string clientKey;
    // A PKCS#12 file: the client identity.
    std::string clientCert;
    std::string caCert;
    std::string passphrase;
    bool useProxy = false;
    std::string proxyHost;
    std::int32_t proxyPort = 8080;
    std::string proxyUserName;
    std::string proxyPassword;
    bool proxySavePassword = true;
};
