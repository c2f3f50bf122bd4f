// The connection window's engine form: tests a connection on a private copy of the edited server as the operation
// "TestConnection", and sets the parent of the edited server.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/session/CSDesignForm.h"

class CMBase;
class CMConnDesignFormCustomDbListSupport;
class CMServer;
class ICSSyncLock;

class ICSConnDesignForm {
public:
    virtual ~ICSConnDesignForm() = default;
    // Takes the test lock and makes the working server; null when none could be made (the lock stays held).
    virtual CMServer* prepareTestServer() = 0;
    // Deletes the working server and gives the test lock back.
    virtual void releaseTestServer() = 0;
    // Tests a connection with the working server: 0, or the error centre's number of the failure. A cancelled
    // test gives 0 and leaves no error.
    virtual std::int32_t execTestConnectionOp() = 0;
    virtual std::int32_t resultCode() = 0;
    virtual std::int32_t resultCodeFor(void* argument) = 0;
    virtual std::string resultText() = 0;
    virtual void setServerParent(CMBase* parent) = 0;
};

// What the test needs of the server action: the connection test under an operation id, and the wake-up that
// cancels it.
class ICSConnTestAction {
public:
    virtual ~ICSConnTestAction() = default;
    virtual std::int32_t testConnection(CMServer* server, std::int32_t operationId) = 0;
    virtual void interruptWait() = 0;
};
// Makes the action for a server kind and a context, owned by the caller.
using CSConnTestActionMaker = std::function<ICSConnTestAction*(std::int32_t serverKind, CMContext* context)>;

class CSConnDesignForm : public CSDesignForm, public ICSConnDesignForm {
public:
    // The test runs through the server action of the application factory's server-action factory.
    CSConnDesignForm(ICSAppFactory* appFactory, CMContext* context, CMConnDesignFormCustomDbListSupport* model);
    // The test runs through the actions the maker makes (tests give their own).
    CSConnDesignForm(ICSAppFactory* appFactory, CMContext* context, CMConnDesignFormCustomDbListSupport* model,
                     CSConnTestActionMaker makeAction);
    // The connection windows' form (form kinds 5 to 10) over a new model.
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);
    static constexpr std::int32_t kFirstFormKind = 5;
    static constexpr std::int32_t kLastFormKind = 10;

    // A working server still held goes to the garbage centre.
    ~CSConnDesignForm() override;

    CMServer* prepareTestServer() override;
    void releaseTestServer() override;
    std::int32_t execTestConnectionOp() override;
    std::int32_t resultCode() override { return 0; }
    std::int32_t resultCodeFor(void*) override { return 0; }
    std::string resultText() override { return {}; }
    void setServerParent(CMBase* parent) override;

    // The warning of the last test: set when the server reaches its HTTP tunnel over plain "http://" on another
    // machine, so that the database password travels unencrypted; empty otherwise.
    const std::string& testWarning() const { return m_testWarning; }

    // The server kind of the model's object: that of the first server at or above it, 0 when there is none.
    std::int32_t modelServerKind() const;
    // The object type of a new working server for the kind.
    static std::int32_t serverObjectType(std::int32_t serverKind);

private:
    CSConnTestActionMaker m_makeAction;
    CMServer* m_workingServer = nullptr;  // owned
    ICSSyncLock* m_testLock;
    std::string m_testWarning;
};
