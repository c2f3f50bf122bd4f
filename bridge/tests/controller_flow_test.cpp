// The controller's flow control of long jobs (pause, resume, stop from another thread, a new run after a stop) and
// its history window operations.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/model/CMHistoryLogForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/session/CSHistoryLogForm.h"

namespace corelline::test {
namespace {

// A job of units that checks its flow controller before each one and stops after `limit` units.
struct Job {
    explicit Job(ICSFlowController* flow, int limit) : flow(flow), limit(limit) {
        flow->setResetHandler([this] {
            units = 0;
            for (int i = 0; i < this->limit; ++i) {
                this->flow->waitIfPaused();
                if (this->flow->isStopped()) return;
                ++units;
            }
        });
    }
    ICSFlowController* flow;
    int limit;
    std::atomic<int> units{0};
};

void waitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(condition());
}

TEST(ControllerFlow, StopWakesAPausedJobAndANewRunStartsUnstopped) {
    ICSAppFactory* app = CSAppFactory::instance();
    std::unique_ptr<ICSFlowController> flow(app->getFlowControllerFactory()->create());
    Job job(flow.get(), std::numeric_limits<int>::max());
    std::thread runner([&] { CCDivurur::flowControllerStart(flow.get()); });
    waitUntil([&] { return job.units.load() > 0; });
    CCDivurur::flowControllerPause(flow.get());
    waitUntil([&] { return flow->isWaiting(); });
    CCDivurur::flowControllerStop(flow.get());
    runner.join();
    EXPECT_TRUE(flow->isStopped());
    EXPECT_FALSE(flow->isWaiting());

    job.limit = 3;
    CCDivurur::flowControllerStart(flow.get());
    EXPECT_EQ(job.units.load(), 3);
    EXPECT_FALSE(flow->isStopped());

    // Resume of a job that is not paused changes nothing; null and other objects are ignored.
    CCDivurur::flowControllerResume(flow.get());
    for (ICSInterface* ignored : {static_cast<ICSInterface*>(nullptr)}) {
        CCDivurur::flowControllerStart(ignored);
        CCDivurur::flowControllerStop(ignored);
        CCDivurur::flowControllerPause(ignored);
        CCDivurur::flowControllerResume(ignored);
        CCDivurur::flowControllerRelease(ignored);
    }
    CCDivurur::flowControllerRelease(flow.release());
}

TEST(ControllerFlow, PauseHoldsARunningJobUntilResume) {
    ICSAppFactory* app = CSAppFactory::instance();
    std::unique_ptr<ICSFlowController> flow(app->getFlowControllerFactory()->create());
    std::atomic<bool> release{false};
    std::atomic<int> units{0};
    flow->setResetHandler([&] {
        while (!release.load()) {
            flow->waitIfPaused();
            if (flow->isStopped()) return;
            ++units;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread runner([&] { CCDivurur::flowControllerStart(flow.get()); });
    waitUntil([&] { return units.load() > 0; });
    CCDivurur::flowControllerPause(flow.get());
    waitUntil([&] { return flow->isWaiting(); });
    const int held = units.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(units.load(), held);
    CCDivurur::flowControllerResume(flow.get());
    waitUntil([&] { return units.load() > held; });
    release = true;
    runner.join();
    EXPECT_FALSE(flow->isStopped());
}

TEST(ControllerFlow, HistoryWindowClearsAndShowsOnlyLaterStatements) {
    ICSAppFactory* app = CSAppFactory::instance();
    ICSHistoryLogCenter* centre = app->getHistoryLogCenterFactory()->sharedCenter(nullptr);
    const std::int32_t logId = centre->openQueryLog();
    auto* model = new CMHistoryLogForm;
    std::unique_ptr<ICSHistoryLogForm> form(app->getHistoryLogFormFactory()->create(nullptr, model));
    ASSERT_EQ(form->open(), 0);
    {
        std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(model));
        for (int id = CMHistoryLogForm::PropShowDate; id <= CMHistoryLogForm::PropShowExecuteTime; ++id)
            accessor->setBool(id, false, -1);
    }
    auto take = [&] {
        std::vector<std::string> lines = model->lines;
        model->lines.clear();
        return lines;
    };
    const std::string mark = "SELECT 'flow-" + std::to_string(logId) + "'";
    CCDivurur::historyLogFormReloadAll(form.get());
    take();
    CCDivurur::historyLogFormClear(form.get());
    EXPECT_TRUE(take().empty());
    centre->logStatement(logId, nullptr, "", mark);
    CCDivurur::historyLogFormShowNewLogs(form.get());
    EXPECT_EQ(take(), std::vector<std::string>{mark});
    CCDivurur::historyLogFormShowNewLogs(form.get());  // nothing new since
    EXPECT_TRUE(take().empty());
    CCDivurur::historyLogFormApplyFilter(form.get());
    EXPECT_EQ(take(), std::vector<std::string>{mark});
    CCDivurur::historyLogFormReloadAll(form.get());
    const std::vector<std::string> all = take();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), mark);
    // Forms of other kinds and null are ignored.
    CCDivurur::historyLogFormClear(nullptr);
    CCDivurur::historyLogFormReloadAll(nullptr);
    form->close();
}

}  // namespace
}  // namespace corelline::test
