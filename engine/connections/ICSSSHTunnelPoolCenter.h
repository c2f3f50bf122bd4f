// The SSH tunnels a server's connections go through, shared per server and counted: the pool's interface, the pool
// and its factory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMServer;
class ICSConnSSHTunnel;
class ICSConnSSHTunnelFactory;
class ICSObserver;
class ICSSyncLock;

class ICSSSHTunnelPoolCenter {
public:
    virtual ~ICSSSHTunnelPoolCenter() = default;
    virtual void start() = 0;
    // Refuses further acquisitions and closes every tunnel.
    virtual void closeAll() = 0;
    // One tunnel to the server's settings host; `port` carries the remote port in and the local port out.
    virtual std::int32_t acquireTunnel(CMServer* server, std::int32_t& port) = 0;
    // Opens (or shares) the server's tunnels for the endpoints; localPorts receives one local port per endpoint.
    virtual std::int32_t acquireTunnels(CMServer* server, const std::vector<CMForwardEndpoint>& endpoints,
                                        std::vector<std::int32_t>& localPorts) = 0;
    // Gives back one use of the server's tunnels.
    virtual void releaseTunnels(CMServer* server) = 0;
    // Closes the server's tunnels that nobody uses.
    virtual void closeIdleTunnels(CMServer* server) = 0;
    // The local port of the server's first tunnel; 0 when it has none.
    virtual std::int32_t localPort(CMServer* server) = 0;
    // Closes every tunnel of the server, used or not.
    virtual void closeTunnels(CMServer* server) = 0;
};

class ICSSSHTunnelPoolCenterFactory : public ICSFactory {
public:
    virtual ICSSSHTunnelPoolCenter* create() = 0;
    // The shared centre, made on the first request.
    virtual ICSSSHTunnelPoolCenter* getCenter() = 0;
    // The shared centre when one has been made; null otherwise (nothing is made).
    virtual ICSSSHTunnelPoolCenter* findCenter() = 0;
    // Makes the centre the shared one when none has been made yet and takes it over; otherwise deletes it and
    // answers false.
    virtual bool adoptCenter(ICSSSHTunnelPoolCenter* center) = 0;
};

// The pool. Every operation runs under the pool lock; a tunnel's new local port is recorded under a lock of its
// own, since it arrives on the tunnel's forwarding thread, which closeIdleTunnels may be waiting for while it holds
// the pool lock.
class CSSSHTunnelPoolCenter final : public ICSSSHTunnelPoolCenter {
public:
    explicit CSSSHTunnelPoolCenter(ICSAppFactory* appFactory);
    // Deletes the maps and the lock; the tunnels are closed by closeAll, not here.
    ~CSSSHTunnelPoolCenter() override;

    void start() override {}
    void closeAll() override;
    std::int32_t acquireTunnel(CMServer* server, std::int32_t& port) override;
    std::int32_t acquireTunnels(CMServer* server, const std::vector<CMForwardEndpoint>& endpoints,
                                std::vector<std::int32_t>& localPorts) override;
    void releaseTunnels(CMServer* server) override;
    void closeIdleTunnels(CMServer* server) override;
    std::int32_t localPort(CMServer* server) override;
    void closeTunnels(CMServer* server) override;

    // The use count of the server's first tunnel (0 when it has none).
    std::int32_t useCount(CMServer* server);
    // Reacts to "SSHTunnelPortChanged" of one of the server's tunnels: records the port and has
    // "ConnPortShouldChange" posted for the server from another thread.
    void observeredSSHTunnelPortChanged(const std::string& name, void* subject, void* userInfo, CMServer* server);

private:
    std::int32_t refuseClosed();
    // Makes and opens one tunnel for the server; the tunnel, or null with the failure's number in `code`.
    ICSConnSSHTunnel* openTunnel(CMServer* server, const std::string& host, std::int32_t& port, std::int32_t& code);
    void adopt(CMServer* server, ICSConnSSHTunnel* tunnel, std::int32_t port);
    void closeOne(ICSConnSSHTunnel* tunnel);
    std::int32_t recordedPort(ICSConnSSHTunnel* tunnel);

    ICSAppFactory* m_appFactory;
    ICSConnSSHTunnelFactory* m_tunnelFactory;
    std::map<CMServer*, std::vector<ICSConnSSHTunnel*>> m_tunnels;
    std::map<ICSConnSSHTunnel*, std::int32_t> m_useCounts;
    std::map<ICSConnSSHTunnel*, std::unique_ptr<ICSObserver>> m_observers;
    bool m_open = true;
    ICSSyncLock* m_lock;
    std::mutex m_portsLock;  // guards m_localPorts only
    std::map<ICSConnSSHTunnel*, std::int32_t> m_localPorts;
};

class CSSSHTunnelPoolCenterFactory final : public ICSSSHTunnelPoolCenterFactory {
public:
    explicit CSSSHTunnelPoolCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSSHTunnelPoolCenter* create() override { return new CSSSHTunnelPoolCenter(m_appFactory); }
    ICSSSHTunnelPoolCenter* getCenter() override {
        return m_center.get([this] { return create(); });
    }
    ICSSSHTunnelPoolCenter* findCenter() override { return m_center.peek(); }
    bool adoptCenter(ICSSSHTunnelPoolCenter* center) override {
        bool adopted = false;
        m_center.get([&] {
            adopted = true;
            return center;
        });
        if (!adopted) delete center;
        return adopted;
    }
    // Closes every tunnel of the shared pool when one was made (at shutdown, while the services stand).
    void shutDown() {
        if (ICSSSHTunnelPoolCenter* center = m_center.peek()) center->closeAll();
    }

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSSSHTunnelPoolCenter> m_center;
};
