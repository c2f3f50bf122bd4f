// Folders by path type and the per-object settings folders.
#include "engine/session/CSAppPathProvider.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSFileService.h"

std::string CSAppPathProvider::obtainPath(std::int32_t pathType, CMBase* object) {
    if (pathType == kPathObjectSettings) return objectSettingsPath(object);
    return object != nullptr ? obtainPath(pathType, object->getServerType()) : std::string();
}

std::string CSAppPathProvider::obtainPath(std::int32_t pathType) { return obtainPath(pathType, 0); }

std::string CSAppPathProvider::obtainPath(std::int32_t pathType, std::int32_t serverType) {
    if (m_context == nullptr) return {};
    switch (pathType) {
        case kPathDataSyncProfiles:
        case kPathStructureSyncProfiles:
            return serverType != 0 ? kindProfileFolder(serverType) : std::string();
        case kPathDataTransferProfiles:
            return serverType != 0 ? kindProfileFolder(serverType) : optionsFolder(CMOptions::PropProfileFolder);
        case kPathLogs:
            return optionsFolder(CMOptions::PropLogFolder);
        case kPathModels:
        case kPathCloudFiles:
        case kPathSchedules:
        case kPathVirtualGroups:
        case kPathRecovery:
            return optionsFolder(CMOptions::PropProfileFolder);
        case 4:
        case 5:
        case 6:
        case 7:
            return kindProfileFolder(serverType);
        case kPathSnippets:
            return optionsFolder(CMOptions::PropSnippetFolder);
        case kPathBundle:
            return bundlePath();
        case kPathReserved:
            return reservedPath();
        default:
            return {};
    }
}

std::string CSAppPathProvider::optionsFolder(std::int32_t propertyId) {
    if (m_context == nullptr) return {};
    CSPropertyAccessorScope options(m_appFactory, m_context->getCoreOptions(), CSPropertyAccessorScope::Lock::Read);
    return options ? options->getString(propertyId, -1) : std::string();
}

std::string CSAppPathProvider::kindProfileFolder(std::int32_t serverType) {
    return serverType == DatabaseType::PostgreSQL ? optionsFolder(CMOptions::PropPostgreSQLProfileFolder)
                                                  : std::string();
}

std::string CSAppPathProvider_MAC::bundlePath() { return applicationBundleFolder(); }

std::string CSAppPathProvider_MAC::objectSettingsPath(CMBase* object) {
    std::string account = "0";
    std::string project = "0";
    CMProject* owner = findAncestorOfType<CMProject>(object);
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (owner != nullptr && owner->isCloudProject()) {
        std::string signedIn;
        if (callbacks.cloudAccount) callbacks.cloudAccount(signedIn);
        if (!signedIn.empty()) account = signedIn;
        CSPropertyAccessorScope lock(m_appFactory, owner, CSPropertyAccessorScope::Lock::Read);
        project = owner->cloudProjectId;
    }
    const std::string support =
        callbacks.applicationSupportFolder ? callbacks.applicationSupportFolder() : applicationSupportCommonFolder();
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    std::string path = files->appendPathComponent(support, "Settings");
    path = files->appendPathComponent(path, account);
    path = files->appendPathComponent(path, project);
    return files->appendPathComponent(path, databaseTypeDisplayName(object != nullptr ? object->getServerType() : 0));
}

ICSAppPathProvider* CSAppPathProviderFactory::create(CMContext* context) {
    return new CSAppPathProvider_MAC(m_appFactory, context);
}

ICSAppPathProvider* CSAppPathProviderFactory::getShared(CMContext* context) {
    return m_shared.get([this, context] { return create(context); });
}

ICSAppPathProvider* CSAppPathProviderFactory::getSharedDefault() { return getShared(nullptr); }
