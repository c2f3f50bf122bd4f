// The application's folders and identity, and every image of the interface by size and icon code. Class of
// static members: it keeps only the remembered support folder and creates no folder itself.
#pragma once

#include "ui/kit/Geometry.h"
#include "ui/kit/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kit {
class Image;
}

namespace framework {

// Build constants of the application's identity.
inline constexpr const char* kApplicationName = "Divurur Corelline for PostgreSQL";
inline constexpr const char* kBundleIdentifier = "com.halvenstromtamberlin.divurur.corelline.postgresql";
inline constexpr const char* kApplicationIconName = "Divurur_Corelline_AppIcon";

class DivururResources {
public:
    DivururResources() = delete;

    using ImagePtr = std::shared_ptr<kit::Image>;
    // Icon codes are unsigned; a negative code passed in lies above every table.
    using IconCode = std::size_t;

    // The user's data folder + "Halvenstrom Tamberlin/Divurur CC"; remembered after the first success, none
    // (and nothing remembered) when the user has no data folder.
    static std::optional<kit::URL> applicationSupportFolderURL();
    static std::optional<std::string> applicationSupportFolderPath();
    static std::optional<kit::URL> applicationSupportTmpFolderURL();
    static std::optional<kit::URL> applicationSupportCommonFolderURL();
    static std::optional<std::string> applicationSupportCommonFolderPath();
    // The product-line folder of applicationName(); none for a name the product-line table lacks.
    static std::optional<std::string> applicationSupportProductLineFolderName();
    static std::optional<kit::URL> applicationSupportProductLineFolderURL();
    static std::optional<std::string> applicationSupportProductLineFolderPath();
    // The user's caches folder ($XDG_CACHE_HOME, else ~/.cache); none without a home folder.
    static std::optional<std::string> applicationCachesFolderPath();
    static std::optional<kit::URL> applicationCachesFolderURL();
    // The caches folder + the bundle identifier.
    static std::optional<kit::URL> applicationCachesProductLineFolderURL();
    static std::optional<std::string> applicationCachesProductLineFolderPath();
    static std::string applicationName() { return kApplicationName; }
    static std::string bundleIdentifier() { return kBundleIdentifier; }
    static ImagePtr applicationIcon();

    // The product-line table: both editions of one kind share a folder; exact, case-sensitive names.
    static std::optional<std::string> productLineFolderNameForApplicationName(std::string_view applicationName);

    // The base with the overlay drawn into the rectangle (y-up, in the new image's coordinates) as a new image
    // of the base's size; the very base for a null overlay, null for a null base.
    static ImagePtr stackedImageForBaseImage(const ImagePtr& base, const ImagePtr& overlay, kit::Rect overlayRect);
    // The same with the overlay scaled over the whole base.
    static ImagePtr stackedImageForBaseImage(const ImagePtr& base, const ImagePtr& overlay);

    // Images by icon code; null for a code the table does not list. Plain rows answer the same cached image
    // every time; composed rows compose a new image on every call.
    static ImagePtr divurur14x14IconWithType(IconCode code);
    static ImagePtr divurur16x16IconWithType(IconCode code);
    static ImagePtr divurur64x64IconWithType(IconCode code);
    static ImagePtr divurur11x11IconWithType(IconCode code);
    static ImagePtr divurur20x20IconWithType(IconCode code);
    static ImagePtr divurur30x30IconWithType(IconCode code);
    static ImagePtr divurur32x32IconWithType(IconCode code);
    static ImagePtr divurur36x36IconWithType(IconCode code);
    static ImagePtr divurur48x48IconWithType(IconCode code);
    static ImagePtr divururCursorIconWithType(IconCode code);
    static ImagePtr backgroundImageWithType(IconCode code);
    static ImagePtr miscIconWithType(IconCode code);

    // Registers the placeholder artwork of every name the tables list with the kit's image catalogue (once; the
    // lookups do it themselves). A real image registered later under the same name replaces its tile.
    static void registerPlaceholderArtwork();

    // Tests: replaces the lookup of the user's data folder and forgets the remembered support folder; an
    // empty function restores the real lookup.
    static void setDataFolderLookupForTesting(std::function<std::optional<std::string>()> lookup);
};

}  // namespace framework
