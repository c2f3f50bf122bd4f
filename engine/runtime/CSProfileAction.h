// Profile actions: how a tool form loads, reads and saves its profile files, the base the tools' actions derive
// from, and the factory that picks a tool's action by the object-type code of its model or profile.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMObject;

// Every operation answers 0 on success, else the number of an error the error centre keeps.
class ICSProfileAction {
public:
    virtual ~ICSProfileAction() = default;
    // Reads the profile file at the path into the profile record and checks that it is a profile of this tool.
    virtual std::int32_t loadProfile(const std::string& path, CMObject* profile) = 0;
    // Reads the profile file the tool model refers to into the tool model.
    virtual std::int32_t readProfileContent(CMObject* toolModel) = 0;
    // Writes the tool model into its profile file.
    virtual std::int32_t saveProfile(CMObject* toolModel, bool flag) = 0;
};

// The base of the tools' profile actions: every operation succeeds and does nothing; a tool's action does the
// reading and writing. The object an action's factory may hand over is the tool's business, not the base's.
class CSProfileAction : public ICSProfileAction {
public:
    explicit CSProfileAction(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::int32_t loadProfile(const std::string& path, CMObject* profile) override;
    std::int32_t readProfileContent(CMObject* toolModel) override;
    std::int32_t saveProfile(CMObject* toolModel, bool flag) override;

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

// Makes a tool's profile action for a context; owned by the caller.
using CSProfileActionMaker = ICSProfileAction* (*)(ICSAppFactory* appFactory, CMContext* context);

// `create` makes the action of the tool whose model or profile carries the object-type code (backup 13 and 362,
// batch job 18 and 401, data synchronization 82, data transfer 85, export 110, 366, 369 and 371, import 210 and
// 370, structure synchronization 456), owned by the caller; null for any other code or a tool whose action is
// not part of this build.
class ICSProfileActionFactory : public ICSFactory {
public:
    virtual ICSProfileAction* create(std::int32_t objectType, CMContext* context) = 0;
    // Each tool registers its action for its codes when it is built in; a null maker stops serving the code.
    virtual void registerAction(std::int32_t objectType, CSProfileActionMaker maker) = 0;
};

class CSProfileActionFactory final : public ICSProfileActionFactory {
public:
    explicit CSProfileActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSProfileAction* create(std::int32_t objectType, CMContext* context) override;
    void registerAction(std::int32_t objectType, CSProfileActionMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSProfileActionMaker> m_makers;
};
