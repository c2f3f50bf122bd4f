// Context paths: projects, servers, and the walk down to database and schema with fetching and creating.
#include "engine/session/CSContextPathConstructor.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr const char* kNoServer = "Failed to locate server";
constexpr const char* kNoProject = "Failed to locate project";
constexpr const char* kNoHolder = "Failed to locate holder";
constexpr const char* kNoObject = "Failed to locate object";
constexpr const char* kInvalidHolder = "Invalid holder";
constexpr const char* kInvalidObject = "Invalid object";
constexpr const char* kInvalidFetchHolder = "Invalid Holder";

using Lock = CSPropertyAccessorScope::Lock;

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

// A fetch code counts as a failure only when it is positive.
bool failed(std::int32_t code) { return code > 0; }

}  // namespace

CSContextPathConstructor::CSContextPathConstructor(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory),
      m_propertyAccessorFactory(appFactory->getPropertyAccessorFactory()),
      m_objectFactory(appFactory->getObjectFactory()),
      m_errorCenter(appFactory->getErrorCenterFactory()->getShared()),
      m_context(context) {}

std::int32_t CSContextPathConstructor::fail(const char* message) {
    // Without an error centre the failure is still a failure: never 0.
    return m_errorCenter != nullptr ? m_errorCenter->addError("", message) : -1;
}

std::int32_t CSContextPathConstructor::findServer(CMHolder* holder,
                                                  const std::function<bool(const CMServer&)>& accepts,
                                                  CMServer*& server) {
    server = nullptr;
    if (holder != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, holder, Lock::Read);
        for (CMHolder* child : *holder->getHolders()) {
            auto* candidate = dynamic_cast<CMServer*>(child);
            if (candidate != nullptr && accepts(*candidate)) {
                server = candidate;
                return 0;
            }
        }
    }
    return fail(kNoServer);
}

std::int32_t CSContextPathConstructor::findServerOfKind(CMHolder* holder, const std::string& name, std::int32_t kind,
                                                        CMServer*& server) {
    return findServer(
        holder,
        [&](const CMServer& candidate) {
            return candidate.getServerType() == kind && isEqualStringIgnoreCase(candidate.name, name);
        },
        server);
}

std::int32_t CSContextPathConstructor::findServerByName(CMHolder* holder, const std::string& name, CMServer*& server) {
    return findServer(
        holder, [&](const CMServer& candidate) { return isEqualStringIgnoreCase(candidate.name, name); }, server);
}

std::int32_t CSContextPathConstructor::findServerByUuid(CMHolder* holder, const std::string& connectionId,
                                                        CMServer*& server) {
    return findServer(
        holder, [&](const CMServer& candidate) { return candidate.connectionId == connectionId; }, server);
}

std::int32_t CSContextPathConstructor::findProject(const std::string& projectName, const std::string& ownerAccountId,
                                                   CMProject*& project) {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, Lock::Read);
        project = (projectName.empty() && ownerAccountId.empty())
                      ? m_context->getLocalProject()
                      : m_context->findCloudProject(projectName, ownerAccountId);
    }
    return project != nullptr ? 0 : fail(kNoProject);
}

std::int32_t CSContextPathConstructor::findProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                                         CMProject*& project) {
    project = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, Lock::Read);
        if (projectKind == CMProject::KindCloud) {
            project = m_context->findCloudProject(projectId);
        } else if (projectKind == CMProject::KindLocal) {
            project = m_context->getLocalProject();
        }
    }
    return project != nullptr ? 0 : fail(kNoProject);
}

std::int32_t CSContextPathConstructor::locateInProjectWith(CMProject* project, std::int32_t code,
                                                           const std::string& serverName, std::int32_t serverKind,
                                                           const std::string& databaseName,
                                                           const std::string& schemaName, CMHolder*& object, bool fetch,
                                                           bool create) {
    object = nullptr;
    if (code != 0) return code;
    return locateInHolder(project, serverName, serverKind, databaseName, schemaName, object, fetch, create);
}

std::int32_t CSContextPathConstructor::locateInProject(const std::string& projectName,
                                                       const std::string& ownerAccountId, const std::string& serverName,
                                                       std::int32_t serverKind, const std::string& databaseName,
                                                       const std::string& schemaName, CMHolder*& object) {
    CMProject* project = nullptr;
    const std::int32_t code = findProject(projectName, ownerAccountId, project);
    return locateInProjectWith(project, code, serverName, serverKind, databaseName, schemaName, object, false, false);
}

std::int32_t CSContextPathConstructor::locateInProjectFetching(const std::string& projectName,
                                                               const std::string& ownerAccountId,
                                                               const std::string& serverName, std::int32_t serverKind,
                                                               const std::string& databaseName,
                                                               const std::string& schemaName, CMHolder*& object) {
    CMProject* project = nullptr;
    const std::int32_t code = findProject(projectName, ownerAccountId, project);
    return locateInProjectWith(project, code, serverName, serverKind, databaseName, schemaName, object, true, false);
}

std::int32_t CSContextPathConstructor::locateInProjectCreating(const std::string& projectName,
                                                               const std::string& ownerAccountId,
                                                               const std::string& serverName, std::int32_t serverKind,
                                                               const std::string& databaseName,
                                                               const std::string& schemaName, CMHolder*& object) {
    CMProject* project = nullptr;
    const std::int32_t code = findProject(projectName, ownerAccountId, project);
    return locateInProjectWith(project, code, serverName, serverKind, databaseName, schemaName, object, false, true);
}

std::int32_t CSContextPathConstructor::locateInProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                                             const std::string& serverName, std::int32_t serverKind,
                                                             const std::string& databaseName,
                                                             const std::string& schemaName, CMHolder*& object) {
    CMProject* project = nullptr;
    const std::int32_t code = findProjectOfType(projectKind, projectId, project);
    return locateInProjectWith(project, code, serverName, serverKind, databaseName, schemaName, object, false, false);
}

std::int32_t CSContextPathConstructor::locateInProjectOfTypeFetching(
    std::int32_t projectKind, const std::string& projectId, const std::string& serverName, std::int32_t serverKind,
    const std::string& databaseName, const std::string& schemaName, CMHolder*& object) {
    CMProject* project = nullptr;
    const std::int32_t code = findProjectOfType(projectKind, projectId, project);
    return locateInProjectWith(project, code, serverName, serverKind, databaseName, schemaName, object, true, false);
}

std::int32_t CSContextPathConstructor::locateInProjectOfTypeCreating(
    std::int32_t projectKind, const std::string& projectId, const std::string& serverName, std::int32_t serverKind,
    const std::string& databaseName, const std::string& schemaName, CMHolder*& object) {
    CMProject* project = nullptr;
    const std::int32_t code = findProjectOfType(projectKind, projectId, project);
    return locateInProjectWith(project, code, serverName, serverKind, databaseName, schemaName, object, false, true);
}

std::int32_t CSContextPathConstructor::findChild(CMHolder* parent, const CMBase* templateObject, CMBase*& child,
                                                 bool create, bool holdersOnly) {
    child = nullptr;
    const char* invalid = holdersOnly ? kInvalidHolder : kInvalidObject;
    if (parent == nullptr || templateObject == nullptr) return fail(invalid);
    const std::int32_t objectType = templateObject->getObjectType();
    const int listId = relatedObjectType(objectType, parent->getObjectType());
    if (listId < 0) return fail(invalid);
    const std::string identifier = templateObject->getUniqueIdentifier();

    {
        CSPropertyAccessorScope lock(m_appFactory, parent, Lock::Read);
        CMBase* found = parent->findObject(objectType, identifier);
        if (found != nullptr && (!holdersOnly || dynamic_cast<CMHolder*>(found) != nullptr)) child = found;
    }
    if (child == nullptr && create) {
        CMBase* copy = templateObject->copy();
        if (copy != nullptr) {
            CSPropertyAccessorScope lock(m_appFactory, parent, Lock::Write);
            if (auto* holder = dynamic_cast<CMHolder*>(copy)) {
                // Child holders live in the parent's holder list; the copy joins the parent's lock.
                holder->setLockOwner(parent->getLockOwner());
                parent->insertObject(holder, -1);
            } else if (lock) {
                lock->insertObject(listId, copy, -1);
            }
            if (parent->findObject(objectType, identifier) == copy) {
                child = copy;
            } else if (dynamic_cast<CMHolder*>(copy) == nullptr) {
                // No list of the parent took the copy: it stays the constructor's and is not left behind.
                delete copy;
            }
        }
    }
    if (child == nullptr) return fail(holdersOnly ? kNoHolder : kNoObject);
    return 0;
}

std::int32_t CSContextPathConstructor::findHolder(CMHolder* parent, const CMBase* templateObject, CMHolder*& holder,
                                                  bool create) {
    CMBase* child = nullptr;
    const std::int32_t code = findChild(parent, templateObject, child, create, true);
    holder = dynamic_cast<CMHolder*>(child);
    return code;
}

std::int32_t CSContextPathConstructor::findObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object,
                                                  bool create) {
    return findChild(parent, templateObject, object, create, false);
}

std::int32_t CSContextPathConstructor::findOrAddObject(CMHolder* parent, const CMBase* templateObject,
                                                       CMBase*& object) {
    return findObject(parent, templateObject, object, true);
}

std::int32_t CSContextPathConstructor::fetchAndFindObject(CMHolder* parent, const CMBase* templateObject,
                                                          CMBase*& object) {
    object = nullptr;
    if (parent == nullptr || templateObject == nullptr) return fail(kInvalidObject);
    const std::int32_t objectType = templateObject->getObjectType();
    std::unique_ptr<ICSFileFetcher> files(m_appFactory->getFileFetcherFactory()->create(objectType));
    if (files) {
        if (relatedObjectType(objectType, parent->getObjectType()) < 0) return fail(kInvalidHolder);
        const std::int32_t code = files->fetchFiles(parent);
        if (code != 0) return code;
    } else {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, m_context));
        if (fetcher) {
            if (relatedObjectType(objectType, parent->getObjectType()) < 0) return fail(kInvalidFetchHolder);
            const std::int32_t code =
                fetcher->fetchObjects(parent, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren);
            if (code != 0) return code;
        }
    }
    return findObject(parent, templateObject, object, false);
}

std::int32_t CSContextPathConstructor::fetch(std::int32_t objectType, CMBase* container, int detailLevel) {
    std::unique_ptr<ICSObjectFetcher> fetcher(
        m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, m_context));
    if (!fetcher) return 0;
    const std::int32_t code = fetcher->fetchObjects(container, CMFetchScope::Direct, detailLevel);
    return failed(code) ? code : 0;
}

std::int32_t CSContextPathConstructor::findHolderOfKind(CMHolder* parent, std::int32_t objectType,
                                                        const std::string& name, CMHolder*& holder, bool create) {
    holder = nullptr;
    std::unique_ptr<CMObject> made(m_objectFactory->createObject(objectType));
    auto* templateObject = dynamic_cast<CMBase*>(made.get());
    if (templateObject != nullptr) {
        templateObject->name = name;
        return findHolder(parent, templateObject, holder, create);
    }
    // A kind the object factory cannot make (another database kind) can still be found, never created.
    if (parent == nullptr || relatedObjectType(objectType, parent->getObjectType()) < 0) return fail(kInvalidHolder);
    {
        CSPropertyAccessorScope lock(m_appFactory, parent, Lock::Read);
        holder = dynamic_cast<CMHolder*>(parent->findObject(objectType, name));
    }
    return holder != nullptr ? 0 : fail(kNoHolder);
}

std::int32_t CSContextPathConstructor::locateInHolder(CMHolder* holder, const std::string& serverName,
                                                      std::int32_t serverKind, const std::string& databaseName,
                                                      const std::string& schemaName, CMHolder*& object, bool fetch,
                                                      bool create) {
    object = nullptr;
    if (serverName.empty()) {
        object = holder;
        return 0;
    }
    // Here the server's name must match exactly, unlike findServerOfKind.
    CMHolder* server = nullptr;
    if (holder != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, holder, Lock::Read);
        server = holder->findHolder(serverName, serverKind);
    }
    if (server == nullptr) return fail(kNoServer);
    object = server;
    if (fetch) {
        if (const std::int32_t code = this->fetch(server->getObjectType(), server, CMFetchDetailLevel::Detail)) {
            return code;
        }
    }

    const std::int32_t schemaType = directSchemaType(serverKind);
    if (schemaType >= 0) {
        if (fetch) {
            if (const std::int32_t code = this->fetch(schemaType, server, CMFetchDetailLevel::Names)) return code;
        }
        if (schemaName.empty()) return 0;
        CMHolder* schema = nullptr;
        if (const std::int32_t code = findHolderOfKind(server, schemaType, schemaName, schema, create)) return code;
        object = schema;
        return fetch ? this->fetch(schema->getObjectType(), schema, CMFetchDetailLevel::Detail) : 0;
    }

    std::int32_t catalogType = -1;
    std::int32_t catalogSchemaType = -1;
    if (!catalogTypes(serverKind, catalogType, catalogSchemaType)) return 0;
    if (fetch) {
        if (const std::int32_t code = this->fetch(catalogType, server, CMFetchDetailLevel::Names)) return code;
    }
    // A schema name without a database name names no schema of these kinds: the walk ends at the server.
    if (databaseName.empty()) return 0;
    CMHolder* catalog = nullptr;
    if (const std::int32_t code = findHolderOfKind(server, catalogType, databaseName, catalog, create)) return code;
    object = catalog;
    if (fetch) {
        if (const std::int32_t code = this->fetch(catalog->getObjectType(), catalog, CMFetchDetailLevel::Detail)) {
            return code;
        }
    }
    if (schemaName.empty()) return 0;
    if (fetch) {
        if (const std::int32_t code = this->fetch(catalogSchemaType, catalog, CMFetchDetailLevel::Names)) return code;
    }
    CMHolder* schema = nullptr;
    if (const std::int32_t code = findHolderOfKind(catalog, catalogSchemaType, schemaName, schema, create)) {
        return code;
    }
    object = schema;
    return fetch ? this->fetch(schema->getObjectType(), schema, CMFetchDetailLevel::Detail) : 0;
}
