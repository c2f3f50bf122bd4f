// Settings folders, project file folders and object paths.
#include "engine/objects/CSObjectPathProvider.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringTransform.h"

namespace {

// By server kind: the server property holding its settings object and the settings property holding the
// settings folder. ODBC sources (7) keep no settings folder.
const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>& settingsFolderProperties() {
    static const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> table{
        {1, {9, 21}}, {2, {8, 20}}, {3, {10, 21}}, {4, {8, 12}}, {5, {10, 18}}, {6, {9, 21}}, {8, {7, 28}},
    };
    return table;
}

// The settings folder kept in the server's settings; empty for kinds without one.
std::string settingsFolderOf(ICSAppFactory* appFactory, CMServer* server) {
    const auto entry = settingsFolderProperties().find(server->getServerType());
    if (entry == settingsFolderProperties().end()) return {};
    CMServerSettings* settings = nullptr;
    {
        CSPropertyAccessorScope lock(appFactory, server, CSPropertyAccessorScope::Lock::Read);
        settings = server->getServerSettings();
    }
    if (settings == nullptr) return {};
    CSPropertyAccessorScope lock(appFactory, settings, CSPropertyAccessorScope::Lock::Read);
    return lock->getString(entry->second.second, -1);
}

void collectSettingsFolders(ICSAppFactory* appFactory, CMProject* project, std::set<std::string>& folders) {
    if (project == nullptr) return;
    for (CMHolder* holder : project->getObjects()->items()) {
        if (auto* server = dynamic_cast<CMServer*>(holder)) {
            folders.insert(toLowerString(settingsFolderOf(appFactory, server)));
        }
    }
}

}  // namespace

std::string CSObjectPathProvider::joinComponent(const std::string& folder, const std::string& name) {
    const std::string component = encodePathComponent(name);
    if (folder.empty()) return component;
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    return files->appendPathComponent(folder, component);
}

std::string CSObjectPathProvider::obtainNewSettingsPath(CMBase* object) {
    CMServer* server = findAncestorOfType<CMServer>(object);
    if (server == nullptr) return {};
    CMContext* context = findAncestorOfType<CMContext>(server);
    std::string serverName;
    {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        serverName = server->name;
    }
    ICSAppPathProvider* paths = m_appFactory->getAppPathProviderFactory()->getShared(context);
    const std::string candidate = joinComponent(paths->obtainPath(kPathObjectSettings, server), serverName);

    std::set<std::string> taken;
    if (context != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, context, CSPropertyAccessorScope::Lock::Read);
        for (CMProject* project : context->getProjects()->items()) collectSettingsFolders(m_appFactory, project, taken);
        collectSettingsFolders(m_appFactory, context->getLocalProject(), taken);
    }
    std::string attempt = candidate;
    for (int suffix = 2; taken.count(toLowerString(attempt)) != 0; ++suffix) {
        attempt = candidate + " " + std::to_string(suffix);
    }
    return attempt;
}

std::string CSObjectPathProvider::obtainSettingsPath(CMBase* object) {
    std::string result;
    if (CMServer* server = findAncestorOfType<CMServer>(object)) result = settingsFolderOf(m_appFactory, server);
    if (CMCatalog* catalog = findAncestorOfType<CMCatalog>(object)) {
        CSPropertyAccessorScope lock(m_appFactory, catalog, CSPropertyAccessorScope::Lock::Read);
        result = joinComponent(result, catalog->name);
    }
    if (CMSchema* schema = findAncestorOfType<CMSchema>(object)) {
        CSPropertyAccessorScope lock(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        result = joinComponent(result, schema->name);
    }
    return result;
}

std::string CSObjectPathProvider::obtainFileFolderPath(CMBase* object) {
    const std::int32_t kind = object != nullptr ? object->getServerType() : 0;
    CMProject* project = findAncestorOfType<CMProject>(object);
    CMContext* context = findAncestorOfType<CMContext>(project);
    std::string result = m_appFactory->getAppPathProviderFactory()->getShared(context)->obtainPath(kPathSnippets);
    if (project != nullptr && project->isCloudProject()) {
        ICSDivururCloudCenter* cloud = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(context);
        result = joinComponent(result, cloud->accountIdentifier());
        CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Read);
        result = joinComponent(result, project->cloudProjectId);
    } else {
        result = joinComponent(result, "0");
        result = joinComponent(result, "0");
    }
    if (kind != 0) return joinComponent(result, databaseTypeDisplayName(kind));
    if (object != nullptr && object->getObjectType() == ObjectType::CMSnippet) return joinComponent(result, "General");
    return result;
}

std::string CSObjectPathProvider::obtainObjectPath(CMBase* object) {
    if (object == nullptr || object->getParent() == nullptr) return "do not return empty string, it is very dangerous";
    std::string name;
    {
        CSPropertyAccessorScope lock(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        name = object->name;
    }
    CMBase* parent = object->getParent();
    std::unique_ptr<ICSObjectPathProvider> parentProvider(
        m_appFactory->getObjectPathProviderFactory()->create(parent->getObjectType()));
    const std::string parentPath =
        parentProvider != nullptr ? parentProvider->obtainObjectPath(parent) : obtainObjectPath(parent);
    return parentPath + "\\" + name;
}

std::string CSServer_PGSQL::obtainObjectPath(CMBase*) { return "No key available"; }

ICSObjectPathProvider* CSObjectPathProviderFactory::create(std::int32_t objectType) {
    switch (objectType) {
        case ObjectType::CMCatalog_PGSQL:
        case ObjectType::CMContext:
        case ObjectType::CMModel:
        case ObjectType::CMProject:
        case ObjectType::CMQuery:
        case ObjectType::CMSchema_PGSQL:
        case ObjectType::CMServer_ODBC:
            return new CSObjectPathProvider(m_appFactory);
        case ObjectType::CMServer_PGSQL:
            return new CSServer_PGSQL(m_appFactory);
        default:
            return nullptr;
    }
}
