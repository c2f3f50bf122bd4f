// Makes the HTTP tunnels.
#include "engine/connections/CSHTTPTunnelFactory.h"

#include "engine/connections/CSHTTPTunnel.h"
#include "engine/runtime/DatabaseTypes.h"

ICSHTTPTunnel* CSHTTPTunnelFactory::createHTTPTunnel(std::int32_t serverKind, void* session, void* config) {
    if (serverKind != DatabaseType::PostgreSQL) return nullptr;
    return new CSHTTPTunnel_PGSQL(m_appFactory, static_cast<CMConnSessionHTTP*>(session),
                                  static_cast<CMConnSessionConfig*>(config));
}
