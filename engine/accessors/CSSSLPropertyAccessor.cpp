// Connection security settings by property id.
#include "engine/accessors/CSSSLPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMSSL.h"

namespace {

using Tunnel = CMConnSSHTunnel;

const CSPropertyRow kSSLRows[] = {
    rows::field<CMSSL>(0, [](CMSSL& m) -> auto& { return m.useAuthentication; }),
    rows::field<CMSSL>(1, [](CMSSL& m) -> auto& { return m.clientKey; }),
    rows::field<CMSSL>(2, [](CMSSL& m) -> auto& { return m.clientCertificate; }),
    rows::field<CMSSL>(3, [](CMSSL& m) -> auto& { return m.clientKeyPassPhrase; }),
    rows::field<CMSSL>(4, [](CMSSL& m) -> auto& { return m.saveClientKeyPassPhrase; }),
    rows::field<CMSSL>(5, [](CMSSL& m) -> auto& { return m.caCertificate; }),
    rows::field<CMSSL>(6, [](CMSSL& m) -> auto& { return m.cipher; }),
    rows::field<CMSSL>(7, [](CMSSL& m) -> auto& { return m.verifyCA; }),
    rows::field<CMSSL>(8, [](CMSSL& m) -> auto& { return m.weakCertificateValidation; }),
    rows::field<CMSSL>(9, [](CMSSL& m) -> auto& { return m.allowInvalidHostName; }),
    rows::field<CMSSL>(10, [](CMSSL& m) -> auto& { return m.rootCertificate; }),
    rows::field<CMSSL>(11, [](CMSSL& m) -> auto& { return m.revocationList; }),
    rows::field<CMSSL>(12, [](CMSSL& m) -> auto& { return m.mode; }),
};

const CSPropertyRow kTunnelRows[] = {
    rows::field<Tunnel>(0, [](Tunnel& m) -> auto& { return m.host; }),
    rows::field<Tunnel>(1, [](Tunnel& m) -> auto& { return m.port; }),
    rows::field<Tunnel>(2, [](Tunnel& m) -> auto& { return m.userName; }),
    rows::field<Tunnel>(3, [](Tunnel& m) -> auto& { return m.authenticationMethod; }),
    rows::field<Tunnel>(4, [](Tunnel& m) -> auto& { return m.password; }),
    rows::field<Tunnel>(5, [](Tunnel& m) -> auto& { return m.savePassword; }),
    rows::field<Tunnel>(6, [](Tunnel& m) -> auto& { return m.passphrase; }),
    rows::field<Tunnel>(7, [](Tunnel& m) -> auto& { return m.savePassphrase; }),
    rows::field<Tunnel>(8, [](Tunnel& m) -> auto& { return m.privateKey; }),
    rows::field<Tunnel>(9, [](Tunnel& m) -> auto& { return m.compress; }),
};

}  // namespace

std::span<const CSPropertyRow> CSSSLPropertyAccessor::properties() const { return kSSLRows; }

std::span<const CSPropertyRow> CSSSHTunnelPropertyAccessor::properties() const { return kTunnelRows; }
