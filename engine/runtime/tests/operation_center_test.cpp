// Operation centre: numbering, begin and end events, cancellation by number, owner and name, look-up.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

class OperationCenterTest : public ::testing::Test {
protected:
    ICSAppFactory* app = CSAppFactory::instance();
    std::unique_ptr<ICSOperationCenter> center{app->getOperationCenterFactory()->create()};
    int ownerOne = 0;
    int ownerTwo = 0;
};

TEST_F(OperationCenterTest, NumbersStartAtOneAndAreNeverReused) {
    const auto first = center->startOperation();
    center->endOperation(first);
    const auto second = center->startOperation(CSOperationName::OpenConnection, &ownerOne);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    center->endOperation(second);
}

TEST_F(OperationCenterTest, BeginAndEndAreAnnouncedWithOwnerAndName) {
    struct Event {
        std::string name;
        void* subject;
        std::string text;
    };
    std::vector<Event> events;
    ICSNotificationCenter* notifications = app->getNotificationCenterFactory()->getShared();
    auto record = [&](std::string name, void* subject, void* userInfo) {
        events.push_back({name, subject, static_cast<const char*>(userInfo)});
    };
    using Observer = std::unique_ptr<ICSObserver>;
    Observer begins(notifications->addObserver(CSNotificationName::CSOperationBegin, nullptr, record));
    Observer ends(notifications->addObserver(CSNotificationName::CSOperationEnd, nullptr, record));

    const auto number = center->startOperation(CSOperationName::FetchTableList, &ownerOne);
    center->endOperation(number);
    center->endOperation(number);  // already ended
    center->endOperation(999);     // never handed out

    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "CSOperationBegin");
    EXPECT_EQ(events[0].subject, &ownerOne);
    EXPECT_EQ(events[0].text, "FetchTableList");
    EXPECT_EQ(events[1].name, "CSOperationEnd");
    EXPECT_EQ(events[1].subject, &ownerOne);
    EXPECT_EQ(events[1].text, "FetchTableList");
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(events[i].name, "CSOperationEnd");
        EXPECT_EQ(events[i].subject, nullptr);
        EXPECT_EQ(events[i].text, "");
    }
}

TEST_F(OperationCenterTest, ObserversMayCallBackIntoTheCentre) {
    ICSNotificationCenter* notifications = app->getNotificationCenterFactory()->getShared();
    bool cancelledSeenAtBegin = true;
    std::unique_ptr<ICSObserver> observer(
        notifications->addObserver(CSNotificationName::CSOperationBegin, &ownerOne, [&](std::string, void*, void*) {
            const auto found = center->findOperation(CSOperationName::OpenSchema, &ownerOne);
            cancelledSeenAtBegin = center->isOperationCancelled(found);
        }));
    const auto number = center->startOperation(CSOperationName::OpenSchema, &ownerOne);
    EXPECT_FALSE(cancelledSeenAtBegin);
    center->endOperation(number);
}

TEST_F(OperationCenterTest, CancelledStateOfRunningEndedAndUnknownOperations) {
    const auto number = center->startOperation();
    EXPECT_FALSE(center->isOperationCancelled(number));
    center->endOperation(number);
    EXPECT_TRUE(center->isOperationCancelled(number));
    EXPECT_TRUE(center->isOperationCancelled(12345));
    center->cancelOperation(12345);  // unknown: nothing happens
}

// Three running operations; each case cancels some of them one way and says which end up cancelled and how
// often the handler of the first ran.
TEST_F(OperationCenterTest, CancelByNumberOwnerAndName) {
    struct Case {
        const char* label;
        int how;  // 0 by number of the first, 1 by owner one, 2 by name, 3 by name in other case
        std::vector<bool> cancelled;
        int handlerCalls;
    };
    const Case cases[] = {
        {"number", 0, {true, false, false}, 1},
        {"owner", 1, {true, false, true}, 0},
        {"name", 2, {true, true, false}, 0},
        {"name differing in case", 3, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int handlerCalls = 0;
        std::thread::id handlerThread;
        const std::int32_t numbers[] = {
            center->startOperation(CSOperationName::FetchTableList, &ownerOne,
                                   [&] {
                                       ++handlerCalls;
                                       handlerThread = std::this_thread::get_id();
                                   }),
            center->startOperation(CSOperationName::FetchTableList, &ownerTwo, [&] { ++handlerCalls; }),
            center->startOperation(CSOperationName::OpenConnection, &ownerOne),
        };
        switch (c.how) {
            case 0:
                center->cancelOperation(numbers[0]);
                EXPECT_EQ(handlerThread, std::this_thread::get_id());
                break;
            case 1:
                center->cancelOperationsOf(&ownerOne);
                break;
            case 2:
                center->cancelOperationsNamed(CSOperationName::FetchTableList);
                break;
            default:
                center->cancelOperationsNamed("fetchtablelist");
                break;
        }
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(center->isOperationCancelled(numbers[i]), c.cancelled[i]) << "operation " << i;
        }
        EXPECT_EQ(handlerCalls, c.handlerCalls);
        for (auto number : numbers) {
            center->endOperation(number);
        }
    }
}

TEST_F(OperationCenterTest, FindOperationAnswersTheSmallestExactMatch) {
    const auto first = center->startOperation(CSOperationName::SaveDesignForm, &ownerOne);
    const auto second = center->startOperation(CSOperationName::SaveDesignForm, &ownerOne);
    center->startOperation(CSOperationName::SaveDesignForm, &ownerTwo);
    EXPECT_EQ(center->findOperation(CSOperationName::SaveDesignForm, &ownerOne), first);
    EXPECT_EQ(center->findOperation("savedesignform", &ownerOne), -1);
    EXPECT_EQ(center->findOperation(CSOperationName::PrepareDesignForm, &ownerOne), -1);
    center->endOperation(first);
    EXPECT_EQ(center->findOperation(CSOperationName::SaveDesignForm, &ownerOne), second);
}

TEST_F(OperationCenterTest, BeginUnlessRunningLetsOneOfManyRacingCallersBegin) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> began{0};
        std::vector<std::int32_t> numbers(kThreads, -1);
        runConcurrently(kThreads, [&](int t) {
            numbers[t] = center->startOperationUnlessRunning(CSOperationName::OpenConnection, &ownerOne);
            if (numbers[t] != -1) ++began;
        });
        EXPECT_EQ(began.load(), 1) << "round " << round;
        // Another owner or name is not held back.
        const auto other = center->startOperationUnlessRunning(CSOperationName::OpenConnection, &ownerTwo);
        const auto otherName = center->startOperationUnlessRunning(CSOperationName::OpenSchema, &ownerOne);
        EXPECT_NE(other, -1);
        EXPECT_NE(otherName, -1);
        for (std::int32_t number : numbers) {
            if (number != -1) center->endOperation(number);
        }
        center->endOperation(other);
        center->endOperation(otherName);
        EXPECT_EQ(center->findOperation(CSOperationName::OpenConnection, &ownerOne), -1);
    }
}

TEST_F(OperationCenterTest, ConcurrentOperationsGetDistinctNumbers) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 100;
    std::vector<std::vector<std::int32_t>> numbers(kThreads);
    runConcurrently(kThreads, [&](int t) {
        for (int i = 0; i < kPerThread; ++i) {
            const auto number = center->startOperation(CSOperationName::IDCacheFetch, &numbers[t]);
            numbers[t].push_back(number);
            center->cancelOperationsOf(&numbers[t]);
            EXPECT_TRUE(center->isOperationCancelled(number));
            center->endOperation(number);
        }
    });
    std::set<std::int32_t> all;
    for (const auto& mine : numbers) {
        all.insert(mine.begin(), mine.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
}

}  // namespace
}  // namespace corelline::test
