// The connection form's test against the sandbox: it runs on a copy of the saved server, a test cancelled while it
// fails returns 0 and leaves no error, a test already running is not started twice, the new parent reaches the copy,
// and a tunnel reached over plain http:// on another machine is warned about.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/connections/CSConnRDBMS_PGSQL.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSConnDesignForm.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

// Connects to the working server's settings with a connection of its own and disconnects again.
class SandboxTestAction : public ICSConnTestAction {
public:
    SandboxTestAction(ICSAppFactory* factory, int* calls, std::int32_t* last, std::function<void(std::int32_t)> during)
        : m_factory(factory), m_calls(calls), m_last(last), m_during(std::move(during)) {}
    std::int32_t testConnection(CMServer* server, std::int32_t operationId) override {
        ++*m_calls;
        tested = server;
        if (m_during) m_during(operationId);
        auto* settings = static_cast<CMServer_PGSQL*>(server)->getSettings()->clone();
        TestSession session(m_factory, settings, settings->getDefaultDatabase());
        CSConnRDBMS_PGSQL connection(m_factory, &session.session, nullptr, nullptr, false);
        const std::int32_t code = connection.connect();
        if (code == 0) connection.disconnect();
        *m_last = code;
        return code;
    }
    void interruptWait() override { interrupted = true; }

    CMServer* tested = nullptr;
    bool interrupted = false;

private:
    ICSAppFactory* m_factory;
    int* m_calls;
    std::int32_t* m_last;
    std::function<void(std::int32_t)> m_during;
};

class ConnDesignFormTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = sandboxLogin();
        std::unique_ptr<CMServerSettings_PGSQL> sandbox(sandboxSettings(&factory_, login_));
        CMServerSettings_PGSQL* settings = saved_.getSettings();
        settings->setHost(sandbox->getHost());
        settings->setPort(sandbox->getPort());
        settings->setUserName(sandbox->getUserName());
        settings->setPassword(sandbox->getPassword());
        settings->setDefaultDatabase(login_.database);
        saved_.name = "saved";
    }

    std::unique_ptr<CSConnDesignForm> form(std::function<void(std::int32_t)> during = {}) {
        auto* model = new CMConnDesignFormCustomDbListSupport;
        model->designedObject = &saved_;
        return std::make_unique<CSConnDesignForm>(
            &factory_, nullptr, model, [this, during](std::int32_t kind, CMContext*) -> ICSConnTestAction* {
                EXPECT_EQ(kind, 2);
                return new SandboxTestAction(&factory_, &calls_, &lastCode_, during);
            });
    }
    bool errorKept(std::int32_t code) {
        std::string kind;
        std::string message;
        return factory_.getErrorCenterFactory()->getShared()->getError(code, kind, message);
    }

    SandboxLogin login_;
    CSAppFactory factory_;
    CMServer_PGSQL saved_;
    int calls_ = 0;
    std::int32_t lastCode_ = 0;
};

TEST_F(ConnDesignFormTest, TheTestRunsOnACopyAndLeavesTheSavedServerAlone) {
    auto connForm = form();
    EXPECT_EQ(connForm->modelServerKind(), 2);
    CMServer* working = connForm->prepareTestServer();
    ASSERT_NE(working, nullptr);
    EXPECT_NE(working, &saved_);
    EXPECT_EQ(working->name, "saved");
    EXPECT_EQ(connForm->execTestConnectionOp(), 0);
    EXPECT_EQ(calls_, 1);
    connForm->releaseTestServer();
    EXPECT_EQ(saved_.activeSessionCountRef()->load(), 0);
    EXPECT_EQ(saved_.getSettings()->getHost(), login_.host);

    saved_.getSettings()->setPassword(factory_.getSecurityCenterFactory()->getShared()->encryptText("wrong"));
    connForm->prepareTestServer();
    const std::int32_t failed = connForm->execTestConnectionOp();
    connForm->releaseTestServer();
    ASSERT_NE(failed, 0);
    EXPECT_TRUE(errorKept(failed)) << "a failure stays for the caller to read";
    factory_.getErrorCenterFactory()->getShared()->removeError(failed);
}

TEST_F(ConnDesignFormTest, ACancelledFailingTestReturnsZeroAndLeavesNoError) {
    saved_.getSettings()->setPassword(factory_.getSecurityCenterFactory()->getShared()->encryptText("wrong"));
    ICSOperationCenter* operations = factory_.getOperationCenterFactory()->getShared();
    auto connForm = form([operations](std::int32_t operation) { operations->cancelOperation(operation); });
    CMServer* working = connForm->prepareTestServer();
    EXPECT_EQ(connForm->execTestConnectionOp(), 0);
    ASSERT_NE(lastCode_, 0) << "the test itself failed";
    EXPECT_FALSE(errorKept(lastCode_)) << "its error was removed";
    EXPECT_EQ(operations->findOperation("TestConnection", working), -1) << "the operation ended";
    connForm->releaseTestServer();
}

TEST_F(ConnDesignFormTest, ATestAlreadyRunningIsNotStartedAgain) {
    auto connForm = form();
    CMServer* working = connForm->prepareTestServer();
    ICSOperationCenter* operations = factory_.getOperationCenterFactory()->getShared();
    const std::int32_t running = operations->startOperation("TestConnection", working);
    EXPECT_EQ(connForm->execTestConnectionOp(), 0);
    EXPECT_EQ(calls_, 0);
    operations->endOperation(running);
    connForm->releaseTestServer();
}

TEST_F(ConnDesignFormTest, TheNewParentReachesTheCopyAndPlainHttpToAnotherHostIsWarned) {
    auto connForm = form();
    CMServer_PGSQL parent;
    connForm->setServerParent(&parent);
    CMServer* working = connForm->prepareTestServer();
    EXPECT_EQ(working->getParent(), &parent);
    EXPECT_TRUE(connForm->testWarning().empty());
    connForm->releaseTestServer();
    saved_.setParent(nullptr);

    saved_.getSettings()->useHttpTunnel = true;
    saved_.getSettings()->getHttpTunnel()->url = "http://db.example.com/ktunnel_pgsql.php";
    auto warned = std::make_unique<CSConnDesignForm>(&factory_, nullptr, new CMConnDesignFormCustomDbListSupport,
                                                     CSConnTestActionMaker());
    static_cast<CMConnDesignFormCustomDbListSupport*>(warned->getModel())->designedObject = &saved_;
    warned->prepareTestServer();
    const std::int32_t unavailable = warned->execTestConnectionOp();
    EXPECT_NE(warned->testWarning().find("unencrypted"), std::string::npos);
    factory_.getErrorCenterFactory()->getShared()->removeError(unavailable);
    warned->releaseTestServer();
    saved_.getSettings()->useHttpTunnel = false;
}

TEST_F(ConnDesignFormTest, TheApplicationsServerActionTestsByDefault) {
    auto* model = new CMConnDesignFormCustomDbListSupport;
    model->designedObject = &saved_;
    CSConnDesignForm connForm(&factory_, nullptr, model);
    connForm.prepareTestServer();
    const std::int32_t code = connForm.execTestConnectionOp();
    std::string kind;
    std::string message;
    factory_.getErrorCenterFactory()->getShared()->getError(code, kind, message);
    EXPECT_EQ(code, 0) << message;
    connForm.releaseTestServer();
    EXPECT_EQ(saved_.activeSessionCountRef()->load(), 0);
}

TEST(ConnDesignFormKindsTest, ANewWorkingServerHasTheKindsObjectType) {
    EXPECT_EQ(CSConnDesignForm::serverObjectType(2), ObjectType::CMServer_PGSQL);
    EXPECT_EQ(CSConnDesignForm::serverObjectType(5), ObjectType::CMServer_MSSQL);
    EXPECT_EQ(CSConnDesignForm::serverObjectType(0), 415) << "no server at or above: a MySQL server";
}

}  // namespace
}  // namespace corelline::test
