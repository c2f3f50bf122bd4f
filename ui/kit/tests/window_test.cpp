// Windows without a backend: closing, the retain set of window controllers, and screen placement.
#include "ui/kit/Application.h"
#include "ui/kit/Notifications.h"
#include "ui/kit/Window.h"

#include "ui/kit/tests/CaseName.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class Tool : public WindowController {
public:
    using WindowController::WindowController;
};

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::shared().closeAllWindows();
        Screen::setScreensForTesting({});
    }
};

TEST_F(WindowTest, ARetainedControllerLivesWithNoOtherOwnerUntilItsWindowCloses) {
    auto window = make<Window>(Rect(10, 10, 300, 200), "Tool");
    std::weak_ptr<Tool> weak;
    std::size_t observersBefore = NotificationCenter::defaultCenter().observerCount();
    {
        auto tool = make<Tool>(window);
        tool->retainUntilWindowClosed();
        tool->retainUntilWindowClosed();  // one membership, one observation
        tool->showWindow();
        weak = tool;
    }
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(WindowController::static_retainSet().size(), 1u);
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observersBefore + 1);

    auto otherWindow = make<Window>();
    otherWindow->close();  // another window's close does not release it
    EXPECT_FALSE(weak.expired());

    window->performClose();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(WindowController::static_retainSet().empty());
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observersBefore);
}

TEST_F(WindowTest, AControllerWithoutAWindowIsNotRetained) {
    std::weak_ptr<Tool> weak;
    {
        auto tool = make<Tool>();
        tool->retainUntilWindowClosed();
        EXPECT_FALSE(tool->isRetainedUntilWindowClosed());
        weak = tool;
    }
    EXPECT_TRUE(weak.expired());
}

TEST_F(WindowTest, PerformCloseAsksTheDelegateAndCloseNotifiesFirst) {
    struct Refuses : WindowDelegate {
        bool allow = false;
        std::optional<bool> windowShouldClose(Window&) override { return allow; }
    };
    auto window = make<Window>();
    auto delegate = std::make_shared<Refuses>();
    window->setDelegate(delegate);
    window->makeKeyAndOrderFront();
    auto owner = std::make_shared<int>();
    bool visibleWhenNotified = false;
    NotificationCenter::defaultCenter().addObserver(owner, Window::WillCloseNotification, window,
                                                    [&](const Notification&) { visibleWhenNotified = window->isVisible(); });
    window->performClose();
    EXPECT_TRUE(window->isVisible());
    delegate->allow = true;
    window->performClose();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(visibleWhenNotified);
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
}

struct PlacementCase {
    const char* name;
    Rect own;
    Rect otherFrame;
    Rect expected;
};
// Shown in test names and failures as its description.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class ShowInScreenOfWindow : public WindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ShowInScreenOfWindow, MovesTheWindowOntoTheOtherWindowsScreenOnlyWhenItsOriginIsOff) {
    Screen::setScreensForTesting({Screen{Rect(0, 0, 1000, 800)}, Screen{Rect(1000, 0, 1200, 900)}});
    const auto& c = GetParam();
    auto w = make<Window>(c.own);
    auto other = make<Window>(c.otherFrame);
    w->showInScreenOfWindow(other);
    EXPECT_EQ(w->frame(), c.expected) << c.name;
    EXPECT_TRUE(w->isKeyWindow());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowInScreenOfWindow,
    ::testing::Values(
        PlacementCase{"already on that screen", Rect(100, 100, 200, 100), Rect(50, 50, 300, 300), Rect(100, 100, 200, 100)},
        PlacementCase{"on the other screen", Rect(1100, 100, 200, 100), Rect(50, 50, 300, 300), Rect(100, 100, 200, 100)},
        PlacementCase{"moved to the second screen", Rect(100, 100, 200, 100), Rect(1200, 50, 300, 300),
                      Rect(1100, 100, 200, 100)},
        PlacementCase{"off every screen", Rect(-500, -500, 100, 100), Rect(1200, 50, 300, 300), Rect(500, -500, 100, 100)},
        PlacementCase{"other window off every screen", Rect(100, 100, 200, 100), Rect(-900, -900, 10, 10),
                      Rect(100, 100, 200, 100)}),
    [](const auto& info) { return test::caseName(info); });

}  // namespace
}  // namespace kit
