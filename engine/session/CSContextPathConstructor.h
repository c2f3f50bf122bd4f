// The context path constructor: turns the keys of a path (project, server, database, schema) back into the
// holders of the root context, optionally fetching missing levels from the server or creating missing holders.
// Every operation answers 0 with the object found, or the error number under which it stored its failure in the
// error centre; the out parameter is set to null first and keeps the deepest level found. Each step reads under
// the read lock of the object it looks into and releases it before fetching or descending.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMHolder;
class CMProject;
class CMServer;
class ICSErrorCenter;
class ICSObjectFactory;
class ICSPropertyAccessorFactory;

class ICSContextPathConstructor {
public:
    virtual ~ICSContextPathConstructor() = default;
    // The first server among the holder's children of the kind whose name equals the name ignoring ASCII case.
    virtual std::int32_t findServerOfKind(CMHolder* holder, const std::string& name, std::int32_t kind,
                                          CMServer*& server) = 0;
    // The same without the kind test.
    virtual std::int32_t findServerByName(CMHolder* holder, const std::string& name, CMServer*& server) = 0;
    // When either key is not empty, the cloud project with that name and owner account; else the local project.
    virtual std::int32_t findProject(const std::string& projectName, const std::string& ownerAccountId,
                                     CMProject*& project) = 0;
    // findProject, then the walk of locateInHolder without fetching or creating, with fetching, or with creating.
    virtual std::int32_t locateInProject(const std::string& projectName, const std::string& ownerAccountId,
                                         const std::string& serverName, std::int32_t serverKind,
                                         const std::string& databaseName, const std::string& schemaName,
                                         CMHolder*& object) = 0;
    virtual std::int32_t locateInProjectFetching(const std::string& projectName, const std::string& ownerAccountId,
                                                 const std::string& serverName, std::int32_t serverKind,
                                                 const std::string& databaseName, const std::string& schemaName,
                                                 CMHolder*& object) = 0;
    virtual std::int32_t locateInProjectCreating(const std::string& projectName, const std::string& ownerAccountId,
                                                 const std::string& serverName, std::int32_t serverKind,
                                                 const std::string& databaseName, const std::string& schemaName,
                                                 CMHolder*& object) = 0;
    // Kind 1: the cloud project with the identifier (byte for byte); kind 0: the local project; other kinds: none.
    virtual std::int32_t findProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                           CMProject*& project) = 0;
    virtual std::int32_t locateInProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                               const std::string& serverName, std::int32_t serverKind,
                                               const std::string& databaseName, const std::string& schemaName,
                                               CMHolder*& object) = 0;
    virtual std::int32_t locateInProjectOfTypeFetching(std::int32_t projectKind, const std::string& projectId,
                                                       const std::string& serverName, std::int32_t serverKind,
                                                       const std::string& databaseName, const std::string& schemaName,
                                                       CMHolder*& object) = 0;
    virtual std::int32_t locateInProjectOfTypeCreating(std::int32_t projectKind, const std::string& projectId,
                                                       const std::string& serverName, std::int32_t serverKind,
                                                       const std::string& databaseName, const std::string& schemaName,
                                                       CMHolder*& object) = 0;
    // findObject with creating on.
    virtual std::int32_t findOrAddObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) = 0;
    // Fetches the parent's list of the template's kind, then findObject without creating.
    virtual std::int32_t fetchAndFindObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) = 0;
    // The child of the parent that matches the template's object type and unique identifier (findHolder keeps it
    // only when it is a holder). With create, a missing child is made as a copy of the template and appended to
    // the parent's list of that kind; the parent owns it.
    virtual std::int32_t findHolder(CMHolder* parent, const CMBase* templateObject, CMHolder*& holder, bool create) = 0;
    virtual std::int32_t findObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object, bool create) = 0;
    // The walk from a project (or any holder of servers) down to the server, its database and its schema.
    virtual std::int32_t locateInHolder(CMHolder* holder, const std::string& serverName, std::int32_t serverKind,
                                        const std::string& databaseName, const std::string& schemaName,
                                        CMHolder*& object, bool fetch, bool create) = 0;
    // The first server among the holder's children whose connection identifier equals the text byte for byte.
    virtual std::int32_t findServerByUuid(CMHolder* holder, const std::string& connectionId, CMServer*& server) = 0;
};

class CSContextPathConstructor : public ICSContextPathConstructor {
public:
    CSContextPathConstructor(ICSAppFactory* appFactory, CMContext* context);

    std::int32_t findServerOfKind(CMHolder* holder, const std::string& name, std::int32_t kind,
                                  CMServer*& server) override;
    std::int32_t findServerByName(CMHolder* holder, const std::string& name, CMServer*& server) override;
    std::int32_t findProject(const std::string& projectName, const std::string& ownerAccountId,
                             CMProject*& project) override;
    std::int32_t locateInProject(const std::string& projectName, const std::string& ownerAccountId,
                                 const std::string& serverName, std::int32_t serverKind,
                                 const std::string& databaseName, const std::string& schemaName,
                                 CMHolder*& object) override;
    std::int32_t locateInProjectFetching(const std::string& projectName, const std::string& ownerAccountId,
                                         const std::string& serverName, std::int32_t serverKind,
                                         const std::string& databaseName, const std::string& schemaName,
                                         CMHolder*& object) override;
    std::int32_t locateInProjectCreating(const std::string& projectName, const std::string& ownerAccountId,
                                         const std::string& serverName, std::int32_t serverKind,
                                         const std::string& databaseName, const std::string& schemaName,
                                         CMHolder*& object) override;
    std::int32_t findProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                   CMProject*& project) override;
    std::int32_t locateInProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                       const std::string& serverName, std::int32_t serverKind,
                                       const std::string& databaseName, const std::string& schemaName,
                                       CMHolder*& object) override;
    std::int32_t locateInProjectOfTypeFetching(std::int32_t projectKind, const std::string& projectId,
                                               const std::string& serverName, std::int32_t serverKind,
                                               const std::string& databaseName, const std::string& schemaName,
                                               CMHolder*& object) override;
    std::int32_t locateInProjectOfTypeCreating(std::int32_t projectKind, const std::string& projectId,
                                               const std::string& serverName, std::int32_t serverKind,
                                               const std::string& databaseName, const std::string& schemaName,
                                               CMHolder*& object) override;
    std::int32_t findOrAddObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) override;
    std::int32_t fetchAndFindObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) override;
    std::int32_t findHolder(CMHolder* parent, const CMBase* templateObject, CMHolder*& holder, bool create) override;
    std::int32_t findObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object, bool create) override;
    std::int32_t locateInHolder(CMHolder* holder, const std::string& serverName, std::int32_t serverKind,
                                const std::string& databaseName, const std::string& schemaName, CMHolder*& object,
                                bool fetch, bool create) override;
    std::int32_t findServerByUuid(CMHolder* holder, const std::string& connectionId, CMServer*& server) override;

private:
    std::int32_t fail(const char* message);
    // The first server among the holder's children that the test accepts, under the holder's read lock.
    std::int32_t findServer(CMHolder* holder, const std::function<bool(const CMServer&)>& accepts, CMServer*& server);
    std::int32_t locateInProjectWith(CMProject* project, std::int32_t code, const std::string& serverName,
                                     std::int32_t serverKind, const std::string& databaseName,
                                     const std::string& schemaName, CMHolder*& object, bool fetch, bool create);
    // The shared body of findHolder and findObject.
    std::int32_t findChild(CMHolder* parent, const CMBase* templateObject, CMBase*& child, bool create,
                           bool holdersOnly);
    // findHolder for a child of the kind named `name`, through a template made by the object factory.
    std::int32_t findHolderOfKind(CMHolder* parent, std::int32_t objectType, const std::string& name, CMHolder*& holder,
                                  bool create);
    // Lets the fetcher of the kind fill the container; 0 when the kind has no fetcher.
    std::int32_t fetch(std::int32_t objectType, CMBase* container, int detailLevel);

    ICSAppFactory* m_appFactory;                            // not owned
    ICSPropertyAccessorFactory* m_propertyAccessorFactory;  // not owned
    ICSObjectFactory* m_objectFactory;                      // not owned
    ICSErrorCenter* m_errorCenter;                          // the shared centre
    CMContext* m_context;                                   // not owned
};

class ICSContextPathConstructorFactory : public ICSFactory {
public:
    // A new constructor working on the root context, owned by the caller.
    virtual ICSContextPathConstructor* create(CMContext* context) = 0;
};

class CSContextPathConstructorFactory final : public ICSContextPathConstructorFactory {
public:
    explicit CSContextPathConstructorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSContextPathConstructor* create(CMContext* context) override {
        return new CSContextPathConstructor(m_appFactory, context);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
