#include "ui/framework/controls/KitExtensions.h"

namespace framework {

std::string stringValueOrPlaceholderStringIfEmpty(const kit::TextField& field) {
    if (field.stringValue().empty() && !field.placeholderString().empty()) return field.placeholderString();
    return field.stringValue();
}

void setSubviewWidthAtIndex(kit::SplitView& split, long width, std::size_t index) {
    const auto& subs = split.subviews();
    if (index >= subs.size() || subs.size() < 2) return;
    if (index == 0) {
        split.setPositionOfDividerAtIndex(static_cast<double>(width), 0);
    } else if (index == subs.size() - 1) {
        split.setPositionOfDividerAtIndex(split.frame().size.width - static_cast<double>(width), index - 1);
    } else {
        split.setPositionOfDividerAtIndex(subs[index]->frame().minX() + static_cast<double>(width), index);
    }
}

long long selectedTabIndex(const kit::TabView& tabs) {
    long long i = tabs.indexOfSelectedTabViewItem();
    return i < 0 ? NotFound : i;
}

std::shared_ptr<kit::MenuItem> addItemWithTitle(kit::PopUpButton& button, const std::string& title, const kit::Selector& action,
                                                const std::string& keyEquivalent, long tag,
                                                const std::shared_ptr<kit::Responder>& target) {
    button.addItemWithTitle(title);
    auto item = button.lastItem();
    item->action = action;
    item->keyEquivalent = keyEquivalent;
    item->tag = tag;
    item->setTarget(target);
    return item;
}

void addSeparatorItemWithTag(kit::PopUpButton& button, long tag) {
    button.menu()->addSeparatorItemWithTag(tag);
}

void setDropDownList(kit::ComboBox& box, const std::vector<kit::Value>& values) {
    box.removeAllItems();
    box.addItemsWithObjectValues(values);
}

long lastVisibleRow(const kit::TableView& table) {
    kit::Rect visible = table.visibleRect();
    return table.rowAtPoint(kit::Point{visible.minX(), visible.maxY() - 1});
}

}  // namespace framework
