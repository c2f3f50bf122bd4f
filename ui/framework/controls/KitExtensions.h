// Small helpers over the kit's text fields, split views and tab views that many windows share.
#pragma once

#include "ui/kit/Controls.h"

#include <cstdint>
#include <limits>
#include <string>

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

}  // namespace framework
