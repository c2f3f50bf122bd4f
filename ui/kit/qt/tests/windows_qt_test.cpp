// Windows through Qt: peers that outlive nothing they should not, the close button, frames, the xcb smoke
// run and a screenshot written as a PNG.
#include "ui/kit/Application.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Notifications.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kit {
namespace {

class Tool : public WindowController {
public:
    using WindowController::WindowController;
};

TEST(WindowsQt, AControllerReleasedInsideItsOwnWindowsCloseFreesNothingQtIsStillUsing) {
    std::weak_ptr<Tool> weakTool;
    std::weak_ptr<Window> weakWindow;
    {
        auto window = make<Window>(Rect(200, 200, 320, 240), "Privileges");
        auto tool = make<Tool>(window);
        tool->retainUntilWindowClosed();
        tool->showWindow();
        ASSERT_TRUE(test::waitForWindowShown(window));
        weakTool = tool;
        weakWindow = window;
    }
    ASSERT_FALSE(weakTool.expired());
    // The close button: Qt's close event reaches the kit window, whose will-close notice releases the
    // controller and with it the window and its peer, all inside Qt's event dispatch.
    test::click(weakWindow.lock(), {10, 10});
    weakWindow.lock()->performClose();
    test::processEvents();
    EXPECT_TRUE(weakTool.expired());
    EXPECT_TRUE(weakWindow.expired());
    EXPECT_TRUE(WindowController::static_retainSet().empty());
}

TEST(WindowsQt, FramesAreYUpScreenCoordinatesAndFollowThePeer) {
    auto window = make<Window>(Rect(100, 100, 300, 200), "Frame");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    auto screen = window->screen();
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(window->frame(), Rect(100, 100, 300, 200));
    window->setFrame(Rect(120, 140, 300, 200));
    test::processEvents();
    EXPECT_EQ(window->frame(), Rect(120, 140, 300, 200));
    EXPECT_EQ(window->title(), "Frame");
    EXPECT_TRUE(window->isKeyWindow());
}

TEST(WindowsQt, AScreenshotIsWrittenAsPNGIntoTheScreenshotFolder) {
    auto dir = std::filesystem::temp_directory_path() / ("kit-shots-" + std::to_string(::getpid()));
    const char* old = std::getenv("CORELLINE_SCREENSHOT_DIR");
    std::string saved = old != nullptr ? old : "";
    setenv("CORELLINE_SCREENSHOT_DIR", dir.c_str(), 1);
    auto window = make<Window>(Rect(50, 50, 200, 120), "Shot");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    std::string path = test::screenshot("kit-ci-check");
    if (old != nullptr)
        setenv("CORELLINE_SCREENSHOT_DIR", saved.c_str(), 1);
    else
        unsetenv("CORELLINE_SCREENSHOT_DIR");
    ASSERT_EQ(path, (dir / "kit-ci-check.png").string());
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(test::screenshot("unset"), old != nullptr ? (std::filesystem::path(saved) / "unset.png").string() : "");
    if (old != nullptr) std::filesystem::remove(std::filesystem::path(saved) / "unset.png");
}

// Run once more by ctest under xvfb-run with the xcb platform; offscreen it runs as well.
TEST(XcbSmoke, AWindowWithItsMenuBarShowsAndAMenuOpens) {
    struct Handler : Responder {
        bool respondsTo(const Selector& s) const override { return s == Selector("about:"); }
        bool perform(const Selector&, const std::shared_ptr<Object>&) override { return ++count, true; }
        int count = 0;
    };
    auto handler = make<Handler>();
    auto main = make<Menu>();
    auto help = main->addItemWithTitle("Help", {}, "", 0, nullptr);
    auto helpMenu = make<Menu>("Help");
    help->setSubmenu(helpMenu);
    helpMenu->addItemWithTitle("About", "about:", "", 1, handler);
    Application::shared().setMainMenu(main);
    auto window = make<Window>(Rect(100, 300, 400, 240), "Smoke");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(test::waitForWindowShown(window));
    ASSERT_TRUE(test::openMenuBarMenu(window, "Help"));
    test::screenshot("kit-xcb-smoke");
    ASSERT_TRUE(test::chooseOpenMenuItem("About"));
    EXPECT_TRUE(test::waitUntil([&] { return handler->count == 1; }));
}

}  // namespace
}  // namespace kit
