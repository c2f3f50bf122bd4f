// Makes the libssh tunnels.
#include "engine/connections/CSConnSSHTunnelFactory.h"

#include "engine/connections/CSConnSSHTunnel_MAC.h"

CSConnSSHTunnelFactory::CSConnSSHTunnelFactory(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_threadFactory(appFactory->getThreadFactory()),
      m_threadHelperFactory(appFactory->getThreadHelperFactory()),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_syncConditionFactory(appFactory->getSyncConditionFactory()) {}

ICSConnSSHTunnel* CSConnSSHTunnelFactory::newTunnel(CMServerSettings* settings) {
    return new CSConnSSHTunnel_MAC(m_appFactory, settings);
}
