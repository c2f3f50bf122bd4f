// The flow controller between a job thread and the window's thread: pause, resume, stop and reset.
#include "engine/runtime/CSFlowController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

class FlowControllerTest : public ::testing::Test {
protected:
    // Runs waitIfPaused on a job thread and returns once the job is blocked in it.
    void startPausedJob() {
        job = std::thread([this] {
            controller->waitIfPaused();
            jobFinished = true;
        });
        while (!controller->isWaiting()) std::this_thread::yield();
    }

    std::unique_ptr<ICSFlowController> controller{CSAppFactory::instance()->getFlowControllerFactory()->create()};
    std::thread job;
    std::atomic<bool> jobFinished{false};
};

TEST_F(FlowControllerTest, ResumeWakesPausedJob) {
    controller->pause();
    startPausedJob();
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    EXPECT_FALSE(jobFinished);
    controller->resume();
    job.join();
    EXPECT_TRUE(jobFinished);
    EXPECT_FALSE(controller->isWaiting());
    EXPECT_FALSE(controller->isStopped());
}

TEST_F(FlowControllerTest, StopEndsPauseAndLeavesItCleared) {
    controller->pause();
    startPausedJob();
    controller->stop();
    job.join();
    EXPECT_TRUE(controller->isStopped());
    controller->waitIfPaused();  // no longer paused: returns at once
}

TEST_F(FlowControllerTest, StaleSignalIsClearedByNextPause) {
    controller->resume();  // nobody waits: the signal stays set
    controller->waitIfPaused();
    controller->pause();  // clears the stale signal, so the next wait really blocks
    startPausedJob();
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    EXPECT_FALSE(jobFinished);
    controller->resume();
    job.join();
}

TEST_F(FlowControllerTest, ResetClearsStopAndHandlersMayCallBack) {
    int resets = 0;
    int stops = 0;
    controller->setResetHandler([&] { ++resets; });
    controller->setStopHandler([&] {
        ++stops;
        EXPECT_TRUE(controller->isStopped());
        controller->setStopHandler(nullptr);  // a handler may replace itself while it runs
    });
    controller->stop();
    controller->stop();
    EXPECT_EQ(stops, 1);
    controller->reset();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(controller->isStopped());
}

}  // namespace
}  // namespace corelline::test
