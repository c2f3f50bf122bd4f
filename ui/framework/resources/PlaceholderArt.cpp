// Our placeholder artwork: every image name of the tables is a drawing registered with the kit's image
// catalogue. A plain name draws a rounded tile coloured from a hash of the name and marked with the first
// letters of its words; an overlay name draws a corner badge (pending amber, success green, error red) on a
// clear ground, so a composed image differs visibly from its base. A real image file registered under the
// same name later replaces the tile.
#include "ui/framework/resources/DivururResources.h"

#include "ui/framework/resources/IconTables.h"
#include "ui/kit/Image.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace framework {
namespace {

// Sizes of the tables whose images are not square icons of a fixed size.
constexpr kit::Size kCursorSize{32, 32};
constexpr kit::Size kBackgroundSize{240, 150};
constexpr kit::Size kMiscSize{96, 96};
constexpr kit::Size kApplicationIconSize{64, 64};

const kit::Color kPending(1.0, 0.72, 0.0, 1.0);
const kit::Color kSuccess(0.18, 0.72, 0.28, 1.0);
const kit::Color kError(0.86, 0.12, 0.12, 1.0);

std::uint32_t hashOfName(const std::string& name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// A mid-dark colour from the hash, so the white letters stay readable.
kit::Color tileColour(const std::string& name) {
    const std::uint32_t hash = hashOfName(name);
    auto channel = [&](int shift) { return 0.15 + 0.55 * static_cast<double>((hash >> shift) & 0xFFu) / 255.0; };
    return kit::Color(channel(0), channel(8), channel(16), 1.0);
}

// The first letters of the name's words, leaving out the family prefixes and size words ("OV", "TB", "64").
std::string lettersOf(const std::string& name) {
    static const std::set<std::string> prefixes = {"OV", "TB", "FB", "PB", "Tab", "Tools", "Touch", "Cursor", "Button",
                                                   "Pref", "Image", "Divurur12", "Divurur15", "Divurur12corelline"};
    std::vector<std::string> words;
    std::string word;
    for (char c : name + "_") {
        if (c == '_' || c == '-' || c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    std::string letters;
    for (std::size_t i = 0; i < words.size() && letters.size() < 3; ++i) {
        const std::string& w = words[i];
        if (prefixes.count(w) != 0 && i + 1 < words.size()) continue;
        if (std::isdigit(static_cast<unsigned char>(w[0])) != 0) continue;
        letters += static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    }
    return letters.empty() ? std::string("?") : letters;
}

kit::DrawingHandler tile(const std::string& name) {
    const kit::Color colour = tileColour(name);
    const std::string letters = lettersOf(name);
    return [colour, letters](kit::GraphicsContext& g, kit::Rect all) {
        const double w = all.size.width, h = all.size.height;
        const double radius = std::min(w, h) * 0.18;
        kit::Path body;
        body.addRoundedRect(kit::Rect(0.5, 0.5, w - 1, h - 1), radius, radius);
        g.fill(body, colour);
        const double point = std::min(h * 0.42, w * 0.9 / static_cast<double>(letters.size()));
        g.drawText(letters, kit::Point{w * 0.08, h * 0.5 - point * 0.35}, kit::Color(1, 1, 1, 1), point);
    };
}

// A filled badge over the lower-left quarter, on a clear ground.
kit::DrawingHandler badge(kit::Color colour) {
    return [colour](kit::GraphicsContext& g, kit::Rect all) {
        const double d = std::min(all.size.width, all.size.height) * 0.5;
        kit::Path dot;
        dot.addRoundedRect(kit::Rect(0, 0, d, d), d / 2, d / 2);
        g.fill(dot, colour);
    };
}

kit::Color badgeColour(const std::string& overlay) {
    if (overlay.find("Pending") != std::string::npos) return kPending;
    if (overlay.find("Success") != std::string::npos) return kSuccess;
    return kError;
}

struct Registrar {
    std::set<std::string> done;

    void name(const std::string& n, kit::Size size) {
        if (!done.insert(n).second) return;  // a name listed by two tables keeps its first size
        kit::Image::registerNamed(n, size, tile(n));
    }
    void overlay(const std::string& n, kit::Size size) {
        if (!done.insert(n).second) return;
        kit::Image::registerNamed(n, size, badge(badgeColour(n)));
    }
    template <std::size_t N>
    void table(const icons::IconRow (&rows)[N], kit::Size size) {
        for (const auto& row : rows) {
            if (row.isPlain()) name(row.name, size);
            if (row.isComposed()) overlay(row.overlay, size);
        }
    }
};

}  // namespace

void DivururResources::registerPlaceholderArtwork() {
    static std::once_flag once;
    std::call_once(once, [] {
        Registrar r;
        r.table(icons::k14x14, {14, 14});
        r.table(icons::k16x16, {16, 16});
        r.table(icons::k64x64, {64, 64});
        r.table(icons::k11x11, {11, 11});
        r.table(icons::k20x20, {20, 20});
        r.table(icons::k30x30, {30, 30});
        r.table(icons::k32x32, {32, 32});
        r.table(icons::k36x36, {36, 36});
        r.table(icons::k48x48, {48, 48});
        r.table(icons::kCursor, kCursorSize);
        r.table(icons::kBackground, kBackgroundSize);
        r.table(icons::kMisc, kMiscSize);
        r.name(kApplicationIconName, kApplicationIconSize);
    });
}

}  // namespace framework
