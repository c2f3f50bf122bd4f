// The command manager of command-line runs as the engine sees it: whether an argument list asks for a run without
// windows, and the run itself. The automation tool registers its maker here; until one is registered the factory
// makes none, and no argument list is a command-line run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;

class ICSCommandManager {
public:
    virtual ~ICSCommandManager() = default;
    // True when the arguments (every argument after the program name) name a command the manager runs.
    virtual bool isCommandLineRun(const std::vector<std::string>& arguments) = 0;
    // Runs the command the arguments describe and writes it to the command-line log: 0, or the number of an error
    // the error centre keeps.
    virtual std::int32_t run(const std::vector<std::string>& arguments) = 0;
};

using CSCommandManagerMaker = ICSCommandManager* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSCommandManagerFactory : public ICSFactory {
public:
    // A new manager for the context, owned by the caller; null while no manager is registered.
    virtual ICSCommandManager* create(CMContext* context) = 0;
    // Makes managers with the maker from now on (null: none).
    virtual void registerMaker(CSCommandManagerMaker maker) = 0;
};

class CSCommandManagerFactory final : public ICSCommandManagerFactory {
public:
    explicit CSCommandManagerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSCommandManager* create(CMContext* context) override {
        CSCommandManagerMaker maker = m_makers.find(0);
        return maker != nullptr ? maker(m_appFactory, context) : nullptr;
    }
    void registerMaker(CSCommandManagerMaker maker) override { m_makers.set(0, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSCommandManagerMaker> m_makers;
};
