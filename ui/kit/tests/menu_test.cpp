// Menus as data: validation along the responder chain, key equivalents, and the menu builders.
#include "ui/kit/Application.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Window.h"

#include "ui/kit/tests/CaseName.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// A responder that handles "copy:" and answers validation as told.
class Handler : public Responder {
public:
    std::optional<bool> answer;
    std::vector<std::pair<std::string, long>> performed;

    bool respondsTo(const Selector& sel) const override { return table().contains(sel) || Responder::respondsTo(sel); }
    bool perform(const Selector& sel, const std::shared_ptr<Object>& sender) override {
        return table().invoke(*this, sel, sender) || Responder::perform(sel, sender);
    }
    std::optional<bool> validate(const MenuItem&) override { return answer; }

private:
    void copy(const std::shared_ptr<Object>& sender) {
        auto item = std::dynamic_pointer_cast<MenuItem>(sender);
        performed.emplace_back("copy:", item ? item->tag : -1);
    }
    static const ActionTable<Handler>& table() {
        static const ActionTable<Handler> t{{"copy:", &Handler::copy}};
        return t;
    }
};

class Controller : public WindowController {
public:
    using WindowController::WindowController;
};

enum class Where { ExplicitTarget, DeadTarget, FirstResponder, NextResponder, Window, Controller, AppDelegate, Nobody };

struct ValidationCase {
    const char* name;
    Where where;
    std::optional<bool> answer;
    bool withAction = true;
    bool withSubmenu = false;
    bool enabled;
};
// Shown in test names and failures as its description.
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

class MenuValidation : public ::testing::TestWithParam<ValidationCase> {
protected:
    void TearDown() override {
        Application::shared().setKeyWindow(nullptr);
        Application::shared().setDelegate(nullptr);
    }
};

TEST_P(MenuValidation, EnablesItemsAsThePlatformDoes) {
    const auto& c = GetParam();
    auto handler = make<Handler>();
    handler->answer = c.answer;
    auto plain = make<Responder>();

    // The responder chain: first responder -> next responder, then the window and its controller.
    auto window = make<Window>(Rect(0, 0, 100, 100));
    auto controller = make<Controller>(window);
    auto first = c.where == Where::FirstResponder ? std::static_pointer_cast<Responder>(handler) : plain;
    if (c.where == Where::NextResponder) plain->setNextResponder(handler);
    window->makeFirstResponder(first);
    Application::shared().setKeyWindow(window);
    auto delegate = make<Handler>();
    delegate->answer = c.answer;
    Application::shared().setDelegate(c.where == Where::AppDelegate ? delegate : nullptr);

    struct WindowHandler : Window {
        std::optional<bool> answer;
        bool respondsTo(const Selector& s) const override { return s == Selector("copy:"); }
        std::optional<bool> validate(const MenuItem&) override { return answer; }
    };
    std::shared_ptr<WindowHandler> handlingWindow;
    if (c.where == Where::Window) {
        handlingWindow = make<WindowHandler>();
        handlingWindow->answer = c.answer;
        Application::shared().setKeyWindow(handlingWindow);
    }
    struct HandlingController : WindowController {
        std::optional<bool> answer;
        bool respondsTo(const Selector& s) const override { return s == Selector("copy:"); }
        std::optional<bool> validate(const MenuItem&) override { return answer; }
    };
    std::shared_ptr<HandlingController> handlingController;
    if (c.where == Where::Controller) {
        handlingController = make<HandlingController>();
        handlingController->answer = c.answer;
        handlingController->setWindow(window);
    }

    auto menu = make<Menu>("Edit");
    std::shared_ptr<Responder> target;
    if (c.where == Where::ExplicitTarget) target = handler;
    auto item = menu->addItemWithTitle("Copy", c.withAction ? Selector("copy:") : Selector(), "c", 7, target);
    if (c.where == Where::DeadTarget) {
        auto doomed = make<Handler>();
        item->setTarget(doomed);
    }
    if (c.withSubmenu) item->setSubmenu(make<Menu>("More"));
    item->enabled = !c.enabled;  // update() must set it either way
    menu->update();
    EXPECT_EQ(item->enabled, c.enabled) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuValidation,
    ::testing::Values(ValidationCase{"explicit target, no opinion", Where::ExplicitTarget, std::nullopt, true, false, true},
                      ValidationCase{"explicit target says NO", Where::ExplicitTarget, false, true, false, false},
                      ValidationCase{"explicit target says YES", Where::ExplicitTarget, true, true, false, true},
                      ValidationCase{"explicit target died", Where::DeadTarget, std::nullopt, true, false, false},
                      ValidationCase{"first responder handles", Where::FirstResponder, std::nullopt, true, false, true},
                      ValidationCase{"first responder says NO", Where::FirstResponder, false, true, false, false},
                      ValidationCase{"next responder handles", Where::NextResponder, true, true, false, true},
                      ValidationCase{"window handles, says NO", Where::Window, false, true, false, false},
                      ValidationCase{"window controller handles", Where::Controller, std::nullopt, true, false, true},
                      ValidationCase{"window controller says NO", Where::Controller, false, true, false, false},
                      ValidationCase{"application delegate handles", Where::AppDelegate, std::nullopt, true, false, true},
                      ValidationCase{"nobody handles the action", Where::Nobody, std::nullopt, true, false, false},
                      ValidationCase{"no action, no submenu", Where::Nobody, std::nullopt, false, false, false},
                      ValidationCase{"no action, with a submenu", Where::Nobody, std::nullopt, false, true, true}),
    [](const auto& info) { return test::caseName(info); });

TEST(MenuKeyEquivalents, AreValidatedBeforeTheyFireAndReachTheHandlerWithTheItem) {
    auto handler = make<Handler>();
    auto menu = make<Menu>();
    auto edit = menu->addItemWithTitle("Edit", {}, "", 0, nullptr);
    auto sub = make<Menu>("Edit");
    edit->setSubmenu(sub);
    sub->addItemWithTitle("Copy", "copy:", "c", 42, handler);
    auto hidden = sub->addItemWithTitle("Hidden copy", "copy:", "h", 43, handler);
    hidden->hidden = true;

    KeyChord cmdC{U'c', true, false, false};
    handler->answer = false;
    EXPECT_EQ(menu->performKeyEquivalent(cmdC), Menu::KeyResult::Disabled);
    EXPECT_TRUE(handler->performed.empty());

    handler->answer = true;
    EXPECT_EQ(menu->performKeyEquivalent(cmdC), Menu::KeyResult::Performed);
    ASSERT_EQ(handler->performed.size(), 1u);
    EXPECT_EQ(handler->performed[0], (std::pair<std::string, long>("copy:", 42)));

    EXPECT_EQ(menu->performKeyEquivalent(KeyChord{U'h', true, false, false}), Menu::KeyResult::NotFound);
    EXPECT_EQ(menu->performKeyEquivalent(KeyChord{U'c', false, false, false}), Menu::KeyResult::NotFound);
}

struct ChordCase {
    std::string key;
    unsigned mask;
    std::optional<KeyChord> chord;
    std::string text;
};
// Shown in test names and failures as its description.
void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.text; }

class KeyChordTable : public ::testing::TestWithParam<ChordCase> {};

TEST_P(KeyChordTable, MapsKeyEquivalentsToThisKeyboard) {
    const auto& c = GetParam();
    auto chord = KeyChord::fromKeyEquivalent(c.key, c.mask);
    EXPECT_EQ(chord, c.chord) << c.text;
    if (chord) {
        EXPECT_EQ(chord->portableText(), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyChordTable,
    ::testing::Values(ChordCase{"s", CommandKeyMask, KeyChord{U's', true, false, false}, "Ctrl+S"},
                      ChordCase{"S", CommandKeyMask, KeyChord{U's', true, false, true}, "Ctrl+Shift+S"},
                      ChordCase{"x", OptionKeyMask, KeyChord{U'x', false, true, false}, "Alt+X"},
                      ChordCase{"x", ControlKeyMask, KeyChord{U'x', true, false, false}, "Ctrl+X"},
                      ChordCase{"x", ControlKeyMask | CommandKeyMask | ShiftKeyMask, KeyChord{U'x', true, false, true},
                                "Ctrl+Shift+X"},
                      ChordCase{"\r", 0, KeyChord{keys::Return, false, false, false}, "Return"},
                      ChordCase{"\x1b", 0, KeyChord{keys::Escape, false, false, false}, "Esc"},
                      ChordCase{"\x7f", CommandKeyMask, KeyChord{keys::Delete, true, false, false}, "Ctrl+Backspace"},
                      ChordCase{"\t", 0, KeyChord{keys::Tab, false, false, false}, "Tab"},
                      ChordCase{"\xE2\x86\x91", CommandKeyMask, KeyChord{keys::UpArrow, true, false, false}, "Ctrl+Up"},
                      ChordCase{"\xE2\x86\x93", 0, KeyChord{keys::DownArrow, false, false, false}, "Down"},
                      ChordCase{keys::string(keys::LeftArrow), 0, KeyChord{keys::LeftArrow, false, false, false}, "Left"},
                      ChordCase{keys::string(keys::F1 + 4), 0, KeyChord{keys::F1 + 4, false, false, false}, "F5"},
                      ChordCase{"=", CommandKeyMask, KeyChord{U'=', true, false, false}, "Ctrl+="},
                      ChordCase{"", CommandKeyMask, std::nullopt, "empty"},
                      ChordCase{"\xC3\xA9", CommandKeyMask, std::nullopt, "unknown character"},
                      ChordCase{"\xE2\x86", CommandKeyMask, std::nullopt, "cut UTF-8"}));

TEST(MenuBuilders, TagSeparatorsFindAncestorsAndReportDuplicateShortcuts) {
    auto top = make<Menu>();
    auto file = top->addItemWithTitle("File", {}, "", 1, nullptr);
    auto fileMenu = make<Menu>("File");
    file->setSubmenu(fileMenu);
    auto recent = fileMenu->addItemWithTitle("Recent", {}, "", 2, nullptr);
    auto recentMenu = make<Menu>("Recent");
    recent->setSubmenu(recentMenu);
    auto doc = recentMenu->addItemWithTitle("doc.sql", "openRecent:", "", 3, nullptr);
    fileMenu->addSeparatorItemWithTag(-10010);
    fileMenu->addItemWithTitle("Save", "save:", "s", 10009, nullptr);

    EXPECT_TRUE(fileMenu->items().back()->title == "Save");
    auto sep = fileMenu->itemWithTag(-10010);
    ASSERT_TRUE(sep);
    EXPECT_TRUE(sep->isSeparatorItem());
    EXPECT_EQ(doc->ancestorItems(), (std::vector<std::shared_ptr<MenuItem>>{recent, file}));
    EXPECT_TRUE(file->ancestorItems().empty());
    EXPECT_EQ(recentMenu->supermenu(), fileMenu);

    EXPECT_TRUE(top->duplicateKeyEquivalents().empty());
    auto edit = top->addItemWithTitle("Edit", {}, "", 4, nullptr);
    auto editMenu = make<Menu>("Edit");
    edit->setSubmenu(editMenu);
    auto select = editMenu->addItemWithTitle("Select", "select:", "s", 5, nullptr);
    select->keyEquivalentModifierMask = ControlKeyMask;  // Control and Command are both Ctrl here
    auto dups = top->duplicateKeyEquivalents();
    ASSERT_EQ(dups.size(), 1u);
    EXPECT_NE(dups[0].find("Ctrl+S"), std::string::npos);
}

}  // namespace
}  // namespace kit
