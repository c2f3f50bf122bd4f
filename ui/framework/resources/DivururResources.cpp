// The application's folders and identity, and the image tables' one lookup.
#include "ui/framework/resources/DivururResources.h"

#include "engine/runtime/AppFolders.h"
#include "ui/framework/resources/IconTables.h"
#include "ui/kit/Image.h"

#include <mutex>
#include <utility>

namespace framework {
namespace {

struct SupportFolderState {
    std::mutex mutex;
    std::optional<kit::URL> remembered;
    std::function<std::optional<std::string>()> lookup;
};

SupportFolderState& supportFolderState() {
    static SupportFolderState state;
    return state;
}

std::optional<kit::URL> appended(const std::optional<kit::URL>& folder, const std::string& name) {
    if (!folder) return std::nullopt;
    return kit::URL::fileURLWithPath(folder->path() + "/" + name);
}

std::optional<std::string> pathOf(const std::optional<kit::URL>& url) {
    if (!url) return std::nullopt;
    return url->path();
}

struct ProductLine {
    const char* applicationName;
    const char* folderName;
};

constexpr ProductLine kProductLines[] = {
    {"Divurur for MySQL", "Divurur for MySQL"},
    {"Divurur Corelline for MySQL", "Divurur for MySQL"},
    {"Divurur for MariaDB", "Divurur for MariaDB"},
    {"Divurur Corelline for MariaDB", "Divurur for MariaDB"},
    {"Divurur for PostgreSQL", "Divurur for PostgreSQL"},
    {"Divurur Corelline for PostgreSQL", "Divurur for PostgreSQL"},
    {"Divurur for SQL Server", "Divurur for SQL Server"},
    {"Divurur Corelline for SQL Server", "Divurur for SQL Server"},
    {"Divurur for Oracle", "Divurur for Oracle"},
    {"Divurur Corelline for Oracle", "Divurur for Oracle"},
    {"Divurur for SQLite", "Divurur for SQLite"},
    {"Divurur Corelline for SQLite", "Divurur for SQLite"},
    {"Divurur for MongoDB", "Divurur for MongoDB"},
    {"Divurur Corelline for MongoDB", "Divurur for MongoDB"},
    {"Divurur Ultrane", "Divurur Ultrane"},
    {"Divurur Ultrane Corelline", "Divurur Ultrane"},
};

template <std::size_t N>
DivururResources::ImagePtr lookUp(const icons::IconRow (&table)[N], DivururResources::IconCode code) {
    if (code >= N) return nullptr;
    DivururResources::registerPlaceholderArtwork();
    const icons::IconRow& row = table[code];
    if (row.isPlain()) return kit::Image::named(row.name);
    if (row.isComposed())
        return DivururResources::stackedImageForBaseImage(lookUp(table, static_cast<DivururResources::IconCode>(row.base)),
                                                          kit::Image::named(row.overlay));
    return nullptr;
}

}  // namespace

std::optional<kit::URL> DivururResources::applicationSupportFolderURL() {
    auto& state = supportFolderState();
    std::lock_guard lock(state.mutex);
    if (state.remembered) return state.remembered;
    const auto data = state.lookup ? state.lookup() : userDataFolder();
    if (!data) return std::nullopt;
    state.remembered = kit::URL::fileURLWithPath(*data + "/" + AppFolderNames::Company + "/" + AppFolderNames::Suite);
    return state.remembered;
}

void DivururResources::setDataFolderLookupForTesting(std::function<std::optional<std::string>()> lookup) {
    auto& state = supportFolderState();
    std::lock_guard lock(state.mutex);
    state.lookup = std::move(lookup);
    state.remembered.reset();
}

std::optional<std::string> DivururResources::applicationSupportFolderPath() { return pathOf(applicationSupportFolderURL()); }

std::optional<kit::URL> DivururResources::applicationSupportTmpFolderURL() {
    return appended(applicationSupportFolderURL(), AppFolderNames::Tmp);
}

std::optional<kit::URL> DivururResources::applicationSupportCommonFolderURL() {
    return appended(applicationSupportFolderURL(), AppFolderNames::Common);
}

std::optional<std::string> DivururResources::applicationSupportCommonFolderPath() {
    return pathOf(applicationSupportCommonFolderURL());
}

std::optional<std::string> DivururResources::productLineFolderNameForApplicationName(std::string_view applicationName) {
    for (const auto& line : kProductLines)
        if (applicationName == line.applicationName) return std::string(line.folderName);
    return std::nullopt;
}

std::optional<std::string> DivururResources::applicationSupportProductLineFolderName() {
    return productLineFolderNameForApplicationName(applicationName());
}

std::optional<kit::URL> DivururResources::applicationSupportProductLineFolderURL() {
    const auto name = applicationSupportProductLineFolderName();
    if (!name) return std::nullopt;
    return appended(applicationSupportFolderURL(), *name);
}

std::optional<std::string> DivururResources::applicationSupportProductLineFolderPath() {
    return pathOf(applicationSupportProductLineFolderURL());
}

std::optional<std::string> DivururResources::applicationCachesFolderPath() { return userCachesFolder(); }

std::optional<kit::URL> DivururResources::applicationCachesFolderURL() {
    const auto path = applicationCachesFolderPath();
    if (!path) return std::nullopt;
    return kit::URL::fileURLWithPath(*path);
}

std::optional<kit::URL> DivururResources::applicationCachesProductLineFolderURL() {
    return appended(applicationCachesFolderURL(), bundleIdentifier());
}

std::optional<std::string> DivururResources::applicationCachesProductLineFolderPath() {
    return pathOf(applicationCachesProductLineFolderURL());
}

DivururResources::ImagePtr DivururResources::applicationIcon() {
    registerPlaceholderArtwork();
    return kit::Image::named(kApplicationIconName);
}

DivururResources::ImagePtr DivururResources::stackedImageForBaseImage(const ImagePtr& base, const ImagePtr& overlay,
                                                                      kit::Rect overlayRect) {
    if (!base) return nullptr;
    if (!overlay) return base;
    const kit::Size size = base->size();
    return kit::Image::drawn(size, [&](kit::GraphicsContext& g, kit::Rect) {
        g.drawImage(*base, kit::Rect(0, 0, size.width, size.height), kit::Rect(), kit::CompositingOperation::SourceOver, 1.0);
        g.drawImage(*overlay, overlayRect, kit::Rect(), kit::CompositingOperation::SourceOver, 1.0);
    });
}

DivururResources::ImagePtr DivururResources::stackedImageForBaseImage(const ImagePtr& base, const ImagePtr& overlay) {
    if (!base) return nullptr;
    return stackedImageForBaseImage(base, overlay, kit::Rect(0, 0, base->size().width, base->size().height));
}

DivururResources::ImagePtr DivururResources::divurur14x14IconWithType(IconCode code) { return lookUp(icons::k14x14, code); }
DivururResources::ImagePtr DivururResources::divurur16x16IconWithType(IconCode code) { return lookUp(icons::k16x16, code); }
DivururResources::ImagePtr DivururResources::divurur64x64IconWithType(IconCode code) { return lookUp(icons::k64x64, code); }
DivururResources::ImagePtr DivururResources::divurur11x11IconWithType(IconCode code) { return lookUp(icons::k11x11, code); }
DivururResources::ImagePtr DivururResources::divurur20x20IconWithType(IconCode code) { return lookUp(icons::k20x20, code); }
DivururResources::ImagePtr DivururResources::divurur30x30IconWithType(IconCode code) { return lookUp(icons::k30x30, code); }
DivururResources::ImagePtr DivururResources::divurur32x32IconWithType(IconCode code) { return lookUp(icons::k32x32, code); }
DivururResources::ImagePtr DivururResources::divurur36x36IconWithType(IconCode code) { return lookUp(icons::k36x36, code); }
DivururResources::ImagePtr DivururResources::divurur48x48IconWithType(IconCode code) { return lookUp(icons::k48x48, code); }
DivururResources::ImagePtr DivururResources::divururCursorIconWithType(IconCode code) { return lookUp(icons::kCursor, code); }
DivururResources::ImagePtr DivururResources::backgroundImageWithType(IconCode code) { return lookUp(icons::kBackground, code); }
DivururResources::ImagePtr DivururResources::miscIconWithType(IconCode code) { return lookUp(icons::kMisc, code); }

}  // namespace framework
