// The engine's list of convertible encodings in the form the encoding menus read.
#include "ui/framework/controls/StringEncodings.h"

#include "engine/formats/CodePages.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kUTF8CodePage = 65001;

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

}  // namespace

namespace framework {

std::vector<kit::Value> availableEncodingsIfWindowsCodePageAvailableOnly(bool windowsCodePageOnly) {
    auto entries = ::availableEncodingsIfWindowsCodePageAvailableOnly(windowsCodePageOnly);
    if (windowsCodePageOnly)
        std::erase_if(entries, [](const STEncodingEntry& e) { return e.codepage < 0; });
    auto displayName = [](const STEncodingEntry& e) { return e.displayName.empty() ? e.localizedName : e.displayName; };
    std::stable_sort(entries.begin(), entries.end(), [&](const STEncodingEntry& a, const STEncodingEntry& b) {
        bool au = a.codepage == kUTF8CodePage, bu = b.codepage == kUTF8CodePage;
        if (au != bu) return au;
        return lessIgnoringCase(displayName(a), displayName(b));
    });
    std::vector<kit::Value> out;
    out.reserve(entries.size());
    for (const auto& e : entries) {
        kit::Value d{kit::Value::Dictionary{}};
        d.set("codepage", static_cast<long long>(e.codepage));
        d.set("NSStringEncoding", static_cast<long long>(e.NSStringEncoding));
        d.set("displayName", displayName(e));
        d.set("localizedName", e.localizedName);
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace framework
