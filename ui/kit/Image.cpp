// Images: drawing through the backend's graphics context, named images and the image helpers.
#include "ui/kit/Image.h"

#include "ui/kit/Backend.h"
#include "ui/kit/Object.h"

#include <cmath>
#include <map>
#include <mutex>

namespace kit {
namespace {

struct NamedEntry {
    std::string file;
    Size size;
    DrawingHandler draw;
    std::shared_ptr<Image> cached;
    bool tried = false;
};

std::mutex gNamedMutex;
std::map<std::string, NamedEntry>& namedImages() {
    static std::map<std::string, NamedEntry> images;
    return images;
}

// Draws into a new bitmap of the size, or gives nothing without a backend to draw with.
std::shared_ptr<Image> render(Size size, const DrawingHandler& draw) {
    auto* b = backend();
    int w = static_cast<int>(std::ceil(size.width)), h = static_cast<int>(std::ceil(size.height));
    if (b == nullptr || w <= 0 || h <= 0) {
        if (b == nullptr) reportError("an image was drawn with no backend installed");
        return nullptr;
    }
    Bitmap bitmap(w, h);
    {
        auto ctx = b->makeContext(bitmap, false);
        draw(*ctx, Rect(0, 0, size.width, size.height));
    }
    return std::make_shared<Image>(std::move(bitmap));
}

}  // namespace

Color Bitmap::colorAt(int x, int row) const {
    if (x < 0 || row < 0 || x >= width || row >= height) return Color::clearColor();
    std::uint32_t p = pixels[static_cast<std::size_t>(row) * width + x];
    double a = ((p >> 24) & 0xFF) / 255.0;
    if (a == 0) return Color::clearColor();
    auto un = [a](std::uint32_t c) { return std::round(std::min(255.0, c / a)) / 255.0; };
    return Color(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a);
}

void Path::arc(Point center, double radius, double startDeg, double endDeg, bool clockwise) {
    Element e(Kind::Arc, center);
    e.radius = radius;
    e.startDeg = startDeg;
    e.endDeg = endDeg;
    e.clockwise = clockwise;
    elements_.push_back(e);
}

void Path::addRect(Rect r) {
    Element e(Kind::Rect);
    e.rect = r;
    elements_.push_back(e);
}

void Path::addRoundedRect(Rect r, double rx, double ry) {
    Element e(Kind::RoundedRect);
    e.rect = r;
    e.rx = rx;
    e.ry = ry;
    elements_.push_back(e);
}

std::shared_ptr<Image> Image::drawn(Size size, const DrawingHandler& draw) { return render(size, draw); }

std::shared_ptr<Image> Image::fromBitmap(Bitmap bitmap) {
    if (bitmap.isEmpty()) return nullptr;
    return std::make_shared<Image>(std::move(bitmap));
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    auto* b = backend();
    if (b == nullptr) return nullptr;
    auto bitmap = b->readImageFile(path);
    if (!bitmap || bitmap->isEmpty()) return nullptr;
    return std::make_shared<Image>(std::move(*bitmap));
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    NamedEntry entry;
    {
        std::lock_guard lock(gNamedMutex);
        auto it = namedImages().find(name);
        if (it == namedImages().end()) return nullptr;
        if (it->second.tried) return it->second.cached;
        entry = it->second;
    }
    // Drawn outside the lock: a drawing handler may compose other named images.
    auto image = entry.draw ? render(entry.size, entry.draw) : fromFile(entry.file);
    std::lock_guard lock(gNamedMutex);
    auto it = namedImages().find(name);
    if (it == namedImages().end()) return image;
    if (!it->second.tried) {
        it->second.tried = true;
        it->second.cached = image;
    }
    return it->second.cached;
}

void Image::registerNamed(const std::string& name, const std::string& filePath) {
    std::lock_guard lock(gNamedMutex);
    namedImages()[name] = NamedEntry{filePath, {}, nullptr, nullptr, false};
}

void Image::registerNamed(const std::string& name, Size size, DrawingHandler draw) {
    std::lock_guard lock(gNamedMutex);
    namedImages()[name] = NamedEntry{{}, size, std::move(draw), nullptr, false};
}

void Image::unregisterAllNamed() {
    std::lock_guard lock(gNamedMutex);
    namedImages().clear();
}

std::shared_ptr<Image> Image::resizeToNewSize(Size newSize) const {
    if (!isValid()) return nullptr;
    return render(newSize, [this, newSize](GraphicsContext& ctx, Rect) {
        ctx.setHighInterpolation(true);
        ctx.drawImage(*this, Rect(0, 0, newSize.width, newSize.height), Rect(), CompositingOperation::SourceOver, 1.0);
    });
}

std::shared_ptr<Image> Image::imageResize(const std::shared_ptr<Image>& image, Size newSize) {
    if (!image || !image->isValid()) return nullptr;
    return image->resizeToNewSize(newSize);
}

std::shared_ptr<Image> Image::roundedImageOfImage(const std::shared_ptr<Image>& image) {
    if (!image) return nullptr;
    return roundedCornerImageOfImage(image, image->size().width / 2);
}

std::shared_ptr<Image> Image::roundedCornerImageOfImage(const std::shared_ptr<Image>& image, double radius) {
    if (!image || !image->isValid()) return nullptr;
    Size size = image->size();
    return render(size, [&](GraphicsContext& ctx, Rect all) {
        ctx.setHighInterpolation(true);
        Path clip;
        clip.addRoundedRect(all, radius, radius);
        clip.evenOdd = true;
        ctx.clip(clip);
        ctx.drawImage(*image, all, Rect(), CompositingOperation::SourceOver, 1.0);
    });
}

std::shared_ptr<Image> Image::roundCornersImageCornerRadius(long radius) const {
    if (!isValid()) return nullptr;
    Size whole{std::trunc(size().width), std::trunc(size().height)};
    return render(whole, [&](GraphicsContext& ctx, Rect all) {
        Path clip;
        if (radius == 0) {
            clip.addRect(all);
        } else {
            // Four quarter arcs through the corners, from the middle of the right edge counter-clockwise.
            double r = static_cast<double>(radius);
            double w = all.size.width, h = all.size.height;
            clip.moveTo({w, h / 2});
            clip.arc({w - r, h - r}, r, 0, 90);
            clip.arc({r, h - r}, r, 90, 180);
            clip.arc({r, r}, r, 180, 270);
            clip.arc({w - r, r}, r, 270, 360);
            clip.close();
        }
        ctx.clip(clip);
        ctx.drawImage(*this, all, Rect(), CompositingOperation::SourceOver, 1.0);
    });
}

}  // namespace kit
