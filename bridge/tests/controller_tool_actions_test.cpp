// The controller's forwards to tool services that tools register when they are built in: copying or moving saved
// files, a schedule's system task, and copies of objects between holders. Without a registered service the
// operations answer false or null and report nothing; with one they hand over exactly the objects of the right
// kind and report a failure once, without subject.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "bridge/tests/EventRecorder.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/model/tools/ICSToolActions.h"
#include "engine/objects/CSToolFormFactories.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"

namespace corelline::test {
namespace {

// What the registered services were handed, and what they answer; one record for the test that runs.
struct Seen {
    std::vector<CMObject*> objects;
    CMBase* destination = nullptr;
    bool flag = false;
    bool failNext = false;
    int deleted = 0;
    std::vector<std::string> calls;
};
Seen seen;

std::int32_t answer(ICSAppFactory* app, const std::string& what) {
    if (!seen.failNext) return 0;
    return app->getErrorCenterFactory()->getShared()->addError("", what + " failed.");
}

class TestFileAction final : public ICSFileAction {
public:
    explicit TestFileAction(ICSAppFactory* app) : m_app(app) {}
    ~TestFileAction() override { ++seen.deleted; }
    std::int32_t copyFiles(const std::vector<CMFile*>& files, std::vector<CMObject*>* copies, CMBase* destination,
                           bool isMove) override {
        seen.objects.assign(files.begin(), files.end());
        seen.destination = destination;
        seen.flag = isMove;
        if (copies != nullptr) copies->push_back(files.front());
        return answer(m_app, "The copy");
    }

private:
    ICSAppFactory* m_app;
};

class TestScheduleAction final : public ICSScheduleAction {
public:
    explicit TestScheduleAction(ICSAppFactory* app) : m_app(app) {}
    ~TestScheduleAction() override { ++seen.deleted; }
    std::int32_t setTask(CMSchedule* schedule, std::function<void(std::int32_t)> completion) override {
        seen.objects = {schedule};
        seen.calls.push_back("set");
        const std::int32_t code = answer(m_app, "Setting the task");
        if (completion) completion(code);
        return code;
    }
    std::int32_t deleteTask(CMSchedule* schedule) override {
        seen.objects = {schedule};
        seen.calls.push_back("delete");
        return answer(m_app, "Deleting the task");
    }

private:
    ICSAppFactory* m_app;
};

// A copy that is direct only when it has objects and the copy-data flag is off.
class TestCopyObjects final : public ICSCopyObjects {
public:
    explicit TestCopyObjects(ICSAppFactory* app) : m_app(app) {}
    ~TestCopyObjects() override { ++seen.deleted; }
    void start(const std::vector<CMBase*>& objects, CMBase* destination, bool copyData) override {
        seen.objects.assign(objects.begin(), objects.end());
        seen.destination = destination;
        seen.flag = copyData;
        if (!objects.empty() && !copyData) m_flow.reset(m_app->getFlowControllerFactory()->create());
    }
    ICSFlowController* getFlowController() override { return m_flow.get(); }

private:
    ICSAppFactory* m_app;
    std::unique_ptr<ICSFlowController> m_flow;
};

class ControllerToolActionsTest : public ::testing::Test {
protected:
    void SetUp() override { seen = Seen{}; }
    void TearDown() override {
        app->getFileActionFactory()->registerMaker(nullptr);
        app->getScheduleActionFactory()->registerMaker(nullptr);
        app->getCopyObjectsFactory()->registerMaker(nullptr);
    }
    void registerAll() {
        app->getFileActionFactory()->registerMaker(
            [](ICSAppFactory* a, CMContext*) -> ICSFileAction* { return new TestFileAction(a); });
        app->getScheduleActionFactory()->registerMaker(
            [](ICSAppFactory* a, CMContext*) -> ICSScheduleAction* { return new TestScheduleAction(a); });
        app->getCopyObjectsFactory()->registerMaker(
            [](ICSAppFactory* a, CMContext*) -> ICSCopyObjects* { return new TestCopyObjects(a); });
    }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    CMQuery query;
    CMSchedule schedule;
    CMProject project;
};

TEST_F(ControllerToolActionsTest, WithoutRegisteredServicesNothingIsDoneOrReported) {
    EventRecorder errors(app, CSNotificationName::UIPopError);
    EXPECT_FALSE(controller.copyFiles({&query}, nullptr, &project, false));
    EXPECT_FALSE(controller.scheduleSetTask(&schedule, nullptr));
    EXPECT_FALSE(controller.scheduleDeleteTask(&schedule));
    EXPECT_EQ(controller.copyObjectsStart({&query}, &project, false), nullptr);
    EXPECT_TRUE(errors.subjects.empty());
}

TEST_F(ControllerToolActionsTest, SavedFilesAreHandedOverAloneAndAFailureIsReportedOnce) {
    registerAll();
    EventRecorder errors(app, CSNotificationName::UIPopError);
    EXPECT_TRUE(controller.copyFiles({}, nullptr, &project, false)) << "an empty list is done";
    EXPECT_FALSE(controller.copyFiles({nullptr, &query}, nullptr, &project, false)) << "no named first element";
    EXPECT_TRUE(seen.objects.empty());

    std::vector<CMObject*> copies;
    EXPECT_TRUE(controller.copyFiles({&query, &project, &schedule}, &copies, &project, true));
    EXPECT_EQ(seen.objects, (std::vector<CMObject*>{&query, &schedule}));
    EXPECT_EQ(seen.destination, &project);
    EXPECT_TRUE(seen.flag);
    EXPECT_EQ(copies, std::vector<CMObject*>{&query});
    EXPECT_EQ(seen.deleted, 1);

    seen.failNext = true;
    EXPECT_FALSE(controller.copyFiles({&query}, nullptr, &project, false));
    EXPECT_EQ(errors.subjects, std::vector<void*>{nullptr});
    EXPECT_EQ(errors.texts, std::vector<std::string>{"The copy failed."});
    EXPECT_EQ(seen.deleted, 2);
}

TEST_F(ControllerToolActionsTest, ScheduleTasksAreSetAndDeletedOnSchedulesOnly) {
    registerAll();
    EventRecorder errors(app, CSNotificationName::UIPopError);
    EXPECT_FALSE(controller.scheduleSetTask(&query, nullptr));
    EXPECT_FALSE(controller.scheduleDeleteTask(nullptr));
    EXPECT_TRUE(seen.calls.empty());

    std::vector<std::int32_t> completed;
    EXPECT_TRUE(controller.scheduleSetTask(&schedule, [&](std::int32_t code) { completed.push_back(code); }));
    EXPECT_TRUE(controller.scheduleDeleteTask(&schedule));
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"set", "delete"}));
    EXPECT_EQ(seen.objects, std::vector<CMObject*>{&schedule});
    EXPECT_EQ(completed, std::vector<std::int32_t>{0});
    EXPECT_TRUE(errors.subjects.empty());

    seen.failNext = true;
    EXPECT_FALSE(controller.scheduleSetTask(&schedule, nullptr));
    EXPECT_FALSE(controller.scheduleDeleteTask(&schedule));
    EXPECT_EQ(errors.texts, (std::vector<std::string>{"Setting the task failed.", "Deleting the task failed."}));
    EXPECT_EQ(errors.subjects, (std::vector<void*>{nullptr, nullptr}));
    EXPECT_EQ(seen.deleted, 4);
}

TEST_F(ControllerToolActionsTest, ACopyOfObjectsKeepsTheNamedObjectsAndHandsOutItsFlowController) {
    registerAll();
    struct Case {
        std::vector<CMObject*> objects;
        bool copyData;
        std::vector<CMObject*> handed;
        bool direct;
    };
    CMObject other(0);
    const std::vector<Case> cases = {
        {{&query, nullptr, &other, &schedule}, false, {&query, &schedule}, true},
        {{&query}, true, {&query}, false},  // handed to the data-transfer window
        {{nullptr, &other}, false, {}, false},  // nothing to copy
    };
    for (const Case& c : cases) {
        seen = Seen{};
        ICSInterface* copy = controller.copyObjectsStart(c.objects, &project, c.copyData);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(seen.objects, c.handed);
        EXPECT_EQ(seen.destination, &project);
        EXPECT_EQ(seen.flag, c.copyData);
        ICSInterface* flow = CCDivurur::copyObjectsFlowController(copy);
        EXPECT_EQ(flow != nullptr, c.direct);
        if (flow != nullptr) {
            EXPECT_NE(dynamic_cast<ICSFlowController*>(flow), nullptr);
            CCDivurur::flowControllerStart(flow);  // the job the copy set up runs on this thread
        }
        CCDivurur::flowControllerRelease(copy);
        EXPECT_EQ(seen.deleted, 1);
    }
    EXPECT_EQ(CCDivurur::copyObjectsFlowController(nullptr), nullptr);
    std::unique_ptr<ICSFlowController> notACopy(app->getFlowControllerFactory()->create());
    EXPECT_EQ(CCDivurur::copyObjectsFlowController(notACopy.get()), nullptr);
}

}  // namespace
}  // namespace corelline::test
