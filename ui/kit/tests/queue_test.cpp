// The main queue, operation queues and timers, with the clock moved by hand; modal runs without a backend.
#include "ui/kit/Application.h"
#include "ui/kit/Object.h"
#include "ui/kit/Queues.h"
#include "ui/kit/Window.h"
#include "platform/dispatch/OperationQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace kit {
namespace {

class MainQueueTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::install(&clock); }
    void TearDown() override {
        MainQueue::clear();
        Clock::install(nullptr);
        Application::shared().closeAllWindows();
    }
    void advance(double s) {
        clock.advance(dispatch::seconds(s));
        MainQueue::drain();
    }
    dispatch::ManualClock clock;
};

TEST_F(MainQueueTest, TheDispatchMainQueueRunsThroughThisMainQueue) {
    ASSERT_TRUE(isMainThread());
    EXPECT_EQ(dispatch::OperationQueue::currentQueue(), dispatch::OperationQueue::mainQueue());
    std::thread::id ranOn;
    std::thread([&] {
        dispatch::OperationQueue::mainQueue()->addOperation([&] { ranOn = std::this_thread::get_id(); });
    }).join();
    EXPECT_EQ(ranOn, std::thread::id());
    MainQueue::drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainQueueTest, BlocksFromAnyThreadRunOnTheMainThreadAndTimedOnesOnlyWhenTheClockMoves) {
    std::vector<std::thread::id> ranOn;
    std::thread t([&] { MainQueue::async([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    t.join();
    bool later = false;
    MainQueue::asyncAfter(2.0, [&] { later = true; });
    EXPECT_EQ(MainQueue::drain(), 1u);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    advance(1.9);
    EXPECT_FALSE(later);
    advance(0.1);
    EXPECT_TRUE(later);
}

TEST_F(MainQueueTest, SyncIsAnErrorOnTheMainThreadAndWaitsElsewhere) {
    std::string reported;
    auto previous = setErrorHandler([&](const std::string& m) { reported = m; });
    bool ran = false;
    EXPECT_FALSE(MainQueue::sync([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_NE(reported.find("main thread"), std::string::npos);
    setErrorHandler(previous);

    std::atomic<bool> done{false};
    std::thread worker([&] {
        EXPECT_TRUE(MainQueue::sync([&] { ran = true; }));
        done = true;
    });
    while (!done.load()) MainQueue::drain();
    worker.join();
    EXPECT_TRUE(ran);
}

TEST_F(MainQueueTest, ABlockWhoseObjectIsGoneDoesNothingAndTimersStopWhenDroppedOrInvalidated) {
    struct View : Object {
        int redraws = 0;
    };
    auto view = make<View>();
    MainQueue::async([weak = std::weak_ptr<View>(view)] {
        if (auto v = weak.lock()) ++v->redraws;
    });
    view.reset();
    EXPECT_EQ(MainQueue::drain(), 1u);  // ran, and touched nothing

    int ticks = 0;
    auto timer = Timer::scheduled(1.0, true, [&](Timer& t) {
        if (++ticks == 3) t.invalidate();
    });
    for (int i = 0; i < 5; ++i) advance(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer->isValid());

    int once = 0;
    auto single = Timer::scheduled(0.5, false, [&](Timer&) { ++once; });
    auto dropped = Timer::scheduled(0.5, true, [&](Timer&) { ADD_FAILURE() << "a dropped timer fired"; });
    dropped.reset();
    advance(0.5);
    advance(0.5);
    EXPECT_EQ(once, 1);
}

TEST_F(MainQueueTest, OperationQueuesRunOnTheirExecutors) {
    auto manual = OperationQueue::makeManual();
    int ran = 0;
    manual->addOperation([&] { ++ran; });
    manual->addOperation([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(manual->operationCount(), 2u);
    EXPECT_EQ(manual->runAll(), 2u);
    EXPECT_EQ(ran, 2);

    auto pool = OperationQueue::makeThreadPool(10);
    std::atomic<int> background{0};
    for (int i = 0; i < 50; ++i)
        pool->addOperation([&] {
            ++background;
            MainQueue::async([] {});
        });
    pool->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(background.load(), 50);
    EXPECT_EQ(MainQueue::drain(), 50u);

    auto main = OperationQueue::mainQueue();
    main->addOperation([&] { ++ran; });
    main->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 3);
}

// Without a backend a modal run drives the main queue itself.
TEST_F(MainQueueTest, NestedModalRunsEndOnlyTheirOwnWindowsInnermostSession) {
    auto& app = Application::shared();
    auto outer = make<Window>(Rect(0, 0, 200, 100), "outer");
    auto inner = make<Window>(Rect(0, 0, 100, 50), "inner");
    auto stranger = make<Window>();
    std::vector<int> codes;
    MainQueue::async([&] {
        app.stopModal(stranger);  // no session for it: nothing happens
        app.stopModal(nullptr);
        MainQueue::async([&] {
            EXPECT_EQ(app.modalWindow(), inner);
            app.stopModalWithCode(inner, 7);
            app.stopModalWithCode(inner, 9);  // already ended: must not end the outer run
        });
        codes.push_back(app.runModalForWindow(inner));
        EXPECT_EQ(app.modalWindow(), outer);
        MainQueue::async([&] { app.stopModalWithCode(outer, 3); });
    });
    codes.push_back(app.runModalForWindow(outer));
    EXPECT_EQ(codes, (std::vector<int>{7, 3}));
    EXPECT_EQ(app.modalDepth(), 0u);

    // After an abort, a stop for the same window finds no session and leaves the caller's run alone.
    std::vector<int> more;
    MainQueue::async([&] {
        MainQueue::async([&] {
            app.abortModal(inner);
            app.stopModal(inner);
            MainQueue::async([&] { app.stopModalWithCode(outer, 5); });
        });
        more.push_back(app.runModalForWindow(inner));
    });
    more.push_back(app.runModalForWindow(outer));
    EXPECT_EQ(more, (std::vector<int>{ModalResponseAbort, 5}));

    // Nothing left that could end it: the run ends as aborted instead of hanging.
    EXPECT_EQ(app.runModalForWindow(outer), ModalResponseAbort);
}

}  // namespace
}  // namespace kit
