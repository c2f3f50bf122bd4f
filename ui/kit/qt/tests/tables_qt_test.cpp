// Kit tables through Qt: view-based cells made only for visible rows and reused from their pool, a
// delegate handing one view to two cells, row drag between tables (a drop may refuse another table's
// drag; rows out of range are never given), and a data source that shrinks between reloads.
#include "ui/kit/OutlineView.h"
#include "ui/kit/ScrollView.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class Source final : public TableViewDataSource, public TableViewDelegate {
public:
    long count = 50;
    long made = 0;
    bool sameViewForEveryColumn = false;
    std::shared_ptr<View> shared;
    std::vector<long> dropRows;
    std::vector<std::shared_ptr<View>> dropSources;
    std::weak_ptr<TableView> acceptFrom;  // drops only from this table

    long numberOfRowsInTableView(TableView&) override { return count; }
    Value tableViewObjectValue(TableView&, TableColumn*, long row) override {
        EXPECT_LT(row, count);
        return Value(std::to_string(row));
    }
    std::optional<std::shared_ptr<View>> tableViewViewForTableColumn(TableView& t, TableColumn* c, long row) override {
        EXPECT_LT(row, count);
        if (sameViewForEveryColumn) {
            if (!shared) shared = make<TextField>(Rect());
            return shared;
        }
        auto v = std::dynamic_pointer_cast<TextField>(t.makeViewWithIdentifier("cell", nullptr));
        if (v) v->setStringValue(c->identifier + std::to_string(row));
        return std::shared_ptr<View>(v);
    }
    std::optional<bool> tableViewWriteRowsWithIndexes(TableView&, const IndexSet& rows, Pasteboard& board) override {
        board.setString(std::to_string(*rows.begin()), Pasteboard::StringType);
        return true;
    }
    std::optional<DragOperation> tableViewValidateDrop(TableView&, const DraggingInfo& info, long row, DropOperation) override {
        EXPECT_LE(row, count);
        auto from = acceptFrom.lock();
        return from && info.source() == from ? DragOperation::Move : DragOperation::None;
    }
    std::optional<bool> tableViewAcceptDrop(TableView&, const DraggingInfo& info, long row, DropOperation) override {
        dropRows.push_back(row);
        dropSources.push_back(info.source());
        return true;
    }
};

struct Shown {
    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll = make<ScrollView>(Rect(0, 0, 300, 200));
    std::shared_ptr<TableView> table = make<TableView>(Rect(0, 0, 300, 200));
    std::shared_ptr<Source> source = std::make_shared<Source>();
    Shown(double x, bool viewBased) : window(make<Window>(Rect(x, 100, 300, 200), "Rows")) {
        for (const char* id : {"a", "b"}) {
            auto c = make<TableColumn>(id);
            c->width = 140;
            table->addTableColumn(c);
        }
        table->setDataSource(source);
        if (viewBased) {
            table->setDelegate(source);
            table->registerViewMaker("cell", [this] {
                ++source->made;
                return make<TextField>(Rect());
            });
        }
        scroll->setDocumentView(table);
        window->setContentView(scroll);
        table->reloadData();
        window->makeKeyAndOrderFront();
        EXPECT_TRUE(test::waitForWindowShown(window));
        test::processEvents();
    }
    Point row(long r) const { return table->convertPointToView({60, 20.0 * static_cast<double>(r) + 10}, nullptr); }
};

TEST(TableViewCells, ViewsExistOnlyForVisibleRowsAndAreReused) {
    Shown s(100, true);
    long visible = s.table->rowsInRect(s.table->visibleRect()).second;
    EXPECT_EQ(s.source->made, visible * 2);
    ASSERT_TRUE(s.table->viewAtColumn(1, 0, false) != nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(s.table->viewAtColumn(1, 0, false))->stringValue(), "b0");
    EXPECT_EQ(s.table->viewAtColumn(0, 40, false), nullptr);
    s.table->scrollRowToVisible(40);
    test::processEvents();
    EXPECT_LE(s.source->made, (visible + 2) * 2);  // rows that left gave their views back
    ASSERT_TRUE(s.table->viewAtColumn(0, 40, false) != nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(s.table->viewAtColumn(0, 40, false))->stringValue(), "a40");
    s.source->count = 3;  // shrank between reloads
    s.table->reloadData();
    test::processEvents();
    EXPECT_EQ(s.table->numberOfRows(), 3);
    EXPECT_EQ(s.table->viewAtColumn(0, 40, false), nullptr);
}

TEST(TableViewCells, OneViewAnsweredForTwoCellsIsShownInTheFirstOnly) {
    Shown s(100, false);
    s.source->sameViewForEveryColumn = true;
    s.table->setDelegate(s.source);
    s.table->reloadData();
    test::processEvents();
    auto first = s.table->viewAtColumn(0, 0, false);
    EXPECT_EQ(first, s.source->shared);
    EXPECT_EQ(s.table->viewAtColumn(1, 0, false), nullptr);
    EXPECT_EQ(s.table->viewAtColumn(0, 1, false), nullptr);
}

TEST(TableViewDrag, ADropAcceptsItsOwnTablesRowsAndRefusesAnothers) {
    Shown left(40, false), right(400, false);
    right.source->acceptFrom = right.table;
    test::drag(right.window, right.row(1), right.window, right.row(5));
    ASSERT_EQ(right.source->dropRows.size(), 1u);
    EXPECT_EQ(right.source->dropRows[0], 5);
    EXPECT_EQ(right.source->dropSources[0], right.table);
    test::drag(left.window, left.row(2), right.window, right.row(3));
    EXPECT_EQ(right.source->dropRows.size(), 1u);  // refused: another table's drag
    // Below the last row: a drop after it, never a row out of range.
    right.source->count = 4;
    right.table->reloadData();
    right.source->acceptFrom = left.table;
    test::drag(left.window, left.row(2), right.window, right.row(8));
    ASSERT_EQ(right.source->dropRows.size(), 2u);
    EXPECT_EQ(right.source->dropRows[1], 4);
    EXPECT_EQ(Pasteboard::withName("drag")->stringForType(Pasteboard::StringType), "2");
}

}  // namespace
}  // namespace kit
