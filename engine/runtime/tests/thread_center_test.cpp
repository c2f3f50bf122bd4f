// Thread centre: registration, reaping of attached threads (also under concurrent use) and the stop at shutdown.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

// Records, in order, which bodies were deleted, and lets a test wait until a number of deletions happened.
class DeletionLog {
public:
    void deleted(const std::string& name) {
        std::lock_guard guard(m_mutex);
        m_names.push_back(name);
    }
    std::vector<std::string> names() {
        std::lock_guard guard(m_mutex);
        return m_names;
    }
    void waitForCount(size_t count) {
        while (names().size() < count) {
            std::this_thread::yield();
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_names;
};

// A body that runs until stopped (or returns at once when `finishAtOnce`), and logs its deletion.
class LoggedBody : public ICOThreadable {
public:
    LoggedBody(DeletionLog& log, std::string name, bool finishAtOnce = false)
        : m_log(log), m_name(std::move(name)), m_stopped(finishAtOnce) {}
    ~LoggedBody() override { m_log.deleted(m_name); }
    void run() override {
        while (!m_stopped.load()) {
            std::this_thread::yield();
        }
    }
    void stop() override { m_stopped.store(true); }
    void resume() override {}
    void pause() override {}

private:
    DeletionLog& m_log;
    std::string m_name;
    std::atomic<bool> m_stopped;
};

class ThreadCenterTest : public ::testing::Test {
protected:
    ICSAppFactory* app = CSAppFactory::instance();
    std::unique_ptr<ICSThreadCenter> center{app->getThreadCenterFactory()->create()};
    DeletionLog log;

    void TearDown() override { center->stopAllThreads(); }

    // A thread that owns a logged body, registered with the centre and started.
    ICSThread* startOwned(const std::string& name, bool finishAtOnce = false) {
        ICSThread* thread = app->getThreadFactory()->create(new LoggedBody(log, name, finishAtOnce), 1);
        EXPECT_TRUE(center->addThread(thread));
        thread->start();
        return thread;
    }
};

TEST_F(ThreadCenterTest, StopAllStopsWaitsForAndDeletesEveryRegisteredThread) {
    startOwned("a");
    startOwned("b");
    std::atomic<int> bodyRuns{0};
    LoggedBody borrowed(log, "borrowed");
    ASSERT_TRUE(center->startThread(&borrowed));
    ASSERT_TRUE(center->startThread(CSThreadStopBody([&](std::atomic<bool>* stop) {
        ++bodyRuns;
        while (!stop->load()) {
            std::this_thread::yield();
        }
    })));
    center->stopAllThreads();
    EXPECT_EQ(log.names(), (std::vector<std::string>{"a", "b"})) << "the borrowed threadable stays the caller's";
    EXPECT_EQ(bodyRuns.load(), 1);
}

TEST_F(ThreadCenterTest, RefusesThreadsAfterStopAll) {
    center->stopAllThreads();
    std::unique_ptr<ICSThread> mine(app->getThreadFactory()->create());
    EXPECT_FALSE(center->addThread(mine.get()));
    LoggedBody body(log, "body");
    EXPECT_FALSE(center->startThread(&body));
    std::atomic<int> runs{0};
    EXPECT_FALSE(center->startThread(CSThreadStopBody([&](std::atomic<bool>*) { ++runs; })));
    center->waitAndDeleteAttachedAsync(mine.get());  // no reaper any more: the thread stays ours
    EXPECT_EQ(runs.load(), 0);
    EXPECT_TRUE(log.names().empty());
}

TEST_F(ThreadCenterTest, StopAllWithNothingRegisteredReturns) { center->stopAllThreads(); }

TEST_F(ThreadCenterTest, ReaperDeletesAFinishedAttachedThread) {
    ICSThread* thread = startOwned("finished", true);
    thread->wait();
    center->waitAndDeleteAttachedAsync(thread);
    log.waitForCount(1);
    EXPECT_EQ(log.names(), std::vector<std::string>{"finished"});
}

// A finished body whose deletion holds the reaper until the test lets it go.
class HoldingBody : public LoggedBody {
public:
    HoldingBody(DeletionLog& log, std::latch& deleting, std::latch& release)
        : LoggedBody(log, "busy", true), m_deleting(deleting), m_release(release) {}
    ~HoldingBody() override {
        m_deleting.count_down();
        m_release.wait();
    }

private:
    std::latch& m_deleting;
    std::latch& m_release;
};

TEST_F(ThreadCenterTest, ThreadsAttachedWhileTheReaperIsBusyAreReapedInRegisteredOrder) {
    std::latch deleting(1);
    std::latch release(1);
    ICSThread* busy = app->getThreadFactory()->create(new HoldingBody(log, deleting, release), 1);
    ASSERT_TRUE(center->addThread(busy));
    ICSThread* first = startOwned("first", true);
    ICSThread* second = startOwned("second", true);
    center->waitAndDeleteAttachedAsync(busy);
    deleting.wait();  // the reaper is now busy deleting `busy`: its pass is over
    center->waitAndDeleteAttachedAsync(second);
    center->waitAndDeleteAttachedAsync(first);
    release.count_down();
    log.waitForCount(3);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"busy", "first", "second"}));
}

TEST_F(ThreadCenterTest, RemovedThreadIsNeverReaped) {
    ICSThread* removed = startOwned("removed", true);
    center->removeThread(removed);
    center->waitAndDeleteAttachedAsync(removed);
    ICSThread* marker = startOwned("marker", true);
    center->waitAndDeleteAttachedAsync(marker);
    log.waitForCount(1);  // the reaper has passed over both
    center->stopAllThreads();
    EXPECT_EQ(log.names(), std::vector<std::string>{"marker"});
    delete removed;
    EXPECT_EQ(log.names(), (std::vector<std::string>{"marker", "removed"}));
}

// Many owners register, start, stop and hand over threads at once, some from inside thread bodies, while the
// reaper runs; at shutdown every thread has been deleted exactly once.
TEST_F(ThreadCenterTest, ConcurrentRegistrationAndReapingDeleteEveryThreadOnce) {
    constexpr int kOwners = 4;
    constexpr int kPerOwner = 25;
    std::atomic<int> made{0};
    runConcurrently(kOwners, [&](int owner) {
        for (int i = 0; i < kPerOwner; ++i) {
            ICSThread* thread = startOwned("t" + std::to_string(owner) + "." + std::to_string(i));
            ++made;
            if (i % 2 == 0) {
                thread->stop();
                center->waitAndDeleteAttachedAsync(thread);
            } else {
                // A body that itself hands a thread to the centre while the centre may be waiting for others.
                ICSThread* nested = app->getThreadFactory()->create(new LoggedBody(log, "nested", true), 1);
                ++made;
                ASSERT_TRUE(center->addThread(nested));
                ASSERT_TRUE(center->startThread(CSThreadStopBody(
                    [this, nested](std::atomic<bool>*) { center->waitAndDeleteAttachedAsync(nested); })));
            }
        }
    });
    center->stopAllThreads();
    EXPECT_EQ(log.names().size(), static_cast<size_t>(made.load()));
}

TEST(ThreadCenterLifetimeTest, CentreDestroyedWithoutStopAllEndsItsReaper) {
    ICSAppFactory* app = CSAppFactory::instance();
    auto center = std::unique_ptr<ICSThreadCenter>(app->getThreadCenterFactory()->create());
    std::unique_ptr<ICSThread> unregistered(app->getThreadFactory()->create());
    center->waitAndDeleteAttachedAsync(unregistered.get());  // makes the reaper
    center.reset();
}

}  // namespace
}  // namespace corelline::test
