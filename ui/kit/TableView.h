// Table views: rows from a data source shown in columns, with selection, in-place editing, cell-based and
// view-based cells, row views, row drag through the pasteboard and grid lines. Only the rows that are
// visible are asked for.
#pragma once

#include "ui/kit/Controls.h"
#include "ui/kit/Menu.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kit {

class TableView;
class TableColumn;
class TextField;

using IndexSet = std::set<long>;

// A cell draws a value in a frame of its control view (cell-based columns). It is one object per column,
// prepared again for every row it draws.
class Cell : public Object {
public:
    Value objectValue;
    bool editable = true;
    bool selectable = true;
    bool highlighted = false;  // drawn on a selected row
    Color textColor = Color::textColor();
    double fontSize = 12;

    std::string stringValue() const { return objectValue.toString(); }
    virtual void drawWithFrame(Rect frame, GraphicsContext& context, View& controlView);
    // Puts an editor over the frame (a text field of the control view) with the cell's text.
    virtual std::shared_ptr<TextField> editWithFrame(Rect frame, View& controlView, bool selectText);
    // A press inside the frame; true when the cell took it.
    virtual bool trackMouse(const Event& /*event*/, Rect /*frame*/, View& /*controlView*/) { return false; }
};

// A cell that draws its value as one line of text, clipped to its frame.
class TextFieldCell : public Cell {
public:
    bool drawsBackground = false;
    Color backgroundColor = Color::controlBackgroundColor();
    void drawWithFrame(Rect frame, GraphicsContext& context, View& controlView) override;

protected:
    // Draws a text from an offset of the frame; shared by cells that draw runs of text.
    void drawTextInFrame(const std::string& text, Rect frame, GraphicsContext& context, Color colour) const;
};

enum TableColumnResizingMask : unsigned {
    TableColumnNoResizing = 0,
    TableColumnAutoresizingMask = 1,
    TableColumnUserResizingMask = 2,
};

class TableColumn : public Object {
public:
    explicit TableColumn(std::string identifier);

    std::string identifier;
    std::string title;
    double width = 100, minWidth = 10, maxWidth = 100000;
    unsigned resizingMask = TableColumnAutoresizingMask | TableColumnUserResizingMask;
    bool editable = true;
    bool hidden = false;

    std::shared_ptr<Cell> dataCell() const { return dataCell_; }
    void setDataCell(const std::shared_ptr<Cell>& cell) { dataCell_ = cell; }
    // The data cell to draw a row with; columns that mark rows prepare it here.
    virtual std::shared_ptr<Cell> dataCellForRow(long row);
    std::shared_ptr<TableView> tableView() const { return table_.lock(); }

private:
    friend class TableView;
    std::shared_ptr<Cell> dataCell_;
    std::weak_ptr<TableView> table_;
};

// The view behind one row of a view-based table; its cell views are its subviews.
class TableRowView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    long row() const { return row_; }

    // The separator line along the bottom edge and the selection background.
    virtual void drawSeparatorInRect(Rect rect, GraphicsContext& context);
    virtual void drawSelectionInRect(Rect rect, GraphicsContext& context);
    void draw(Rect dirty, GraphicsContext& context) override;

    static Color separatorColor() { return Color::gridColor(); }
    static Color selectionColor() { return Color(0.16, 0.42, 0.85); }

private:
    friend class TableView;
    bool selected_ = false;
    long row_ = -1;
};

// The in-process pasteboard: typed strings, and for a drag the view it began in. The general pasteboard
// also hands plain text to the desktop clipboard.
class Pasteboard : public Object {
public:
    static constexpr const char* StringType = "public.utf8-plain-text";
    static std::shared_ptr<Pasteboard> general();
    static std::shared_ptr<Pasteboard> withName(const std::string& name);

    void clearContents();
    void setString(const std::string& text, const std::string& type);
    std::optional<std::string> stringForType(const std::string& type) const;
    std::vector<std::string> types() const;
    std::shared_ptr<View> draggingSource() const { return source_.lock(); }
    void setDraggingSource(const std::shared_ptr<View>& view) { source_ = view; }
    const std::string& name() const { return name_; }

    explicit Pasteboard(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    std::map<std::string, std::string> items_;
    std::weak_ptr<View> source_;
};

enum class DragOperation { None, Copy, Move, Generic };
enum class DropOperation { On, Above };

struct DraggingInfo {
    std::shared_ptr<Pasteboard> pasteboard;
    std::shared_ptr<View> source() const { return pasteboard ? pasteboard->draggingSource() : nullptr; }
};

// Where rows come from; rows at or beyond the count are never asked for.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfRowsInTableView(TableView&) { return 0; }
    virtual Value tableViewObjectValue(TableView&, TableColumn*, long /*row*/) { return {}; }
    virtual void tableViewSetObjectValue(TableView&, const Value&, TableColumn*, long /*row*/) {}
    // Row drag: writes the rows to the pasteboard; true starts the drag.
    virtual std::optional<bool> tableViewWriteRowsWithIndexes(TableView&, const IndexSet&, Pasteboard&) { return std::nullopt; }
    virtual std::optional<DragOperation> tableViewValidateDrop(TableView&, const DraggingInfo&, long /*row*/, DropOperation) {
        return std::nullopt;
    }
    virtual std::optional<bool> tableViewAcceptDrop(TableView&, const DraggingInfo&, long /*row*/, DropOperation) {
        return std::nullopt;
    }
};

// Optional hooks; nothing means the hook is not implemented.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<std::shared_ptr<View>> tableViewViewForTableColumn(TableView&, TableColumn*, long /*row*/) {
        return std::nullopt;
    }
    virtual std::optional<std::shared_ptr<TableRowView>> tableViewRowViewForRow(TableView&, long /*row*/) { return std::nullopt; }
    virtual std::optional<bool> tableViewShouldEditTableColumn(TableView&, TableColumn*, long /*row*/) { return std::nullopt; }
    virtual std::optional<bool> tableViewShouldSelectRow(TableView&, long /*row*/) { return std::nullopt; }
    virtual void tableViewSelectionDidChange(TableView&) {}
    virtual std::optional<double> tableViewHeightOfRow(TableView&, long /*row*/) { return std::nullopt; }
    virtual void tableViewWillDisplayCell(TableView&, Cell&, TableColumn*, long /*row*/) {}
};

enum GridStyleMask : unsigned {
    GridNone = 0,
    SolidVerticalGridLineMask = 1,
    SolidHorizontalGridLineMask = 2,
};

class TableView : public Control {
public:
    using Control::Control;

    static Color alternateRowColor() { return Color(0.95, 0.96, 0.98); }
    static Color selectedTextColor() { return Color(1, 1, 1); }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& s) { dataSource_ = s; }
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& d) { delegate_ = d; }

    // Columns
    const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return columns_; }
    void addTableColumn(const std::shared_ptr<TableColumn>& column);
    void removeTableColumn(const std::shared_ptr<TableColumn>& column);
    std::shared_ptr<TableColumn> tableColumnWithIdentifier(const std::string& identifier) const;
    long numberOfColumns() const { return static_cast<long>(columns_.size()); }
    long numberOfRows() const { return rows_; }

    // Rows and reloads
    double rowHeight = 20;
    double intercellWidth = 3;
    bool usesAlternatingRowBackgroundColors = false;
    bool allowsMultipleSelection = false;
    bool allowsEmptySelection = true;
    unsigned gridStyleMask = GridNone;
    Color gridColor = Color::gridColor();
    Color backgroundColor = Color::controlBackgroundColor();
    // Sent to the target on a double click on a row.
    Selector doubleAction;
    std::shared_ptr<Menu> menu() const { return menu_; }
    void setMenu(const std::shared_ptr<Menu>& m) { menu_ = m; }

    // Asks the row count again and drops selected rows that are gone; visible rows are asked again.
    void reloadData();
    void reloadDataForRowIndexes(const IndexSet& rows, const IndexSet& columns);
    void noteNumberOfRowsChanged();

    // Selection
    void selectRowIndexes(const IndexSet& rows, bool extend);
    const IndexSet& selectedRowIndexes() const { return selected_; }
    // The last row selected, or -1.
    long selectedRow() const { return lastSelected_; }
    long numberOfSelectedRows() const { return static_cast<long>(selected_.size()); }
    bool isRowSelected(long row) const { return selected_.count(row) != 0; }
    void deselectAll(const std::shared_ptr<Object>& sender = nullptr);
    long clickedRow() const { return clickedRow_; }
    long clickedColumn() const { return clickedColumn_; }

    // Geometry, in the table's flipped coordinates
    long rowAtPoint(Point p) const;
    long columnAtPoint(Point p) const;
    Rect rectOfRow(long row) const;
    Rect rectOfColumn(long column) const;
    virtual Rect frameOfCellAtColumn(long column, long row) const;
    // The rows whose rectangles meet the rectangle: first and count.
    std::pair<long, long> rowsInRect(Rect r) const;
    // The part of the table its scroll view shows (the bounds without one).
    Rect visibleRect() const;
    void scrollRowToVisible(long row);

    // Editing
    void editColumn(long column, long row, const Event* event, bool select);
    long editedRow() const { return editedRow_; }
    long editedColumn() const { return editedColumn_; }
    // Ends an edit in progress; the value reaches the data source on the main queue.
    void endEditing(bool commit);

    // View-based cells. A view made for an identifier goes back to its pool when its row leaves the screen.
    void registerViewMaker(const std::string& identifier, std::function<std::shared_ptr<View>()> maker);
    std::shared_ptr<View> makeViewWithIdentifier(const std::string& identifier, const std::shared_ptr<Object>& owner);
    // The view of a visible cell or row (null when not shown, or when the table is cell-based).
    std::shared_ptr<View> viewAtColumn(long column, long row, bool makeIfNecessary);
    std::shared_ptr<TableRowView> rowViewAtRow(long row, bool makeIfNecessary);

    // Row drag: the pasteboard a drag out of this table writes to.
    std::shared_ptr<Pasteboard> dragPasteboard() const;

    // Events: the base versions select, track, move by arrows and select by typing.
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    void keyDown(const Event& event) override;
    std::shared_ptr<Menu> menuForEvent(const Event& event) override;
    bool acceptsFirstResponder() const override { return true; }
    bool isFlipped() const override { return true; }
    void setFrame(Rect frame) override;
    void draw(Rect dirty, GraphicsContext& context) override;
    // Draws the grid lines that fall in the clip rectangle.
    virtual void drawGridInClipRect(Rect clip, GraphicsContext& context);
    virtual void drawBackgroundInClipRect(Rect clip, GraphicsContext& context);

protected:
    void setUp() override;
    // The row a mouse event lies on, with its column.
    Point locationOf(const Event& event) const { return convertPointFromView(event.locationInWindow, nullptr); }

private:
    void resizeToFit();
    void tile();
    void clearTiles();
    void changeSelection(IndexSet rows, long last);
    void commitEdit(long column, long row, Value value);
    double rowTop(long row) const;
    bool typeSelect(const std::string& characters);
    bool isViewBased() const;

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::vector<std::shared_ptr<TableColumn>> columns_;
    long rows_ = 0;
    std::vector<double> rowTops_;  // with heights from the delegate: the top of each row and the end
    IndexSet selected_;
    long lastSelected_ = -1, anchor_ = -1;
    long clickedRow_ = -1, clickedColumn_ = -1;
    std::shared_ptr<Menu> menu_;
    // Editing
    std::shared_ptr<TextField> editor_;
    long editedRow_ = -1, editedColumn_ = -1;
    // View-based rows on the screen, and the pools of reusable views
    struct Tile {
        std::shared_ptr<TableRowView> rowView;
        std::vector<std::shared_ptr<View>> cells;  // by column; null where none
    };
    std::map<long, Tile> tiles_;
    std::unordered_map<std::string, std::function<std::shared_ptr<View>()>> makers_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<View>>> pool_;
    std::unordered_map<const View*, std::string> identifierOf_;
    bool viewBased_ = false;
    bool tiling_ = false;
    // Drag
    long pressRow_ = -1;
    bool dragging_ = false;
    std::string typed_;
};

}  // namespace kit
