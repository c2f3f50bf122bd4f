// The shared table and outline views through real clicks and keys offscreen: click-to-edit, the row
// selected before a press or key, context menus, grid lines and row separators by pixels, the column
// marks, reloads that keep the selected row, and which rows a large data source is asked for.
#include "ui/framework/controls/KORTableView.h"
#include "ui/kit/Image.h"
#include "ui/kit/Queues.h"
#include "ui/kit/ScrollView.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using kit::Point;
using kit::Rect;

// Rows of text by column identifier; counts what it is asked for.
class Rows final : public kit::TableViewDataSource {
public:
    long count = 5;
    std::vector<long> asked;
    std::map<std::pair<std::string, long>, std::string> edits;
    long numberOfRowsInTableView(kit::TableView&) override { return count; }
    kit::Value tableViewObjectValue(kit::TableView&, kit::TableColumn* c, long row) override {
        asked.push_back(row);
        if (row < 0 || row >= count) ADD_FAILURE() << "asked for row " << row << " of " << count;
        return kit::Value(c->identifier + " " + std::to_string(row));
    }
    void tableViewSetObjectValue(kit::TableView&, const kit::Value& v, kit::TableColumn* c, long row) override {
        edits[{c->identifier, row}] = v.toString();
    }
};

class Delegate final : public KORTableViewDelegate, public KORTableViewMenuDelegate {
public:
    std::optional<bool> shouldEdit;
    std::optional<bool> keyAnswer;
    std::vector<unsigned long> menuRows;
    std::shared_ptr<kit::Menu> menu;
    std::function<std::shared_ptr<kit::TableRowView>(long)> rowView;
    std::optional<bool> tableViewShouldEditTableColumn(kit::TableView&, kit::TableColumn*, long) override { return shouldEdit; }
    std::optional<bool> tableViewKeyDown(KORTableView&, const kit::Event&, const kit::IndexSet&) override { return keyAnswer; }
    std::shared_ptr<kit::Menu> tableViewMenuForRow(KORTableView&, unsigned long row) override {
        menuRows.push_back(row);
        return menu;
    }
    std::optional<std::shared_ptr<kit::TableRowView>> tableViewRowViewForRow(kit::TableView&, long row) override {
        if (!rowView) return std::nullopt;
        return rowView(row);
    }
};

// A delegate without the menu hook.
class PlainDelegate final : public KORTableViewDelegate {};

struct Grid {
    std::shared_ptr<kit::Window> window = kit::make<kit::Window>(Rect(100, 100, 400, 300), "Table");
    std::shared_ptr<kit::ScrollView> scroll = kit::make<kit::ScrollView>(Rect(0, 0, 400, 300));
    std::shared_ptr<KORTableView> table = kit::make<KORTableView>(Rect(0, 0, 400, 300));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();

    explicit Grid(long count = 5, bool show = true) {
        rows->count = count;
        for (const char* id : {"name", "type"}) {
            auto c = kit::make<KORTableColumn>(id);
            c->width = 120;
            table->addTableColumn(c);
        }
        table->allowsMultipleSelection = true;
        table->setDataSource(rows);
        table->setDelegate(delegate);
        scroll->setDocumentView(table);
        window->setContentView(scroll);
        table->reloadData();
        if (show) {
            window->makeKeyAndOrderFront();
            EXPECT_TRUE(kit::test::waitForWindowShown(window));
            kit::test::processEvents();
        }
    }
    // The middle of a cell (row and column may lie outside the rows and columns), in window coordinates.
    Point at(long column, long row) const {
        Point p{table->intercellWidth + 120.0 * static_cast<double>(column) + 60 + 3.0 * static_cast<double>(column),
                table->rowHeight * static_cast<double>(row) + table->rowHeight / 2};
        return table->convertPointToView(p, nullptr);
    }
};

// ---- Click-to-edit ----

enum class Where { OnRow, BelowLastRow, BesideLastColumn };
enum class Selection { One, Several };

struct ClickCase {
    const char* name;
    bool doubleClick;
    bool singleClickTrigger;
    std::optional<bool> hook;
    Selection selection;
    Where where;
    bool edits;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ClickToEdit : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickToEdit, StartsEditingOnlyWhenEveryConditionHolds) {
    const ClickCase& c = GetParam();
    Grid g;
    g.table->triggerEditingBySingleClick = c.singleClickTrigger;
    g.delegate->shouldEdit = c.hook;
    long row = c.where == Where::BelowLastRow ? 7 : 2;
    long column = c.where == Where::BesideLastColumn ? 2 : 1;
    if (c.selection == Selection::Several) {
        g.table->selectRowIndexes({1, 2, 3}, false);
        kit::test::processEvents();
    } else if (!c.singleClickTrigger) {
        kit::test::click(g.window, g.at(column, row));  // the row is selected first
    }
    unsigned keep = c.selection == Selection::Several ? kit::CommandKeyMask | kit::ShiftKeyMask : 0;
    if (c.doubleClick) kit::test::doubleClick(g.window, g.at(column, row));
    else if (keep != 0) kit::test::click(g.window, g.at(column, row), kit::ShiftKeyMask);
    else kit::test::click(g.window, g.at(column, row));
    kit::test::processEvents();
    if (c.edits) {
        EXPECT_EQ(g.table->editedRow(), row);
        EXPECT_EQ(g.table->editedColumn(), column);
        EXPECT_TRUE(std::dynamic_pointer_cast<kit::TextField>(g.window->firstResponder()) != nullptr);
    } else {
        EXPECT_EQ(g.table->editedRow(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickToEdit,
    ::testing::Values(
        ClickCase{"single click, double-click mode: selects only", false, false, true, Selection::One, Where::OnRow, false},
        ClickCase{"double click, double-click mode, hook YES", true, false, true, Selection::One, Where::OnRow, true},
        ClickCase{"double click, double-click mode, hook NO", true, false, false, Selection::One, Where::OnRow, false},
        ClickCase{"double click, double-click mode, no hook", true, false, std::nullopt, Selection::One, Where::OnRow, false},
        ClickCase{"single click, single-click mode, hook YES", false, true, true, Selection::One, Where::OnRow, true},
        ClickCase{"single click, single-click mode, hook NO", false, true, false, Selection::One, Where::OnRow, false},
        ClickCase{"single click, single-click mode, no hook", false, true, std::nullopt, Selection::One, Where::OnRow, false},
        ClickCase{"double click, single-click mode: not the editing path", true, true, true, Selection::One, Where::OnRow, true},
        ClickCase{"shift click keeping several rows, single-click mode", false, true, true, Selection::Several, Where::OnRow, false},
        ClickCase{"single click below the last row", false, true, true, Selection::One, Where::BelowLastRow, false},
        ClickCase{"double click below the last row", true, false, true, Selection::One, Where::BelowLastRow, false},
        ClickCase{"single click beside the last column", false, true, true, Selection::One, Where::BesideLastColumn, false},
        ClickCase{"double click beside the last column", true, false, true, Selection::One, Where::BesideLastColumn, false}));

TEST(KORTableViewEditing, AnEditEndedByReturnReachesTheDataSourceOnTheMainQueue) {
    Grid g;
    g.table->triggerEditingBySingleClick = true;
    g.delegate->shouldEdit = true;
    kit::test::click(g.window, g.at(0, 3));
    ASSERT_EQ(g.table->editedRow(), 3);
    kit::test::type("x");
    kit::test::key("\r");
    EXPECT_TRUE(kit::test::waitUntil([&] { return g.rows->edits.count({"name", 3}) != 0; }));
    EXPECT_EQ((g.rows->edits[{"name", 3}]), "name 3x");
    EXPECT_EQ(g.table->editedRow(), -1);
    EXPECT_EQ(g.window->firstResponder(), g.table);
}

TEST(KORTableViewEditing, AnEditCancelledByEscapeWritesNothing) {
    Grid g;
    g.table->triggerEditingBySingleClick = true;
    g.delegate->shouldEdit = true;
    kit::test::click(g.window, g.at(1, 1));
    kit::test::type("zz");
    kit::test::key("\x1b");
    kit::test::processEvents();
    kit::MainQueue::drain();
    EXPECT_TRUE(g.rows->edits.empty());
    EXPECT_EQ(g.table->editedRow(), -1);
}

TEST(KORTableViewEditing, AnEditOfARowTheDataSourceDroppedMeanwhileIsNotWritten) {
    Grid g;
    g.table->triggerEditingBySingleClick = true;
    g.delegate->shouldEdit = true;
    kit::test::click(g.window, g.at(0, 4));
    kit::test::type("y");
    g.table->endEditing(true);  // queued
    g.rows->count = 2;
    g.table->reloadData();
    kit::MainQueue::drain();
    EXPECT_TRUE(g.rows->edits.empty());
}

// ---- The row selected before a press or a key ----

TEST(KORTableViewPreSelectedRow, IsTheSelectionBeforeEachPressAndKey) {
    Grid g;
    EXPECT_EQ(g.table->preSelectedRow, -1);
    kit::test::click(g.window, g.at(0, 1));
    EXPECT_EQ(g.table->preSelectedRow, -1);
    kit::test::click(g.window, g.at(0, 3));
    EXPECT_EQ(g.table->preSelectedRow, 1);
    EXPECT_EQ(g.table->selectedRow(), 3);
    kit::test::key(kit::keys::string(kit::keys::DownArrow), 0);
    EXPECT_EQ(g.table->preSelectedRow, 3);  // stored before the arrow moved the selection
    EXPECT_EQ(g.table->selectedRow(), 4);
    kit::test::key(kit::keys::string(kit::keys::UpArrow), 0);
    EXPECT_EQ(g.table->preSelectedRow, 4);
    EXPECT_EQ(g.table->selectedRow(), 3);
}

TEST(KORTableViewKeys, AKeyTheDelegateHandlesDoesNotMoveTheSelection) {
    Grid g;
    kit::test::click(g.window, g.at(0, 2));
    g.delegate->keyAnswer = true;
    kit::test::key(kit::keys::string(kit::keys::DownArrow), 0);
    EXPECT_EQ(g.table->selectedRow(), 2);
    EXPECT_EQ(g.table->preSelectedRow, 2);
    g.delegate->keyAnswer = false;
    kit::test::key(kit::keys::string(kit::keys::DownArrow), 0);
    EXPECT_EQ(g.table->selectedRow(), 3);
}

// ---- Context menus ----

TEST(KORTableViewMenus, ARightClickSelectsAnUnselectedRowAloneAndKeepsAMultipleSelection) {
    Grid g;
    g.delegate->menu = kit::make<kit::Menu>("rows");
    g.delegate->menu->addItemWithTitle("Copy", "copy:", "", 1, nullptr);
    g.table->selectRowIndexes({0, 1}, false);
    kit::test::rightClick(g.window, g.at(0, 1));
    EXPECT_EQ(g.table->selectedRowIndexes(), (kit::IndexSet{0, 1}));
    EXPECT_TRUE(kit::test::waitUntil([] { return kit::test::isMenuOpen(); }));
    kit::test::closeMenus();
    kit::test::rightClick(g.window, g.at(0, 3));
    EXPECT_EQ(g.table->selectedRowIndexes(), (kit::IndexSet{3}));
    kit::test::closeMenus();
    kit::test::rightClick(g.window, g.at(0, 9));
    EXPECT_EQ(g.delegate->menuRows, (std::vector<unsigned long>{1, 3, KORNoRow}));
    EXPECT_EQ(g.table->selectedRowIndexes(), (kit::IndexSet{3}));
    kit::test::closeMenus();
}

TEST(KORTableViewMenus, ANilMenuShowsNothingAndLeavesTheFirstResponder) {
    Grid g;
    auto field = kit::make<kit::TextField>(Rect(0, 0, 10, 10));
    g.scroll->addSubview(field);
    g.window->makeFirstResponder(field);
    g.delegate->menu = nullptr;
    kit::test::rightClick(g.window, g.at(0, 1));
    kit::test::processEvents();
    EXPECT_FALSE(kit::test::isMenuOpen());
    EXPECT_EQ(g.window->firstResponder(), field);
    EXPECT_EQ(g.delegate->menuRows, (std::vector<unsigned long>{1}));
}

TEST(KORTableViewMenus, WithoutTheHookTheTableShowsItsOwnMenu) {
    Grid g;
    auto plain = std::make_shared<PlainDelegate>();
    g.table->setDelegate(plain);
    auto own = kit::make<kit::Menu>("own");
    own->addItemWithTitle("Own Item", "ownItem:", "", 0, nullptr);
    g.table->setMenu(own);
    g.table->selectRowIndexes({1}, false);
    kit::test::rightClick(g.window, g.at(0, 1));
    EXPECT_TRUE(kit::test::waitUntil([] { return kit::test::isMenuOpen(); }));
    ASSERT_FALSE(kit::test::openMenuEntries().empty());
    EXPECT_EQ(kit::test::openMenuEntries().front().title, "Own Item");
    kit::test::screenshot("table-context-menu");
    kit::test::closeMenus();
}

// ---- Grid lines and row views, by pixels ----

TEST(KORTableViewGrid, OutOfBoundSeparatorChoosesWhereGridLinesAreDrawn) {
    for (bool outOfBound : {true, false}) {
        SCOPED_TRACE(outOfBound ? "showOutOfBoundSeparator YES" : "showOutOfBoundSeparator NO");
        Grid g(3);
        g.table->gridStyleMask = kit::SolidHorizontalGridLineMask;
        g.table->gridColor = kit::Color(1, 0, 0);
        g.table->showOutOfBoundSeparator = outOfBound;
        g.table->setNeedsDisplay();
        kit::test::processEvents();
        // The line under row 0 lies at the row's last pixel; one lies below the rows at rows 4 and 5.
        kit::Color between = kit::test::windowPixel(g.window, g.table->convertPointToView({200, 19}, nullptr));
        kit::Color below = kit::test::windowPixel(g.window, g.table->convertPointToView({200, 99}, nullptr));
        EXPECT_EQ(between.red() > 0.9 && between.green() < 0.1, !outOfBound) << between.red() << "," << between.green() << "," << between.blue();
        EXPECT_FALSE(below.red() > 0.9 && below.green() < 0.1);
        g.window->close();
    }
}

TEST(KORTableRowViewDrawing, SeparatorsFollowPaddingBlocksAndTheShowFlag) {
    struct Case {
        const char* name;
        double padding;
        bool block;
        bool show;
        bool lineAtEdge, lineInMiddle, blockColour;
    };
    for (const Case& c : {Case{"no padding", 0, false, true, true, true, false}, Case{"padding 30", 30, false, true, false, true, false},
                          Case{"block", 0, true, true, false, false, true}, Case{"show NO with a block", 0, true, false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Grid g(3, false);
        g.table->gridStyleMask = kit::GridNone;
        g.delegate->rowView = [&](long) {
            auto v = kit::make<KORTableRowView>();
            v->padding = c.padding;
            v->showSeparator = c.show;
            if (c.block)
                v->drawSeparatorBlock = [](KORTableRowView& rv, Rect, kit::GraphicsContext& ctx) {
                    ctx.fillRect(Rect(0, rv.bounds().size.height - 1, rv.bounds().size.width, 1), kit::Color(0, 0.8, 0));
                };
            return v;
        };
        g.table->reloadData();
        g.window->makeKeyAndOrderFront();
        ASSERT_TRUE(kit::test::waitForWindowShown(g.window));
        kit::test::processEvents();
        ASSERT_TRUE(std::dynamic_pointer_cast<KORTableRowView>(g.table->rowViewAtRow(0, false)) != nullptr);
        auto grey = [](kit::Color k) { return k.red() < 0.95 && std::abs(k.red() - k.blue()) < 0.05 && std::abs(k.red() - k.green()) < 0.05; };
        kit::Color edge = kit::test::windowPixel(g.window, g.table->convertPointToView({10, 19}, nullptr));
        kit::Color middle = kit::test::windowPixel(g.window, g.table->convertPointToView({200, 19}, nullptr));
        EXPECT_EQ(grey(edge), c.lineAtEdge) << edge.red() << "," << edge.green() << "," << edge.blue();
        EXPECT_EQ(grey(middle), c.lineInMiddle);
        EXPECT_EQ(middle.green() > 0.7 && middle.red() < 0.1, c.blockColour);
        g.window->close();
    }
}

// ---- Column marks and reloads ----

TEST(KORTableColumnMarks, DataCellForRowSetsEveryFlagOnEveryCall) {
    auto column = kit::make<KORTableColumn>("c");
    auto cell = kit::make<KORTableCell>("", nullptr);
    column->setDataCell(cell);
    column->highlightRange(KORRange{2, 3}, 4);
    column->highlightCellAtRow(4);
    column->highlightCellAtRow(6);
    column->highlightCellAtRow(4);
    column->nullCellAtRow(5);
    EXPECT_EQ(column->indexOfHighlightCellAtRow(6), 1);
    EXPECT_EQ(column->indexOfHighlightCellAtRow(4), 0);
    EXPECT_EQ(column->indexOfNullAtRow(4), -1);
    struct Expect {
        long row;
        bool range, hit, null;
    };
    for (Expect e : {Expect{4, true, true, false}, Expect{5, false, false, true}, Expect{6, false, true, false}, Expect{7, false, false, false},
                     Expect{4, true, true, false}}) {
        SCOPED_TRACE(e.row);
        auto got = std::dynamic_pointer_cast<KORTableCell>(column->dataCellForRow(e.row));
        ASSERT_EQ(got, cell);
        EXPECT_EQ(got->isHighlightRange(), e.range);
        if (e.range) {
            EXPECT_EQ(got->highlightRange(), (KORRange{2, 3}));
        }
        EXPECT_EQ(got->isHighlightCell(), e.hit);
        EXPECT_EQ(got->isNull(), e.null);
    }
    column->unhighlightRange();
    column->unhighlightAllCells();
    column->unnullAllCells();
    auto got = std::dynamic_pointer_cast<KORTableCell>(column->dataCellForRow(4));
    EXPECT_FALSE(got->isHighlightRange() || got->isHighlightCell() || got->isNull());
    // A plain cell is handed back untouched.
    auto other = kit::make<kit::TextFieldCell>();
    column->setDataCell(other);
    EXPECT_EQ(column->dataCellForRow(4), other);
}

TEST(KORTableCellRanges, AnEmptyOrNotFoundRangeLeavesTheEarlierOne) {
    KORTableCell cell("abcdef", nullptr);
    EXPECT_FALSE(cell.isHighlightRange());
    EXPECT_EQ(cell.highlightRange(), (KORRange{0, 0}));
    cell.setHighlightRange({1, 2});
    cell.setHighlightRange({3, 0});
    cell.setHighlightRange({KORRange::NotFoundLocation, 4});
    EXPECT_TRUE(cell.isHighlightRange());
    EXPECT_EQ(cell.highlightRange(), (KORRange{1, 2}));
    cell.removeHighlightRange();
    EXPECT_FALSE(cell.isHighlightRange());
    EXPECT_EQ(cell.highlightRange(), KORRange{});
    cell.setIsNull(true);
    EXPECT_EQ(cell.drawnText(), "(NULL)");
}

TEST(KORTableViewReload, KeepsOnlyTheLastSelectedRowAndNoVanishedOne) {
    struct Case {
        const char* name;
        kit::IndexSet selected;
        long lastClicked;
        long countAfter;
        kit::IndexSet expected;
    };
    for (const Case& c : {Case{"none", {}, -1, 5, {}}, Case{"several", {1, 2, 3}, 2, 5, {2}}, Case{"vanished", {4}, 4, 3, {}},
                          Case{"still there", {2}, 2, 3, {2}}}) {
        SCOPED_TRACE(c.name);
        Grid g(5, false);
        g.table->selectRowIndexes(c.selected, false);
        if (c.lastClicked >= 0) g.table->selectRowIndexes({c.lastClicked}, true);
        g.rows->count = c.countAfter;
        g.table->reloadDataAndKeepSelectedRow();
        EXPECT_EQ(g.table->selectedRowIndexes(), c.expected);
    }
}

TEST(KORTableViewMatchedCells, HighlightCellAtColumnCollectsColumnsPerRow) {
    Grid g(5, false);
    g.table->highlightCellAtColumn(1, 3);
    g.table->highlightCellAtColumn(0, 3);
    g.table->highlightCellAtColumn(1, 3);
    EXPECT_EQ(g.table->matchedCellRow().at(3), (std::set<long>{0, 1}));
    g.table->unhighlightAllCells();
    EXPECT_TRUE(g.table->matchedCellRow().empty());
}

// ---- Marks drawn by the text cell ----

TEST(KORTableCellDrawing, MatchedCellsHitRangesAndNullsShowTheirMarks) {
    Grid g(6, false);
    for (auto& c : g.table->tableColumns()) c->setDataCell(kit::make<KORTableCell>("", nullptr));
    auto name = std::static_pointer_cast<KORTableColumn>(g.table->tableColumns()[0]);
    auto type = std::static_pointer_cast<KORTableColumn>(g.table->tableColumns()[1]);
    name->highlightRange(KORRange{5, 1}, 1);  // the "1" of "name 1"
    name->highlightCellAtRow(2);
    type->highlightCellAtRow(2);
    type->nullCellAtRow(3);
    type->nullCellAtRow(4);
    g.table->gridStyleMask = kit::SolidHorizontalGridLineMask | kit::SolidVerticalGridLineMask;
    g.table->showOutOfBoundSeparator = false;
    g.window->makeKeyAndOrderFront();
    ASSERT_TRUE(kit::test::waitForWindowShown(g.window));
    kit::test::processEvents();
    kit::Color hit = kit::test::windowPixel(g.window, g.table->convertPointToView({100, 50}, nullptr));
    EXPECT_NEAR(hit.red(), 1.0, 0.02);
    EXPECT_NEAR(hit.blue(), 0.6078, 0.02);
    kit::Color plain = kit::test::windowPixel(g.window, g.table->convertPointToView({100, 10}, nullptr));
    EXPECT_NEAR(plain.blue(), 1.0, 0.02);
    kit::test::screenshot("grid-marks");
}

TEST(KORTableViewEditing, ACellInEditShowsItsField) {
    Grid g;
    g.table->triggerEditingBySingleClick = true;
    g.delegate->shouldEdit = true;
    kit::test::click(g.window, g.at(1, 2));
    ASSERT_EQ(g.table->editedRow(), 2);
    kit::test::type(" (edited)");
    kit::test::processEvents();
    kit::test::screenshot("table-editing");
    kit::test::key("\r");
    EXPECT_TRUE(kit::test::waitUntil([&] { return g.rows->edits.count({"type", 2}) != 0; }));
    EXPECT_EQ((g.rows->edits[{"type", 2}]), "type 2 (edited)");
}

// ---- Rows asked of a large data source ----

TEST(KORTableViewRowsAsked, OnlyVisibleRowsAreAskedThroughReloadsScrollsAndJumps) {
    Grid g(1'000'000);
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        g.rows->asked.clear();
        g.table->setNeedsDisplay();
        kit::test::processEvents();
        (void)kit::test::windowPixel(g.window, {10, 10});  // draws the window now
        auto [first, count] = g.table->rowsInRect(g.table->visibleRect());
        ASSERT_FALSE(g.rows->asked.empty());
        for (long r : g.rows->asked) {
            EXPECT_GE(r, first - 1);
            EXPECT_LE(r, first + count + 1);
        }
    };
    check("first show");
    g.table->reloadData();
    check("reload");
    g.table->scrollRowToVisible(500);
    check("scroll to row 500");
    g.table->scrollRowToVisible(999'999);
    check("jump to the end");
    g.rows->count = 10;  // shrank between reloads
    g.table->reloadData();
    check("shrunk");
    g.rows->count = 1'000'000;
    g.table->reloadData();
    g.table->scrollRowToVisible(0);
    check("back to the start");
    for (int i = 0; i < 5; ++i) kit::test::scrollWheel(g.window, {200, 150}, -120);
    check("wheel");
}

// ---- Outline view ----

class Node final : public kit::Object {
public:
    explicit Node(std::string n) : name(std::move(n)) {}
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
};

class Tree final : public kit::OutlineViewDataSource {
public:
    std::shared_ptr<Node> root = std::make_shared<Node>("root");
    long outlineViewNumberOfChildrenOfItem(kit::OutlineView&, const kit::Item& item) override {
        return static_cast<long>(of(item).children.size());
    }
    kit::Item outlineViewChildOfItem(kit::OutlineView&, long i, const kit::Item& item) override {
        return of(item).children[static_cast<std::size_t>(i)];
    }
    bool outlineViewIsItemExpandable(kit::OutlineView&, const kit::Item& item) override { return !of(item).children.empty(); }
    kit::Value outlineViewObjectValue(kit::OutlineView&, kit::TableColumn*, const kit::Item& item) override { return of(item).name; }
    Node& of(const kit::Item& item) { return item ? static_cast<Node&>(*item) : *root; }
};

class OutlineMenus final : public KOROutlineViewDelegate, public KOROutlineViewMenuDelegate {
public:
    std::vector<kit::Item> asked;
    std::shared_ptr<kit::Menu> menu;
    std::shared_ptr<kit::Menu> outlineViewMenuForItem(KOROutlineView&, const kit::Item& item) override {
        asked.push_back(item);
        return menu;
    }
};

struct Outline {
    std::shared_ptr<kit::Window> window = kit::make<kit::Window>(Rect(100, 100, 300, 240), "Outline");
    std::shared_ptr<kit::ScrollView> scroll = kit::make<kit::ScrollView>(Rect(0, 0, 300, 240));
    std::shared_ptr<KOROutlineView> outline = kit::make<KOROutlineView>(Rect(0, 0, 300, 240));
    std::shared_ptr<Tree> tree = std::make_shared<Tree>();
    Outline() {
        for (const char* server : {"local", "staging"}) {
            auto s = std::make_shared<Node>(server);
            for (const char* db : {"postgres", "orders"}) s->children.push_back(std::make_shared<Node>(db));
            tree->root->children.push_back(s);
        }
        auto c = kit::make<kit::TableColumn>("name");
        c->width = 280;
        outline->addTableColumn(c);
        outline->setDataSource(tree);
        scroll->setDocumentView(outline);
        window->setContentView(scroll);
        outline->reloadData();
        window->makeKeyAndOrderFront();
        EXPECT_TRUE(kit::test::waitForWindowShown(window));
    }
    Point atRow(long row) const { return outline->convertPointToView({150, 20.0 * static_cast<double>(row) + 10}, nullptr); }
};

TEST(KOROutlineViewItems, ToggleKeepsIdentityAcrossReloadsAndSelectedItemFollows) {
    Outline o;
    auto local = o.tree->root->children[0];
    EXPECT_EQ(o.outline->numberOfRows(), 2);
    o.outline->toggleExpandItem(local);
    EXPECT_EQ(o.outline->numberOfRows(), 4);
    EXPECT_EQ(o.outline->levelForRow(1), 1);
    o.outline->toggleExpandItem(nullptr);
    o.outline->toggleExpandItem(local->children[0]);  // not expandable: nothing
    EXPECT_EQ(o.outline->numberOfRows(), 4);
    EXPECT_EQ(o.outline->selectedItem(), nullptr);
    o.outline->selectRowIndexes({2}, false);
    EXPECT_EQ(o.outline->selectedItem(), local->children[1]);
    // A new child ahead of the selected item: the item stays selected and expanded state stays.
    local->children.insert(local->children.begin(), std::make_shared<Node>("new"));
    o.outline->reloadData();
    EXPECT_TRUE(o.outline->isItemExpanded(local));
    EXPECT_EQ(o.outline->selectedItem(), local->children[2]);
    EXPECT_EQ(o.outline->rowForItem(local->children[2]), 3);
    o.outline->toggleExpandItem(local);
    EXPECT_EQ(o.outline->numberOfRows(), 2);
    o.outline->expandItem(nullptr, true);
    EXPECT_EQ(o.outline->numberOfRows(), 7);
    kit::test::processEvents();
    kit::test::screenshot("outline-expanded");
}

TEST(KOROutlineViewMenus, AskWithTheClickedItemOrNilAndShowNoMenuWithoutTheHook) {
    Outline o;
    auto own = kit::make<kit::Menu>("own");
    own->addItemWithTitle("Own", "own:", "", 0, nullptr);
    o.outline->setMenu(own);
    kit::test::rightClick(o.window, o.atRow(1));
    kit::test::processEvents();
    EXPECT_FALSE(kit::test::isMenuOpen());
    EXPECT_TRUE(o.outline->selectedRowIndexes().empty());

    auto menus = std::make_shared<OutlineMenus>();
    menus->menu = own;
    o.outline->setDelegate(menus);
    kit::test::rightClick(o.window, o.atRow(1));
    EXPECT_TRUE(kit::test::waitUntil([] { return kit::test::isMenuOpen(); }));
    kit::test::closeMenus();
    EXPECT_EQ(o.outline->selectedRow(), 1);
    kit::test::rightClick(o.window, o.atRow(8));
    kit::test::closeMenus();
    ASSERT_EQ(menus->asked.size(), 2u);
    EXPECT_EQ(menus->asked[0], o.tree->root->children[1]);
    EXPECT_EQ(menus->asked[1], nullptr);
    EXPECT_EQ(o.outline->selectedRow(), 1);  // below the last row: the selection stays
}

}  // namespace
