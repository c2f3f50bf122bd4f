// The jumper as the engine sees it: the service that carries a jump out by asking the windows to open its form,
// and the record that travels with "JumpOpenFormForObject". The jumper itself lives with the controller's
// services and registers its maker here; until one is registered the factory makes none.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMJump;
class CMJumpFollowUpInfo;

// The user information of "JumpOpenFormForObject", posted by address with a context as subject. It lives only
// while the event is delivered; observers copy what they need.
struct JumpOpenFormInfo {
    // The object whose form opens (a server, a database ...), or null for tool forms.
    CMBase* holder = nullptr;
    // The existing object located in the holder; null when none was located.
    CMBase* object = nullptr;
    // Select the holder in the tree: set for the first window of a batch.
    bool shouldSelectHolder = false;
    std::int32_t formType = 0;
    std::int32_t windowLevel = 0;
    // Set exactly when no object was located.
    bool isNewObject = true;
    std::int32_t formObjectType = 0;
    // The receiver that keeps it takes it over by setting this member to null (and frees it later); the poster
    // frees what no receiver took once the post returns. Null in the requests of the server and context actions.
    CMJumpFollowUpInfo* followUpInfo = nullptr;
};

class ICSJumper {
public:
    virtual ~ICSJumper() = default;
    // Opens the window the jump describes: 0, or an error number of the error centre. The jump is not changed.
    virtual std::uint32_t jump(CMJump* jump) = 0;
    // False for the tool windows that open on no object of their own (data synchronization 19, data transfer 21,
    // structure synchronization 72); true for every other form kind.
    virtual bool isObjectFormType(std::int32_t formType) = 0;
    // Whether the window opens under a holder found from the jump's path: the answer of isObjectFormType.
    virtual bool needsHolder(std::int32_t formType) = 0;
    // Whether the object rebuilt from a jump is looked up in its holder: never for the tool kinds or a null object,
    // otherwise exactly when the object has a stored name.
    virtual bool needsObjectLookup(CMBase* object, std::int32_t formType) = 0;
    // The holder of a path: the project (by owner and name, or by kind and identifier when the owner is empty),
    // its server (by connection identifier, else by name and database kind, else none) and the database and
    // schema under it. 0 with the holder, or the error number of the step that failed.
    virtual std::int32_t resolveHolder(std::string projectOwnerId, std::string projectName, std::int32_t projectKind,
                                       std::string projectId, std::string serverId, std::int32_t serverType,
                                       std::string serverName, std::string databaseName, std::string schemaName,
                                       CMBase*& holder) = 0;
};

using CSJumperMaker = ICSJumper* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSJumperFactory : public ICSFactory {
public:
    // A new jumper for the context, owned by the caller; null while no jumper is registered.
    virtual ICSJumper* createJumper(CMContext* context) = 0;
    // Serves jumps with the maker from now on (null stops serving them).
    virtual void registerJumper(CSJumperMaker maker) = 0;
};

class CSJumperFactory final : public ICSJumperFactory {
public:
    explicit CSJumperFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSJumper* createJumper(CMContext* context) override {
        CSJumperMaker maker = m_makers.find(0);
        return maker != nullptr ? maker(m_appFactory, context) : nullptr;
    }
    void registerJumper(CSJumperMaker maker) override { m_makers.set(0, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSJumperMaker> m_makers;
};
