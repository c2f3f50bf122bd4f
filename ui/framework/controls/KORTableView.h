// The shared list controls: a table view whose editing starts on a click on the selected row, whose
// delegate sees each key and builds the context menu of the clicked row, which remembers the row selected
// before the latest press or key and controls the grid lines below the last row; its outline twin; the
// columns that carry search and null marks into their data cell; and the row view with an inset or
// replaced separator and selection.
#pragma once

#include "ui/framework/controls/KORTableCell.h"
#include "ui/kit/OutlineView.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class KORTableView;
class KOROutlineView;

// The all-ones row a menu is asked for when the click was below the last row.
inline constexpr unsigned long KORNoRow = static_cast<unsigned long>(-1);

// The extended table delegate. The key hook answers nothing when not implemented.
class KORTableViewDelegate : public kit::TableViewDelegate {
public:
    // YES when the delegate handled the key.
    virtual std::optional<bool> tableViewKeyDown(KORTableView&, const kit::Event&, const kit::IndexSet&) { return std::nullopt; }
};
// A delegate that builds context menus derives from this too; the answer may be null (no menu).
class KORTableViewMenuDelegate {
public:
    virtual ~KORTableViewMenuDelegate() = default;
    virtual std::shared_ptr<kit::Menu> tableViewMenuForRow(KORTableView&, unsigned long row) = 0;
};

class KOROutlineViewDelegate : public kit::OutlineViewDelegate {
public:
    virtual std::optional<bool> outlineViewKeyDown(KOROutlineView&, const kit::Event&, const kit::IndexSet&) { return std::nullopt; }
};
class KOROutlineViewMenuDelegate {
public:
    virtual ~KOROutlineViewMenuDelegate() = default;
    // The item is null when the click was below the last row.
    virtual std::shared_ptr<kit::Menu> outlineViewMenuForItem(KOROutlineView&, const kit::Item& item) = 0;
};

class KORTableView : public kit::TableView {
public:
    using kit::TableView::TableView;

    bool triggerEditingBySingleClick = false;
    bool showOutOfBoundSeparator = true;
    long preSelectedRow = -1;

    // Reloads and selects again, alone, the row selected before when it is still there.
    void reloadDataAndKeepSelectedRow();
    void highlightCellAtColumn(long column, long row);
    void unhighlightAllCells() { matchedCellRow_.clear(); }
    const std::map<long, std::set<long>>& matchedCellRow() const { return matchedCellRow_; }

    void mouseDown(const kit::Event& event) override;
    void keyDown(const kit::Event& event) override;
    std::shared_ptr<kit::Menu> menuForEvent(const kit::Event& event) override;
    void drawGridInClipRect(kit::Rect clip, kit::GraphicsContext& context) override;

protected:
    void setUp() override;

private:
    void setUp_KORTableView();
    std::map<long, std::set<long>> matchedCellRow_;
};

class KOROutlineView : public kit::OutlineView {
public:
    using kit::OutlineView::OutlineView;

    std::vector<kit::Item> itemsToDrag;

    void toggleExpandItem(const kit::Item& item);
    kit::Item selectedItem() const { return itemAtRow(selectedRow()); }

    void keyDown(const kit::Event& event) override;
    std::shared_ptr<kit::Menu> menuForEvent(const kit::Event& event) override;
};

// Rows in the order they were marked, with each one's position beside them.
class KORRowList {
public:
    // Appends the row unless it is listed.
    void add(long row);
    void clear();
    // The row's position, or -1.
    long indexOf(long row) const;
    const std::vector<long>& rows() const { return rows_; }

private:
    std::vector<long> rows_;
    std::unordered_map<long, long> position_;
};

class KORTableColumn : public kit::TableColumn {
public:
    explicit KORTableColumn(std::string identifier);

    std::shared_ptr<kit::Cell> dataCellForRow(long row) override;
    void highlightRange(KORRange range, long row);
    void unhighlightRange();
    void highlightCellAtRow(long row) { highlightRows_.add(row); }
    void unhighlightAllCells() { highlightRows_.clear(); }
    void nullCellAtRow(long row) { nullRows_.add(row); }
    void unnullAllCells() { nullRows_.clear(); }
    long indexOfHighlightCellAtRow(long row) const { return highlightRows_.indexOf(row); }
    long indexOfNullAtRow(long row) const { return nullRows_.indexOf(row); }
    long highlightRow() const { return highlightRow_; }
    KORRange highlightRangeValue() const { return highlightRange_; }

private:
    long highlightRow_ = -1;
    KORRange highlightRange_;
    KORRowList highlightRows_, nullRows_;
};

// A column only the person resizes.
class KORUserResizingTableColumn : public KORTableColumn {
public:
    explicit KORUserResizingTableColumn(std::string identifier);
};

class KORTableRowView : public kit::TableRowView {
public:
    using DrawBlock = std::function<void(KORTableRowView&, kit::Rect, kit::GraphicsContext&)>;
    using kit::TableRowView::TableRowView;

    double padding = 0;
    bool showSeparator = true;
    DrawBlock drawSelectionBlock;
    DrawBlock drawSeparatorBlock;

    void drawSeparatorInRect(kit::Rect rect, kit::GraphicsContext& context) override;
    void drawSelectionInRect(kit::Rect rect, kit::GraphicsContext& context) override;
};
