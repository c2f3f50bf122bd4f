// The HTTP tunnel factory: the PostgreSQL tunnel for server kind 2, nothing for other kinds.
#pragma once

#include "engine/datasets/ICSHTTPTunnel.h"

class CSHTTPTunnelFactory final : public ICSHTTPTunnelFactory {
public:
    explicit CSHTTPTunnelFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSHTTPTunnel* createHTTPTunnel(std::int32_t serverKind, void* session, void* config) override;
    ICSAppFactory* appFactory() const { return m_appFactory; }

private:
    ICSAppFactory* m_appFactory;
};
