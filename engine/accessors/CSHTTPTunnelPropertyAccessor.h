// The property accessor of a connection's HTTP tunnel settings.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMHTTPTunnel by property id: 0 URL, 1 encode queries in Base64, 2 use HTTP authentication, 3 user name, 4 password
// (kept encrypted), 5 save the password, 6 use certificate authentication, 7 client key file, 8 client certificate
// file, 9 CA certificate file, 10 certificate pass phrase (kept encrypted), 11 use proxy, 12 proxy host, 13 proxy
// port, 14 proxy user name, 15 proxy password, 16 save the proxy password. Values are stored as given.
class CSHTTPTunnelPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
