// HTTP tunnel settings by property id.
#include "engine/accessors/CSHTTPTunnelPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMHTTPTunnel.h"

namespace {

using Tunnel = CMHTTPTunnel;

const CSPropertyRow kRows[] = {
    rows::field<Tunnel>(0, [](Tunnel& m) -> auto& { return m.url; }),
    rows::field<Tunnel>(1, [](Tunnel& m) -> auto& { return m.encodeBase64; }),
    rows::field<Tunnel>(2, [](Tunnel& m) -> auto& { return m.usePasswordAuth; }),
    rows::field<Tunnel>(3, [](Tunnel& m) -> auto& { return m.userName; }),
    rows::field<Tunnel>(4, [](Tunnel& m) -> auto& { return m.password; }),
    rows::field<Tunnel>(5, [](Tunnel& m) -> auto& { return m.savePassword; }),
    rows::field<Tunnel>(6, [](Tunnel& m) -> auto& { return m.useCertAuth; }),
    rows::field<Tunnel>(7, [](Tunnel& m) -> auto& { return m.clientKey; }),
    rows::field<Tunnel>(8, [](Tunnel& m) -> auto& { return m.clientCert; }),
    rows::field<Tunnel>(9, [](Tunnel& m) -> auto& { return m.caCert; }),
    rows::field<Tunnel>(10, [](Tunnel& m) -> auto& { return m.passphrase; }),
    rows::field<Tunnel>(11, [](Tunnel& m) -> auto& { return m.useProxy; }),
    rows::field<Tunnel>(12, [](Tunnel& m) -> auto& { return m.proxyHost; }),
    rows::field<Tunnel>(13, [](Tunnel& m) -> auto& { return m.proxyPort; }),
    rows::field<Tunnel>(14, [](Tunnel& m) -> auto& { return m.proxyUserName; }),
    rows::field<Tunnel>(15, [](Tunnel& m) -> auto& { return m.proxyPassword; }),
    rows::field<Tunnel>(16, [](Tunnel& m) -> auto& { return m.proxySavePassword; }),
};

}  // namespace

std::span<const CSPropertyRow> CSHTTPTunnelPropertyAccessor::properties() const { return kRows; }
