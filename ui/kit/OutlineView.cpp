// The outline view shows its tree through the table: an adapter answers the table's row questions from
// the flattened expanded tree, and the first column is indented by level with a disclosure mark.
#include "ui/kit/OutlineView.h"

#include "ui/kit/Image.h"

#include <algorithm>

namespace kit {

class OutlineView::Adapter final : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Adapter(OutlineView& o) : outline(o) {}
    OutlineView& outline;

    long numberOfRowsInTableView(TableView&) override { return static_cast<long>(outline.nodes_.size()); }
    Value tableViewObjectValue(TableView&, TableColumn* c, long row) override {
        auto s = outline.dataSource();
        return s ? s->outlineViewObjectValue(outline, c, outline.itemAtRow(row)) : Value();
    }
    void tableViewSetObjectValue(TableView&, const Value& v, TableColumn* c, long row) override {
        if (auto s = outline.dataSource()) s->outlineViewSetObjectValue(outline, v, c, outline.itemAtRow(row));
    }
    std::optional<bool> tableViewWriteRowsWithIndexes(TableView&, const IndexSet& rows, Pasteboard& board) override {
        auto s = outline.dataSource();
        if (!s) return std::nullopt;
        std::vector<Item> items;
        for (long r : rows)
            if (auto item = outline.itemAtRow(r)) items.push_back(item);
        return s->outlineViewWriteItems(outline, items, board);
    }
    // A drop lands on the item under it (none below the last row).
    std::optional<DragOperation> tableViewValidateDrop(TableView&, const DraggingInfo& info, long row, DropOperation) override {
        auto s = outline.dataSource();
        return s ? s->outlineViewValidateDrop(outline, info, outline.itemAtRow(row), -1) : std::nullopt;
    }
    std::optional<bool> tableViewAcceptDrop(TableView&, const DraggingInfo& info, long row, DropOperation) override {
        auto s = outline.dataSource();
        return s ? s->outlineViewAcceptDrop(outline, info, outline.itemAtRow(row), -1) : std::nullopt;
    }

    std::optional<std::shared_ptr<View>> tableViewViewForTableColumn(TableView&, TableColumn* c, long row) override {
        auto d = outline.delegate();
        return d ? d->outlineViewViewForTableColumn(outline, c, outline.itemAtRow(row)) : std::nullopt;
    }
    std::optional<bool> tableViewShouldEditTableColumn(TableView&, TableColumn* c, long row) override {
        auto d = outline.delegate();
        return d ? d->outlineViewShouldEditTableColumn(outline, c, outline.itemAtRow(row)) : std::nullopt;
    }
    std::optional<bool> tableViewShouldSelectRow(TableView&, long row) override {
        auto d = outline.delegate();
        return d ? d->outlineViewShouldSelectItem(outline, outline.itemAtRow(row)) : std::nullopt;
    }
    void tableViewSelectionDidChange(TableView&) override {
        if (auto d = outline.delegate()) d->outlineViewSelectionDidChange(outline);
    }
    void tableViewWillDisplayCell(TableView&, Cell& cell, TableColumn* c, long row) override {
        if (auto d = outline.delegate()) d->outlineViewWillDisplayCell(outline, cell, c, outline.itemAtRow(row));
    }
};

void OutlineView::setUp() {
    TableView::setUp();
    adapter_ = std::make_shared<Adapter>(*this);
    TableView::setDataSource(std::shared_ptr<TableViewDataSource>(adapter_, adapter_.get()));
    TableView::setDelegate(std::shared_ptr<TableViewDelegate>(adapter_, adapter_.get()));
}

void OutlineView::appendChildren(const Item& parent, long level, long parentRow) {
    auto s = dataSource();
    if (!s) return;
    long n = s->outlineViewNumberOfChildrenOfItem(*this, parent);
    for (long i = 0; i < n; ++i) {
        Item child = s->outlineViewChildOfItem(*this, i, parent);
        if (!child || rowOf_.count(child.get()) != 0) continue;  // an item shows once
        long row = static_cast<long>(nodes_.size());
        nodes_.push_back(Node{child, level, parentRow});
        rowOf_[child.get()] = row;
        if (expanded_.count(child.get()) != 0 && s->outlineViewIsItemExpandable(*this, child)) appendChildren(child, level + 1, row);
    }
}

void OutlineView::flatten() {
    // Selected items are selected again where they now stand.
    std::vector<Item> selectedItems;
    for (long r : selectedRowIndexes()) selectedItems.push_back(itemAtRow(r));
    Item last = itemAtRow(selectedRow());
    std::vector<Node> old = std::move(nodes_);  // held until the new tree is read
    nodes_.clear();
    rowOf_.clear();
    appendChildren(nullptr, 0, -1);
    // Expanded items no longer in the tree are forgotten.
    std::erase_if(expandedHeld_, [&](const Item& i) {
        if (rowOf_.count(i.get()) != 0) return false;
        expanded_.erase(i.get());
        return true;
    });
    TableView::reloadData();
    IndexSet rows;
    for (auto& i : selectedItems)
        if (long r = rowForItem(i); r >= 0) rows.insert(r);
    if (rows != selectedRowIndexes()) {
        deselectAll();
        selectRowIndexes(rows, false);
        if (long r = rowForItem(last); r >= 0) selectRowIndexes({r}, true);
    }
}

void OutlineView::reloadData() { flatten(); }

void OutlineView::reloadItem(const Item& item, bool reloadChildren) {
    if (reloadChildren || !item) return flatten();
    long row = rowForItem(item);
    if (row >= 0) reloadDataForRowIndexes({row}, {});
}

Item OutlineView::itemAtRow(long row) const {
    if (row < 0 || row >= static_cast<long>(nodes_.size())) return nullptr;
    return nodes_[static_cast<std::size_t>(row)].item;
}

long OutlineView::rowForItem(const Item& item) const {
    auto it = item ? rowOf_.find(item.get()) : rowOf_.end();
    return it == rowOf_.end() ? -1 : it->second;
}

long OutlineView::levelForRow(long row) const {
    if (row < 0 || row >= static_cast<long>(nodes_.size())) return -1;
    return nodes_[static_cast<std::size_t>(row)].level;
}

Item OutlineView::parentForItem(const Item& item) const {
    long row = rowForItem(item);
    return row < 0 ? nullptr : itemAtRow(nodes_[static_cast<std::size_t>(row)].parentRow);
}

bool OutlineView::isExpandable(const Item& item) {
    auto s = dataSource();
    return item && s && s->outlineViewIsItemExpandable(*this, item);
}

bool OutlineView::isItemExpanded(const Item& item) const { return item && expanded_.count(item.get()) != 0; }

void OutlineView::expandItem(const Item& item, bool expandChildren) {
    if (!item) {  // everything, when asked with the children
        if (expandChildren)
            for (std::size_t i = 0; i < nodes_.size(); ++i) {
                Item each = nodes_[i].item;  // the rows change as items open
                expandItem(each, true);
            }
        return;
    }
    if (!isExpandable(item)) return;
    if (expanded_.insert(item.get()).second) expandedHeld_.push_back(item);
    flatten();
    if (!expandChildren) return;
    long row = rowForItem(item);
    for (std::size_t r = static_cast<std::size_t>(row) + 1; row >= 0 && r < nodes_.size() && nodes_[r].level > nodes_[static_cast<std::size_t>(row)].level; ++r)
        if (Item each = nodes_[r].item; isExpandable(each) && !isItemExpanded(each)) expandItem(each, true);
}

void OutlineView::collapseItem(const Item& item, bool collapseChildren) {
    if (!item || expanded_.erase(item.get()) == 0) return;
    std::erase(expandedHeld_, item);
    if (collapseChildren) {
        long row = rowForItem(item);
        for (std::size_t r = static_cast<std::size_t>(row) + 1; row >= 0 && r < nodes_.size() && nodes_[r].level > nodes_[static_cast<std::size_t>(row)].level; ++r) {
            expanded_.erase(nodes_[r].item.get());
            std::erase(expandedHeld_, nodes_[r].item);
        }
    }
    flatten();
}

Rect OutlineView::disclosureRect(long row) const {
    Rect r = rectOfRow(row);
    if (r.isEmpty() || tableColumns().empty()) return Rect();
    Rect col = rectOfColumn(0);
    double x = col.minX() + static_cast<double>(levelForRow(row)) * indentationPerLevel;
    return Rect(x, r.minY(), indentationPerLevel, r.size.height);
}

Rect OutlineView::frameOfCellAtColumn(long column, long row) const {
    Rect f = TableView::frameOfCellAtColumn(column, row);
    if (column != 0 || f.isEmpty()) return f;
    double indent = std::min(f.size.width, static_cast<double>(levelForRow(row) + 1) * indentationPerLevel);
    return Rect(f.minX() + indent, f.minY(), f.size.width - indent, f.size.height);
}

void OutlineView::mouseDown(const Event& event) {
    Point p = locationOf(event);
    long row = rowAtPoint(p);
    Rect mark = disclosureRect(row);
    if (row >= 0 && p.x >= mark.minX() && p.x < mark.maxX()) {
        Item item = itemAtRow(row);
        if (isExpandable(item)) {
            if (isItemExpanded(item)) collapseItem(item);
            else expandItem(item);
            return;
        }
    }
    TableView::mouseDown(event);
}

void OutlineView::keyDown(const Event& event) {
    bool left = event.keyCode == static_cast<int>(keys::LeftArrow), right = event.keyCode == static_cast<int>(keys::RightArrow);
    if ((left || right) && selectedRow() >= 0) {
        Item item = itemAtRow(selectedRow());
        if (right) expandItem(item);
        else if (isItemExpanded(item)) collapseItem(item);
        else if (auto parent = parentForItem(item)) selectRowIndexes({rowForItem(parent)}, false);
        return;
    }
    TableView::keyDown(event);
}

void OutlineView::draw(Rect dirty, GraphicsContext& context) {
    // The table draws the rows, then the disclosure marks go on top.
    TableView::draw(dirty, context);
    auto [first, count] = rowsInRect(visibleRect());
    Color ink = Color::textColor().resolved(effectiveAppearance());
    for (long r = first; r < first + count; ++r) {
        Item item = itemAtRow(r);
        if (!isExpandable(item)) continue;
        Rect m = disclosureRect(r);
        double cx = m.minX() + m.size.width / 2, cy = m.minY() + m.size.height / 2;
        Path p;
        if (isItemExpanded(item)) {
            p.moveTo({cx - 4, cy - 2});
            p.lineTo({cx + 4, cy - 2});
            p.lineTo({cx, cy + 3});
        } else {
            p.moveTo({cx - 2, cy - 4});
            p.lineTo({cx + 3, cy});
            p.lineTo({cx - 2, cy + 4});
        }
        p.close();
        context.fill(p, isRowSelected(r) ? selectedTextColor() : ink);
    }
}

}  // namespace kit
