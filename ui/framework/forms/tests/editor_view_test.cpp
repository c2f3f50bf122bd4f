// The editor view in a window offscreen: colouring by type and none above the size limit, the brace
// highlight, byte selections on the shown text, the context-menu hook replacing the menu or answering
// nil, and the screenshots of a coloured script in a light and a dark palette.
#include "ui/framework/forms/QEEditorView.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

const char* const Script =
    "-- refresh the totals\n"
    "create or replace function refresh_totals(p_day date) returns integer as $body$\n"
    "begin\n"
    "    update totals set amount = (select sum(qty * 2.5) from lines where day = p_day);\n"
    "    raise notice 'done for %', p_day;\n"
    "    return 42;\n"
    "end;\n"
    "$body$ language plpgsql;\n"
    "/* two\n   lines */ select E'it''s', \"Name\" from t limit 10;\n";

struct EditorWindow {
    std::shared_ptr<kit::Window> window = kit::make<kit::Window>(Rect(100, 100, 640, 300), "Editor");
    std::shared_ptr<kit::View> content = kit::make<kit::View>();
    std::shared_ptr<QEEditorView> editor = kit::make<QEEditorView>(Rect(10, 10, 620, 280));
    EditorWindow() {
        window->setContentView(content);
        content->addSubview(editor);
        editor->setLanguage(kit::code::PostgreSQLLanguage);
        editor->setWordWrap(false);
        editor->setText(Script);
        window->makeKeyAndOrderFront();
        EXPECT_TRUE(kit::test::waitForWindowShown(window));
        EXPECT_TRUE(kit::test::waitUntil([&] { return editor->hasPeer(); }));
        kit::test::processEvents();
    }
    std::size_t at(const std::string& needle) const { return editor->text().find(needle); }
};

TEST(QEEditorViewColours, EachTokenGetsItsColourTypeAndNoneAboveTheLimit) {
    EditorWindow w;
    struct Case {
        const char* needle;
        std::optional<int> type;
    };
    for (const Case& c : {Case{"-- refresh", 1}, Case{"create", 4}, Case{"2.5", 3}, Case{"42", 3}, Case{"10;", 2}, Case{"'done", 3}, Case{"begin", 3},
                          Case{"lines */", 1}, Case{"E'it", 3}, Case{"refresh_totals", std::nullopt}}) {
        SCOPED_TRACE(c.needle);
        ASSERT_NE(w.at(c.needle), std::string::npos);
        EXPECT_EQ(w.editor->colourTypeAtByte(w.at(c.needle)), c.type);
    }
    w.editor->setSyntaxHighlightSizeLimit(100);
    kit::test::processEvents();
    EXPECT_EQ(w.editor->colourTypeAtByte(w.at("create")), std::nullopt);
    w.editor->setSyntaxHighlightSizeLimit(1 << 20);
    EXPECT_EQ(w.editor->colourTypeAtByte(w.at("create")), 4);
    w.editor->setSyntaxHighlightEnabled(false);
    EXPECT_EQ(w.editor->colourTypeAtByte(w.at("create")), std::nullopt);
}

TEST(QEEditorViewColours, ALargeTextIsShownWithoutColouring) {
    EditorWindow w;
    std::string big;
    while (big.size() < 6u * 1024 * 1024) big += "select 'x', 1 from t; -- a line of a large script\n";
    w.editor->setText(big);
    kit::test::processEvents();
    EXPECT_EQ(w.editor->cStringLength(), big.size());
    EXPECT_EQ(w.editor->colourTypeAtByte(0), std::nullopt);
    w.editor->setSelectedCStringRange({big.size(), 0});
    EXPECT_EQ(w.editor->selectedCStringRange(), (kit::ByteRange{big.size(), 0}));
}

TEST(QEEditorViewBraces, TheBraceAtTheCaretAndItsPartnerAreMarked) {
    EditorWindow w;
    w.editor->setText("select (1 + (2)) é, f(3");
    w.editor->setSelectedCStringRange({7, 0});
    EXPECT_EQ(w.editor->highlightedBraceBytes(), (std::vector<std::size_t>{7, 15}));
    w.editor->setSelectedCStringRange({22, 0});  // after the unmatched "(" past a 2-byte character
    EXPECT_TRUE(w.editor->highlightedBraceBytes().empty());
    w.editor->setBraceHighlightEnabled(false);
    w.editor->setSelectedCStringRange({7, 0});
    EXPECT_TRUE(w.editor->highlightedBraceBytes().empty());
}

TEST(QEEditorViewText, MixedLineEndsAndByteSelectionsShowOnTheRightCharacters) {
    EditorWindow w;
    w.editor->setText("a\r\nbé\rc\nd");
    w.editor->setSelectedCStringRange({3, 3});  // "bé"
    EXPECT_EQ(w.editor->selectedCStringRange(), (kit::ByteRange{3, 3}));
    w.editor->setSelectedCStringRange({5, 1});  // from inside "é": its start
    EXPECT_EQ(w.editor->selectedCStringRange(), (kit::ByteRange{4, 2}));
}

class MenuHook final : public QEEditorViewDelegate {
public:
    enum class Answer { Replace, Nil, Keep } answer = Answer::Keep;
    int calls = 0;
    std::shared_ptr<kit::Menu> editorViewContextMenuWillShow(QEEditorView&, const std::shared_ptr<kit::Menu>& menu) override {
        ++calls;
        if (answer == Answer::Nil) return nullptr;
        if (answer == Answer::Keep) return menu;
        auto own = kit::make<kit::Menu>("own");
        own->addItemWithTitle("Copy SQL", "copySQL:", "", 7, nullptr);
        return own;
    }
};

TEST(QEEditorViewMenus, TheHookReplacesTheMenuOrAnswersNil) {
    EditorWindow w;
    auto hook = std::make_shared<MenuHook>();
    w.editor->setDelegate(hook);
    kit::Point inside = w.editor->convertPointToView({100, 100}, nullptr);

    hook->answer = MenuHook::Answer::Replace;
    kit::test::rightClick(w.window, inside);
    ASSERT_TRUE(kit::test::waitUntil([] { return kit::test::isMenuOpen(); }));
    auto entries = kit::test::openMenuEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Copy SQL");
    kit::test::closeMenus();

    hook->answer = MenuHook::Answer::Nil;
    kit::test::rightClick(w.window, inside);
    kit::test::processEvents();
    EXPECT_FALSE(kit::test::isMenuOpen());
    EXPECT_EQ(hook->calls, 2);

    hook->answer = MenuHook::Answer::Keep;
    auto own = w.editor->contextMenu();
    ASSERT_TRUE(own != nullptr);
    EXPECT_TRUE(own->itemWithTitle("Select All") != nullptr);
}

TEST(QEEditorViewScreenshots, AColouredScriptInLightAndDarkPalettes) {
    for (bool dark : {false, true}) {
        kit::test::useDarkPalette(dark);
        EditorWindow w;
        w.editor->setSelectedCStringRange({w.at("(select") , 0});
        kit::test::processEvents();
        EXPECT_FALSE(w.editor->highlightedBraceBytes().empty());
        kit::test::screenshot(dark ? "code-editor-sql-dark" : "code-editor-sql");
        w.window->close();
    }
    kit::test::useDarkPalette(false);
}

}  // namespace
