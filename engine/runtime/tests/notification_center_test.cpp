// Notification centre: subject filtering, delivery order, unregistering (also during a delivery), failures.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

using Observer = std::unique_ptr<ICSObserver>;

class NotificationCenterTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSNotificationCenter> center{CSAppFactory::instance()->getNotificationCenterFactory()->create()};
    std::vector<std::string> calls;

    // Registers an observer that records `label` in `calls` on every delivery.
    Observer record(const std::string& name, void* subject, const std::string& label) {
        return Observer(
            center->addObserver(name, subject, [this, label](std::string, void*, void*) { calls.push_back(label); }));
    }
};

TEST_F(NotificationCenterTest, SubjectFilterSelectsDeliveries) {
    int a = 0;
    int b = 0;
    Observer any = record(CSNotificationName::CMServerConnected, nullptr, "any");
    Observer onlyA = record(CSNotificationName::CMServerConnected, &a, "A");
    struct Case {
        void* subject;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {&a, {"any", "A"}},
        {&b, {"any"}},
        {nullptr, {"any"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        center->postNotification(CSNotificationName::CMServerConnected, c.subject, nullptr);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithTheCallArguments) {
    int subject = 0;
    int info = 0;
    Observer first = record("Event", nullptr, "first");
    Observer second = record("Event", nullptr, "second");
    Observer third(center->addObserver("Event", nullptr, [&](std::string name, void* s, void* u) {
        calls.push_back("third:" + name);
        EXPECT_EQ(s, &subject);
        EXPECT_EQ(u, &info);
    }));
    Observer again = record("Event", nullptr, "first");  // the same client twice: called twice
    center->postNotification("Event", &subject, &info);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third:Event", "first"}));
}

TEST_F(NotificationCenterTest, NamesMatchByExactText) {
    Observer observer = record(CSNotificationName::CMFormQueryFinished, nullptr, "hit");
    const std::string built = std::string("CMFormQuery") + "Finished";
    center->postNotification(built, nullptr, nullptr);
    center->postNotification("cmformqueryfinished", nullptr, nullptr);
    center->postNotification("NobodyListens", nullptr, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"hit"});
}

TEST_F(NotificationCenterTest, EachCallbackGetsItsOwnCopyOfTheName) {
    std::vector<std::string> seen;
    auto scribble = [&](std::string name, void*, void*) {
        seen.push_back(name);
        name = "changed";
    };
    Observer one(center->addObserver("Name", nullptr, scribble));
    Observer two(center->addObserver("Name", nullptr, scribble));
    center->postNotification("Name", nullptr, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"Name", "Name"}));
}

TEST_F(NotificationCenterTest, DeletingAnObserverEndsOnlyItsDeliveries) {
    Observer gone = record("One", nullptr, "gone");
    Observer stays = record("One", nullptr, "stays");
    Observer other = record("Two", nullptr, "other");
    gone.reset();
    center->postNotification("One", nullptr, nullptr);
    center->postNotification("Two", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "other"}));

    calls.clear();
    stays.reset();
    center->postNotification("One", nullptr, nullptr);  // last observer of the name gone: nothing happens
    center->postNotification("Two", nullptr, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
}

TEST_F(NotificationCenterTest, ObserverMayDeleteItselfDuringDelivery) {
    Observer before = record("Event", nullptr, "before");
    Observer self;
    self.reset(center->addObserver("Event", nullptr, [&](std::string, void*, void*) {
        calls.push_back("self");
        self.reset();
    }));
    Observer after = record("Event", nullptr, "after");
    center->postNotification("Event", nullptr, nullptr);
    center->postNotification("Event", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "self", "after", "before", "after"}));
}

TEST_F(NotificationCenterTest, ObserverDeletedByAnEarlierCallbackIsNotCalled) {
    Observer later;
    Observer killer(center->addObserver("Event", nullptr, [&](std::string, void*, void*) {
        calls.push_back("killer");
        later.reset();
        killer.reset();
    }));
    later = record("Event", nullptr, "later");
    Observer elsewhere = record("Other", nullptr, "elsewhere");
    center->postNotification("Event", nullptr, nullptr);
    center->postNotification("Event", nullptr, nullptr);
    center->postNotification("Other", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "elsewhere"}));
}

TEST_F(NotificationCenterTest, DeletionFromAnotherThreadWaitsForTheRunningDelivery) {
    std::latch entered(1);
    std::latch release(1);
    std::atomic<int> deliveries{0};
    Observer observer(center->addObserver("Slow", nullptr, [&](std::string, void*, void*) {
        ++deliveries;
        entered.count_down();
        release.wait();
    }));
    std::thread poster([&] { center->postNotification("Slow", nullptr, nullptr); });
    entered.wait();
    BlockingProbe deleter([&] { observer.reset(); });
    EXPECT_FALSE(deleter.returnedWithin()) << "deletion must not return while its callback runs";
    release.count_down();
    deleter.join();
    poster.join();
    center->postNotification("Slow", nullptr, nullptr);
    EXPECT_EQ(deliveries.load(), 1);
}

TEST_F(NotificationCenterTest, CallbackMayPostAndRegisterWithoutDeadlock) {
    Observer late;
    Observer reposter(center->addObserver("Outer", nullptr, [&](std::string, void*, void*) {
        calls.push_back("outer");
        center->postNotification("Inner", nullptr, nullptr);
        if (!late) late = record("Outer", nullptr, "late");  // hears only the next post
    }));
    Observer inner = record("Inner", nullptr, "inner");
    // Posting from a callback on another thread that the callback waits for must not hang either.
    Observer hopper(center->addObserver("Hop", nullptr, [&](std::string, void*, void*) {
        std::thread([&] { center->postNotification("Inner", nullptr, nullptr); }).join();
    }));
    center->postNotification("Outer", nullptr, nullptr);
    center->postNotification("Hop", nullptr, nullptr);
    center->postNotification("Outer", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "inner", "outer", "inner", "late"}));
}

TEST_F(NotificationCenterTest, WorkThatAdoptsTheDeliveryMayDeleteTheRunningObserver) {
    Observer observer;
    int deliveries = 0;
    observer.reset(center->addObserver("Event", nullptr, [&](std::string, void*, void*) {
        ++deliveries;
        const CSNotificationDelivery::Running running = CSNotificationDelivery::running();
        std::thread([&] {
            CSNotificationDelivery::Adopt adopt(running);
            observer.reset();  // waits for no one: the only running call is the one waiting here
        }).join();
    }));
    center->postNotification("Event", nullptr, nullptr);
    center->postNotification("Event", nullptr, nullptr);
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(observer, nullptr);
}

TEST_F(NotificationCenterTest, NoCallbackRunsAfterItsDeletionReturned) {
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<bool> removed{false};
        std::atomic<bool> lateCall{false};
        std::atomic<bool> stop{false};
        Observer observer(center->addObserver("Busy", nullptr, [&](std::string, void*, void*) {
            if (removed.load()) lateCall = true;
        }));
        std::vector<std::thread> posters;
        for (int t = 0; t < 3; ++t) {
            posters.emplace_back([&] {
                while (!stop.load()) center->postNotification("Busy", nullptr, nullptr);
            });
        }
        std::this_thread::yield();
        observer.reset();
        removed = true;
        stop = true;
        for (std::thread& poster : posters) poster.join();
        ASSERT_FALSE(lateCall.load()) << "round " << round;
    }
}

TEST_F(NotificationCenterTest, ThrowingCallbackEndsTheDeliveryAndReleasesTheCentre) {
    Observer thrower(center->addObserver("Event", nullptr, [&](std::string, void*, void*) {
        calls.push_back("thrower");
        throw std::runtime_error("observer failed");
    }));
    Observer after = record("Event", nullptr, "after");
    EXPECT_THROW(center->postNotification("Event", nullptr, nullptr), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"thrower"});
    thrower.reset();  // the lock was released: this must not hang
    center->postNotification("Event", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "after"}));
}

TEST_F(NotificationCenterTest, ConcurrentPostsAndRegistrationsDeliverEverything) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    std::atomic<int> delivered{0};
    Observer counter(center->addObserver("Tick", nullptr, [&](std::string, void*, void*) { ++delivered; }));
    runConcurrently(kThreads, [&](int) {
        for (int i = 0; i < kRounds; ++i) {
            Observer passing(center->addObserver("Tick", &delivered, [](std::string, void*, void*) {}));
            center->postNotification("Tick", nullptr, nullptr);
        }
    });
    EXPECT_EQ(delivered.load(), kThreads * kRounds);
}

}  // namespace
}  // namespace corelline::test
