// Accessor locks on real threads: what one thread's accessor holds on a stamped tree keeps other threads' accessors
// of any object of that tree out, and what it releases (end, delete, an error unwinding) lets them in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/accessors/CSPropertyAccessor.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

// A three-level tree stamped through the table's accessor: table, index, index field.
struct Tree {
    Tree() {
        auto* index = new CMIndex_PGSQL;
        field = new CMIndexField_PGSQL;
        index->insertField(field, -1);
        std::unique_ptr<ICSPropertyAccessor> accessor(
            CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(&table));
        accessor->insertObject(CMTable_PGSQL::PropIndexes, index, -1);
    }
    CMTable_PGSQL table;
    CMIndexField_PGSQL* field;
};

std::uint64_t keyOf(const CMObject& object) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.getLockOwner()));
}

// Waits for a condition another thread brings about (bounded, so a fault shows as a failure, not a hang).
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A scenario: `hold` takes something on the tree on the main thread; a reader of the grandchild on another thread
// must stay out until `release` undoes it.
struct Scenario {
    std::string name;
    std::function<std::shared_ptr<void>(Tree&)> hold;   // answers whatever must stay alive while held
    std::function<void(std::shared_ptr<void>&)> release;
};

// The table's own accessor; for the index field (whose accessor another part brings) the lock layer alone.
std::shared_ptr<ICSPropertyAccessor> accessorOf(CMObject* object) {
    ICSAppFactory* app = CSAppFactory::instance();
    if (dynamic_cast<CMTable_PGSQL*>(object) == nullptr) {
        return std::make_shared<CSPropertyAccessorBase>(app, object);
    }
    return std::shared_ptr<ICSPropertyAccessor>(app->getPropertyAccessorFactory()->createPropertyAccessor(object));
}

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {"WriterOnTheRootReleasedByItsEnd",
     [](Tree& tree) {
         auto accessor = accessorOf(&tree.table);
         accessor->beginWrite();
         return std::static_pointer_cast<void>(accessor);
     },
     [](std::shared_ptr<void>& held) { std::static_pointer_cast<ICSPropertyAccessor>(held)->endLock(); }},
    {"NestedReadInsideAWriteKeepsTheWriteUntilTheLastEnd",
     [](Tree& tree) {
         auto accessor = accessorOf(&tree.table);
         accessor->beginWrite();
         accessor->beginRead();
         accessor->endLock();  // still write-locked
         return std::static_pointer_cast<void>(accessor);
     },
     [](std::shared_ptr<void>& held) { std::static_pointer_cast<ICSPropertyAccessor>(held)->endLock(); }},
    {"WriterOnAGrandchildLocksTheWholeTree",
     [](Tree& tree) {
         auto accessor = accessorOf(tree.field);
         accessor->beginWrite();
         return std::static_pointer_cast<void>(accessor);
     },
     [](std::shared_ptr<void>& held) { std::static_pointer_cast<ICSPropertyAccessor>(held)->endLock(); }},
    {"WriterReleasedByDeletingTheAccessor",
     [](Tree& tree) {
         auto accessor = accessorOf(&tree.table);
         accessor->beginWrite();
         return std::static_pointer_cast<void>(accessor);
     },
     [](std::shared_ptr<void>& held) { held.reset(); }},
    {"WriterReleasedByAnErrorUnwindingPastItsEnd",
     [](Tree& tree) {
         auto accessor = accessorOf(&tree.table);
         accessor->beginWrite();
         return std::static_pointer_cast<void>(accessor);
     },
     [](std::shared_ptr<void>& held) {
         try {
             auto accessor = std::static_pointer_cast<ICSPropertyAccessor>(std::move(held));
             accessor->getObject(CMTable_PGSQL::PropIndexes, 7);  // out of range: unwinds past the end
             accessor->endLock();
         } catch (const std::out_of_range&) {
         }
     }},
};

class AccessorLockTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(AccessorLockTest, ReaderOfTheTreeWaitsUntilReleased) {
    const Scenario& scenario = GetParam();
    Tree tree;
    ICSSyncLockCenter* centre = CSAppFactory::instance()->getSyncLockCenterFactory()->getShared();
    std::shared_ptr<void> held = scenario.hold(tree);

    std::atomic<bool> readerIn{false};
    BlockingProbe reader([&] {
        auto accessor = accessorOf(tree.field);
        accessor->beginRead();
        readerIn = true;
        accessor->endLock();
    });
    ASSERT_TRUE(eventually([&] { return centre->hasWaitingReaders(keyOf(tree.table)); }));
    EXPECT_FALSE(reader.returnedWithin());
    EXPECT_FALSE(readerIn);

    scenario.release(held);
    reader.join();
    EXPECT_TRUE(readerIn);
    EXPECT_FALSE(centre->isWriteLocked(keyOf(tree.table)));
    EXPECT_FALSE(centre->isReadLocked(keyOf(tree.table)));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AccessorLockTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

TEST(AccessorLockThreadsTest, ReadersShareTheTree) {
    Tree tree;
    auto first = accessorOf(&tree.table);
    first->beginRead();
    BlockingProbe second([&] {
        auto accessor = accessorOf(tree.field);
        accessor->beginRead();
        accessor->endLock();
    });
    EXPECT_TRUE(eventually([&] { return second.returnedWithin(); }));
    first->endLock();
}

TEST(AccessorLockThreadsTest, ReadersWaitingBehindAWriterGetInTogether) {
    Tree tree;
    ICSSyncLockCenter* centre = CSAppFactory::instance()->getSyncLockCenterFactory()->getShared();
    auto writer = accessorOf(&tree.table);
    writer->beginWrite();

    std::atomic<int> arrived{0};
    std::atomic<int> inside{0};
    std::atomic<int> sawTheOther{0};
    auto reader = [&](CMObject* object) {
        auto accessor = accessorOf(object);
        ++arrived;
        accessor->beginRead();
        ++inside;
        // Each reader stays until the other is in too (bounded, so a fault is a failure, not a hang).
        if (eventually([&] { return inside.load() == 2; })) ++sawTheOther;
        accessor->endLock();
    };
    std::thread first(reader, &tree.table);
    std::thread second(reader, tree.field);
    ASSERT_TRUE(eventually([&] { return arrived.load() == 2 && centre->hasWaitingReaders(keyOf(tree.table)); }));
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    while (std::chrono::steady_clock::now() < settle) std::this_thread::yield();
    writer->endLock();
    first.join();
    second.join();
    EXPECT_EQ(sawTheOther.load(), 2);
}

TEST(AccessorLockThreadsTest, ConcurrentWritersOfOneTreeNeverOverlap) {
    Tree tree;
    std::atomic<int> writersInside{0};
    std::atomic<bool> overlap{false};
    runConcurrently(4, [&](int i) {
        for (int round = 0; round < 50; ++round) {
            auto accessor = accessorOf(i % 2 == 0 ? static_cast<CMObject*>(&tree.table) : tree.field);
            accessor->beginWrite();
            if (++writersInside > 1) overlap = true;
            accessor->setInt64(CMTable_PGSQL::PropRowCount, round, -1);  // a no-op on the field's accessor
            --writersInside;
            accessor->endLock();
        }
    });
    EXPECT_FALSE(overlap);
}

}  // namespace
}  // namespace corelline::test
