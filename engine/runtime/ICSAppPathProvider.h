// The application-path provider as every floor sees it: the folder in which each kind of engine file lives. The
// engine's provider (engine/session) reads the folders from the root context's options.
#pragma once

#include <cstdint>
#include <string>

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

// `create` makes a provider for the caller. `getShared` and `getSharedDefault` hand out one shared provider, made by
// whichever is called first (`getSharedDefault` with no context); later calls get it whatever context they pass.
// The shared provider lives as long as the factory, which for the engine's application factory is the whole run.
class ICSAppPathProviderFactory : public ICSFactory {
public:
    virtual ICSAppPathProvider* create(CMContext* context) = 0;
    virtual ICSAppPathProvider* getShared(CMContext* context) = 0;
    virtual ICSAppPathProvider* getSharedDefault() = 0;
};
