// Locks and conditions: blocking, counting and signalling behaviour.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

ICSSyncLockFactory* lockFactory() { return CSAppFactory::instance()->getSyncLockFactory(); }

TEST(SyncLockTest, EveryLockHasANativeHandle) {
    std::unique_ptr<ICSSyncLock> locks[] = {
        std::unique_ptr<ICSSyncLock>(lockFactory()->createMutex()),
        std::unique_ptr<ICSSyncLock>(lockFactory()->createRecursiveMutex()),
        std::unique_ptr<ICSSyncLock>(lockFactory()->createSemaphore(1)),
    };
    for (auto& lock : locks) {
        EXPECT_NE(lock->nativeHandle(), nullptr);
    }
}

TEST(SyncLockTest, PlainMutexExcludesOtherThreads) {
    std::unique_ptr<ICSSyncLock> mutex(lockFactory()->createMutex());
    mutex->lock();
    BlockingProbe other([&] {
        mutex->lock();
        mutex->unlock();
    });
    EXPECT_FALSE(other.returnedWithin());
    mutex->unlock();
    other.join();
}

TEST(SyncLockTest, RecursiveMutexNeedsOneUnlockPerLock) {
    std::unique_ptr<ICSSyncLock> mutex(lockFactory()->createRecursiveMutex());
    mutex->lock();
    mutex->lock();
    BlockingProbe other([&] {
        mutex->lock();
        mutex->unlock();
    });
    mutex->unlock();
    EXPECT_FALSE(other.returnedWithin());
    mutex->unlock();
    other.join();
}

TEST(SyncLockTest, SemaphoreWithNoUnitsBlocksUntilReleased) {
    std::unique_ptr<ICSSyncLock> semaphore(lockFactory()->createSemaphore(0, 1));
    BlockingProbe taker([&] { semaphore->lock(); });
    EXPECT_FALSE(taker.returnedWithin());
    semaphore->unlock();
    taker.join();
}

TEST(SyncLockTest, SemaphoreCountsUnitsAndIgnoresReleaseWhenFull) {
    std::unique_ptr<ICSSyncLock> semaphore(lockFactory()->createSemaphore(2));
    semaphore->unlock();  // already at its maximum: must not add a third unit
    semaphore->lock();
    semaphore->lock();
    BlockingProbe third([&] { semaphore->lock(); });
    EXPECT_FALSE(third.returnedWithin());
    semaphore->unlock();
    third.join();
}

class SyncConditionTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSSyncCondition> condition{CSAppFactory::instance()->getSyncConditionFactory()->create()};

    void signal() {
        ICSSyncCondition::Token* token = condition->lock();
        condition->setSignaled(token, true);
        condition->notifyAll();
        condition->unlock(token);
    }
    void waitOnce() {
        ICSSyncCondition::Token* token = condition->lock();
        condition->wait(token);
        condition->unlock(token);
    }
};

TEST_F(SyncConditionTest, SignalBeforeWaitIsRememberedOnceOnly) {
    signal();
    waitOnce();  // returns at once and clears the signal
    BlockingProbe second([&] { waitOnce(); });
    EXPECT_FALSE(second.returnedWithin());
    signal();
    second.join();
}

TEST_F(SyncConditionTest, WaitForWithoutSignalTimesOutAndLeavesItClear) {
    ICSSyncCondition::Token* token = condition->lock();
    condition->waitFor(token, 0);
    condition->waitFor(token, 1);
    condition->unlock(token);
    BlockingProbe waiter([&] { waitOnce(); });
    EXPECT_FALSE(waiter.returnedWithin());
    signal();
    waiter.join();
}

TEST_F(SyncConditionTest, WaitForReturnsWhenSignalledFromAnotherThread) {
    ICSSyncCondition::Token* token = condition->lock();
    std::thread waker([&] { signal(); });
    // A generous deadline: the wait ends as soon as the waker's signal arrives.
    condition->waitFor(token, 60'000);
    condition->unlock(token);
    waker.join();
    BlockingProbe next([&] { waitOnce(); });
    EXPECT_FALSE(next.returnedWithin()) << "the signal must be cleared by the wait that consumed it";
    signal();
}

TEST_F(SyncConditionTest, ConditionMutexIsRecursive) {
    ICSSyncCondition::Token* outer = condition->lock();
    ICSSyncCondition::Token* inner = condition->lock();
    condition->unlock(inner);
    condition->unlock(outer);
}

}  // namespace
}  // namespace corelline::test
