// Context path look-ups: projects, servers and the database and schema levels below a server.
#include "engine/runtime/CSContextPathConstructor.h"

#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr const char* kNoServer = "Failed to locate server";
constexpr const char* kNoProject = "Failed to locate project";
constexpr const char* kNoHolder = "Failed to locate holder";
constexpr const char* kNoObject = "Failed to locate object";
constexpr const char* kInvalidHolder = "Invalid holder";
constexpr const char* kInvalidObject = "Invalid object";

// The schema kind of servers that hold their schemas directly, or -1.
std::int32_t directSchemaType(std::int32_t serverKind) {
    switch (serverKind) {
        case DatabaseType::MySQL:
            return ObjectType::CMSchema_MYSQL;
        case DatabaseType::Oracle:
            return ObjectType::CMSchema_ORA;
        case DatabaseType::SQLite:
            return ObjectType::CMSchema_SQLITE;
        case DatabaseType::MariaDB:
            return ObjectType::CMSchema_MARIADB;
        case DatabaseType::MongoDB:
            return ObjectType::CMSchema_MONGODB;
        default:
            return -1;
    }
}

// The database and schema kinds of servers that hold schemas in databases, or false.
bool catalogTypes(std::int32_t serverKind, std::int32_t& catalogType, std::int32_t& schemaType) {
    switch (serverKind) {
        case DatabaseType::PostgreSQL:
            catalogType = ObjectType::CMCatalog_PGSQL;
            schemaType = ObjectType::CMSchema_PGSQL;
            return true;
        case DatabaseType::SQLServer:
            catalogType = ObjectType::CMCatalog_MSSQL;
            schemaType = ObjectType::CMSchema_MSSQL;
            return true;
        default:
            return false;
    }
}

}  // namespace

CSContextPathConstructor::CSContextPathConstructor(ICSAppFactory* appFactory, CMContext* context)
    : appFactory_(appFactory), context_(context) {}

std::int32_t CSContextPathConstructor::fail(const char* message) {
    ICSErrorCenterFactory* factory = appFactory_ != nullptr ? appFactory_->getErrorCenterFactory() : nullptr;
    ICSErrorCenter* centre = factory != nullptr ? factory->getShared() : nullptr;
    // Without an error centre the failure is still a failure: never 0.
    return centre != nullptr ? centre->addError("", message) : -1;
}

std::int32_t CSContextPathConstructor::findServer(CMHolder* holder, const std::string& name, const std::int32_t* kind,
                                                  CMServer*& server) {
    server = nullptr;
    if (holder != nullptr) {
        for (CMHolder* child : *holder->getHolders()) {
            auto* candidate = dynamic_cast<CMServer*>(child);
            if (candidate != nullptr && (kind == nullptr || candidate->getServerType() == *kind) &&
                isEqualStringIgnoreCase(candidate->name, name)) {
                server = candidate;
                return 0;
            }
        }
    }
    return fail(kNoServer);
}

std::int32_t CSContextPathConstructor::findServerOfKind(CMHolder* holder, const std::string& name, std::int32_t kind,
                                                        CMServer*& server) {
    return findServer(holder, name, &kind, server);
}

std::int32_t CSContextPathConstructor::findServerByName(CMHolder* holder, const std::string& name, CMServer*& server) {
    return findServer(holder, name, nullptr, server);
}

std::int32_t CSContextPathConstructor::findProject(const std::string& projectName, const std::string& ownerAccountId,
                                                   CMProject*& project) {
    project = (projectName.empty() && ownerAccountId.empty()) ? context_->getLocalProject()
                                                              : context_->findCloudProject(projectName, ownerAccountId);
    return project != nullptr ? 0 : fail(kNoProject);
}

std::int32_t CSContextPathConstructor::findProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                                         CMProject*& project) {
    project = nullptr;
    if (projectKind == CMProject::KindCloud) {
        project = context_->findCloudProject(projectId);
    } else if (projectKind == CMProject::KindLocal) {
        project = context_->getLocalProject();
    }
    return project != nullptr ? 0 : fail(kNoProject);
}

std::int32_t CSContextPathConstructor::locateInProject(const std::string& projectName,
                                                       const std::string& ownerAccountId, const std::string& serverName,
                                                       std::int32_t serverKind, const std::string& databaseName,
                                                       const std::string& schemaName, CMHolder*& object) {
    object = nullptr;
    CMProject* project = nullptr;
    if (const std::int32_t code = findProject(projectName, ownerAccountId, project)) {
        return code;
    }
    return locateInHolder(project, serverName, serverKind, databaseName, schemaName, object);
}

std::int32_t CSContextPathConstructor::locateInProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                                             const std::string& serverName, std::int32_t serverKind,
                                                             const std::string& databaseName,
                                                             const std::string& schemaName, CMHolder*& object) {
    object = nullptr;
    CMProject* project = nullptr;
    if (const std::int32_t code = findProjectOfType(projectKind, projectId, project)) {
        return code;
    }
    return locateInHolder(project, serverName, serverKind, databaseName, schemaName, object);
}

std::int32_t CSContextPathConstructor::findChildHolder(CMHolder* parent, std::int32_t objectType,
                                                       const std::string& uniqueIdentifier, CMHolder*& holder) {
    holder = nullptr;
    if (parent == nullptr || relatedObjectType(objectType, parent->getObjectType()) < 0) {
        return fail(kInvalidHolder);
    }
    holder = dynamic_cast<CMHolder*>(parent->findObject(objectType, uniqueIdentifier));
    return holder != nullptr ? 0 : fail(kNoHolder);
}

std::int32_t CSContextPathConstructor::findHolder(CMHolder* parent, const CMBase* templateObject, CMHolder*& holder) {
    holder = nullptr;
    if (templateObject == nullptr) {
        return fail(kInvalidHolder);
    }
    return findChildHolder(parent, templateObject->getObjectType(), templateObject->getUniqueIdentifier(), holder);
}

std::int32_t CSContextPathConstructor::findObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) {
    object = nullptr;
    if (parent == nullptr || templateObject == nullptr ||
        relatedObjectType(templateObject->getObjectType(), parent->getObjectType()) < 0) {
        return fail(kInvalidObject);
    }
    object = parent->findObject(templateObject->getObjectType(), templateObject->getUniqueIdentifier());
    return object != nullptr ? 0 : fail(kNoObject);
}

std::int32_t CSContextPathConstructor::locateInHolder(CMHolder* holder, const std::string& serverName,
                                                      std::int32_t serverKind, const std::string& databaseName,
                                                      const std::string& schemaName, CMHolder*& object) {
    object = nullptr;
    if (serverName.empty()) {
        object = holder;
        return 0;
    }
    // Here the server's name must match exactly, unlike findServerOfKind.
    CMHolder* server = holder != nullptr ? holder->findHolder(serverName, serverKind) : nullptr;
    if (server == nullptr) {
        return fail(kNoServer);
    }
    object = server;

    const std::int32_t schemaType = directSchemaType(serverKind);
    if (schemaType >= 0) {
        if (schemaName.empty()) {
            return 0;
        }
        CMHolder* schema = nullptr;
        const std::int32_t code = findChildHolder(server, schemaType, schemaName, schema);
        if (schema != nullptr) {
            object = schema;
        }
        return code;
    }

    std::int32_t catalogType = -1;
    std::int32_t catalogSchemaType = -1;
    // A schema name without a database name names no schema of these kinds: the walk ends at the server.
    if (!catalogTypes(serverKind, catalogType, catalogSchemaType) || databaseName.empty()) {
        return 0;
    }
    CMHolder* catalog = nullptr;
    if (const std::int32_t code = findChildHolder(server, catalogType, databaseName, catalog)) {
        return code;
    }
    object = catalog;
    if (schemaName.empty()) {
        return 0;
    }
    CMHolder* schema = nullptr;
    const std::int32_t code = findChildHolder(catalog, catalogSchemaType, schemaName, schema);
    if (schema != nullptr) {
        object = schema;
    }
    return code;
}
