// The factory of SSH tunnels.
#pragma once

#include "engine/connections/ICSConnSSHTunnel.h"

class ICSThreadFactory;
class ICSThreadHelperFactory;
class ICSSyncLockFactory;
class ICSSyncConditionFactory;

class CSConnSSHTunnelFactory final : public ICSConnSSHTunnelFactory {
public:
    explicit CSConnSSHTunnelFactory(ICSAppFactory* appFactory);
    ICSConnSSHTunnel* newTunnel(CMServerSettings* settings) override;

private:
    ICSAppFactory* m_appFactory;
    ICSThreadFactory* m_threadFactory;
    ICSThreadHelperFactory* m_threadHelperFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    ICSSyncConditionFactory* m_syncConditionFactory;
};
