// Engine threads: start, wait and waitFor results, stop/pause/resume requests, ownership of the body, the helper.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSThread.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

using Thread = std::unique_ptr<ICSThread>;

ICSThreadFactory* threads() { return CSAppFactory::instance()->getThreadFactory(); }

// A gate that a body waits at until the test opens it; waiting on it also ends when the body is asked to stop.
class Gate {
public:
    void open() { m_open.store(true); }
    void waitOpen(const std::atomic<bool>* stop = nullptr) const {
        while (!m_open.load() && (stop == nullptr || !stop->load())) {
            std::this_thread::yield();
        }
    }

private:
    std::atomic<bool> m_open{false};
};

// A threadable that records the requests it receives and runs until stopped.
class RecordingThreadable : public ICOThreadable {
public:
    explicit RecordingThreadable(std::atomic<int>* deletions = nullptr) : m_deletions(deletions) {}
    ~RecordingThreadable() override {
        if (m_deletions != nullptr) {
            ++*m_deletions;
        }
    }
    void run() override {
        started.count_down();
        while (!stopped.load()) {
            std::this_thread::yield();
        }
    }
    void stop() override { stopped.store(true); }
    void resume() override { ++resumes; }
    void pause() override { ++pauses; }

    std::latch started{1};
    std::atomic<bool> stopped{false};
    std::atomic<int> resumes{0};
    std::atomic<int> pauses{0};

private:
    std::atomic<int>* m_deletions;
};

TEST(ThreadTest, WaitForReportsFinishedAndTimedOut) {
    Gate gate;
    Thread thread(threads()->create(CSThreadStopBody([&](std::atomic<bool>*) { gate.waitOpen(); })));
    thread->start();
    EXPECT_EQ(thread->waitFor(0), kThreadWaitTimedOut);
    EXPECT_EQ(thread->waitFor(1), kThreadWaitTimedOut);
    gate.open();
    thread->wait();
    EXPECT_EQ(thread->waitFor(0), kThreadWaitFinished);
}

TEST(ThreadTest, WaitForReturnsFinishedAsSoonAsTheBodyEnds) {
    Gate gate;
    Thread thread(threads()->create(CSThreadStopBody([&](std::atomic<bool>*) { gate.waitOpen(); })));
    thread->start();
    std::thread opener([&] { gate.open(); });
    // A long limit: the result must come from the body ending, not from the deadline.
    EXPECT_EQ(thread->waitFor(60'000), kThreadWaitFinished);
    opener.join();
}

TEST(ThreadTest, NeverStartedOrBodilessThreadsDoNotWait) {
    Thread bodiless(threads()->create());
    bodiless->start();
    bodiless->runAndJoin();
    bodiless->wait();
    EXPECT_EQ(bodiless->waitFor(0), kThreadWaitFinished);

    std::atomic<int> runs{0};
    Thread unstarted(threads()->create(CSThreadStopBody([&](std::atomic<bool>*) { ++runs; })));
    unstarted->wait();
    EXPECT_EQ(unstarted->waitFor(60'000), kThreadWaitFinished);
    EXPECT_EQ(runs.load(), 0);
}

TEST(ThreadTest, StopBeforeStartIsSeenByTheBodyAndResumeClearsIt) {
    std::atomic<int> sawStop{0};
    std::latch running(1);
    Thread thread(threads()->create(CSThreadStopBody([&](std::atomic<bool>* stop) {
        if (stop->load()) {
            ++sawStop;
            return;
        }
        running.count_down();
        while (!stop->load()) {
            std::this_thread::yield();
        }
    })));
    thread->stop();
    thread->start();
    thread->wait();
    EXPECT_EQ(sawStop.load(), 1);

    thread->resume();
    thread->start();
    running.wait();  // the restarted body runs normally: it did not see a stop request
    EXPECT_EQ(thread->waitFor(0), kThreadWaitTimedOut);
    thread->stop();
    thread->wait();
    EXPECT_EQ(sawStop.load(), 1);
}

TEST(ThreadTest, PauseAndResumeReachTheTwoFlagBody) {
    std::latch paused(1);
    Thread thread(threads()->create(CSThreadStopPauseBody([&](std::atomic<bool>* stop, std::atomic<bool>* pause) {
        while (!pause->load()) {
            std::this_thread::yield();
        }
        paused.count_down();
        while (pause->load() && !stop->load()) {
            std::this_thread::yield();
        }
    })));
    thread->start();
    thread->pause();
    paused.wait();
    EXPECT_EQ(thread->waitFor(0), kThreadWaitTimedOut);
    thread->resume();  // clears the pause flag: the body leaves its paused loop
    EXPECT_EQ(thread->waitFor(60'000), kThreadWaitFinished);
}

TEST(ThreadTest, RequestsAreForwardedToTheThreadable) {
    RecordingThreadable body;
    Thread thread(threads()->create(&body));
    thread->start();
    body.started.wait();
    thread->pause();
    thread->resume();
    thread->stop();
    thread->wait();
    EXPECT_TRUE(body.stopped.load());
    EXPECT_EQ(body.pauses.load(), 1);
    EXPECT_EQ(body.resumes.load(), 1);
}

TEST(ThreadTest, OwnedThreadableIsDeletedWithTheThreadOthersSurvive) {
    std::atomic<int> deletions{0};
    auto* owned = new RecordingThreadable(&deletions);
    RecordingThreadable kept(&deletions);
    {
        Thread owning(threads()->create(owned, 1));
        Thread borrowing(threads()->create(&kept, 0));
        Thread plain(threads()->create(&kept));
        owning->stop();
        owning->start();
        owning->wait();
    }
    EXPECT_EQ(deletions.load(), 1);
}

TEST(ThreadTest, RestartWaitsForTheEarlierRunToEnd) {
    Gate gate;
    std::atomic<int> runs{0};
    Thread thread(threads()->create(CSThreadStopBody([&](std::atomic<bool>*) {
        ++runs;
        gate.waitOpen();
    })));
    thread->start();
    BlockingProbe restart([&] { thread->start(); });
    EXPECT_FALSE(restart.returnedWithin()) << "start must wait for the earlier run";
    gate.open();
    restart.join();
    thread->wait();
    EXPECT_EQ(runs.load(), 2);
}

TEST(ThreadTest, ExceptionsFromBodiesNeverReachTheCaller) {
    Thread thread(threads()->create(CSThreadStopBody([](std::atomic<bool>*) { throw std::runtime_error("body"); })));
    thread->start();
    EXPECT_NO_THROW(thread->wait());
    EXPECT_EQ(thread->waitFor(0), kThreadWaitFinished);
    EXPECT_NO_THROW(thread->runAndJoin());
}

TEST(ThreadTest, RunAndJoinRunsOnAnotherThreadAndBlocksUntilDone) {
    std::thread::id ranOn;
    Thread thread(threads()->create(CSThreadStopBody([&](std::atomic<bool>*) { ranOn = std::this_thread::get_id(); })));
    thread->runAndJoin();
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ThreadTest, DeletingAfterStopWaitsForTheBody) {
    std::atomic<bool> ended{false};
    Thread thread(threads()->create(CSThreadStopBody([&](std::atomic<bool>* stop) {
        while (!stop->load()) {
            std::this_thread::yield();
        }
        ended.store(true);
    })));
    thread->start();
    thread->stop();
    thread.reset();
    EXPECT_TRUE(ended.load());
}

TEST(ThreadHelperTest, ThreadIdIsHexAndDiffersBetweenThreads) {
    std::unique_ptr<ICSThreadHelper> helper(CSAppFactory::instance()->getThreadHelperFactory()->create());
    const std::string mine = helper->currentThreadId();
    std::string other;
    std::thread([&] { other = helper->currentThreadId(); }).join();
    // "0x", then lower-case hexadecimal digits without leading zeros.
    auto wellFormed = [](const std::string& id) {
        return id.size() > 2 && id.starts_with("0x") && id[2] != '0' &&
               id.find_first_not_of("0123456789abcdef", 2) == std::string::npos;
    };
    EXPECT_TRUE(wellFormed(mine)) << mine;
    EXPECT_TRUE(wellFormed(other)) << other;
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine, helper->currentThreadId());
}

TEST(ThreadHelperTest, SleepReturnsForNonPositiveAndShortCounts) {
    std::unique_ptr<ICSThreadHelper> helper(CSAppFactory::instance()->getThreadHelperFactory()->create());
    for (std::int32_t milliseconds : {-5, 0, 1}) {
        helper->sleep(milliseconds);
    }
}

}  // namespace
}  // namespace corelline::test
