// The notification bridge: delivery by the poster's thread kind, subject filters, payload copies for
// asynchronous observers, removal, observers that post or register from a delivery; the controller's error path.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/CCCoreNotificationCenter.h"
#include "bridge/CCDivurur.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJumpFollowUpInfo.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/tests/ThreadTestSupport.h"
#include "engine/sqlexec/QueryStatementInfo.h"
#include "platform/dispatch/OperationQueue.h"

namespace corelline::test {
namespace {

using dispatch::OperationQueue;
using namespace std::chrono_literals;

struct Delivery {
    std::string name;
    void* subject = nullptr;
    std::string text;
    std::thread::id thread;
    OperationQueue* queue = nullptr;
    bool afterPost = false;
};

class CoreNotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        OperationQueue::declareMainThread();
        OperationQueue::installMainExecutor([this](dispatch::Task task) {
            std::lock_guard lock(loopMutex);
            loop.push_back(std::move(task));
        });
    }
    void TearDown() override {
        drainMainLoop();
        OperationQueue::installMainExecutor({});
    }

    // The test's own main run loop.
    void drainMainLoop() {
        for (;;) {
            dispatch::Task task;
            {
                std::lock_guard lock(loopMutex);
                if (loop.empty()) return;
                task = std::move(loop.front());
                loop.pop_front();
            }
            task();
        }
    }

    CCCoreNotificationHandler recorder() {
        return [this](const CCCoreNotification& note) {
            Delivery d{note.name, note.object, note.userInfo ? static_cast<const char*>(note.userInfo) : "",
                       std::this_thread::get_id(), OperationQueue::currentQueue(), posted.load()};
            std::lock_guard lock(mutex);
            deliveries.push_back(std::move(d));
            changed.notify_all();
        };
    }

    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return deliveries.size() >= count; });
    }

    // Posts a text that is freed the moment the post returns.
    void postText(const char* name, void* subject, const char* text) {
        auto owned = std::make_unique<std::string>(text);
        controller.postNotification(name, subject, owned->data());
        owned.reset();
    }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    CCCoreNotificationCenter center{&controller};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Delivery> deliveries;
    std::atomic<bool> posted{false};
    std::mutex loopMutex;
    std::deque<dispatch::Task> loop;
    int subjectA = 0;
    int subjectB = 0;
};

enum class From { MainThread, QueueOperation, PlainThread };

struct DeliveryCase {
    From from;
    bool async;
    bool filtered;
};

class DeliveryTable : public CoreNotificationCenterTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryTable, ThreadTimeAndSubjectFollowThePostersQueue) {
    const DeliveryCase c = GetParam();
    auto token = std::make_shared<int>(0);
    ASSERT_TRUE(center.addObserver(token, recorder(), CSNotificationName::UIPopMessage,
                                   c.filtered ? &subjectA : nullptr, c.async));
    OperationQueue queue(1);  // one at a time: an asynchronous delivery runs after the posting operation
    std::thread::id poster;
    auto post = [&] {
        poster = std::this_thread::get_id();
        postText(CSNotificationName::UIPopMessage, &subjectA, "hello");
        postText(CSNotificationName::UIPopMessage, &subjectB, "other");
        posted = true;
    };
    switch (c.from) {
        case From::MainThread:
            post();
            drainMainLoop();
            break;
        case From::QueueOperation:
            queue.addOperation(post);
            queue.waitUntilAllOperationsAreFinished();
            break;
        case From::PlainThread:
            std::thread(post).join();
            break;
    }
    const std::size_t expected = c.filtered ? 1 : 2;
    ASSERT_TRUE(waitFor(expected));
    std::this_thread::sleep_for(20ms);  // nothing further arrives
    std::lock_guard lock(mutex);
    ASSERT_EQ(deliveries.size(), expected);
    EXPECT_EQ(deliveries[0].name, "UIPopMessage");
    EXPECT_EQ(deliveries[0].text, "hello");  // read after the poster freed its text when asynchronous
    if (!c.filtered) {
        EXPECT_EQ(deliveries[1].subject, &subjectB);
        EXPECT_EQ(deliveries[1].text, "other");
    }
    for (const Delivery& d : deliveries) {
        // From a plain thread an asynchronous delivery runs on a queue of its own, alongside the poster.
        if (!(c.async && c.from == From::PlainThread)) {
            EXPECT_EQ(d.afterPost, c.async);
        }
        switch (c.from) {
            case From::MainThread:
                EXPECT_EQ(d.thread, poster);
                EXPECT_EQ(d.queue, OperationQueue::mainQueue());
                break;
            case From::QueueOperation:
                EXPECT_EQ(d.queue, &queue);
                if (!c.async) {
                    EXPECT_EQ(d.thread, poster);
                }
                break;
            case From::PlainThread:
                EXPECT_NE(d.thread, poster);
                EXPECT_NE(d.queue, nullptr);
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, DeliveryTable,
    ::testing::Values(DeliveryCase{From::MainThread, false, false}, DeliveryCase{From::MainThread, false, true},
                      DeliveryCase{From::MainThread, true, false}, DeliveryCase{From::MainThread, true, true},
                      DeliveryCase{From::QueueOperation, false, false}, DeliveryCase{From::QueueOperation, false, true},
                      DeliveryCase{From::QueueOperation, true, false}, DeliveryCase{From::QueueOperation, true, true},
                      DeliveryCase{From::PlainThread, false, false}, DeliveryCase{From::PlainThread, false, true},
                      DeliveryCase{From::PlainThread, true, false}, DeliveryCase{From::PlainThread, true, true}));

TEST_F(CoreNotificationCenterTest, GoneObserverAndObserverWithoutHandlerReceiveNothing) {
    auto gone = std::make_shared<int>(0);
    auto deaf = std::make_shared<int>(0);
    center.addObserver(gone, recorder(), "Event", nullptr);
    center.addObserver(deaf, CCCoreNotificationHandler{}, "Event", nullptr);
    gone.reset();
    controller.postNotification("Event", nullptr, nullptr);
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(CoreNotificationCenterTest, RemovalVariants) {
    struct Case {
        const char* label;
        std::function<void(CCCoreNotificationCenter&, const void*, void*)> remove;
        std::vector<std::string> expected;  // what still arrives, by registration label
    };
    const std::vector<Case> cases = {
        {"name and subject: the first match only",
         [](CCCoreNotificationCenter& c, const void* o, void* s) { c.removeObserver(o, "Event", s); },
         {"A2", "any", "other"}},
        {"name without subject: all of the name",
         [](CCCoreNotificationCenter& c, const void* o, void*) { c.removeObserver(o, "Event", nullptr); },
         {"other"}},
        {"null name: nothing",
         [](CCCoreNotificationCenter& c, const void* o, void*) { c.removeObserver(o, nullptr, nullptr); },
         {"A1", "A2", "any", "other"}},
        {"everything of the observer",
         [](CCCoreNotificationCenter& c, const void* o, void*) { c.removeObserver(o); }, {}},
    };
    for (const Case& c : cases) {
        CCCoreNotificationCenter local(&controller);
        auto token = std::make_shared<int>(0);
        auto stranger = std::make_shared<int>(0);
        std::vector<std::string> seen;
        auto label = [&seen](const char* text) {
            return [&seen, text](const CCCoreNotification&) { seen.push_back(text); };
        };
        std::vector<std::string> strangerSeen;
        local.addObserver(token, label("A1"), "Event", &subjectA);
        local.addObserver(token, label("A2"), "Event", &subjectA);
        local.addObserver(token, label("any"), "Event", nullptr);
        local.addObserver(token, label("other"), "Other", nullptr);
        local.addObserver(stranger, [&](const CCCoreNotification&) { strangerSeen.push_back("x"); }, "Event", nullptr);
        c.remove(local, token.get(), &subjectA);
        controller.postNotification("Event", &subjectA, nullptr);
        controller.postNotification("Other", nullptr, nullptr);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.expected) << c.label;
        EXPECT_EQ(strangerSeen.size(), 1u) << c.label;
    }
}

TEST_F(CoreNotificationCenterTest, ObserverMayReportAnErrorAndRegisterFromInsideADelivery) {
    auto token = std::make_shared<int>(0);
    ICSErrorCenter* errors = app->getErrorCenterFactory()->getShared();
    center.addObserver(token, recorder(), CSNotificationName::UIPopError, nullptr);
    bool registered = false;
    center.addObserver(
        token,
        [&](const CCCoreNotification&) {
            controller.notifyError(errors->addError("", "inner failure"), nullptr);
            if (!registered) {
                registered = true;
                center.addObserver(token, recorder(), "Late", nullptr);
            }
        },
        "Outer", nullptr);
    for (bool plainThread : {false, true}) {
        if (plainThread) {
            std::thread([&] { controller.postNotification("Outer", nullptr, nullptr); }).join();
        } else {
            controller.postNotification("Outer", nullptr, nullptr);
        }
    }
    controller.postNotification("Late", nullptr, nullptr);
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].text, "inner failure");
    EXPECT_EQ(deliveries[1].text, "inner failure");
    EXPECT_EQ(deliveries[2].name, "Late");
}

TEST_F(CoreNotificationCenterTest, ObserverRemovingItselfFromAQueueThreadDelivery) {
    auto token = std::make_shared<int>(0);
    std::atomic<int> calls{0};
    for (bool async : {false, true}) {
        calls = 0;
        center.addObserver(
            token,
            [&](const CCCoreNotification&) {
                ++calls;
                center.removeObserver(token.get());
            },
            CSNotificationName::UIPopMessage, nullptr, async);
        std::thread([&] { postText(CSNotificationName::UIPopMessage, nullptr, "x"); }).join();
        for (int i = 0; i < 500 && calls == 0; ++i) std::this_thread::sleep_for(2ms);
        std::thread([&] { postText(CSNotificationName::UIPopMessage, nullptr, "x"); }).join();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(calls.load(), 1) << "async " << async;
    }
}

TEST_F(CoreNotificationCenterTest, AsynchronousDeliveryQueuedBeforeRemovalNeverRuns) {
    auto token = std::make_shared<int>(0);
    ASSERT_TRUE(center.addObserver(token, recorder(), CSNotificationName::UIPopMessage, nullptr, true));
    postText(CSNotificationName::UIPopMessage, nullptr, "queued");  // main thread: waits in the main loop
    center.removeObserver(token.get());
    drainMainLoop();
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(CoreNotificationCenterTest, RemovalWaitsForAnAsynchronousDeliveryRunningElsewhere) {
    auto token = std::make_shared<int>(0);
    std::latch entered(1);
    std::latch release(1);
    std::atomic<int> calls{0};
    center.addObserver(
        token,
        [&](const CCCoreNotification&) {
            ++calls;
            entered.count_down();
            release.wait();
        },
        CSNotificationName::RecoveryCenterAutoSaved, nullptr, true);
    std::thread([&] {
        bool ok = true;
        controller.postNotification(CSNotificationName::RecoveryCenterAutoSaved, nullptr, &ok);
    }).join();
    entered.wait();
    BlockingProbe remover([&] { center.removeObserver(token.get()); });
    EXPECT_FALSE(remover.returnedWithin()) << "removal must wait for the running delivery";
    release.count_down();
    remover.join();
    bool ok = false;
    std::thread([&] { controller.postNotification(CSNotificationName::RecoveryCenterAutoSaved, nullptr, &ok); })
        .join();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls.load(), 1);
}

class CountedFollowUp : public CMJumpFollowUpInfo {
public:
    explicit CountedFollowUp(int tag) : tag(tag) {}
    CMJumpFollowUpInfo* clone() const override { return new CountedFollowUp(tag); }
    int tag;
};

TEST_F(CoreNotificationCenterTest, AsynchronousPayloadsAreCopiesThatOutliveThePoster) {
    auto token = std::make_shared<int>(0);
    std::int32_t listType = 0;
    bool recovered = false;
    std::int32_t followUpTag = 0;
    CMJumpFollowUpInfo* taken = nullptr;
    std::string sql;
    std::string openError;
    const auto keep = [](const CCCoreNotification&) {};
    ASSERT_TRUE(center.addObserver(token, [&](const CCCoreNotification& n) {
        openError = static_cast<const char*>(n.userInfo);
    }, CSNotificationName::CMServerOpenConnectionError, nullptr, true));
    ASSERT_TRUE(center.addObserver(token, [&](const CCCoreNotification& n) {
        listType = *static_cast<std::int32_t*>(n.userInfo);
    }, CSNotificationName::SchemaObjectListFetched, nullptr, true));
    ASSERT_TRUE(center.addObserver(token, [&](const CCCoreNotification& n) {
        recovered = *static_cast<bool*>(n.userInfo);
    }, CSNotificationName::RecoveryCenterRecovered, nullptr, true));
    ASSERT_TRUE(center.addObserver(token, [&](const CCCoreNotification& n) {
        sql = static_cast<QueryStatementInfo*>(n.userInfo)->sql;
    }, CSNotificationName::CMFormQueryFinished, nullptr, true));
    // The first jump observer takes the follow-up; the second copy is freed by the bridge.
    ASSERT_TRUE(center.addObserver(token, [&](const CCCoreNotification& n) {
        auto* info = static_cast<JumpOpenFormInfo*>(n.userInfo);
        followUpTag = static_cast<CountedFollowUp*>(info->followUpInfo)->tag;
        if (taken == nullptr) std::swap(taken, info->followUpInfo);
    }, CSNotificationName::JumpOpenFormForObject, nullptr, true));
    ASSERT_TRUE(center.addObserver(token, keep, CSNotificationName::JumpOpenFormForObject, nullptr, true));
    EXPECT_FALSE(center.addObserver(token, keep, CSNotificationName::CMServerConnected, nullptr, true))
        << "a payload the bridge cannot copy is refused for asynchronous delivery";

    [&] {
        auto type = std::make_unique<std::int32_t>(476);
        controller.postNotification(CSNotificationName::SchemaObjectListFetched, nullptr, type.get());
        auto ok = std::make_unique<bool>(true);
        controller.postNotification(CSNotificationName::RecoveryCenterRecovered, nullptr, ok.get());
        auto text = std::make_unique<std::string>("SELECT 1");
        auto statement = std::make_unique<QueryStatementInfo>();
        statement->sql = text->c_str();
        controller.postNotification(CSNotificationName::CMFormQueryFinished, nullptr, statement.get());
        auto jump = std::make_unique<JumpOpenFormInfo>();
        auto followUp = std::make_unique<CountedFollowUp>(7);
        jump->followUpInfo = followUp.get();
        controller.postNotification(CSNotificationName::JumpOpenFormForObject, &context, jump.get());
        auto message = std::make_unique<std::string>("password authentication failed");
        controller.postNotification(CSNotificationName::CMServerOpenConnectionError, nullptr, message->data());
    }();  // every poster's record is gone before delivery
    drainMainLoop();
    EXPECT_EQ(openError, "password authentication failed");
    EXPECT_EQ(listType, 476);
    EXPECT_TRUE(recovered);
    EXPECT_EQ(sql, "SELECT 1");
    EXPECT_EQ(followUpTag, 7);
    ASSERT_NE(taken, nullptr);
    delete taken;
}

TEST_F(CoreNotificationCenterTest, ErrorsAreReportedOnceAndDiscardedSilently) {
    ICSErrorCenter* errors = app->getErrorCenterFactory()->getShared();
    auto token = std::make_shared<int>(0);
    center.addObserver(token, recorder(), CSNotificationName::UIPopError, nullptr);
    const std::int32_t known = errors->addError("CCErrorSSH", "tunnel refused");
    const std::int32_t empty = errors->addError("", "");
    const std::int32_t dropped = errors->addError("", "never shown");
    controller.notifyError(known, reinterpret_cast<CMObject*>(&subjectA));
    controller.notifyError(known, nullptr);  // taken already
    controller.notifyError(987654, nullptr);  // never held
    controller.notifyError(0, nullptr);
    controller.notifyError(empty, nullptr);
    controller.errorDiscard(dropped);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].text, "tunnel refused");
    EXPECT_EQ(deliveries[0].subject, &subjectA);
    std::string code, message;
    EXPECT_FALSE(errors->getError(empty, code, message));
    EXPECT_FALSE(errors->getError(dropped, code, message));
}

TEST(CCCoreBackend, ControllerAndQueueAreMadeOnce) {
    CCDivurur* controller = CCCore::backend();
    EXPECT_EQ(CCCore::backend(), controller);
    EXPECT_NE(controller->context(), nullptr);
    EXPECT_NE(controller->contextObject(), nullptr);
    EXPECT_EQ(CCCore::defaultQueue(), CCCore::defaultQueue());
    EXPECT_EQ(CCCore::defaultQueue()->maxConcurrentOperationCount(), 10u);
    EXPECT_EQ(&CCCoreNotificationCenter::defaultCenter(), &CCCoreNotificationCenter::defaultCenter());
}

}  // namespace
}  // namespace corelline::test
