// The property accessors of a connection's SSL settings and SSH tunnel settings.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMSSL by property id: 0 use client authentication, 1 client key file, 2 client certificate file, 3 client key
// pass phrase, 4 save the pass phrase, 5 CA certificate file, 6 cipher list, 7 verify CA, 8 weak certificate
// validation, 9 allow an invalid host name, 10 root certificate file, 11 revocation list file, 12 SSL mode.
// The files are bookmarked paths: getString and setString reach the path, getData and setData path and bytes.
class CSSSLPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMConnSSHTunnel by property id: 0 host, 1 port (uint), 2 user name, 3 authentication method, 4 password, 5 save
// the password, 6 passphrase, 7 save the passphrase, 8 private key file (bookmarked path), 9 compression.
class CSSSHTunnelPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
