// The jumper as the engine sees it: the service that carries a jump out by asking the windows to open its form,
// and the record that travels with "JumpOpenFormForObject". The jumper itself lives with the controller's
// services and registers its maker here; until one is registered the factory makes none.
#pragma once

#include <cstdint>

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
    // Ownership passes to the receiver; null in the requests of the server and context actions.
    CMJumpFollowUpInfo* followUpInfo = nullptr;
};

class ICSJumper {
public:
    virtual ~ICSJumper() = default;
    // Opens the window the jump describes: 0, or an error number of the error centre.
    virtual std::uint32_t jump(CMJump* jump) = 0;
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
