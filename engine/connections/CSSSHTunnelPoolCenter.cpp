// The counting SSH tunnel pool.
#include "engine/connections/ICSSSHTunnelPoolCenter.h"

std::int32_t CSSSHTunnelPoolCenter::acquireTunnels(CMServer* server, const std::vector<CMForwardEndpoint>& endpoints,
                                                   std::vector<std::int32_t>& localPorts) {
    localPorts.clear();
    for (const CMForwardEndpoint& endpoint : endpoints) localPorts.push_back(endpoint.second);
    std::lock_guard guard(m_lock);
    ++m_useCounts[server];
    return 0;
}

void CSSSHTunnelPoolCenter::releaseTunnels(CMServer* server) {
    std::lock_guard guard(m_lock);
    auto found = m_useCounts.find(server);
    if (found != m_useCounts.end() && found->second > 0) --found->second;
}

void CSSSHTunnelPoolCenter::closeIdleTunnels(CMServer* server) {
    std::lock_guard guard(m_lock);
    auto found = m_useCounts.find(server);
    if (found != m_useCounts.end() && found->second == 0) m_useCounts.erase(found);
}

void CSSSHTunnelPoolCenter::closeTunnels(CMServer* server) {
    std::lock_guard guard(m_lock);
    m_useCounts.erase(server);
}

std::int32_t CSSSHTunnelPoolCenter::useCount(CMServer* server) {
    std::lock_guard guard(m_lock);
    auto found = m_useCounts.find(server);
    return found != m_useCounts.end() ? found->second : 0;
}
