// The run-SQL-file form driven through the controller on the sandbox, as the run-SQL-file window drives it: made by
// kind, prepared, run and stopped through the flow controller the target gives, with its start and end events.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLFileExecutorForm.h"
#include "engine/model/ICSForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

using F = CMSQLFileExecutorForm;

class ControllerSQLFileTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(app, &context, schema());
        ICSNotificationCenter* centre = app->getNotificationCenterFactory()->getShared();
        for (const char* name :
             {CSNotificationName::CMSQLFileExecutorFormStarted, CSNotificationName::CMSQLFileExecutorFormCompleted}) {
            observers.emplace_back(centre->addObserver(name, nullptr, [this](std::string event, void* subject, void*) {
                std::lock_guard guard(eventsLock);
                events.push_back({event, subject});
            }));
        }
        form = controller.formCreate(69);
    }
    void TearDown() override {
        if (form != nullptr) {
            controller.formClose(form);
            controller.formUnregister(form);
        }
        observers.clear();
        sandbox.reset();
        PgTest::TearDown();
    }
    // Points the form at the test schema and the script, as the window does before a run.
    void aim(const std::string& script) {
        const std::string path = (folder.path() / "script.sql").string();
        std::ofstream(path, std::ios::binary) << script;
        form->setObject(sandbox->schema);
        ICSPropertyAccessor* model = controller.propertyAccessorCreateForWrite(CCDivurur::formCMObject(form));
        CCDivurur::propertyAccessorWriteString(model, F::PropFilePath, path, -1);
        CCDivurur::propertyAccessorWriteBool(model, F::PropContinueOnError, false, -1);
        CCDivurur::propertyAccessorRelease(model);
    }
    std::int32_t count(std::int32_t property) {
        ICSPropertyAccessor* model = controller.propertyAccessorCreateForRead(CCDivurur::formCMObject(form));
        const std::int32_t value = CCDivurur::propertyAccessorObtainInteger(model, property, -1);
        CCDivurur::propertyAccessorRelease(model);
        return value;
    }
    std::vector<std::string> eventNames() {
        std::lock_guard guard(eventsLock);
        std::vector<std::string> names;
        for (const auto& [name, subject] : events) {
            EXPECT_EQ(subject, CCDivurur::formCMObject(form));
            names.push_back(name);
        }
        return names;
    }
    std::string scalar(const std::string& sql) { return PQgetvalue(exec(sql).get(), 0, 0); }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    TempDir folder;
    ICSForm* form = nullptr;
    std::mutex eventsLock;
    std::vector<std::pair<std::string, void*>> events;
    std::vector<std::unique_ptr<ICSObserver>> observers;
};

TEST_F(ControllerSQLFileTest, APreparedFormRunsItsScriptThroughTheTargetsFlowController) {
    ASSERT_NE(form, nullptr);
    aim("CREATE TABLE t (id int);\nINSERT INTO t VALUES (1), (2);\nINSERT INTO t VALUES (3);\n");
    ICSInterface* target = CCDivurur::sqlFileExecutorFormTarget(form);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(dynamic_cast<ICSFlowController*>(target), nullptr);

    // Before prepare the flow controller has no run wired: starting it runs nothing.
    CCDivurur::flowControllerStart(target);
    EXPECT_TRUE(eventNames().empty());

    CCDivurur::sqlFileExecutorFormPrepare(form);
    CCDivurur::flowControllerStart(target);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{CSNotificationName::CMSQLFileExecutorFormStarted,
                                                      CSNotificationName::CMSQLFileExecutorFormCompleted}));
    EXPECT_EQ(count(F::PropProcessedCount), 3);
    EXPECT_EQ(count(F::PropErrorCount), 0);
    EXPECT_EQ(scalar("SELECT sum(id) FROM \"" + schema() + "\".t"), "6");
}

TEST_F(ControllerSQLFileTest, AStopThroughTheTargetEndsARunningScript) {
    ASSERT_NE(form, nullptr);
    aim("SELECT pg_sleep(60);\nCREATE TABLE after_stop (id int);\n");
    ICSInterface* target = CCDivurur::sqlFileExecutorFormTarget(form);
    CCDivurur::sqlFileExecutorFormPrepare(form);
    std::thread runner([&] { CCDivurur::flowControllerStart(target); });
    // Stop once the sleep runs on the server.
    for (int i = 0; i < 2000; ++i) {
        const std::string running = scalar(
            "SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'SELECT pg_sleep(60)%' AND state = 'active'");
        if (running == "1") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CCDivurur::flowControllerStop(target);
    runner.join();
    EXPECT_EQ(eventNames().back(), CSNotificationName::CMSQLFileExecutorFormCompleted);
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE n.nspname = '" +
                     schema() + "' AND c.relname = 'after_stop'"),
              "0");
}

TEST_F(ControllerSQLFileTest, OtherFormsAndNoFormHaveNoTargetAndAreNotPrepared) {
    ICSForm* console = controller.formCreate(14);
    ASSERT_NE(console, nullptr);
    for (ICSForm* other : {static_cast<ICSForm*>(nullptr), console}) {
        EXPECT_EQ(CCDivurur::sqlFileExecutorFormTarget(other), nullptr);
        CCDivurur::sqlFileExecutorFormPrepare(other);
    }
    controller.formClose(console);
    controller.formUnregister(console);
}

}  // namespace
}  // namespace corelline::test
