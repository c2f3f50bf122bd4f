// Bookmarked path: the bytes are copied in, never shared.
#include "engine/model/CMBookmarkedPath.h"

void CMBookmarkedPath::setBookmark(const std::uint8_t* data, std::int32_t length) {
    if (data == nullptr || length <= 0) {
        bookmark_.clear();
        return;
    }
    bookmark_.assign(data, data + length);
}
