// Images (pixels we draw, named images, image files) and the graphics context that draws them.
#pragma once

#include "ui/kit/Color.h"
#include "ui/kit/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Image;

// Premultiplied ARGB pixels, rows from the top.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The colour of a pixel, un-premultiplied; x from the left, row from the top.
    Color colorAt(int x, int row) const;
};

// A path of lines, arcs and rectangles; fills use the even-odd rule when asked.
class Path {
public:
    enum class Kind { Move, Line, Arc, Rect, RoundedRect, Close };
    struct Element {
        explicit Element(Kind k, Point p = {}) : kind(k), a(p) {}
        Kind kind;
        Point a;
        double radius = 0, startDeg = 0, endDeg = 0, rx = 0, ry = 0;
        bool clockwise = false;
        Rect rect;
    };

    void moveTo(Point p) { elements_.emplace_back(Kind::Move, p); }
    void lineTo(Point p) { elements_.emplace_back(Kind::Line, p); }
    // An arc around `center`, from startDeg to endDeg (counter-clockwise unless `clockwise`), joined to
    // the current point by a line.
    void arc(Point center, double radius, double startDeg, double endDeg, bool clockwise = false);
    void addRect(Rect r);
    void addRoundedRect(Rect r, double rx, double ry);
    void close() { elements_.emplace_back(Kind::Close); }

    bool evenOdd = false;
    const std::vector<Element>& elements() const { return elements_; }

private:
    std::vector<Element> elements_;
};

enum class CompositingOperation { SourceOver, Copy };

// Draws into a bitmap. Coordinates are y-up from the lower left unless the context is flipped.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    virtual Size size() const = 0;
    virtual bool isFlipped() const = 0;
    virtual void saveState() = 0;
    virtual void restoreState() = 0;
    virtual void fillRect(Rect r, Color c) = 0;
    // Copy lays the colour down as it is, its alpha replacing what lay beneath; SourceOver blends.
    virtual void fillRect(Rect r, Color c, CompositingOperation op) = 0;
    // Moves the origin (a view's frame inside its superview).
    virtual void translate(double dx, double dy) = 0;
    // Turns the y axis over within the given height (a flipped view inside one that is not, or the reverse).
    virtual void flipVertically(double height) = 0;
    virtual void fill(const Path& p, Color c) = 0;
    virtual void stroke(const Path& p, Color c, double lineWidth) = 0;
    // Intersects the clip with the path.
    virtual void clip(const Path& p) = 0;
    virtual void setHighInterpolation(bool high) = 0;
    // Draws `from` (the whole image when empty) of the image into `into`.
    virtual void drawImage(const Image& image, Rect into, Rect from, CompositingOperation op, double opacity) = 0;
    // Draws a line of text with its baseline starting at `at`.
    virtual void drawText(const std::string& text, Point at, Color c, double pointSize) = 0;
    // The advance of a line of text at the point size (an estimate where no font is at hand).
    virtual double textWidth(const std::string& text, double pointSize) {
        double chars = 0;
        for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80 ? 1 : 0;
        return chars * 0.6 * pointSize;
    }
};

using DrawingHandler = std::function<void(GraphicsContext&, Rect)>;

class Image {
public:
    // An image of the given size drawn by the handler at once (y-up, over the whole size).
    static std::shared_ptr<Image> drawn(Size size, const DrawingHandler& draw);
    static std::shared_ptr<Image> fromBitmap(Bitmap bitmap);
    // Reads an image file; null when it cannot be read.
    static std::shared_ptr<Image> fromFile(const std::string& path);

    // One cached image per registered name; null for a name never registered (or a file that cannot
    // be read).
    static std::shared_ptr<Image> named(const std::string& name);
    static void registerNamed(const std::string& name, const std::string& filePath);
    static void registerNamed(const std::string& name, Size size, DrawingHandler draw);
    static void unregisterAllNamed();

    explicit Image(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
    Size size() const { return {static_cast<double>(bitmap_.width), static_cast<double>(bitmap_.height)}; }
    bool isValid() const { return !bitmap_.isEmpty(); }
    const Bitmap& bitmap() const { return bitmap_; }

    // A new image of the new size with this image drawn scaled into it; this image stays as it is.
    std::shared_ptr<Image> resizeToNewSize(Size newSize) const;
    // The same for `image`; null when there is no valid image.
    static std::shared_ptr<Image> imageResize(const std::shared_ptr<Image>& image, Size newSize);
    // A circle for a square image: rounded corners of half the width.
    static std::shared_ptr<Image> roundedImageOfImage(const std::shared_ptr<Image>& image);
    static std::shared_ptr<Image> roundedCornerImageOfImage(const std::shared_ptr<Image>& image, double radius);
    // The image with its corners rounded to the radius (0: unchanged shape), at its whole-pixel size.
    std::shared_ptr<Image> roundCornersImageCornerRadius(long radius) const;

private:
    Bitmap bitmap_;
};

}  // namespace kit
