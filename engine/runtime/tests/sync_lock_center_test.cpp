// Lock centre: shared and exclusive holds per key, nesting per thread, writer precedence, and mismatched calls.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

constexpr std::uint64_t K = 0x1000;
constexpr std::uint64_t L = 0x2000;

class SyncLockCenterTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSSyncLockCenter> center{CSAppFactory::instance()->getSyncLockCenterFactory()->create()};

    template <class Predicate>
    void waitUntil(Predicate predicate) {
        while (!predicate()) {
            std::this_thread::yield();
        }
    }
};

TEST_F(SyncLockCenterTest, SharedFactoryHandsOutOneCentre) {
    auto* factory = CSAppFactory::instance()->getSyncLockCenterFactory();
    EXPECT_EQ(factory->getShared(), factory->getShared());
    EXPECT_NE(factory->getShared(), center.get());
}

TEST_F(SyncLockCenterTest, NestedReadReleasesOnTheLastUnlock) {
    center->lockRead(K);
    center->lockRead(K);
    center->unlockRead(K);
    BlockingProbe writer([&] {
        center->lockWrite(K);
        center->unlockWrite(K);
    });
    EXPECT_FALSE(writer.returnedWithin());
    EXPECT_TRUE(center->isReadLocked(K));
    center->unlockRead(K);
    writer.join();
    EXPECT_FALSE(center->isReadLocked(K));
    EXPECT_FALSE(center->isWriteLocked(K));
}

TEST_F(SyncLockCenterTest, WaitingWriterHoldsBackLaterReaders) {
    std::atomic<int> readersIn{0};
    std::atomic<bool> release{false};
    auto reader = [&] {
        center->lockRead(K);
        ++readersIn;
        waitUntil([&] { return release.load(); });
        center->unlockRead(K);
    };
    std::thread first(reader);
    std::thread second(reader);
    waitUntil([&] { return readersIn.load() == 2; });

    std::atomic<bool> writerIn{false};
    BlockingProbe writer([&] {
        center->lockWrite(K);
        writerIn = true;
        center->unlockWrite(K);
    });
    waitUntil([&] { return center->hasWaitingWriters(K); });
    EXPECT_FALSE(writer.returnedWithin());

    BlockingProbe late([&] {
        center->lockRead(K);
        center->unlockRead(K);
    });
    waitUntil([&] { return center->hasWaitingReaders(K); });
    EXPECT_FALSE(late.returnedWithin());

    release = true;
    first.join();
    second.join();
    writer.join();
    late.join();
    EXPECT_TRUE(writerIn);
    EXPECT_FALSE(center->isReadLocked(K) || center->isWriteLocked(K) || center->hasWaitingReaders(K));
}

// After the last writer, every reader that waited behind it gets in, not one per release: a reader that waits for
// another reader to join it must not wait behind that reader.
TEST_F(SyncLockCenterTest, ReadersWaitingBehindAWriterGetInTogether) {
    center->lockWrite(K);
    std::atomic<int> arrived{0};
    std::atomic<int> inside{0};
    std::atomic<int> sawTheOther{0};
    auto reader = [&] {
        ++arrived;
        center->lockRead(K);
        ++inside;
        // Bounded wait for the other reader, so a failure shows as a count instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (inside.load() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        if (inside.load() == 2) ++sawTheOther;
        center->unlockRead(K);
    };
    std::thread first(reader);
    std::thread second(reader);
    waitUntil([&] { return arrived.load() == 2 && center->hasWaitingReaders(K); });
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    while (std::chrono::steady_clock::now() < settle) std::this_thread::yield();
    center->unlockWrite(K);
    first.join();
    second.join();
    EXPECT_EQ(sawTheOther.load(), 2);
    EXPECT_FALSE(center->isReadLocked(K) || center->hasWaitingReaders(K));
}

TEST_F(SyncLockCenterTest, UpgradeFromReadThrowsAndLeavesTheCentreUsable) {
    center->lockRead(K);
    EXPECT_THROW(center->lockWrite(K), std::exception);
    EXPECT_FALSE(center->isWriteLocked(K));
    center->unlockRead(K);
    std::thread other([&] {
        center->lockWrite(K);
        center->unlockWrite(K);
    });
    other.join();
}

TEST_F(SyncLockCenterTest, WriterMayNestAReadAndKeepsTheKeyUntilTheLastUnlock) {
    center->lockWrite(K);
    center->lockRead(K);
    center->unlockRead(K);
    BlockingProbe reader([&] {
        center->lockRead(K);
        center->unlockRead(K);
    });
    EXPECT_FALSE(reader.returnedWithin());
    EXPECT_TRUE(center->isWriteLocked(K));
    center->unlockWrite(K);
    reader.join();
}

TEST_F(SyncLockCenterTest, UnknownKeysAndMismatchedUnlocksChangeNothing) {
    EXPECT_FALSE(center->isReadLocked(L) || center->isWriteLocked(L) || center->hasWaitingReaders(L) ||
                 center->hasWaitingWriters(L));
    center->unlockRead(L);
    center->unlockWrite(L);

    // A thread that holds the read lock and calls unlockWrite gives back what it holds, nothing more.
    center->lockRead(K);
    center->unlockWrite(K);
    center->unlockWrite(K);
    EXPECT_FALSE(center->isReadLocked(K));
    std::thread other([&] {
        center->lockWrite(K);
        center->unlockWrite(K);
    });
    other.join();
    EXPECT_FALSE(center->isWriteLocked(K));
}

TEST_F(SyncLockCenterTest, KeysAreIndependent) {
    center->lockWrite(K);
    EXPECT_TRUE(center->isWriteLocked(K));
    BlockingProbe other([&] {
        center->lockRead(L);
        center->unlockRead(L);
    });
    EXPECT_TRUE(other.returnedWithin(std::chrono::seconds(10)));
    center->unlockWrite(K);
}

TEST_F(SyncLockCenterTest, WritersExcludeEachOtherAndReaders) {
    long shared = 0;
    std::atomic<bool> torn{false};
    runConcurrently(8, [&](int i) {
        for (int round = 0; round < 200; ++round) {
            if (i % 2 == 0) {
                center->lockWrite(K);
                const long seen = shared;
                shared = seen + 1;
                center->unlockWrite(K);
            } else {
                center->lockRead(K);
                const long a = shared;
                std::this_thread::yield();
                if (shared != a) {
                    torn = true;
                }
                center->unlockRead(K);
            }
        }
    });
    EXPECT_EQ(shared, 4 * 200);
    EXPECT_FALSE(torn);
}

}  // namespace
}  // namespace corelline::test
