// New settings folders of connections.
#include "engine/session/ConnectionSettingsFolder.h"

#include <memory>

#include "engine/model/CMServer.h"
#include "engine/objects/CSObjectPathProvider.h"

std::string newConnectionSettingsPath(ICSAppFactory* appFactory, CMServer* server) {
    if (server == nullptr) return {};
    std::unique_ptr<ICSObjectPathProvider> provider(
        appFactory->getObjectPathProviderFactory()->create(server->getObjectType()));
    return provider ? provider->obtainNewSettingsPath(server) : std::string();
}
