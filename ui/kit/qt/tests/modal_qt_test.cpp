// Modal runs, alerts and sheets through Qt: nested runs with codes, scripted answers inside nested loops,
// the main queue inside modal loops, and real keys on a real alert dialog.
#include "ui/kit/Alert.h"
#include "ui/kit/Application.h"
#include "ui/kit/Queues.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/ManualClock.h"
#include "ui/kit/testing/ScriptedAlerts.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(ModalQt, NestedRunsReturnTheirCodesAndAStopForAnotherWindowChangesNothing) {
    auto& app = Application::shared();
    auto outer = make<Window>(Rect(100, 100, 400, 300), "Outer");
    auto inner = make<Window>(Rect(150, 150, 300, 200), "Inner");
    auto other = make<Window>(Rect(600, 100, 200, 200), "Other");
    other->orderFront();
    std::vector<int> codes;
    MainQueue::async([&] {
        MainQueue::async([&] {
            app.stopModal(other);
            app.stopModal(outer);  // the outer window's run is not the innermost one: it ends later
            MainQueue::asyncAfter(0.01, [&] { app.stopModalWithCode(inner, 42); });
        });
        codes.push_back(app.runModalForWindow(inner));
    });
    codes.push_back(app.runModalForWindow(outer));
    EXPECT_EQ(codes, (std::vector<int>{42, ModalResponseStop}));
    EXPECT_EQ(app.modalDepth(), 0u);
}

TEST(ModalQt, AScriptedAlertIsAnsweredInsideANestedLoopAndAnUnexpectedOneNeverHangs) {
    auto& app = Application::shared();
    auto alerts = test::ScriptedAlerts::install();
    alerts->answerButton("Don't Save");
    auto window = make<Window>(Rect(100, 100, 400, 300), "Designer");
    int alertCode = 0;
    MainQueue::async([&] {
        auto alert = Alert::alertWithTitle("Save changes?", "Save", "Cancel", "Don't Save", "");
        alertCode = alert->runModal();
        app.stopModalWithCode(window, alertCode);
    });
    EXPECT_EQ(app.runModalForWindow(window), AlertThirdButtonReturn);
    EXPECT_EQ(alertCode, AlertThirdButtonReturn);
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(alerts->shown()[0].buttons, (std::vector<std::string>{"Save", "Cancel", "Don't Save"}));
    EXPECT_EQ(alerts->unusedAnswers(), 0u);

    int unexpected = 0;
    EXPECT_NONFATAL_FAILURE(unexpected = Alert::okAlertWithTitle("Connection lost", "")->runModal(),
                            "unexpected alert: \"Connection lost\"");
    EXPECT_EQ(unexpected, ModalResponseAbort);
    alerts->answerKey("q");
    EXPECT_NONFATAL_FAILURE(Alert::okAlertWithTitle("Saved", "")->runModal(), "has no key \"q\"");
}

TEST(ModalQt, MainQueueBlocksRunWhileASheetIsUpAndTheSheetAnswersItsCompletion) {
    auto window = make<Window>(Rect(100, 100, 480, 320), "Connections");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    std::weak_ptr<Alert> weakAlert;
    int code = 0;
    {
        auto alert = Alert::okCancelAlertWithTitle("Delete connection?", "This cannot be undone.");
        weakAlert = alert;
        alert->beginSheetModalForWindow(window, [&](int c) { code = c; });
    }
    EXPECT_FALSE(weakAlert.expired());  // the open sheet keeps its alert
    bool ran = false;
    std::thread([&] { MainQueue::async([&] { ran = true; }); }).join();
    EXPECT_TRUE(test::waitUntil([&] { return ran; }));
    EXPECT_EQ(code, 0);
    test::key("\x1b");
    EXPECT_TRUE(test::waitUntil([&] { return code != 0; }));
    EXPECT_EQ(code, AlertSecondButtonReturn);
    EXPECT_TRUE(test::waitUntil([&] { return weakAlert.expired(); }));
}

struct AlternativeKey {
    std::string key;
    int code;
    const char* name;
};
// Shown in test names and failures as its description.
void PrintTo(const AlternativeKey& c, std::ostream* os) { *os << c.name; }

class AlternativeDefaultQt : public ::testing::TestWithParam<AlternativeKey> {};

TEST_P(AlternativeDefaultQt, RealKeysPressTheButtonsTheAlertSays) {
    auto alert = Alert::alertWithTitle("Delete 3 rows?", "Delete", "Cancel", "The rows are deleted at once.");
    alert->makeAlternativeButtonDefault();
    const auto& c = GetParam();
    MainQueue::asyncAfter(0.05, [&] {
        if (c.key == "d") test::screenshot("kit-alert-alternative-default");
        test::key(c.key);
    });
    EXPECT_EQ(alert->runModal(), c.code) << "key " << c.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, AlternativeDefaultQt,
                         ::testing::Values(AlternativeKey{"d", AlertFirstButtonReturn, "d"},
                                           AlternativeKey{"\r", AlertSecondButtonReturn, "Return"},
                                           AlternativeKey{"\x1b", AlertSecondButtonReturn, "Escape"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModalQt, AModalAlertRunsMainQueueBlocksAndIgnoresStopsForOtherSessions) {
    auto& app = Application::shared();
    auto window = make<Window>(Rect(100, 100, 400, 300), "Caller");
    window->makeKeyAndOrderFront();
    int code = 0;
    MainQueue::async([&] {
        MainQueue::async([&] {
            app.stopModal(window);  // no session for the window: the alert stays up
            app.abortModal(window);
            MainQueue::asyncAfter(0.02, [] { test::key("\r"); });
        });
        code = Alert::okAlertWithTitle("Done", "Export finished.")->runModal();
    });
    EXPECT_TRUE(test::waitUntil([&] { return code != 0; }));
    EXPECT_EQ(code, AlertFirstButtonReturn);
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST(ManualClockQt, TimedBlocksAndTimersFireOnlyWhenTheClockIsAdvancedEvenWithTheEventLoopRunning) {
    test::ManualClock clock;
    bool later = false;
    int ticks = 0;
    MainQueue::asyncAfter(1.0, [&] { later = true; });
    auto timer = Timer::scheduled(0.4, true, [&](Timer&) { ++ticks; });
    bool immediate = false;
    MainQueue::async([&] { immediate = true; });
    EXPECT_TRUE(test::waitUntil([&] { return immediate; }));
    EXPECT_FALSE(test::waitUntil([&] { return later || ticks > 0; }, 0.1));
    clock.advance(0.9);
    EXPECT_FALSE(later);
    EXPECT_EQ(ticks, 2);
    clock.advance(0.1);
    EXPECT_TRUE(later);
    EXPECT_EQ(ticks, 2);
    clock.advance(0.2);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace kit
