// The SSH tunnels a server's connections go through, shared per server and counted. The SSH tunnel subsystem brings
// the real tunnels; until then the pool hands every endpoint back unchanged as its own local end and only counts.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMServer;

class ICSSSHTunnelPoolCenter {
public:
    virtual ~ICSSSHTunnelPoolCenter() = default;
    // Opens (or shares) the server's tunnels for the endpoints; localPorts receives one local port per endpoint.
    virtual std::int32_t acquireTunnels(CMServer* server, const std::vector<CMForwardEndpoint>& endpoints,
                                        std::vector<std::int32_t>& localPorts) = 0;
    // Gives back one use of the server's tunnels.
    virtual void releaseTunnels(CMServer* server) = 0;
    // Closes the server's tunnels that nobody uses.
    virtual void closeIdleTunnels(CMServer* server) = 0;
    // Closes every tunnel of the server.
    virtual void closeTunnels(CMServer* server) = 0;
};

class ICSSSHTunnelPoolCenterFactory : public ICSFactory {
public:
    virtual ICSSSHTunnelPoolCenter* create() = 0;
    virtual ICSSSHTunnelPoolCenter* getCenter() = 0;
};

// The counting pool: every endpoint is its own local end. A use count never goes below 0.
class CSSSHTunnelPoolCenter final : public ICSSSHTunnelPoolCenter {
public:
    explicit CSSSHTunnelPoolCenter(ICSAppFactory*) {}
    std::int32_t acquireTunnels(CMServer* server, const std::vector<CMForwardEndpoint>& endpoints,
                                std::vector<std::int32_t>& localPorts) override;
    void releaseTunnels(CMServer* server) override;
    void closeIdleTunnels(CMServer* server) override;
    void closeTunnels(CMServer* server) override;

    // The server's current use count (0 when it has no tunnels).
    std::int32_t useCount(CMServer* server);

private:
    std::mutex m_lock;
    std::map<CMServer*, std::int32_t> m_useCounts;
};

class CSSSHTunnelPoolCenterFactory final : public ICSSSHTunnelPoolCenterFactory {
public:
    explicit CSSSHTunnelPoolCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSSHTunnelPoolCenter* create() override { return new CSSSHTunnelPoolCenter(m_appFactory); }
    ICSSSHTunnelPoolCenter* getCenter() override {
        return m_center.get([this] { return create(); });
    }

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSSSHTunnelPoolCenter> m_center;
};
