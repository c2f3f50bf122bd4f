// The context actions of start-up: reopening the windows of the previous run as the start-up option asks, and
// asking the windows to open every connection marked to connect automatically.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;

class ICSContextAction {
public:
    virtual ~ICSContextAction() = default;
    // 0, or the number of the one summary error when some windows could not be reopened.
    virtual std::int32_t recoverForms(CMContext* context) = 0;
    // Posts "JumpOpenFormForObject" for each auto-connect server, project by project; always 0.
    virtual std::int32_t openAutoConnectServers(CMContext* context) = 0;
};

class ICSContextActionFactory : public ICSFactory {
public:
    virtual ICSContextAction* create() = 0;
};

class CSContextAction final : public ICSContextAction {
public:
    explicit CSContextAction(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    std::int32_t recoverForms(CMContext* context) override;
    std::int32_t openAutoConnectServers(CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};

class CSContextActionFactory final : public ICSContextActionFactory {
public:
    explicit CSContextActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSContextAction* create() override { return new CSContextAction(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
