// The application-path provider: the folder in which each kind of engine file lives. The folders come from the
// engine options of the root context (written by the application at start-up) and from the application-support
// folder; the provider creates no folder, whoever writes a file there makes it first.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSAppPathProvider.h"

// The folders by path type, read from the context's options under their read lock.
class CSAppPathProvider : public ICSAppPathProvider {
public:
    CSAppPathProvider(ICSAppFactory* appFactory, CMContext* context) : m_appFactory(appFactory), m_context(context) {}

    std::string obtainPath(std::int32_t pathType, CMBase* object) override;
    std::string obtainPath(std::int32_t pathType, std::int32_t serverType) override;
    std::string obtainPath(std::int32_t pathType) override;

protected:
    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned; may be null

private:
    // The options' string property; empty without a context.
    std::string optionsFolder(std::int32_t propertyId);
    std::string kindProfileFolder(std::int32_t serverType);
};

// The Linux provider: the bundle is the program's folder; the common application-support folder comes from the
// bridge callback, else from the XDG data directory; the account of a cloud project from the cloud account callback.
class CSAppPathProvider_MAC : public CSAppPathProvider {
public:
    using CSAppPathProvider::CSAppPathProvider;

    std::string bundlePath() override;
    std::string objectSettingsPath(CMBase* object) override;
    std::string reservedPath() override { return {}; }
};

class CSAppPathProviderFactory final : public ICSAppPathProviderFactory {
public:
    explicit CSAppPathProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSAppPathProvider* create(CMContext* context) override;
    ICSAppPathProvider* getShared(CMContext* context) override;
    ICSAppPathProvider* getSharedDefault() override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSSharedInstance<ICSAppPathProvider> m_shared;
};
