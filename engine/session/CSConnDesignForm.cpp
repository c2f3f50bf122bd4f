// The connection form's test on a copy of the edited server.
#include "engine/session/CSConnDesignForm.h"

#include <memory>

#include "engine/connections/CSHTTPTunnel.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/objects/ICSServerAction.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr const char* kTestConnection = "TestConnection";

// The server action of a server kind, as the test uses it.
class CSServerActionTest final : public ICSConnTestAction {
public:
    explicit CSServerActionTest(ICSServerAction* action) : m_action(action) {}
    std::int32_t testConnection(CMServer* server, std::int32_t operationId) override {
        return m_action->testConnection(server, operationId);
    }
    void interruptWait() override { m_action->interruptWait(); }

private:
    std::unique_ptr<ICSServerAction> m_action;
};

}  // namespace

CSConnDesignForm::CSConnDesignForm(ICSAppFactory* appFactory, CMContext* context,
                                   CMConnDesignFormCustomDbListSupport* model)
    : CSConnDesignForm(appFactory, context, model,
                       [appFactory](std::int32_t serverKind, CMContext* actionContext) -> ICSConnTestAction* {
                           ICSServerAction* action =
                               appFactory->getServerActionFactory()->create(serverKind, actionContext);
                           return action != nullptr ? new CSServerActionTest(action) : nullptr;
                       }) {}

CSConnDesignForm::CSConnDesignForm(ICSAppFactory* appFactory, CMContext* context,
                                   CMConnDesignFormCustomDbListSupport* model, CSConnTestActionMaker makeAction)
    : CSDesignForm(appFactory, context, model),
      m_makeAction(std::move(makeAction)),
      m_testLock(appFactory->getSyncLockFactory()->createMutex()) {}

ICSDesignForm* CSConnDesignForm::make(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMConnDesignFormCustomDbListSupport>();
    auto* form = new CSConnDesignForm(appFactory, context, model.get());
    model.release();
    return form;
}

CSConnDesignForm::~CSConnDesignForm() {
    if (m_workingServer != nullptr) m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(m_workingServer);
    delete m_testLock;
}

std::int32_t CSConnDesignForm::modelServerKind() const {
    CMObject* object = m_model != nullptr ? m_model->getDesignedObject() : nullptr;
    for (CMBase* current = dynamic_cast<CMBase*>(object); current != nullptr; current = current->getParent()) {
        if (auto* server = dynamic_cast<CMServer*>(current)) return server->getServerType();
    }
    return 0;
}

std::int32_t CSConnDesignForm::serverObjectType(std::int32_t serverKind) {
    switch (serverKind) {
        case 2: return ObjectType::CMServer_PGSQL;
        case 3: return ObjectType::CMServer_ORA;
        case 4: return ObjectType::CMServer_SQLITE;
        case 5: return ObjectType::CMServer_MSSQL;
        case 6: return ObjectType::CMServer_MARIADB;
        default: return ObjectType::CMServer_MYSQL;
    }
}

CMServer* CSConnDesignForm::prepareTestServer() {
    const std::int32_t kind = modelServerKind();
    m_testLock->lock();
    CMObject* object = m_model != nullptr ? m_model->getDesignedObject() : nullptr;
    if (auto* server = dynamic_cast<CMServer*>(object)) {
        // A private copy: the test never touches the saved server or its open sessions.
        m_workingServer = server->copy();
    } else {
        CMObject* made = m_appFactory->getObjectFactory()->createObject(serverObjectType(kind));
        m_workingServer = dynamic_cast<CMServer*>(made);
        if (m_workingServer == nullptr) delete made;
    }
    return m_workingServer;
}

void CSConnDesignForm::releaseTestServer() {
    delete static_cast<CMObject*>(m_workingServer);
    m_workingServer = nullptr;
    m_testLock->unlock();
}

std::int32_t CSConnDesignForm::execTestConnectionOp() {
    m_testWarning.clear();
    if (m_workingServer == nullptr) {
        return m_appFactory->getErrorCenterFactory()->getShared()->addError("", "There is no server to test.");
    }
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    if (operations->findOperation(kTestConnection, m_workingServer) >= 0) return 0;

    auto* http = dynamic_cast<ICMServerSettingsSupportHTTP*>(m_workingServer->getServerSettings());
    if (http != nullptr && http->getUseHttpTunnel() && http->getHttpTunnel() != nullptr &&
        CSHTTPTunnel::sendsPasswordInClear(http->getHttpTunnel()->url)) {
        m_testWarning = "The database password travels unencrypted to " + http->getHttpTunnel()->url +
                        ": the HTTP tunnel is reached over http:// on another machine.";
        debugLog("%s\n", m_testWarning.c_str());
    }

    std::unique_ptr<ICSConnTestAction> action(m_makeAction ? m_makeAction(m_workingServer->getServerType(), m_context)
                                                           : nullptr);
    if (!action) {
        return m_appFactory->getErrorCenterFactory()->getShared()->addError("",
                                                                            "The connection test is not available.");
    }
    ICSConnTestAction* running = action.get();
    const std::int32_t operation =
        operations->startOperation(kTestConnection, m_workingServer, [running] { running->interruptWait(); });
    const std::int32_t rc = action->testConnection(m_workingServer, operation);
    if (operations->isOperationCancelled(operation)) {
        // Nothing is reported after the user cancelled.
        if (rc > 0) m_appFactory->getErrorCenterFactory()->getShared()->removeError(rc);
        operations->endOperation(operation);
        return 0;
    }
    operations->endOperation(operation);
    return rc;
}

void CSConnDesignForm::setServerParent(CMBase* parent) {
    CMObject* object = m_model != nullptr ? m_model->getDesignedObject() : nullptr;
    if (auto* server = dynamic_cast<CMServer*>(object)) server->setParent(parent);
}
