// Images drawn through Qt, read back by pixel in colours we draw: composition, rounded corners, resizing
// that leaves its source alone, named images.
#include "ui/kit/Backend.h"
#include "ui/kit/Image.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kit {
namespace {

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

// 16 by 8: red on the lower half, blue on the upper half (y-up).
std::shared_ptr<Image> halves() {
    return Image::drawn({16, 8}, [](GraphicsContext& g, Rect) {
        g.fillRect(Rect(0, 0, 16, 4), kRed);
        g.fillRect(Rect(0, 4, 16, 4), kBlue);
    });
}

bool near(Color a, Color b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 0.02; };
    return close(a.red(), b.red()) && close(a.green(), b.green()) && close(a.blue(), b.blue()) && close(a.alpha(), b.alpha());
}

#define EXPECT_COLOR(actual, expected) EXPECT_TRUE(near(actual, expected)) << "got " << (actual).argb() << " want " << (expected).argb()

TEST(ImagesQt, DrawYUpAndComposeSourceOverOrCopyAtAnOpacity) {
    auto image = halves();
    ASSERT_TRUE(image);
    EXPECT_COLOR(image->bitmap().colorAt(3, 7), kRed);   // bottom row
    EXPECT_COLOR(image->bitmap().colorAt(3, 0), kBlue);  // top row

    auto composed = Image::drawn({16, 8}, [&](GraphicsContext& g, Rect all) {
        g.fillRect(all, kGreen);
        g.drawImage(*image, Rect(0, 0, 8, 8), Rect(0, 0, 16, 4), CompositingOperation::SourceOver, 0.5);  // red half
        g.drawImage(*image, Rect(8, 0, 8, 8), Rect(), CompositingOperation::Copy, 0.5);
    });
    ASSERT_TRUE(composed);
    EXPECT_COLOR(composed->bitmap().colorAt(2, 2), Color(0.5, 0.5, 0, 1));  // half red over green
    // Copy replaces the destination: half-transparent blue (top) and red (bottom), no green left.
    EXPECT_COLOR(composed->bitmap().colorAt(12, 1), Color(0, 0, 1, 0.5));
    EXPECT_COLOR(composed->bitmap().colorAt(12, 6), Color(1, 0, 0, 0.5));
}

TEST(ImagesQt, AFlippedContextCountsFromTheTop) {
    Bitmap bitmap(4, 4);
    {
        auto g = backend()->makeContext(bitmap, true);
        EXPECT_TRUE(g->isFlipped());
        g->fillRect(Rect(0, 0, 4, 1), kRed);
        Path arc;  // flipped, the quarter from 0 to 90 degrees turns down: the lower right
        arc.moveTo({0, 0});
        arc.arc({0, 0}, 3, 0, 90);
        arc.close();
        g->fill(arc, kBlue);
    }
    EXPECT_COLOR(bitmap.colorAt(3, 0), kRed);
    EXPECT_COLOR(bitmap.colorAt(1, 1), kBlue);
    EXPECT_EQ(bitmap.colorAt(3, 3).alpha(), 0);
}

TEST(ImagesQt, ArcsClipsAndStrokesFollowTheYUpConvention) {
    auto image = Image::drawn({20, 20}, [](GraphicsContext& g, Rect) {
        Path quarter;  // the quarter disc in the upper right: counter-clockwise from 0 to 90 degrees
        quarter.moveTo({10, 10});
        quarter.arc({10, 10}, 10, 0, 90);
        quarter.close();
        g.fill(quarter, kRed);
        g.saveState();
        Path clip;
        clip.addRect(Rect(0, 0, 5, 5));
        g.clip(clip);
        g.fillRect(Rect(0, 0, 20, 20), kBlue);
        g.restoreState();
        Path line;
        line.moveTo({0, 15});
        line.lineTo({5, 15});
        g.stroke(line, kGreen, 2);
    });
    ASSERT_TRUE(image);
    const Bitmap& b = image->bitmap();
    EXPECT_COLOR(b.colorAt(14, 5), kRed);               // upper right (row 5 from the top)
    EXPECT_EQ(b.colorAt(5, 14).alpha(), 0);            // lower left: untouched, outside the clip
    EXPECT_COLOR(b.colorAt(2, 17), kBlue);              // inside the clip, lower left
    EXPECT_EQ(b.colorAt(7, 17).alpha(), 0);            // the clip ended with restoreState
    EXPECT_COLOR(b.colorAt(2, 4), kGreen);              // the stroke at y = 15
}

TEST(ImagesQt, RoundedCornersAndResizesDrawFromTheirSourceWithoutChangingIt) {
    auto square = Image::drawn({32, 32}, [](GraphicsContext& g, Rect all) { g.fillRect(all, kRed); });
    auto circle = Image::roundedImageOfImage(square);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->bitmap().colorAt(0, 0).alpha(), 0);
    EXPECT_EQ(circle->bitmap().colorAt(31, 31).alpha(), 0);
    EXPECT_COLOR(circle->bitmap().colorAt(16, 16), kRed);
    EXPECT_COLOR(circle->bitmap().colorAt(16, 1), kRed);  // the top of the circle

    auto corners = square->roundCornersImageCornerRadius(6);
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->bitmap().colorAt(0, 0).alpha(), 0);
    EXPECT_COLOR(corners->bitmap().colorAt(8, 1), kRed);  // past the corner's arc
    auto plain = square->roundCornersImageCornerRadius(0);
    EXPECT_COLOR(plain->bitmap().colorAt(0, 0), kRed);
    auto radius = Image::roundedCornerImageOfImage(square, 4);
    EXPECT_EQ(radius->bitmap().colorAt(0, 31).alpha(), 0);
    EXPECT_COLOR(radius->bitmap().colorAt(4, 4), kRed);

    auto source = halves();
    auto before = source->bitmap().pixels;
    auto big = Image::imageResize(source, {32, 16});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), (Size{32, 16}));
    EXPECT_COLOR(big->bitmap().colorAt(30, 14), kRed);
    EXPECT_COLOR(big->bitmap().colorAt(30, 1), kBlue);
    EXPECT_EQ(source->size(), (Size{16, 8}));  // the source keeps its size and pixels
    EXPECT_EQ(source->bitmap().pixels, before);
    EXPECT_EQ(source->resizeToNewSize({8, 4})->size(), (Size{8, 4}));
    EXPECT_EQ(source->size(), (Size{16, 8}));

    EXPECT_EQ(Image::imageResize(nullptr, {4, 4}), nullptr);
    EXPECT_EQ(Image::roundedImageOfImage(nullptr), nullptr);
    test::showImages({square, circle, corners, source, big}, {40, 700});
    test::screenshot("kit-images");
}

TEST(ImagesQt, NamedImagesAreOneCachedObjectPerNameAndNothingForUnknownNames) {
    int draws = 0;
    Image::registerNamed("badge", {8, 8}, [&](GraphicsContext& g, Rect all) {
        ++draws;
        g.fillRect(all, kGreen);
    });
    // A named image drawn from another named one.
    Image::registerNamed("framed", {10, 10}, [](GraphicsContext& g, Rect all) {
        g.fillRect(all, kBlue);
        g.drawImage(*Image::named("badge"), Rect(1, 1, 8, 8), Rect(), CompositingOperation::SourceOver, 1);
    });
    auto path = std::filesystem::temp_directory_path() / ("kit-named-" + std::to_string(::getpid()) + ".png");
    {
        static const char png[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x60\x68\xf8\xff\x1f\x8c\x61\x0c\x00\x52\xd2\x09\xf9\x3c\x46\xb6\xda\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
        std::ofstream out(path, std::ios::binary);
        out.write(png, sizeof png - 1);
    }
    Image::registerNamed("file", path.string());
    Image::registerNamed("broken", "/nonexistent/corelline.png");

    auto a = Image::named("badge");
    auto b = Image::named("badge");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(draws, 1);
    auto framed = Image::named("framed");
    ASSERT_TRUE(framed);
    EXPECT_COLOR(framed->bitmap().colorAt(0, 0), kBlue);
    EXPECT_COLOR(framed->bitmap().colorAt(5, 5), kGreen);
    auto file = Image::named("file");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), (Size{2, 2}));
    EXPECT_COLOR(file->bitmap().colorAt(1, 1), Color(0, 128 / 255.0, 1, 1));
    EXPECT_EQ(Image::named("file"), file);
    EXPECT_EQ(Image::named("broken"), nullptr);
    EXPECT_EQ(Image::named("never registered"), nullptr);
    std::filesystem::remove(path);
    Image::unregisterAllNamed();
}

}  // namespace
}  // namespace kit
