// The jumper: carries a jump out by finding again the holder and object it describes and asking the windows to open
// the form ("JumpOpenFormForObject"). It never opens anything itself; a target that is gone gives one error.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSJumper.h"

class ICSContextPathConstructorFactory;
class ICSErrorCenter;
class ICSNotificationCenter;
class ICSPropertyAccessorFactory;
class ICSSerializerFactory;

class CSJumper final : public ICSJumper {
public:
    // The message every failed jump registers, with an empty title.
    static constexpr const char* kJumpFailedMessage =
        "Some of the object information was missed or corrupted, could not open the target form";

    // Neither is owned.
    CSJumper(ICSAppFactory* appFactory, CMContext* context);
    // The maker the jumper factory serves jumps with.
    static ICSJumper* make(ICSAppFactory* appFactory, CMContext* context);

    std::uint32_t jump(CMJump* jump) override;
    bool isObjectFormType(std::int32_t formType) override;
    bool needsHolder(std::int32_t formType) override;
    bool needsObjectLookup(CMBase* object, std::int32_t formType) override;
    std::int32_t resolveHolder(std::string projectOwnerId, std::string projectName, std::int32_t projectKind,
                               std::string projectId, std::string serverId, std::int32_t serverType,
                               std::string serverName, std::string databaseName, std::string schemaName,
                               CMBase*& holder) override;

private:
    // Registers the one failure of a jump and returns its number.
    std::uint32_t fail();

    CMContext* m_context;                                               // not owned
    ICSAppFactory* m_appFactory;                                        // not owned
    ICSNotificationCenter* m_notificationCenter;                        // the shared centre
    ICSErrorCenter* m_errorCenter;                                      // the shared centre
    ICSPropertyAccessorFactory* m_propertyAccessorFactory;              // not owned
    ICSContextPathConstructorFactory* m_contextPathConstructorFactory;  // not owned
    ICSSerializerFactory* m_serializerFactory;                          // not owned
};
