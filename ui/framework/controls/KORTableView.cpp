#include "ui/framework/controls/KORTableView.h"

#include "ui/kit/Image.h"
#include "ui/kit/Window.h"

#include <algorithm>

namespace {
bool isLeftPress(const kit::Event* e) { return e != nullptr && e->type == kit::Event::Type::MouseDown; }
bool isKey(const kit::Event* e) { return e != nullptr && e->type == kit::Event::Type::KeyDown; }
}  // namespace

// ---- KORTableView ----

void KORTableView::setUp() {
    kit::TableView::setUp();
    setUp_KORTableView();
}

void KORTableView::setUp_KORTableView() {
    triggerEditingBySingleClick = false;
    showOutOfBoundSeparator = true;
    preSelectedRow = -1;
    matchedCellRow_.clear();
}

void KORTableView::reloadDataAndKeepSelectedRow() {
    long row = selectedRow();
    reloadData();
    // A row the reload took away is not selected again.
    if (row >= 0 && row < numberOfRows()) selectRowIndexes({row}, false);
    else if (row >= 0) deselectAll();
}

void KORTableView::highlightCellAtColumn(long column, long row) { matchedCellRow_[row].insert(column); }

void KORTableView::mouseDown(const kit::Event& event) {
    auto w = window();
    const kit::Event* current = w ? w->currentEvent() : nullptr;
    if (isLeftPress(current)) preSelectedRow = selectedRow();
    bool editingPath = triggerEditingBySingleClick ? event.clickCount == 1 : event.clickCount == 2;
    if (!editingPath) {
        kit::TableView::mouseDown(event);
        return;
    }
    kit::Point p = locationOf(event);
    long row = rowAtPoint(p), column = columnAtPoint(p);
    kit::TableView::mouseDown(event);
    if (!isLeftPress(current) || current->windowRef() != w) return;
    kit::Point at = convertPointFromView(current->locationInWindow, nullptr);
    if (rowAtPoint(at) != row || columnAtPoint(at) != column) return;
    if (row < 0 || row >= numberOfRows() || column < 0 || column >= numberOfColumns()) return;
    if (numberOfSelectedRows() != 1 || selectedRow() != row) return;
    auto d = delegate();
    if (!d || d->tableViewShouldEditTableColumn(*this, tableColumns()[static_cast<std::size_t>(column)].get(), row) != true) return;
    editColumn(column, row, nullptr, false);
}

void KORTableView::keyDown(const kit::Event& event) {
    bool handled = false;
    if (auto d = std::dynamic_pointer_cast<KORTableViewDelegate>(delegate()))
        handled = d->tableViewKeyDown(*this, event, selectedRowIndexes()).value_or(false);
    auto w = window();
    if (isKey(w ? w->currentEvent() : nullptr)) preSelectedRow = selectedRow();
    if (!handled) kit::TableView::keyDown(event);
}

std::shared_ptr<kit::Menu> KORTableView::menuForEvent(const kit::Event& event) {
    auto d = std::dynamic_pointer_cast<KORTableViewMenuDelegate>(delegate());
    if (!d) return kit::TableView::menuForEvent(event);
    long row = rowAtPoint(locationOf(event));
    if (row != -1 && !isRowSelected(row)) selectRowIndexes({row}, false);
    auto menu = d->tableViewMenuForRow(*this, row == -1 ? KORNoRow : static_cast<unsigned long>(row));
    if (menu)
        if (auto w = window()) w->makeFirstResponder(self<kit::Responder>());
    return menu;
}

void KORTableView::drawGridInClipRect(kit::Rect clip, kit::GraphicsContext& context) {
    if (showOutOfBoundSeparator) return;
    long rows = numberOfRows();
    if (rows == 0) return;
    kit::Rect last = rectOfRow(rows - 1);
    // Only inside the rows' area: from the origin to the last row's width and bottom edge.
    double maxX = std::min(clip.maxX(), last.maxX()), maxY = std::min(clip.maxY(), last.maxY());
    kit::Rect inside(clip.minX(), clip.minY(), maxX - clip.minX(), maxY - clip.minY());
    if (inside.isEmpty()) return;
    context.saveState();
    kit::Path p;
    p.addRect(inside);
    context.clip(p);
    kit::TableView::drawGridInClipRect(inside, context);
    context.restoreState();
}

// ---- KOROutlineView ----

void KOROutlineView::toggleExpandItem(const kit::Item& item) {
    if (!item) return;
    if (isItemExpanded(item)) collapseItem(item);
    else if (isExpandable(item)) expandItem(item);
}

void KOROutlineView::keyDown(const kit::Event& event) {
    if (auto d = std::dynamic_pointer_cast<KOROutlineViewDelegate>(delegate()))
        if (d->outlineViewKeyDown(*this, event, selectedRowIndexes()) == true) return;
    kit::OutlineView::keyDown(event);
}

std::shared_ptr<kit::Menu> KOROutlineView::menuForEvent(const kit::Event& event) {
    auto d = std::dynamic_pointer_cast<KOROutlineViewMenuDelegate>(delegate());
    if (!d) return nullptr;
    long row = rowAtPoint(locationOf(event));
    kit::Item item;
    if (row != -1 && levelForRow(row) >= 0) {
        if (!isRowSelected(row)) selectRowIndexes({row}, false);
        item = itemAtRow(row);
    }
    auto menu = d->outlineViewMenuForItem(*this, item);
    if (menu)
        if (auto w = window()) w->makeFirstResponder(self<kit::Responder>());
    return menu;
}

// ---- Columns ----

void KORRowList::add(long row) {
    if (position_.count(row) != 0) return;
    position_.emplace(row, static_cast<long>(rows_.size()));
    rows_.push_back(row);
}

void KORRowList::clear() {
    rows_.clear();
    position_.clear();
}

long KORRowList::indexOf(long row) const {
    auto it = position_.find(row);
    return it == position_.end() ? -1 : it->second;
}

KORTableColumn::KORTableColumn(std::string identifier) : kit::TableColumn(std::move(identifier)) {}

std::shared_ptr<kit::Cell> KORTableColumn::dataCellForRow(long row) {
    auto cell = dataCell();
    if (auto text = std::dynamic_pointer_cast<KORTableCell>(cell)) {
        if (row == highlightRow_) text->setHighlightRange(highlightRange_);
        else text->removeHighlightRange();
        text->setIsHighlightCell(highlightRows_.indexOf(row) >= 0);
        text->setIsNull(nullRows_.indexOf(row) >= 0);
    }
    return cell;
}

void KORTableColumn::highlightRange(KORRange range, long row) {
    highlightRow_ = row;
    highlightRange_ = range;
}

void KORTableColumn::unhighlightRange() {
    highlightRow_ = -1;
    highlightRange_ = KORRange{};
}

KORUserResizingTableColumn::KORUserResizingTableColumn(std::string identifier) : KORTableColumn(std::move(identifier)) {
    resizingMask = kit::TableColumnUserResizingMask;
}

// ---- Row view ----

void KORTableRowView::drawSeparatorInRect(kit::Rect rect, kit::GraphicsContext& context) {
    if (!showSeparator) return;
    if (drawSeparatorBlock) return drawSeparatorBlock(*this, rect, context);
    kit::TableRowView::drawSeparatorInRect(kit::Rect(padding, rect.minY(), rect.size.width - 2 * padding, rect.size.height), context);
}

void KORTableRowView::drawSelectionInRect(kit::Rect rect, kit::GraphicsContext& context) {
    if (drawSelectionBlock) return drawSelectionBlock(*this, rect, context);
    kit::TableRowView::drawSelectionInRect(rect, context);
}
