// One row of an image table: a plain row names an image; a composed row draws an overlay image over another
// row (always a plain one) of the same table; an empty row names nothing.
#pragma once

namespace framework::icons {

struct IconRow {
    const char* name = nullptr;     // plain rows
    int base = -1;                  // composed rows: the code of the base row
    const char* overlay = nullptr;  // composed rows: the overlay image's name

    constexpr bool isPlain() const { return name != nullptr; }
    constexpr bool isComposed() const { return overlay != nullptr && base >= 0; }
};

constexpr IconRow plain(const char* name) { return IconRow{name, -1, nullptr}; }
constexpr IconRow composed(int base, const char* overlay) { return IconRow{nullptr, base, overlay}; }

}  // namespace framework::icons
