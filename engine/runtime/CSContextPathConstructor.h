// The context path constructor: turns the keys of a path (project, server, database, schema) back into the
// holders of the root context. Each operation answers 0 with the object found, or the error number under which it
// stored its failure in the error centre; the out parameter is set to null first and keeps the deepest level
// found. This is the look-up part: the fetching and creating forms join it with the fetchers, the object factory
// and the property accessors (which also take the holders' read locks around each step).
#pragma once

#include <cstdint>
#include <string>

class CMBase;
class CMContext;
class CMHolder;
class CMProject;
class CMServer;
class ICSAppFactory;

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
    virtual std::int32_t locateInProject(const std::string& projectName, const std::string& ownerAccountId,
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
    // The child holder of the parent that matches the template's object type and unique identifier.
    virtual std::int32_t findHolder(CMHolder* parent, const CMBase* templateObject, CMHolder*& holder) = 0;
    // The child object of the parent that matches the template's object type and unique identifier.
    virtual std::int32_t findObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) = 0;
    // The walk from a project (or any holder of servers) down to the server, its database and its schema.
    virtual std::int32_t locateInHolder(CMHolder* holder, const std::string& serverName, std::int32_t serverKind,
                                        const std::string& databaseName, const std::string& schemaName,
                                        CMHolder*& object) = 0;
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
    std::int32_t findProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                   CMProject*& project) override;
    std::int32_t locateInProjectOfType(std::int32_t projectKind, const std::string& projectId,
                                       const std::string& serverName, std::int32_t serverKind,
                                       const std::string& databaseName, const std::string& schemaName,
                                       CMHolder*& object) override;
    std::int32_t findHolder(CMHolder* parent, const CMBase* templateObject, CMHolder*& holder) override;
    std::int32_t findObject(CMHolder* parent, const CMBase* templateObject, CMBase*& object) override;
    std::int32_t locateInHolder(CMHolder* holder, const std::string& serverName, std::int32_t serverKind,
                                const std::string& databaseName, const std::string& schemaName,
                                CMHolder*& object) override;

private:
    std::int32_t fail(const char* message);
    std::int32_t findServer(CMHolder* holder, const std::string& name, const std::int32_t* kind, CMServer*& server);
    // A child holder of the parent by object type and unique identifier.
    std::int32_t findChildHolder(CMHolder* parent, std::int32_t objectType, const std::string& uniqueIdentifier,
                                 CMHolder*& holder);

    ICSAppFactory* appFactory_;
    CMContext* context_;
};
