// Outline views: a table whose rows are the items of a tree, asked of a data source item by item. The
// rows are the expanded part of the tree; items keep their identity (and their expanded state) across
// reloads, and the view holds the items it shows until the next reload.
#pragma once

#include "ui/kit/TableView.h"

#include <unordered_map>
#include <unordered_set>

namespace kit {

class OutlineView;
using Item = std::shared_ptr<Object>;

class OutlineViewDataSource {
public:
    virtual ~OutlineViewDataSource() = default;
    // A null item is the root.
    virtual long outlineViewNumberOfChildrenOfItem(OutlineView&, const Item& /*item*/) { return 0; }
    virtual Item outlineViewChildOfItem(OutlineView&, long /*index*/, const Item& /*item*/) { return nullptr; }
    virtual bool outlineViewIsItemExpandable(OutlineView&, const Item& /*item*/) { return false; }
    virtual Value outlineViewObjectValue(OutlineView&, TableColumn*, const Item& /*item*/) { return {}; }
    virtual void outlineViewSetObjectValue(OutlineView&, const Value&, TableColumn*, const Item& /*item*/) {}
    // Drag of items: writes them; true starts the drag.
    virtual std::optional<bool> outlineViewWriteItems(OutlineView&, const std::vector<Item>&, Pasteboard&) { return std::nullopt; }
    virtual std::optional<DragOperation> outlineViewValidateDrop(OutlineView&, const DraggingInfo&, const Item& /*item*/, long /*childIndex*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> outlineViewAcceptDrop(OutlineView&, const DraggingInfo&, const Item& /*item*/, long /*childIndex*/) {
        return std::nullopt;
    }
};

class OutlineViewDelegate {
public:
    virtual ~OutlineViewDelegate() = default;
    virtual std::optional<std::shared_ptr<View>> outlineViewViewForTableColumn(OutlineView&, TableColumn*, const Item&) {
        return std::nullopt;
    }
    virtual std::optional<bool> outlineViewShouldSelectItem(OutlineView&, const Item&) { return std::nullopt; }
    virtual std::optional<bool> outlineViewShouldEditTableColumn(OutlineView&, TableColumn*, const Item&) { return std::nullopt; }
    virtual void outlineViewSelectionDidChange(OutlineView&) {}
    virtual void outlineViewWillDisplayCell(OutlineView&, Cell&, TableColumn*, const Item&) {}
};

class OutlineView : public TableView {
public:
    using TableView::TableView;

    std::shared_ptr<OutlineViewDataSource> dataSource() const { return source_.lock(); }
    void setDataSource(const std::shared_ptr<OutlineViewDataSource>& s) { source_ = s; }
    std::shared_ptr<OutlineViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<OutlineViewDelegate>& d) { delegate_ = d; }

    double indentationPerLevel = 16;

    // Asks the tree again from the root; expanded items stay expanded.
    void reloadData();
    // Asks the item again, with its children when told.
    void reloadItem(const Item& item, bool reloadChildren = false);

    Item itemAtRow(long row) const;
    long rowForItem(const Item& item) const;
    long levelForRow(long row) const;
    long levelForItem(const Item& item) const { return levelForRow(rowForItem(item)); }
    Item parentForItem(const Item& item) const;
    bool isExpandable(const Item& item);
    bool isItemExpanded(const Item& item) const;
    void expandItem(const Item& item, bool expandChildren = false);
    void collapseItem(const Item& item, bool collapseChildren = false);

    void mouseDown(const Event& event) override;
    void keyDown(const Event& event) override;
    void draw(Rect dirty, GraphicsContext& context) override;
    // The first column's cells are indented by level, after the disclosure mark.
    Rect frameOfCellAtColumn(long column, long row) const override;

protected:
    void setUp() override;

private:
    struct Node {
        Item item;
        long level = 0;
        long parentRow = -1;
    };
    class Adapter;
    friend class Adapter;
    void flatten();
    void appendChildren(const Item& parent, long level, long parentRow);
    Rect disclosureRect(long row) const;

    std::weak_ptr<OutlineViewDataSource> source_;
    std::weak_ptr<OutlineViewDelegate> delegate_;
    std::shared_ptr<Adapter> adapter_;
    std::vector<Node> nodes_;
    std::unordered_map<const Object*, long> rowOf_;
    std::unordered_set<const Object*> expanded_;
    std::vector<Item> expandedHeld_;  // keeps the expanded items' addresses from being reused
};

}  // namespace kit
