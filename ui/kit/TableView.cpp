// The table view: rows are laid out from the top (fixed heights, or the delegate's), only the visible
// ones are drawn and asked for, view-based rows are tiled from pools as the table scrolls, and edits reach
// the data source on the main queue.
#include "ui/kit/TableView.h"

#include "ui/kit/Backend.h"
#include "ui/kit/Image.h"
#include "ui/kit/Queues.h"
#include "ui/kit/ScrollView.h"
#include "ui/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kit {

// ---- Cells ----

void Cell::drawWithFrame(Rect, GraphicsContext&, View&) {}

namespace {
// The field a cell is edited in: presses inside it stay with it (a second click does not end the edit).
class FieldEditor final : public TextField {
public:
    using TextField::TextField;
    void mouseDown(const Event&) override {}
};
}  // namespace

std::shared_ptr<TextField> Cell::editWithFrame(Rect frame, View& controlView, bool /*selectText*/) {
    auto field = make<FieldEditor>(frame);
    field->setStringValue(stringValue());
    controlView.addSubview(field);
    return field;
}

void TextFieldCell::drawTextInFrame(const std::string& text, Rect frame, GraphicsContext& context, Color colour) const {
    context.saveState();
    Path clip;
    clip.addRect(frame);
    context.clip(clip);
    double baseline = context.isFlipped() ? frame.minY() + frame.size.height - 5 : frame.minY() + 5;
    context.drawText(text, Point{frame.minX() + 2, baseline}, colour, fontSize);
    context.restoreState();
}

void TextFieldCell::drawWithFrame(Rect frame, GraphicsContext& context, View& controlView) {
    Appearance a = controlView.effectiveAppearance();
    if (drawsBackground) context.fillRect(frame, backgroundColor.resolved(a));
    Color ink = highlighted ? TableView::selectedTextColor() : textColor.resolved(a);
    drawTextInFrame(stringValue(), frame, context, ink);
}

// ---- Columns and row views ----

TableColumn::TableColumn(std::string id) : identifier(std::move(id)), dataCell_(make<TextFieldCell>()) {}

std::shared_ptr<Cell> TableColumn::dataCellForRow(long) { return dataCell_; }

void TableRowView::setSelected(bool on) {
    if (selected_ == on) return;
    selected_ = on;
    setNeedsDisplay();
}

void TableRowView::drawSeparatorInRect(Rect rect, GraphicsContext& context) {
    context.fillRect(Rect(rect.minX(), rect.maxY() - 1, rect.size.width, 1), separatorColor().resolved(effectiveAppearance()));
}

void TableRowView::drawSelectionInRect(Rect rect, GraphicsContext& context) { context.fillRect(rect, selectionColor()); }

void TableRowView::draw(Rect dirty, GraphicsContext& context) {
    if (selected_) drawSelectionInRect(bounds(), context);
    drawSeparatorInRect(Rect(dirty.minX(), 0, dirty.size.width, bounds().size.height), context);
}

// ---- Pasteboard ----

namespace {
std::map<std::string, std::shared_ptr<Pasteboard>>& pasteboards() {
    static std::map<std::string, std::shared_ptr<Pasteboard>> boards;
    return boards;
}
// The drag in progress: its pasteboard, from the press that began it to the release that ends it.
std::shared_ptr<Pasteboard>& activeDrag() {
    static std::shared_ptr<Pasteboard> drag;
    return drag;
}
constexpr const char* GeneralName = "general";
constexpr const char* DragName = "drag";
}  // namespace

std::shared_ptr<Pasteboard> Pasteboard::withName(const std::string& name) {
    auto& board = pasteboards()[name];
    if (!board) board = make<Pasteboard>(name);
    return board;
}

std::shared_ptr<Pasteboard> Pasteboard::general() { return withName(GeneralName); }

void Pasteboard::clearContents() {
    items_.clear();
    source_.reset();
}

void Pasteboard::setString(const std::string& text, const std::string& type) {
    items_[type] = text;
    if (name_ == GeneralName && type == StringType)
        if (auto* b = backend()) b->setClipboardText(text);
}

std::optional<std::string> Pasteboard::stringForType(const std::string& type) const {
    auto it = items_.find(type);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Pasteboard::types() const {
    std::vector<std::string> out;
    for (auto& [type, _] : items_) out.push_back(type);
    return out;
}

// ---- Table view ----

namespace {
bool isArrow(const Event& e, char32_t key) { return e.keyCode == static_cast<int>(key); }
}  // namespace

void TableView::setUp() {
    Control::setUp();
    resizeToFit();
}

void TableView::addTableColumn(const std::shared_ptr<TableColumn>& column) {
    if (!column) return;
    column->table_ = weakSelf<TableView>();
    columns_.push_back(column);
    clearTiles();
    resizeToFit();
    setNeedsDisplay();
}

void TableView::removeTableColumn(const std::shared_ptr<TableColumn>& column) {
    if (std::erase(columns_, column) == 0) return;
    column->table_.reset();
    clearTiles();
    resizeToFit();
    setNeedsDisplay();
}

std::shared_ptr<TableColumn> TableView::tableColumnWithIdentifier(const std::string& identifier) const {
    for (auto& c : columns_)
        if (c->identifier == identifier) return c;
    return nullptr;
}

void TableView::reloadData() {
    endEditing(false);
    noteNumberOfRowsChanged();
    clearTiles();
    tile();
    setNeedsDisplay();
}

void TableView::noteNumberOfRowsChanged() {
    auto ds = dataSource();
    rows_ = ds ? std::max(0L, ds->numberOfRowsInTableView(*this)) : 0;
    rowTops_.clear();
    if (auto d = delegate(); d && rows_ > 0 && d->tableViewHeightOfRow(*this, 0)) {
        rowTops_.reserve(static_cast<std::size_t>(rows_) + 1);
        double y = 0;
        for (long r = 0; r < rows_; ++r) {
            rowTops_.push_back(y);
            y += std::max(1.0, d->tableViewHeightOfRow(*this, r).value_or(rowHeight));
        }
        rowTops_.push_back(y);
    }
    // Selected rows that are gone are dropped.
    IndexSet kept(selected_.begin(), selected_.lower_bound(rows_));
    if (kept.size() != selected_.size()) changeSelection(std::move(kept), lastSelected_ < rows_ ? lastSelected_ : -1);
    if (clickedRow_ >= rows_) clickedRow_ = -1;
    resizeToFit();
}

void TableView::reloadDataForRowIndexes(const IndexSet& rows, const IndexSet&) {
    for (long r : rows) {
        auto it = tiles_.find(r);
        if (it == tiles_.end()) continue;
        // The row's views are made again.
        Tile old = std::move(it->second);
        tiles_.erase(it);
        for (auto& v : old.cells)
            if (v) {
                v->removeFromSuperview();
                if (auto id = identifierOf_.find(v.get()); id != identifierOf_.end()) pool_[id->second].push_back(v);
            }
        if (old.rowView) old.rowView->removeFromSuperview();
    }
    tile();
    setNeedsDisplay();
}

// ---- Selection ----

void TableView::changeSelection(IndexSet rows, long last) {
    if (rows == selected_ && last == lastSelected_) return;
    selected_ = std::move(rows);
    lastSelected_ = selected_.empty() ? -1 : (selected_.count(last) != 0 ? last : *selected_.rbegin());
    for (auto& [r, t] : tiles_)
        if (t.rowView) t.rowView->setSelected(selected_.count(r) != 0);
    setNeedsDisplay();
    if (auto d = delegate()) d->tableViewSelectionDidChange(*this);
}

void TableView::selectRowIndexes(const IndexSet& rows, bool extend) {
    IndexSet next = extend ? selected_ : IndexSet{};
    long last = lastSelected_;
    for (long r : rows) {
        if (r < 0 || r >= rows_) continue;
        next.insert(r);
        last = r;
        if (!allowsMultipleSelection) next = {r};
    }
    if (!allowsMultipleSelection && next.size() > 1) next = {last};
    if (!rows.empty()) anchor_ = last;
    changeSelection(std::move(next), last);
}

void TableView::deselectAll(const std::shared_ptr<Object>&) { changeSelection({}, -1); }

// ---- Geometry ----

double TableView::rowTop(long row) const {
    if (!rowTops_.empty()) return rowTops_[static_cast<std::size_t>(std::clamp(row, 0L, rows_))];
    return static_cast<double>(row) * rowHeight;
}

long TableView::rowAtPoint(Point p) const {
    if (p.y < 0 || p.x < 0 || p.x >= bounds().size.width) return -1;
    long row;
    if (!rowTops_.empty()) {
        auto it = std::upper_bound(rowTops_.begin(), rowTops_.end(), p.y);
        row = static_cast<long>(it - rowTops_.begin()) - 1;
    } else {
        row = static_cast<long>(std::floor(p.y / rowHeight));
    }
    return row >= 0 && row < rows_ ? row : -1;
}

long TableView::columnAtPoint(Point p) const {
    for (long c = 0; c < numberOfColumns(); ++c) {
        Rect r = rectOfColumn(c);
        if (r.size.width > 0 && p.x >= r.minX() && p.x < r.maxX()) return c;
    }
    return -1;
}

Rect TableView::rectOfRow(long row) const {
    if (row < 0 || row >= rows_) return Rect();
    return Rect(0, rowTop(row), bounds().size.width, rowTop(row + 1) - rowTop(row));
}

Rect TableView::rectOfColumn(long column) const {
    if (column < 0 || column >= numberOfColumns()) return Rect();
    double x = 0;
    for (long c = 0; c < column; ++c)
        if (!columns_[static_cast<std::size_t>(c)]->hidden) x += columns_[static_cast<std::size_t>(c)]->width + intercellWidth;
    auto& col = *columns_[static_cast<std::size_t>(column)];
    return Rect(x, 0, col.hidden ? 0 : col.width + intercellWidth, bounds().size.height);
}

Rect TableView::frameOfCellAtColumn(long column, long row) const {
    Rect c = rectOfColumn(column), r = rectOfRow(row);
    if (c.isEmpty() || r.isEmpty()) return Rect();
    return Rect(c.minX() + intercellWidth / 2, r.minY(), c.size.width - intercellWidth, r.size.height);
}

std::pair<long, long> TableView::rowsInRect(Rect r) const {
    if (rows_ == 0 || r.isEmpty()) return {0, 0};
    long first, end;
    if (!rowTops_.empty()) {
        first = static_cast<long>(std::upper_bound(rowTops_.begin(), rowTops_.end(), r.minY()) - rowTops_.begin()) - 1;
        end = static_cast<long>(std::lower_bound(rowTops_.begin(), rowTops_.end(), r.maxY()) - rowTops_.begin());
    } else {
        first = static_cast<long>(std::floor(r.minY() / rowHeight));
        end = static_cast<long>(std::ceil(r.maxY() / rowHeight));
    }
    first = std::clamp(first, 0L, rows_);
    end = std::clamp(end, first, rows_);
    return {first, end - first};
}

Rect TableView::visibleRect() const {
    if (auto clip = std::dynamic_pointer_cast<ClipView>(superview()))
        return clip->documentVisibleRect();
    return bounds();
}

void TableView::scrollRowToVisible(long row) {
    auto clip = std::dynamic_pointer_cast<ClipView>(superview());
    Rect r = rectOfRow(row);
    if (!clip || r.isEmpty()) return;
    Rect v = clip->documentVisibleRect();
    if (r.minY() < v.minY()) clip->scrollToPoint(Point{v.minX(), r.minY()});
    else if (r.maxY() > v.maxY()) clip->scrollToPoint(Point{v.minX(), r.maxY() - v.size.height});
}

void TableView::resizeToFit() {
    double width = 0;
    for (auto& c : columns_)
        if (!c->hidden) width += c->width + intercellWidth;
    double height = rowTop(rows_);
    if (auto clip = std::dynamic_pointer_cast<ClipView>(superview())) {
        width = std::max(width, clip->frame().size.width);
        height = std::max(height, clip->frame().size.height);
    }
    setFrameSize(Size{width, height});
}

void TableView::setFrame(Rect frame) {
    Control::setFrame(frame);
    tile();
}

// ---- View-based rows ----

void TableView::registerViewMaker(const std::string& identifier, std::function<std::shared_ptr<View>()> maker) {
    makers_[identifier] = std::move(maker);
}

std::shared_ptr<View> TableView::makeViewWithIdentifier(const std::string& identifier, const std::shared_ptr<Object>&) {
    auto& free = pool_[identifier];
    if (!free.empty()) {
        auto v = free.back();
        free.pop_back();
        return v;
    }
    auto it = makers_.find(identifier);
    if (it == makers_.end()) return nullptr;
    auto v = it->second();
    if (v) identifierOf_[v.get()] = identifier;
    return v;
}

void TableView::clearTiles() {
    for (auto& [r, t] : tiles_) {
        for (auto& v : t.cells)
            if (v) {
                v->removeFromSuperview();
                if (auto id = identifierOf_.find(v.get()); id != identifierOf_.end()) pool_[id->second].push_back(v);
            }
        if (t.rowView) t.rowView->removeFromSuperview();
    }
    tiles_.clear();
}

void TableView::tile() {
    if (tiling_) return;
    tiling_ = true;
    auto [first, count] = rowsInRect(visibleRect());
    // Rows that left the screen give their views back.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (it->first >= first && it->first < first + count) {
            ++it;
            continue;
        }
        for (auto& v : it->second.cells)
            if (v) {
                v->removeFromSuperview();
                if (auto id = identifierOf_.find(v.get()); id != identifierOf_.end()) pool_[id->second].push_back(v);
            }
        if (it->second.rowView) it->second.rowView->removeFromSuperview();
        it = tiles_.erase(it);
    }
    auto d = delegate();
    std::set<const View*> placed;
    for (auto& [r, t] : tiles_) {
        for (auto& v : t.cells)
            if (v) placed.insert(v.get());
        if (t.rowView) t.rowView->setFrame(rectOfRow(r));
    }
    for (long r = first; r < first + count; ++r) {
        if (tiles_.count(r) != 0) continue;
        Tile t;
        t.cells.resize(columns_.size());
        bool anyView = false;
        if (d) {
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                if (columns_[c]->hidden) continue;
                auto answer = d->tableViewViewForTableColumn(*this, columns_[c].get(), r);
                // A view already shown in another cell is not moved here.
                if (!answer || !*answer || placed.count(answer->get()) != 0) continue;
                t.cells[c] = *answer;
                placed.insert(answer->get());
                anyView = true;
            }
            if (auto rv = d->tableViewRowViewForRow(*this, r); rv && *rv) t.rowView = *rv;
        }
        if (anyView && !t.rowView) t.rowView = make<TableRowView>();
        if (t.rowView) {
            t.rowView->row_ = r;
            t.rowView->selected_ = selected_.count(r) != 0;
            t.rowView->setFrame(rectOfRow(r));
            addSubview(t.rowView, Ordering::Below, editor_);
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                if (!t.cells[c]) continue;
                Rect cell = frameOfCellAtColumn(static_cast<long>(c), r);
                t.cells[c]->setFrame(Rect(cell.minX(), 0, cell.size.width, cell.size.height));
                t.rowView->addSubview(t.cells[c]);
            }
        }
        viewBased_ = viewBased_ || anyView;
        tiles_.emplace(r, std::move(t));
    }
    tiling_ = false;
}

bool TableView::isViewBased() const { return viewBased_; }

std::shared_ptr<View> TableView::viewAtColumn(long column, long row, bool makeIfNecessary) {
    if (makeIfNecessary) tile();
    auto it = tiles_.find(row);
    if (it == tiles_.end() || column < 0 || column >= numberOfColumns()) return nullptr;
    return it->second.cells[static_cast<std::size_t>(column)];
}

std::shared_ptr<TableRowView> TableView::rowViewAtRow(long row, bool makeIfNecessary) {
    if (makeIfNecessary) tile();
    auto it = tiles_.find(row);
    return it == tiles_.end() ? nullptr : it->second.rowView;
}

// ---- Drawing ----

void TableView::drawBackgroundInClipRect(Rect clip, GraphicsContext& context) {
    Appearance a = effectiveAppearance();
    context.fillRect(clip, backgroundColor.resolved(a));
    if (!usesAlternatingRowBackgroundColors || a.dark) return;
    auto [first, count] = rowsInRect(clip);
    for (long r = first; r < first + count; ++r)
        if (r % 2 == 1) context.fillRect(rectOfRow(r), alternateRowColor());
}

void TableView::drawGridInClipRect(Rect clip, GraphicsContext& context) {
    if (gridStyleMask == GridNone) return;
    Color ink = gridColor.resolved(effectiveAppearance());
    if ((gridStyleMask & SolidHorizontalGridLineMask) != 0) {
        // Along the bottom of every row, and on below the last one at the row height.
        auto [first, count] = rowsInRect(clip);
        for (long r = first; r < first + count; ++r) context.fillRect(Rect(clip.minX(), rowTop(r + 1) - 1, clip.size.width, 1), ink);
        for (double y = rowTop(rows_) + rowHeight; y - 1 < clip.maxY(); y += rowHeight)
            if (y > clip.minY()) context.fillRect(Rect(clip.minX(), y - 1, clip.size.width, 1), ink);
    }
    if ((gridStyleMask & SolidVerticalGridLineMask) != 0)
        for (long c = 0; c < numberOfColumns(); ++c) {
            Rect col = rectOfColumn(c);
            if (col.size.width <= 0) continue;
            context.fillRect(Rect(col.maxX() - 1, clip.minY(), 1, clip.size.height), ink);
        }
}

void TableView::draw(Rect dirty, GraphicsContext& context) {
    Rect v = visibleRect();
    Rect clip(std::max(v.minX(), dirty.minX()), std::max(v.minY(), dirty.minY()), 0, 0);
    clip.size = Size{std::min(v.maxX(), dirty.maxX()) - clip.minX(), std::min(v.maxY(), dirty.maxY()) - clip.minY()};
    if (clip.isEmpty()) return;
    tile();
    drawBackgroundInClipRect(clip, context);
    auto ds = dataSource();
    auto d = delegate();
    auto [first, count] = rowsInRect(clip);
    for (long r = first; r < first + count; ++r) {
        bool selected = selected_.count(r) != 0;
        auto tileIt = tiles_.find(r);
        const Tile* t = tileIt != tiles_.end() ? &tileIt->second : nullptr;
        if (selected && !(t && t->rowView)) context.fillRect(rectOfRow(r), TableRowView::selectionColor());
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            auto& col = columns_[c];
            if (col->hidden || (t && t->cells[c])) continue;
            if (editor_ && editedRow_ == r && editedColumn_ == static_cast<long>(c)) continue;
            Rect frame = frameOfCellAtColumn(static_cast<long>(c), r);
            if (frame.maxX() < clip.minX() || frame.minX() > clip.maxX()) continue;
            auto cell = col->dataCellForRow(r);
            if (!cell) continue;
            cell->objectValue = ds ? ds->tableViewObjectValue(*this, col.get(), r) : Value();
            cell->highlighted = selected;
            if (d) d->tableViewWillDisplayCell(*this, *cell, col.get(), r);
            cell->drawWithFrame(frame, context, *this);
        }
    }
    drawGridInClipRect(clip, context);
}

// ---- Editing ----

void TableView::editColumn(long column, long row, const Event*, bool select) {
    if (column < 0 || column >= numberOfColumns() || row < 0 || row >= rows_) return;
    endEditing(true);
    scrollRowToVisible(row);
    auto& col = columns_[static_cast<std::size_t>(column)];
    auto cell = col->dataCellForRow(row);
    if (!cell) return;
    auto ds = dataSource();
    cell->objectValue = ds ? ds->tableViewObjectValue(*this, col.get(), row) : Value();
    editedRow_ = row;
    editedColumn_ = column;
    editor_ = cell->editWithFrame(frameOfCellAtColumn(column, row), *this, select);
    if (!editor_) {
        editedRow_ = editedColumn_ = -1;
        return;
    }
    std::weak_ptr<TableView> me = weakSelf<TableView>();
    editor_->onTextDidEndEditing = [me](TextField&) {
        if (auto t = me.lock()) t->endEditing(true);
    };
    if (auto w = window()) w->makeFirstResponder(editor_);
    setNeedsDisplay();
}

void TableView::endEditing(bool commit) {
    if (!editor_) return;
    auto field = std::move(editor_);
    editor_.reset();
    field->onTextDidEndEditing = nullptr;
    long row = editedRow_, column = editedColumn_;
    editedRow_ = editedColumn_ = -1;
    auto w = window();
    bool hadFocus = w && w->firstResponder() == field;
    field->removeFromSuperview();
    if (hadFocus) w->makeFirstResponder(self<Responder>());
    if (commit) commitEdit(column, row, Value(field->stringValue()));
    setNeedsDisplay();
}

void TableView::commitEdit(long column, long row, Value value) {
    std::weak_ptr<TableView> me = weakSelf<TableView>();
    MainQueue::async([me, column, row, value = std::move(value)] {
        auto t = me.lock();
        if (!t || row >= t->rows_ || column >= t->numberOfColumns()) return;
        if (auto ds = t->dataSource()) ds->tableViewSetObjectValue(*t, value, t->columns_[static_cast<std::size_t>(column)].get(), row);
        t->reloadDataForRowIndexes({row}, {column});
    });
}

// ---- Events ----

void TableView::mouseDown(const Event& event) {
    endEditing(true);
    activeDrag().reset();
    Point p = locationOf(event);
    long row = rowAtPoint(p);
    clickedRow_ = row;
    clickedColumn_ = row >= 0 ? columnAtPoint(p) : -1;
    pressRow_ = row;
    dragging_ = false;
    typed_.clear();
    if (row < 0) {
        if (allowsEmptySelection && (event.modifierFlags & (ShiftKeyMask | CommandKeyMask)) == 0) deselectAll();
        return;
    }
    if (auto d = delegate())
        if (d->tableViewShouldSelectRow(*this, row) == false) return;
    if ((event.modifierFlags & ShiftKeyMask) != 0 && allowsMultipleSelection && anchor_ >= 0 && anchor_ < rows_) {
        IndexSet range;
        for (long r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r) range.insert(r);
        changeSelection(std::move(range), row);
    } else if ((event.modifierFlags & CommandKeyMask) != 0 && allowsMultipleSelection) {
        IndexSet next = selected_;
        if (next.count(row) != 0) {
            if (next.size() > 1 || allowsEmptySelection) next.erase(row);
        } else {
            next.insert(row);
        }
        anchor_ = row;
        changeSelection(std::move(next), row);
    } else {
        anchor_ = row;
        changeSelection({row}, row);
    }
    if (event.clickCount == 2 && !doubleAction.empty()) sendAction(doubleAction);
}

std::shared_ptr<Pasteboard> TableView::dragPasteboard() const { return Pasteboard::withName(DragName); }

void TableView::mouseDragged(const Event& event) {
    if (pressRow_ < 0 || dragging_) return;
    auto ds = dataSource();
    if (!ds) return;
    auto board = dragPasteboard();
    board->clearContents();
    if (ds->tableViewWriteRowsWithIndexes(*this, selected_.empty() ? IndexSet{pressRow_} : selected_, *board) == true) {
        board->setDraggingSource(self<View>());
        activeDrag() = board;
        dragging_ = true;
    }
    (void)event;
}

void TableView::mouseUp(const Event& event) {
    pressRow_ = -1;
    dragging_ = false;
    auto board = std::exchange(activeDrag(), nullptr);
    if (!board) return;
    auto ds = dataSource();
    if (!ds) return;
    Point p = locationOf(event);
    long row = rowAtPoint(p);
    // Below the last row: a drop after it.
    if (row < 0) row = rows_;
    row = std::clamp(row, 0L, rows_);
    DraggingInfo info{board};
    auto op = ds->tableViewValidateDrop(*this, info, row, DropOperation::Above);
    if (!op || *op == DragOperation::None) return;
    ds->tableViewAcceptDrop(*this, info, row, DropOperation::Above);
}

bool TableView::typeSelect(const std::string& characters) {
    auto ds = dataSource();
    if (!ds || columns_.empty() || rows_ == 0) return false;
    auto lower = [](std::string s) {
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    auto find = [&](const std::string& prefix) -> long {
        for (long r = 0; r < rows_; ++r)
            if (lower(ds->tableViewObjectValue(*this, columns_.front().get(), r).toString()).starts_with(prefix)) return r;
        return -1;
    };
    typed_ += lower(characters);
    long row = find(typed_);
    if (row < 0) {
        typed_ = lower(characters);
        row = find(typed_);
    }
    if (row < 0) return true;
    changeSelection({row}, row);
    anchor_ = row;
    scrollRowToVisible(row);
    return true;
}

void TableView::keyDown(const Event& event) {
    if (editor_) {
        if (event.keyCode == static_cast<int>(keys::Return)) return endEditing(true);
        if (event.keyCode == static_cast<int>(keys::Escape)) return endEditing(false);
    }
    bool up = isArrow(event, keys::UpArrow), down = isArrow(event, keys::DownArrow);
    if ((up || down) && rows_ > 0) {
        typed_.clear();
        long from = lastSelected_;
        long to = from < 0 ? (down ? 0 : rows_ - 1) : std::clamp(from + (down ? 1 : -1), 0L, rows_ - 1);
        if (auto d = delegate(); d && d->tableViewShouldSelectRow(*this, to) == false) return;
        if ((event.modifierFlags & ShiftKeyMask) != 0 && allowsMultipleSelection && !selected_.empty()) {
            IndexSet next = selected_;
            next.insert(to);
            changeSelection(std::move(next), to);
        } else {
            anchor_ = to;
            changeSelection({to}, to);
        }
        scrollRowToVisible(to);
        return;
    }
    if ((event.modifierFlags & (ControlKeyMask | CommandKeyMask)) == 0 && !event.characters.empty() &&
        static_cast<unsigned char>(event.characters[0]) > 0x20 && event.characters[0] != 0x7f && typeSelect(event.characters))
        return;
    Control::keyDown(event);
}

std::shared_ptr<Menu> TableView::menuForEvent(const Event&) { return menu_; }

}  // namespace kit
