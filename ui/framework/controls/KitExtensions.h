// Small helpers over the kit's text fields, split views and tab views that many windows share.
#pragma once

#include "ui/kit/Controls.h"
#include "ui/kit/PopUpButton.h"
#include "ui/kit/TableView.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace framework {

// The "not found" index.
inline constexpr long long NotFound = std::numeric_limits<std::int64_t>::max();

// The field's text; when it is empty and a placeholder is set, the placeholder.
std::string stringValueOrPlaceholderStringIfEmpty(const kit::TextField& field);
// Gives the subview at the index the width: the first by its divider, the last by the divider before it,
// a middle one by the divider after it.
void setSubviewWidthAtIndex(kit::SplitView& split, long width, std::size_t index);
// The index of the selected tab item, or NotFound.
long long selectedTabIndex(const kit::TabView& tabs);

// Adds an item by title (an item of the same title goes first), then gives the last item of the menu the
// action, key equivalent, tag and target, and returns it.
std::shared_ptr<kit::MenuItem> addItemWithTitle(kit::PopUpButton& button, const std::string& title, const kit::Selector& action,
                                                const std::string& keyEquivalent, long tag,
                                                const std::shared_ptr<kit::Responder>& target);
// Appends a separator and gives the menu's last item that tag.
void addSeparatorItemWithTag(kit::PopUpButton& button, long tag);
// Replaces the combo box's items with the values.
void setDropDownList(kit::ComboBox& box, const std::vector<kit::Value>& values);
// The row at the bottom edge of the part the table's clip view shows, or -1 when no row is there.
long lastVisibleRow(const kit::TableView& table);

}  // namespace framework
