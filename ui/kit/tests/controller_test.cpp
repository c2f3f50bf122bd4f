// View and window controllers loaded from layout builders, and sheets without a window system.
#include "ui/kit/View.h"
#include "ui/kit/ViewController.h"
#include "ui/kit/Window.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class Page final : public ViewController {
public:
    using ViewController::ViewController;
    std::weak_ptr<View> header;  // an outlet the builder fills
    int loads = 0;
    void viewDidLoad() override { ++loads; }
};

TEST(Controllers, ALayoutBuilderMakesTheViewsFillsOutletsAndReturnsTheTopLevelObjects) {
    Layouts::registerBuilder("DDLModule", [](const std::shared_ptr<Object>& owner) {
        auto page = std::static_pointer_cast<Page>(owner);
        auto root = make<View>(Rect(0, 0, 300, 200));
        auto header = make<View>(Rect(0, 170, 300, 30));
        root->addSubview(header);
        page->header = header;
        page->setView(root);
        return Layouts::TopLevelObjects{root};
    });
    auto page = make<Page>("DDLModule");
    EXPECT_FALSE(page->isViewLoaded());
    auto view = page->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(page->header.lock()->superview(), view);
    EXPECT_EQ(view->nextResponder(), page);
    page->view();
    EXPECT_EQ(page->loads, 1);

    auto owner = std::make_shared<int>();
    int seen = 0;
    page->observe(owner, "representedObject", ObserveNew, [&](const KeyValueChange& c) { seen = int(c.newValue.toInteger()); });
    page->setRepresentedObject(Value(7));
    EXPECT_EQ(seen, 7);
}

TEST(Controllers, AnUnknownLayoutIsAMissingInterfaceFile) {
    std::string error;
    auto old = setErrorHandler([&](const std::string& m) { error = m; });
    auto page = make<Page>("NoSuchLayout");
    EXPECT_EQ(page->view(), nullptr);
    EXPECT_EQ(page->loads, 0);
    EXPECT_NE(error.find("NoSuchLayout"), std::string::npos);
    setErrorHandler(old);
}

TEST(Controllers, AWindowControllerLoadsItsWindowOnceAndThenHearsWindowDidLoad) {
    struct Tool final : WindowController {
        using WindowController::WindowController;
        int loaded = 0;
        void windowDidLoad() override { ++loaded; }
    };
    Layouts::registerBuilder("Privileges", [](const std::shared_ptr<Object>& owner) {
        auto window = make<Window>(Rect(0, 0, 200, 100), "Privileges");
        std::static_pointer_cast<WindowController>(owner)->setWindow(window);
        return Layouts::TopLevelObjects{window};
    });
    auto tool = make<Tool>(std::string("Privileges"));
    tool->loadWindowIfNeeded();
    tool->loadWindowIfNeeded();
    ASSERT_NE(tool->window(), nullptr);
    EXPECT_EQ(tool->window()->title(), "Privileges");
    EXPECT_EQ(tool->loaded, 1);
}

class Clickable final : public View {
public:
    using View::View;
    int clicks = 0;
    void mouseDown(const Event&) override { ++clicks; }
};

TEST(Sheets, AWindowWithASheetTakesNoEventsUntilItEndsAndOtherWindowsKeepWorking) {
    auto window = make<Window>(Rect(100, 100, 400, 300));
    auto other = make<Window>(Rect(600, 100, 200, 200));
    auto inWindow = make<Clickable>(), inOther = make<Clickable>();
    window->setContentView(inWindow);
    other->setContentView(inOther);
    auto sheet = make<Window>(Rect(0, 0, 200, 100));
    long code = -1;
    window->beginSheet(sheet, [&](long c) { code = c; });
    EXPECT_EQ(window->attachedSheet(), sheet);
    EXPECT_EQ(sheet->sheetParent(), window);
    EXPECT_EQ(sheet->frame(), Rect(200, 300, 200, 100));  // centred under the window's top
    Event click;
    click.locationInWindow = {10, 10};
    window->sendEvent(click);
    other->sendEvent(click);
    EXPECT_EQ(inWindow->clicks, 0);
    EXPECT_EQ(inOther->clicks, 1);

    std::string error;
    auto old = setErrorHandler([&](const std::string& m) { error = m; });
    window->beginSheet(make<Window>(Rect(0, 0, 10, 10)));
    setErrorHandler(old);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(window->attachedSheet(), sheet);

    window->endSheet(sheet, 1000);
    EXPECT_EQ(code, 1000);
    EXPECT_EQ(window->attachedSheet(), nullptr);
    EXPECT_FALSE(sheet->isVisible());
    window->sendEvent(click);
    EXPECT_EQ(inWindow->clicks, 1);
}

}  // namespace
}  // namespace kit
