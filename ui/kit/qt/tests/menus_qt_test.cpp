// Menus through Qt: the menu bar and context menus as a person sees them, validated when they open and
// before a key equivalent fires; a context menu kept alive while open.
#include "ui/kit/Application.h"
#include "ui/kit/Menu.h"
#include "ui/kit/View.h"
#include "ui/kit/Window.h"
#include "ui/kit/qt/tests/TestResponder.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using test::Recorder;

std::shared_ptr<Menu> submenuOf(const std::shared_ptr<Menu>& parent, const std::string& title) {
    auto item = parent->addItemWithTitle(title, {}, "", 0, nullptr);
    auto sub = make<Menu>(title);
    item->setSubmenu(sub);
    return sub;
}

// A window whose right click builds a context menu and drops it at once, as the object list does.
class ListWindow : public Window {
public:
    using Window::Window;
    std::weak_ptr<Menu> lastMenu;
    std::shared_ptr<Recorder> handler;

    std::shared_ptr<Menu> menuForEvent(Point) override {
        auto menu = make<Menu>("context");
        menu->addItemWithTitle("Open Table", "openTable:", "", 1, handler);
        menu->addItemWithTitle("Refresh", "refresh:", keys::string(keys::F1 + 4), 2, handler)->keyEquivalentModifierMask = 0;
        auto hidden = menu->addItemWithTitle("Show Hidden Items", "toggleHidden:", "", 3, handler);
        hidden->state = 1;
        menu->addSeparatorItemWithTag(-4);
        auto copyAs = submenuOf(menu, "Copy As");
        copyAs->addItemWithTitle("Insert Statement", "copyInsert:", "", 5, handler);
        menu->addItemWithTitle("Drop Table", "dropTable:", "\x7f", 6, handler);
        menu->addItemWithTitle("Nobody Handles", "unhandled:", "", 7, nullptr);
        lastMenu = menu;
        return menu;  // the caller keeps no reference
    }
};

class MenusQt : public ::testing::Test {
protected:
    void SetUp() override {
        handler = make<Recorder>();
        auto main = make<Menu>("main");
        auto file = submenuOf(main, "File");
        file->addItemWithTitle("New Query", "newQuery:", "n", 10, handler);
        file->addItemWithTitle("Save", "save:", "s", 10009, handler);
        file->addItemWithTitle("Save As", "saveAs:", "S", 10010, handler);
        file->addSeparatorItemWithTag(-10010);
        file->addItemWithTitle("Close", "performClose:", "w", 11, nullptr);  // handled along the chain
        auto edit = submenuOf(main, "Edit");
        edit->addItemWithTitle("Copy", "copy:", "c", 20, handler);
        edit->addItemWithTitle("Paste", "unhandled:", "v", 21, nullptr);
        auto find = submenuOf(edit, "Find");
        find->addItemWithTitle("Find...", "find:", "f", 22, handler);
        find->addItemWithTitle("Find Next", "findNext:", "g", 23, handler)->keyEquivalentModifierMask =
            CommandKeyMask | OptionKeyMask;
        auto window = submenuOf(main, "Window");
        window->addItemWithTitle("Select Previous Tab", "selectPreviousTab:", "\xE2\x86\x91", 10004, handler);
        window->addItemWithTitle("Select Next Tab", "selectNextTab:", "\xE2\x86\x93", 10005, handler);
        window->addItemWithTitle("Run", "run:", "\r", 30, handler);
        window->addItemWithTitle("Stop", "stop:", "\x1b", 31, handler)->keyEquivalentModifierMask = 0;
        window->addItemWithTitle("Next Field", "nextField:", "\t", 32, handler)->keyEquivalentModifierMask =
            ControlKeyMask;
        window->addItemWithTitle("Delete Row", "deleteRow:", "\x7f", 33, handler);
        window->addItemWithTitle("Help", "help:", keys::string(keys::F1), 34, handler)->keyEquivalentModifierMask = 0;
        mainMenu = main;
        Application::shared().setMainMenu(main);

        list = make<ListWindow>(Rect(80, 200, 520, 360), "Objects");
        list->handler = handler;
        list->makeKeyAndOrderFront();
        ASSERT_TRUE(test::waitForWindowShown(list));
    }

    std::shared_ptr<Recorder> handler;
    std::shared_ptr<Menu> mainMenu;
    std::shared_ptr<ListWindow> list;
};

TEST_F(MenusQt, OpenMenusShowValidatedItemsAndTheChosenItemOfADroppedContextMenuReachesItsHandler) {
    handler->answers["save:"] = false;
    handler->answers["dropTable:"] = false;

    ASSERT_TRUE(test::openMenuBarMenu(list, "File"));
    auto file = test::openMenuEntries();
    ASSERT_EQ(file.size(), 5u);
    EXPECT_TRUE(file[0].enabled);
    EXPECT_FALSE(file[1].enabled);  // Save: its target says no
    EXPECT_EQ(file[1].shortcut, "Ctrl+S");
    EXPECT_EQ(file[2].shortcut, "Ctrl+Shift+S");
    EXPECT_TRUE(file[3].separator);
    EXPECT_FALSE(file[4].enabled);  // Close: nobody along the chain handles it
    test::closeMenus();

    // Validation runs again as the menu opens: a changed answer shows at once.
    handler->answers["save:"] = true;
    ASSERT_TRUE(test::openMenuBarMenu(list, "File"));
    EXPECT_TRUE(test::openMenuEntries()[1].enabled);
    test::closeMenus();

    test::rightClick(list, {120, 200});
    ASSERT_TRUE(test::waitUntil([] { return test::isMenuOpen(); }));
    auto entries = test::openMenuEntries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].title, "Open Table");
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(entries[1].shortcut, "F5");
    EXPECT_TRUE(entries[2].checked);
    EXPECT_TRUE(entries[3].separator);
    EXPECT_TRUE(entries[4].submenu);
    EXPECT_FALSE(entries[5].enabled);
    EXPECT_EQ(entries[5].shortcut, "Ctrl+Backspace");
    EXPECT_FALSE(entries[6].enabled);
    test::screenshot("kit-menu-validation");

    ASSERT_FALSE(list->lastMenu.expired());  // nobody else holds it: the open menu does
    ASSERT_TRUE(test::chooseOpenMenuItem("Open Table"));
    EXPECT_TRUE(test::waitUntil([&] { return !handler->performed.empty(); }));
    ASSERT_EQ(handler->performed.size(), 1u);
    EXPECT_EQ(handler->performed[0], (std::pair<std::string, long>("openTable:", 1)));
    EXPECT_TRUE(test::waitUntil([&] { return list->lastMenu.expired(); }));  // released once closed
}

TEST_F(MenusQt, ADisabledItemsKeyDoesNothingAndAnEnabledOneReachesItsHandlerWithItsTag) {
    handler->answers["save:"] = false;
    test::key("s", CommandKeyMask);
    test::processEvents();
    EXPECT_TRUE(handler->performed.empty());

    handler->answers["save:"] = true;
    test::key("s", CommandKeyMask);
    ASSERT_TRUE(test::waitUntil([&] { return !handler->performed.empty(); }));
    EXPECT_EQ(handler->performed[0], (std::pair<std::string, long>("save:", 10009)));
}

struct KeyCase {
    std::string key;
    unsigned mask;
    std::string action;
    long tag;
};
// Shown in test names and failures as its description.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.action; }

class MenuKeysQt : public MenusQt, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeysQt, EachKeyOfTheTableFiresItsItem) {
    const auto& c = GetParam();
    test::key(c.key, c.mask);
    ASSERT_TRUE(test::waitUntil([&] { return !handler->performed.empty(); })) << c.action;
    EXPECT_EQ(handler->performed.back(), (std::pair<std::string, long>(c.action, c.tag)));
    EXPECT_EQ(handler->performed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuKeysQt,
                         ::testing::Values(KeyCase{"n", CommandKeyMask, "newQuery:", 10},
                                           KeyCase{"S", CommandKeyMask, "saveAs:", 10010},
                                           KeyCase{"f", CommandKeyMask, "find:", 22},
                                           KeyCase{"g", CommandKeyMask | OptionKeyMask, "findNext:", 23},
                                           KeyCase{keys::string(keys::UpArrow), CommandKeyMask, "selectPreviousTab:", 10004},
                                           KeyCase{keys::string(keys::DownArrow), CommandKeyMask, "selectNextTab:", 10005},
                                           KeyCase{"\r", CommandKeyMask, "run:", 30},
                                           KeyCase{"\x1b", 0, "stop:", 31},
                                           KeyCase{"\t", ControlKeyMask, "nextField:", 32},
                                           KeyCase{"\x7f", CommandKeyMask, "deleteRow:", 33},
                                           KeyCase{keys::string(keys::F1), 0, "help:", 34}),
                         [](const auto& info) {
                             std::string n = info.param.action;
                             n.pop_back();  // the selector's colon
                             return n;
                         });

TEST_F(MenusQt, ADuplicateShortcutInOneMenuTreeIsReportedAsAnError) {
    std::vector<std::string> errors;
    auto previous = setErrorHandler([&](const std::string& m) { errors.push_back(m); });
    auto edit = mainMenu->itemWithTitle("Edit")->submenu();
    edit->addItemWithTitle("Select All", "selectAll:", "s", 24, handler)->keyEquivalentModifierMask = ControlKeyMask;
    Application::shared().setMainMenu(mainMenu);
    setErrorHandler(previous);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Ctrl+S"), std::string::npos);
}

// A view that offers a menu of its own (or none) and notes who was asked.
class MenuView final : public View {
public:
    MenuView(Rect frame, std::string name, std::vector<std::string>& asked) : View(frame), name(std::move(name)), asked(asked) {}
    std::string name;
    std::vector<std::string>& asked;
    bool offers = false;
    bool acceptsFirstResponder() const override { return true; }
    std::shared_ptr<Menu> menuForEvent(const Event&) override {
        asked.push_back(name);
        if (!offers) return nullptr;
        auto menu = make<Menu>(name);
        menu->addItemWithTitle("Item of " + name, "unhandled:", "", 1, nullptr);
        return menu;
    }
};

TEST_F(MenusQt, ARightClickOrAControlClickAsksTheViewsUpTheChainBeforeTheWindow) {
    std::vector<std::string> asked;
    auto content = make<MenuView>(Rect(), "content", asked);
    auto panel = make<MenuView>(Rect(20, 20, 300, 200), "panel", asked);
    auto cell = make<MenuView>(Rect(10, 10, 100, 40), "cell", asked);
    list->setContentView(content);
    content->addSubview(panel);
    panel->addSubview(cell);
    test::processEvents();

    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> asked;
        std::string opened;  // the first entry of the menu that opened
    };
    auto controlClick = [&](Point at) {
        Event e;
        e.type = Event::Type::MouseDown;
        e.locationInWindow = at;
        e.modifierFlags = ControlKeyMask;
        e.window = list;
        list->sendEvent(e);
    };
    panel->offers = true;
    std::vector<Case> cases{
        {"right click on a view without a menu: its superview's", [&] { test::rightClick(list, {50, 50}); }, {"cell", "panel"}, "Item of panel"},
        {"control-click: the same", [&] { controlClick({50, 50}); }, {"cell", "panel"}, "Item of panel"},
        {"outside the panel: the content view has none, the window's", [&] { test::rightClick(list, {400, 300}); }, {"content"}, "Open Table"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        c.send();
        ASSERT_TRUE(test::waitUntil([] { return test::isMenuOpen(); }));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(test::openMenuEntries().at(0).title, c.opened);
        test::closeMenus();
    }
    EXPECT_EQ(list->firstResponder(), list);  // no click moved the focus
}

}  // namespace
}  // namespace kit
