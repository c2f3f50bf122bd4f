// The HTTP tunnel factory as it stands until the tunnel reader arrives: no tunnel reader for any kind yet.
#pragma once

#include "engine/datasets/ICSHTTPTunnel.h"

class CSHTTPTunnelFactory final : public ICSHTTPTunnelFactory {
public:
    explicit CSHTTPTunnelFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSHTTPTunnel* createHTTPTunnel(std::int32_t, void*, void*) override { return nullptr; }
    ICSAppFactory* appFactory() const { return m_appFactory; }

private:
    ICSAppFactory* m_appFactory;
};
