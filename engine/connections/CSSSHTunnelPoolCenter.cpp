// The shared pool of SSH tunnels: one set of tunnels per server, counted by its users.
#include "engine/connections/ICSSSHTunnelPoolCenter.h"

#include <cstdlib>

#include "engine/connections/ICSConnSSHTunnel.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/StringCompare.h"

CSSSHTunnelPoolCenter::CSSSHTunnelPoolCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_tunnelFactory(appFactory->getConnSSHTunnelFactory()),
      m_lock(appFactory->getSyncLockFactory()->createRecursiveMutex()) {}

CSSSHTunnelPoolCenter::~CSSSHTunnelPoolCenter() { delete m_lock; }

std::int32_t CSSSHTunnelPoolCenter::refuseClosed() {
    return m_appFactory->getErrorCenterFactory()->getShared()->addError("", "Cannot acquire ssh tunnel.");
}

std::int32_t CSSSHTunnelPoolCenter::recordedPort(ICSConnSSHTunnel* tunnel) {
    std::lock_guard guard(m_portsLock);
    auto found = m_localPorts.find(tunnel);
    return found != m_localPorts.end() ? found->second : 0;
}

ICSConnSSHTunnel* CSSSHTunnelPoolCenter::openTunnel(CMServer* server, const std::string& host, std::int32_t& port,
                                                    std::int32_t& code) {
    ICSConnSSHTunnel* tunnel = m_tunnelFactory->newTunnel(server->getServerSettings());
    code = tunnel->establishTunnel(host, port);
    if (code != 0) {
        tunnel->closeTunnel();
        delete tunnel;
        return nullptr;
    }
    return tunnel;
}

void CSSSHTunnelPoolCenter::adopt(CMServer* server, ICSConnSSHTunnel* tunnel, std::int32_t port) {
    m_tunnels[server].push_back(tunnel);
    {
        std::lock_guard guard(m_portsLock);
        m_localPorts[tunnel] = port;
    }
    m_useCounts[tunnel] = 1;
    m_observers[tunnel].reset(m_appFactory->getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::SSHTunnelPortChanged, tunnel,
        [this, server](std::string name, void* subject, void* userInfo) {
            observeredSSHTunnelPortChanged(name, subject, userInfo, server);
        }));
}

std::int32_t CSSSHTunnelPoolCenter::acquireTunnels(CMServer* server, const std::vector<CMForwardEndpoint>& endpoints,
                                                   std::vector<std::int32_t>& localPorts) {
    CSSyncLockGuard guard(*m_lock);
    localPorts.clear();
    if (!m_open) return refuseClosed();
    std::vector<ICSConnSSHTunnel*>* list = &m_tunnels[server];
    if (!list->empty() && list->size() != endpoints.size()) {
        closeIdleTunnels(server);
        list = &m_tunnels[server];
    }
    if (!list->empty()) {
        for (ICSConnSSHTunnel* tunnel : *list) {
            ++m_useCounts[tunnel];
            localPorts.push_back(recordedPort(tunnel));
        }
        return 0;
    }
    std::vector<ICSConnSSHTunnel*> made;
    for (const CMForwardEndpoint& endpoint : endpoints) {
        std::int32_t port = endpoint.second;
        std::int32_t code = 0;
        ICSConnSSHTunnel* tunnel = openTunnel(server, endpoint.first, port, code);
        if (tunnel == nullptr) {
            // The tunnels this call made for earlier endpoints go as well: nobody holds them.
            for (ICSConnSSHTunnel* earlier : made) --m_useCounts[earlier];
            closeIdleTunnels(server);
            localPorts.clear();
            return code;
        }
        adopt(server, tunnel, port);
        made.push_back(tunnel);
        localPorts.push_back(port);
    }
    return 0;
}

std::int32_t CSSSHTunnelPoolCenter::acquireTunnel(CMServer* server, std::int32_t& port) {
    CSSyncLockGuard guard(*m_lock);
    if (!m_open) return refuseClosed();
    auto found = m_tunnels.find(server);
    if (found != m_tunnels.end() && !found->second.empty()) {
        ICSConnSSHTunnel* first = found->second.front();
        ++m_useCounts[first];
        port = recordedPort(first);
        return 0;
    }
    std::int32_t code = 0;
    ICSConnSSHTunnel* tunnel = openTunnel(server, server->getServerSettings()->getHost(), port, code);
    if (tunnel == nullptr) {
        if (found != m_tunnels.end()) m_tunnels.erase(found);
        return code;
    }
    adopt(server, tunnel, port);
    return 0;
}

void CSSSHTunnelPoolCenter::releaseTunnels(CMServer* server) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_tunnels.find(server);
    if (found == m_tunnels.end()) return;
    for (ICSConnSSHTunnel* tunnel : found->second) {
        std::int32_t& count = m_useCounts[tunnel];
        if (count > 0) --count;
    }
}

void CSSSHTunnelPoolCenter::closeOne(ICSConnSSHTunnel* tunnel) {
    m_useCounts.erase(tunnel);
    {
        std::lock_guard guard(m_portsLock);
        m_localPorts.erase(tunnel);
    }
    // The observer goes before its tunnel is closed.
    m_observers.erase(tunnel);
    tunnel->closeTunnel();
    delete tunnel;
}

void CSSSHTunnelPoolCenter::closeIdleTunnels(CMServer* server) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_tunnels.find(server);
    if (found == m_tunnels.end()) return;
    std::vector<ICSConnSSHTunnel*> kept;
    for (ICSConnSSHTunnel* tunnel : found->second) {
        auto count = m_useCounts.find(tunnel);
        if (count != m_useCounts.end() && count->second == 0) {
            closeOne(tunnel);
        } else {
            kept.push_back(tunnel);
        }
    }
    if (kept.empty()) {
        m_tunnels.erase(found);
    } else {
        found->second = std::move(kept);
    }
}

void CSSSHTunnelPoolCenter::closeTunnels(CMServer* server) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_tunnels.find(server);
    if (found == m_tunnels.end()) return;
    for (ICSConnSSHTunnel* tunnel : found->second) closeOne(tunnel);
    m_tunnels.erase(found);
}

void CSSSHTunnelPoolCenter::closeAll() {
    CSSyncLockGuard guard(*m_lock);
    m_open = false;
    m_observers.clear();
    for (auto& [server, list] : m_tunnels) {
        for (ICSConnSSHTunnel* tunnel : list) closeOne(tunnel);
    }
    m_tunnels.clear();
}

std::int32_t CSSSHTunnelPoolCenter::localPort(CMServer* server) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_tunnels.find(server);
    if (found == m_tunnels.end() || found->second.empty()) return 0;
    return recordedPort(found->second.front());
}

std::int32_t CSSSHTunnelPoolCenter::useCount(CMServer* server) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_tunnels.find(server);
    if (found == m_tunnels.end() || found->second.empty()) return 0;
    return m_useCounts[found->second.front()];
}

void CSSSHTunnelPoolCenter::observeredSSHTunnelPortChanged(const std::string& /*name*/, void* subject,
                                                            void* userInfo, CMServer* server) {
    if (subject == nullptr || userInfo == nullptr) return;
    const std::string& portText = *static_cast<const std::string*>(userInfo);
    debugLog("\nSSH port changed: %s\n", portText.c_str());
    const auto port = static_cast<std::int32_t>(std::strtoul(portText.c_str(), nullptr, 10));
    {
        // Not under the pool lock: closeIdleTunnels may hold it while it waits for this very thread to end.
        std::lock_guard guard(m_portsLock);
        auto found = m_localPorts.find(static_cast<ICSConnSSHTunnel*>(subject));
        if (found != m_localPorts.end()) found->second = port;
    }
    ICSAppFactory* appFactory = m_appFactory;
    m_appFactory->getThreadCenterFactory()->getShared()->startThread(
        CSThreadStopBody([appFactory, server](std::atomic<bool>*) {
            appFactory->getNotificationCenterFactory()->getShared()->postNotification(
                CSNotificationName::ConnPortShouldChange, server, nullptr);
        }));
}
