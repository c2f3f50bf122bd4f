// The controller's tool-form bridges: the auto-save list question and the recover window's three calls, the
// batch-job designer's calls and reports, the console fed from its model's log lines on the sandbox, exported
// connection files written and read back, and the schema-analysis form that is never made. Every bridge leaves
// a missing form or one of another kind alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/designforms/tests/FormStub.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMForm.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/model/ICSAutomationDesignForm.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// The error alerts posted through the application factory's centre: subject and message.
class AlertLog {
public:
    explicit AlertLog(ICSAppFactory* app)
        : m_observer(app->getNotificationCenterFactory()->getShared()->addObserver(
              CSNotificationName::UIPopError, nullptr, [this](std::string, void* subject, void* info) {
                  alerts.emplace_back(subject, static_cast<const char*>(info));
              })) {}
    std::vector<std::pair<void*, std::string>> alerts;

private:
    std::unique_ptr<ICSObserver> m_observer;
};

// Shared by the test forms below: a form with a model of its own and nothing else to do.
template <class Interface>
class TestForm : public Interface, public FormStub {
public:
    CMForm* getModel() override { return &model; }

    CMForm model{ObjectType::CMAutomationDesignForm};
    std::vector<std::string> calls;
};

// The batch-job designer's form belongs to the automation tool; this one records the calls and fails those named
// in `failing` with a registered error.
class AutomationForm final : public TestForm<ICSAutomationDesignForm> {
public:
    explicit AutomationForm(ICSAppFactory* app) : m_app(app) {}
    std::vector<std::int32_t> availableJobTypes() override { return {1, 4}; }
    std::vector<CMObject*> availableJobs(CMBase*, std::int32_t jobType) override {
        calls.push_back("jobs " + std::to_string(jobType));
        return {&model};
    }
    std::vector<std::int32_t> connTypesForJobType(std::int32_t jobType) override { return {jobType, 2}; }
    std::int32_t selectJob(CMObject*, std::int32_t position) override { return position + 100; }
    void unselectJob(CMObject*) override { calls.push_back("unselect"); }
    void moveSelectedJob(CMObject*, std::int32_t offset) override { calls.push_back("move " + std::to_string(offset)); }
    std::int32_t selectedJobChanged(CMObject*) override { return 7; }
    void setUseAttachment(CMObject*, bool use) override { calls.push_back(use ? "attach" : "detach"); }
    std::int32_t sendTestMail() override { return answer("mail"); }
    std::int32_t prepareRun(std::vector<std::string>& eventNames) override {
        eventNames.push_back("CSJobLog");
        return answer("prepare");
    }
    std::int32_t run() override { return answer("run"); }
    std::int32_t addSchedule(ScheduleCallback callback) override {
        callback(0);
        return answer("schedule");
    }
    std::int32_t removeSchedule() override { return answer("unschedule"); }

    std::string failing;

private:
    std::int32_t answer(const std::string& call) {
        calls.push_back(call);
        if (call != failing) return 0;
        return m_app->getErrorCenterFactory()->getShared()->addError("", "The job " + call + " failed.");
    }
    ICSAppFactory* m_app;
};

class ToolFormBridgesTest : public ::testing::Test {
protected:
    ~ToolFormBridgesTest() override {
        for (ICSForm* form : made) {
            controller.formClose(form);
            controller.formUnregister(form);
        }
    }
    ICSForm* create(std::int32_t kind) {
        ICSForm* form = controller.formCreate(kind);
        if (form != nullptr) made.push_back(form);
        return form;
    }

    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    AlertLog log{&app};
    std::vector<ICSForm*> made;
};

TEST_F(ToolFormBridgesTest, TheRecoverWindowIsOfferedOnlyWithAutoSavedJumpsAndKeepsTheTickedOnes) {
    EXPECT_FALSE(controller.hasAutoSaveJumps()) << "no recover window";
    for (const char* name : {"q1", "q2", "q3"}) {
        auto* jump = new CMJump;
        jump->name = name;
        context.getAutoSaveJumps()->insertJump(jump, -1);
    }
    ASSERT_TRUE(controller.hasAutoSaveJumps());

    // The window's start-up: its form, its entries, the second one unticked, then OK.
    ICSForm* form = create(FormType::RecoverForm);
    ASSERT_NE(form, nullptr);
    CCDivurur::recoverFormLoadEntries(form);
    auto* model = dynamic_cast<CMRecoverForm*>(form->getModel());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->getInfos()->count(), 3U);
    model->getInfos()->items()[1]->selected = false;
    CCDivurur::recoverFormDiscardUnchosen(form);
    std::vector<std::string> kept;
    for (CMJump* jump : context.getAutoSaveJumps()->getJumps()->items()) kept.push_back(jump->name);
    EXPECT_EQ(kept, (std::vector<std::string>{"q1", "q3"}));

    // Other forms, and none, reach nothing; Cancel drops the rest.
    AutomationForm other(&app);
    for (ICSForm* notRecover : {static_cast<ICSForm*>(&other), create(14), static_cast<ICSForm*>(nullptr)}) {
        CCDivurur::recoverFormLoadEntries(notRecover);
        CCDivurur::recoverFormDiscardUnchosen(notRecover);
        CCDivurur::recoverFormDiscardAll(notRecover);
    }
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(model->getInfos()->count(), 3U);
    EXPECT_TRUE(controller.hasAutoSaveJumps());
    CCDivurur::recoverFormDiscardAll(form);
    EXPECT_FALSE(controller.hasAutoSaveJumps());
}

TEST_F(ToolFormBridgesTest, BatchJobCallsReportFailuresWithTheModelAndIgnoreOtherForms) {
    AutomationForm form(&app);
    std::vector<std::string> events;
    std::vector<std::int32_t> scheduled;
    struct Case {
        const char* call;
        std::function<bool(ICSForm*)> bridge;
    };
    const std::vector<Case> cases{
        {"mail", [&](ICSForm* f) { return controller.automationFormSendTestMail(f); }},
        {"prepare", [&](ICSForm* f) { return controller.automationFormPrepareRun(f, events); }},
        {"run", [&](ICSForm* f) { return controller.automationFormRun(f); }},
        {"schedule",
         [&](ICSForm* f) {
             return controller.automationFormAddSchedule(f, [&](std::int32_t code) { scheduled.push_back(code); });
         }},
        {"unschedule", [&](ICSForm* f) { return controller.automationFormRemoveSchedule(f); }},
    };
    ICSForm* console = create(14);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.call);
        form.failing.clear();
        log.alerts.clear();
        EXPECT_TRUE(each.bridge(&form));
        EXPECT_TRUE(log.alerts.empty());

        form.failing = each.call;
        EXPECT_FALSE(each.bridge(&form));
        ASSERT_EQ(log.alerts.size(), 1U);
        EXPECT_EQ(log.alerts[0].first, static_cast<void*>(form.getModel()));
        EXPECT_EQ(log.alerts[0].second, std::string("The job ") + each.call + " failed.");

        EXPECT_FALSE(each.bridge(console)) << "a console form is no batch-job form";
        EXPECT_FALSE(each.bridge(nullptr));
        EXPECT_EQ(log.alerts.size(), 1U);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"CSJobLog", "CSJobLog"}));
    EXPECT_EQ(scheduled, (std::vector<std::int32_t>{0, 0}));

    form.calls.clear();
    EXPECT_EQ(CCDivurur::automationFormAvailableJobTypes(&form), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(CCDivurur::automationFormAvailableJobs(&form, nullptr, 4), (std::vector<CMObject*>{&form.model}));
    EXPECT_EQ(CCDivurur::automationFormConnTypesForJobType(&form, 9), (std::vector<std::int32_t>{9, 2}));
    EXPECT_EQ(CCDivurur::automationFormSelectJob(&form, &form.model, 3), 103);
    EXPECT_EQ(CCDivurur::automationFormSelectedJobChanged(&form, &form.model), 7);
    CCDivurur::automationFormMoveSelectedJob(&form, &form.model, -1);
    CCDivurur::automationFormSetUseAttachment(&form, &form.model, true);
    CCDivurur::automationFormUnselectJob(&form, &form.model);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"jobs 4", "move -1", "attach", "unselect"}));

    EXPECT_TRUE(CCDivurur::automationFormAvailableJobTypes(console).empty());
    EXPECT_TRUE(CCDivurur::automationFormAvailableJobs(console, nullptr, 4).empty());
    EXPECT_TRUE(CCDivurur::automationFormConnTypesForJobType(nullptr, 4).empty());
    EXPECT_EQ(CCDivurur::automationFormSelectJob(console, &form.model, 3), 0);
    EXPECT_EQ(CCDivurur::automationFormSelectedJobChanged(nullptr, &form.model), 0);
    CCDivurur::automationFormUnselectJob(console, &form.model);
    CCDivurur::automationFormMoveSelectedJob(nullptr, &form.model, 1);
    CCDivurur::automationFormSetUseAttachment(console, &form.model, false);
    EXPECT_EQ(form.calls.size(), 4U);
    // The automation tool is not part of this build: the form of the batch-job kind is no batch-job form.
    EXPECT_FALSE(controller.automationFormRun(create(FormType::AutomationDesignForm)));
}

TEST_F(ToolFormBridgesTest, SchemaAnalysisFindsNoFormAndTheMasterTableMayBeShown) {
    EXPECT_EQ(create(67), nullptr);
    ICSForm* console = create(14);
    controller.schemaAnalysisFormPrepare(console);
    controller.schemaAnalysisFormPrepare(nullptr);
    EXPECT_EQ(controller.schemaAnalysisFormChart(console), 0);
    EXPECT_EQ(controller.schemaAnalysisFormChart(nullptr), 0);
    EXPECT_TRUE(log.alerts.empty());
    EXPECT_TRUE(CCDivurur::canViewMasterTable());
    EXPECT_EQ(CCDivurur::consoleCommandLine(nullptr), "");
}

// The console window's bridges on a session of the sandbox.
class ConsoleBridgeTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context);
        action.reset(app.getObjectConnActionFactory()->create(2, &context));
        ASSERT_EQ(action->acquireSession(sandbox->catalog, &session), 0);
        form = controller.formCreate(14);
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        if (form != nullptr) {
            controller.formClose(form);
            controller.formUnregister(form);
        }
        if (session != nullptr) action->releaseSession(sandbox->catalog, session, true);
        sandbox.reset();
        PgTest::TearDown();
    }
    CCDivurur::ConsoleOutput collect(std::vector<std::string>& into) {
        return [this, &into](const std::string& text) {
            std::lock_guard guard(lock);
            into.push_back(text);
        };
    }
    // Types the line; runs the command when the console says it is complete.
    void type(const std::string& line) {
        if (CCDivurur::consoleFormAddLine(form, line)) CCDivurur::consoleFormExecute(form);
    }

    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<ICSObjectConnAction> action;
    CMConnSession* session = nullptr;
    ICSForm* form = nullptr;
    std::mutex lock;
};

TEST_F(ConsoleBridgeTest, OutputReachesTheCallbackOfTheLastStartUntilTheFormCloses) {
    std::vector<std::string> first;
    ASSERT_TRUE(controller.consoleFormStart(form, sandbox->catalog, session, collect(first)));
    EXPECT_FALSE(CCDivurur::consoleFormPrompt(form).empty());
    EXPECT_FALSE(CCDivurur::consoleFormAddLine(form, "SELECT 41 + 1"));
    type("AS answer;");
    EXPECT_EQ(first, (std::vector<std::string>{" answer ", "--------", "     42 ", "(1 row)", " "}));

    std::vector<std::string> second;
    ASSERT_TRUE(controller.consoleFormStart(form, sandbox->catalog, session, collect(second)));
    type("SELECT 'again' AS word;");
    EXPECT_EQ(first.size(), 5U) << "a new start replaces the old output";
    EXPECT_FALSE(second.empty());

    EXPECT_EQ(CCDivurur::consoleFormHistoryPrevious(form, true), "SELECT 'again' AS word;");
    EXPECT_EQ(CCDivurur::consoleFormHistoryPrevious(form, true), "AS answer;");
    EXPECT_EQ(CCDivurur::consoleFormHistoryNext(form, true), "SELECT 'again' AS word;");
    CCDivurur::consoleFormCancel(form);

    // Once closed, nothing more reaches the window, even a line the form posts late.
    controller.formClose(form);
    const std::size_t seen = second.size();
    controller.postNotification(CSNotificationName::CSConsoleFormUpdateMessageLog, form->getModel(),
                                const_cast<char*>("late"));
    EXPECT_EQ(second.size(), seen);
    controller.formUnregister(form);
    form = nullptr;
}

TEST_F(ConsoleBridgeTest, OtherFormsAreNoConsole) {
    ICSForm* maintain = controller.formCreate(43);
    std::vector<std::string> output;
    EXPECT_FALSE(controller.consoleFormStart(maintain, sandbox->catalog, session, collect(output)));
    EXPECT_FALSE(controller.consoleFormStart(nullptr, sandbox->catalog, session, collect(output)));
    EXPECT_FALSE(CCDivurur::consoleFormAddLine(maintain, "SELECT 1;"));
    CCDivurur::consoleFormExecute(maintain);
    CCDivurur::consoleFormCancel(nullptr);
    EXPECT_EQ(CCDivurur::consoleFormPrompt(maintain), "");
    EXPECT_EQ(CCDivurur::consoleFormHistoryPrevious(nullptr, true), "");
    EXPECT_EQ(CCDivurur::consoleFormHistoryNext(maintain, true), "");
    controller.formClose(maintain);
    controller.formUnregister(maintain);
    EXPECT_TRUE(output.empty());
}

// Exported connection files through the controller.
class ConnectionFilesBridgeTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context);
    }
    void TearDown() override {
        sandbox.reset();
        PgTest::TearDown();
    }

    TempDir folder;
    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    AlertLog log{&app};
};

TEST_F(ConnectionFilesBridgeTest, WritesAndReadsBackAFileAndReportsEachFailureOnceWithoutSubject) {
    const std::string path = folder.file("servers.kcx");
    ASSERT_TRUE(controller.exportConnections({sandbox->server}, path, 0));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.alerts.empty());

    std::vector<std::string> clashes;
    EXPECT_TRUE(controller.importConnections(path, [&](const std::string& name, const std::string&, bool&, bool&) {
        clashes.push_back(name);
        return false;
    }));
    EXPECT_EQ(clashes, (std::vector<std::string>{"sandbox"})) << "the file's server meets the one it came from";
    EXPECT_TRUE(log.alerts.empty());

    EXPECT_FALSE(controller.exportConnections({sandbox->server}, folder.file("missing/servers.kcx"), 0));
    EXPECT_FALSE(controller.importConnections(folder.file("missing.kcx"), nullptr));
    ASSERT_EQ(log.alerts.size(), 2U);
    for (const auto& [subject, message] : log.alerts) {
        EXPECT_EQ(subject, nullptr);
        EXPECT_FALSE(message.empty());
    }
}

}  // namespace
}  // namespace corelline::test
