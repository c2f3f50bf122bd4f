// The application-path provider: the folder in which each kind of engine file lives. The folders come from the
// engine options of the root context (written by the application at start-up) and from the application-support
// folder; the provider creates no folder, whoever writes a file there makes it first.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;

// Path types. An empty result means that there is no such folder (no context, a type outside the table, a database
// kind other than PostgreSQL).
enum CSAppPathType : std::int32_t {
    kPathDataSyncProfiles = 0,        // the kind's profile folder when a kind is given
    kPathDataTransferProfiles = 1,    // the kind's profile folder, else the general profile folder
    kPathLogs = 2,
    kPathModels = 3,                  // models, projects and context files, cloud file synchronization
    kPathKindProfilesFirst = 4,       // 4 to 7: the kind's profile folder
    kPathKindProfilesLast = 7,
    kPathCloudFiles = 8,
    kPathSchedules = 9,               // schedules, batch jobs and their profiles
    kPathSnippets = 10,
    kPathStructureSyncProfiles = 11,  // the kind's profile folder when a kind is given
    kPathVirtualGroups = 12,          // "vgroup.json"
    kPathRecovery = 13,               // "AutoSave" folder, ".bak" files
    kPathBundle = 14,
    kPathObjectSettings = 15,         // only with an object
    kPathReserved = 16,
};

class ICSAppPathProvider {
public:
    virtual ~ICSAppPathProvider() = default;
    // Type 15 gives the object's settings folder; any other type the folder for the object's database kind.
    virtual std::string obtainPath(std::int32_t pathType, CMBase* object) = 0;
    virtual std::string obtainPath(std::int32_t pathType, std::int32_t serverType) = 0;
    virtual std::string obtainPath(std::int32_t pathType) = 0;
    // The folder of the installed program.
    virtual std::string bundlePath() = 0;
    // The folder of an object's settings files: Settings/<account>/<project>/<kind name> under the common
    // application-support folder; "0" stands for the account and the project outside a cloud project.
    virtual std::string objectSettingsPath(CMBase* object) = 0;
    virtual std::string reservedPath() = 0;
};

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

// `create` makes a provider for the caller. `getShared` and `getSharedDefault` hand out one shared provider, made by
// whichever is called first (`getSharedDefault` with no context); later calls get it whatever context they pass.
// The shared provider lives as long as the factory, which for the engine's application factory is the whole run.
class ICSAppPathProviderFactory : public ICSFactory {
public:
    virtual ICSAppPathProvider* create(CMContext* context) = 0;
    virtual ICSAppPathProvider* getShared(CMContext* context) = 0;
    virtual ICSAppPathProvider* getSharedDefault() = 0;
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
