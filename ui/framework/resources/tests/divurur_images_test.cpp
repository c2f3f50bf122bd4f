// The image tables by icon code over the placeholder artwork, overlay composition, and one contact sheet per
// table written when CORELLINE_SCREENSHOT_DIR is set.
#include "ui/framework/resources/DivururResources.h"

#include "ui/kit/Image.h"
#include "ui/kit/tests/CaseName.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

namespace framework {
namespace {

using R = DivururResources;
using Lookup = std::function<R::ImagePtr(R::IconCode)>;

struct Table {
    const char* name;  // the contact sheet's file name
    Lookup lookup;
    R::IconCode count;  // one above the last code
    double width, height;
    const char* first;  // the image of code 0
    const char* last;   // the image of the last code
};

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"icons-14x14", R::divurur14x14IconWithType, 23, 14, 14, "OV_14_MySQL_On", "OV_14_Schema_On"},
        {"icons-16x16", R::divurur16x16IconWithType, 545, 16, 16, "OV_MySQL_On", "OV_Tick"},
        {"icons-64x64", R::divurur64x64IconWithType, 328, 64, 64, "OV_64_MySQL_On", "OV_64_Bucket"},
        {"icons-11x11", R::divurur11x11IconWithType, 2, 11, 11, "Warning_Exceed", "Warning_Reach90"},
        {"icons-20x20", R::divurur20x20IconWithType, 288, 20, 20, "Button_Debugger_Run", "TB_XML_Schema_New"},
        {"icons-30x30", R::divurur30x30IconWithType, 3, 30, 30, "Divurur12_AboutBox_icon_website", "Divurur15_AboutBox_icon_wechat"},
        {"icons-32x32", R::divurur32x32IconWithType, 84, 32, 32, "FB_Arrow", "TB_Bucket_File_Progress_Upload"},
        {"icons-36x36", R::divurur36x36IconWithType, 30, 36, 36, "Touch_Apply", "Touch_View_C"},
        {"icons-48x48", R::divurur48x48IconWithType, 2, 48, 48, "OV_Model_Sync_Object", "OV_Model_Sync_Schema"},
        {"icons-cursor", R::divururCursorIconWithType, 24, 32, 32, "Cursor_Arrow", "Cursor_View"},
        {"icons-background", R::backgroundImageWithType, 32, 240, 150, "Divurur12_AboutBox_Ultrane_bg",
         "Divurur12corelline_AboutBox_MongoDB_bg_dark"},
        {"icons-misc", R::miscIconWithType, 10, 96, 96, "Divurur15_AboutBox_QRcode_PopUp", "Image_Welcome_15Released"},
    };
    return all;
}

bool near(kit::Color a, kit::Color b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 0.03; };
    return close(a.red(), b.red()) && close(a.green(), b.green()) && close(a.blue(), b.blue()) && close(a.alpha(), b.alpha());
}

// The colour at a point of an image, y-up from the lower left.
kit::Color pixel(const R::ImagePtr& image, int x, int yUp) {
    return image->bitmap().colorAt(x, image->bitmap().height - 1 - yUp);
}

const kit::Color kAmber(1.0, 0.72, 0.0, 1.0), kGreen(0.18, 0.72, 0.28, 1.0), kRed(0.86, 0.12, 0.12, 1.0);

class DivururImages : public ::testing::TestWithParam<Table> {};

TEST_P(DivururImages, EveryCodeAnswersAnImageOfTheTableSizeAndOneMoreAnswersNone) {
    const Table& t = GetParam();
    for (R::IconCode code = 0; code < t.count; ++code) {
        auto image = t.lookup(code);
        if (t.count == 545 && (code == 529 || code == 530)) {
            EXPECT_FALSE(image) << "16x16 code " << code << " is unlisted";
            continue;
        }
        ASSERT_TRUE(image) << t.name << " code " << code;
        // Three names of the 32x32 table are listed by the 16x16 table too: one named image, of the first size.
        if (t.count == 84 && code >= 75 && code <= 77) {
            EXPECT_EQ(image, R::divurur16x16IconWithType(code + 388)) << code;
            continue;
        }
        EXPECT_EQ(image->size().width, t.width) << t.name << " code " << code;
        EXPECT_EQ(image->size().height, t.height) << t.name << " code " << code;
    }
    EXPECT_EQ(t.lookup(0), kit::Image::named(t.first));
    EXPECT_EQ(t.lookup(t.count - 1), kit::Image::named(t.last));
    EXPECT_FALSE(t.lookup(t.count));
    EXPECT_FALSE(t.lookup(static_cast<R::IconCode>(-1)));  // a negative code lies above every table
}

void PrintTo(const Table& t, std::ostream* out) { *out << t.name; }

INSTANTIATE_TEST_SUITE_P(Tables, DivururImages, ::testing::ValuesIn(tables()), kit::test::caseName<::testing::TestParamInfo<Table>>);

TEST(DivururIcons, NamedRowsAcrossTheTables) {
    struct Case {
        Lookup lookup;
        R::IconCode code;
        const char* name;
    };
    const Case cases[] = {
        {R::divurur16x16IconWithType, 18, "OV_Postgre_SQL_On"},     {R::divurur16x16IconWithType, 21, "OV_Postgre_SQL_Off"},
        {R::divurur16x16IconWithType, 156, "OV_Microsoft_Azure_MySQL"}, {R::divurur16x16IconWithType, 216, "OV_Tencent_Cloud_MongoDB_On"},
        {R::divurur16x16IconWithType, 222, "OV_Aggregate"},         {R::divurur16x16IconWithType, 344, "OV_Table"},
        {R::divurur16x16IconWithType, 377, "OV_Bucket"},            {R::divurur16x16IconWithType, 378, "TB_Column"},
        {R::divurur16x16IconWithType, 398, "OV_Snippet_General"},   {R::divurur16x16IconWithType, 404, "OV_Snippet_MySQL_User"},
        {R::divurur16x16IconWithType, 456, "OV_Debugger_Executing_Line"}, {R::divurur16x16IconWithType, 498, "Tools_OV_Structure_Sync_Profile_SQLServer"},
        {R::divurur16x16IconWithType, 528, "OV_Grant_Option"},      {R::divurur16x16IconWithType, 531, "OV_Revoke"},
        {R::divurur64x64IconWithType, 18, "OV_64_Postgre_SQL_On"},  {R::divurur64x64IconWithType, 156, "OV_64_Microsoft_Azure_MySQL_On"},
        {R::divurur64x64IconWithType, 159, "OV_64_Microsoft_Azure_MySQL_Off"}, {R::divurur64x64IconWithType, 305, "OV_64_Table"},
        {R::divurur64x64IconWithType, 256, "OV_64_Java_Class_Error"}, {R::divurur14x14IconWithType, 21, "OV_14_Database_On"},
        {R::divurur20x20IconWithType, 6, "OV_Primary_Key"},         {R::divurur20x20IconWithType, 244, "TB_Table_PG_New"},
        {R::divurur32x32IconWithType, 23, "FB_User"},                {R::divurur32x32IconWithType, 46, "FB_User"},
        {R::divurur36x36IconWithType, 13, "Touch_Event_C"},         {R::divururCursorIconWithType, 9, "Cursor_Resize_NE"},
        {R::miscIconWithType, 8, "Image_Welcome_NewFeatures_Linux"}, {R::divurur48x48IconWithType, 1, "OV_Model_Sync_Schema"},
        // The About window of this edition: light and dark background, website button and its white form.
        {R::backgroundImageWithType, 20, "Divurur12corelline_AboutBox_PostgreSQL_bg"},
        {R::backgroundImageWithType, 21, "Divurur12corelline_AboutBox_PostgreSQL_bg_dark"},
        {R::divurur30x30IconWithType, 0, "Divurur12_AboutBox_icon_website"},
        {R::divurur30x30IconWithType, 1, "Divurur12_AboutBox_icon_website_white"},
    };
    for (const auto& c : cases) {
        auto image = c.lookup(c.code);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image, kit::Image::named(c.name)) << c.name;
    }
    // Shared images.
    EXPECT_EQ(R::divurur16x16IconWithType(66), R::divurur16x16IconWithType(72));
    EXPECT_EQ(R::divurur16x16IconWithType(69), R::divurur16x16IconWithType(75));
    EXPECT_EQ(R::divurur16x16IconWithType(286), R::divurur16x16IconWithType(362));
    EXPECT_EQ(R::divurur64x64IconWithType(66), R::divurur64x64IconWithType(72));
    EXPECT_EQ(R::divurur64x64IconWithType(69), R::divurur64x64IconWithType(75));
    EXPECT_NE(R::divurur16x16IconWithType(66), R::divurur16x16IconWithType(69));
    // Unknown names give nothing.
    EXPECT_FALSE(kit::Image::named("OV_No_Such_Image"));
}

TEST(DivururIcons, PlainRowsAreCachedAndComposedRowsNewWithTheBadge) {
    auto on = R::divurur16x16IconWithType(0);
    EXPECT_EQ(on, R::divurur16x16IconWithType(0));
    for (R::IconCode code : {1, 2}) {
        auto a = R::divurur16x16IconWithType(code), b = R::divurur16x16IconWithType(code);
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_NE(a, on);
        EXPECT_EQ(a->size().width, on->size().width);
        EXPECT_EQ(a->bitmap().pixels, b->bitmap().pixels);
        EXPECT_NE(a->bitmap().pixels, on->bitmap().pixels);
    }
    // The badge sits in the lower-left corner in its colour; the rest is the base.
    struct Badge {
        Lookup lookup;
        R::IconCode code, base;
        kit::Color colour;
    };
    const Badge badges[] = {{R::divurur16x16IconWithType, 1, 0, kAmber}, {R::divurur16x16IconWithType, 2, 0, kGreen},
                            {R::divurur16x16IconWithType, 268, 267, kRed}, {R::divurur14x14IconWithType, 10, 9, kAmber},
                            {R::divurur64x64IconWithType, 251, 250, kRed}, {R::divurur64x64IconWithType, 5, 3, kGreen}};
    for (const auto& b : badges) {
        auto image = b.lookup(b.code), base = b.lookup(b.base);
        const int size = static_cast<int>(base->size().width);
        EXPECT_TRUE(near(pixel(image, size / 4, size / 4), b.colour)) << b.code;
        EXPECT_FALSE(near(pixel(base, size / 4, size / 4), b.colour)) << b.code;
        EXPECT_TRUE(near(pixel(image, size * 3 / 4, size * 3 / 4), pixel(base, size * 3 / 4, size * 3 / 4))) << b.code;
    }
}

TEST(DivururIcons, StackingKeepsTheBaseSizeAndPlacesTheOverlayYUp) {
    auto base = kit::Image::drawn({16, 16}, [](kit::GraphicsContext& g, kit::Rect all) { g.fillRect(all, kit::Color(0, 0, 1, 1)); });
    auto overlay = kit::Image::drawn({40, 10}, [](kit::GraphicsContext& g, kit::Rect all) { g.fillRect(all, kit::Color(1, 0, 0, 1)); });
    EXPECT_FALSE(R::stackedImageForBaseImage(nullptr, overlay));
    EXPECT_FALSE(R::stackedImageForBaseImage(nullptr, overlay, kit::Rect(0, 0, 4, 4)));
    EXPECT_EQ(R::stackedImageForBaseImage(base, nullptr), base);
    EXPECT_EQ(R::stackedImageForBaseImage(base, nullptr, kit::Rect(0, 0, 4, 4)), base);

    auto whole = R::stackedImageForBaseImage(base, overlay);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size().width, 16);
    EXPECT_EQ(whole->size().height, 16);
    EXPECT_TRUE(near(pixel(whole, 8, 8), kit::Color(1, 0, 0, 1)));

    auto corner = R::stackedImageForBaseImage(base, overlay, kit::Rect(0, 0, 4, 4));
    EXPECT_EQ(corner->size().width, 16);
    EXPECT_TRUE(near(pixel(corner, 1, 1), kit::Color(1, 0, 0, 1)));    // bottom left
    EXPECT_TRUE(near(pixel(corner, 1, 14), kit::Color(0, 0, 1, 1)));   // top left stays the base
    EXPECT_TRUE(near(pixel(corner, 14, 1), kit::Color(0, 0, 1, 1)));
    EXPECT_NE(R::stackedImageForBaseImage(base, overlay), whole);      // composed anew on every call
}

// PNG of a bitmap (RGBA, not premultiplied), for the contact sheets.
bool writePNG(const kit::Bitmap& bitmap, const std::filesystem::path& file) {
    std::string raw;
    for (int row = 0; row < bitmap.height; ++row) {
        raw.push_back('\0');
        for (int x = 0; x < bitmap.width; ++x) {
            const kit::Color c = bitmap.colorAt(x, row);
            for (double v : {c.red(), c.green(), c.blue(), c.alpha()})
                raw.push_back(static_cast<char>(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255))));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 static_cast<uLong>(raw.size())) != Z_OK)
        return false;
    packed.resize(packedSize);
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const char* type, const std::string& body) {
        std::string typed = std::string(type) + body;
        png += be32(static_cast<std::uint32_t>(body.size())) + typed +
               be32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    };
    chunk("IHDR", be32(static_cast<std::uint32_t>(bitmap.width)) + be32(static_cast<std::uint32_t>(bitmap.height)) +
                      std::string("\x08\x06\x00\x00\x00", 5));
    chunk("IDAT", packed);
    chunk("IEND", "");
    const auto temporary = file.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file);
    return true;
}

TEST(DivururIcons, ContactSheetsWhenAScreenshotFolderIsSet) {
    const char* dir = std::getenv("CORELLINE_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "CORELLINE_SCREENSHOT_DIR is not set";
    std::filesystem::create_directories(dir);
    for (const auto& t : tables()) {
        const double label = 12, pad = 6;
        const double cellW = std::max(t.width, 30.0) + pad, cellH = t.height + label + pad;
        const int columns = static_cast<int>(std::max(1.0, std::floor(1000 / cellW)));
        const int rows = static_cast<int>((t.count + static_cast<R::IconCode>(columns) - 1) / static_cast<R::IconCode>(columns));
        const kit::Size sheetSize{columns * cellW + pad, rows * cellH + pad};
        auto sheet = kit::Image::drawn(sheetSize, [&](kit::GraphicsContext& g, kit::Rect all) {
            g.fillRect(all, kit::Color(1, 1, 1, 1));
            for (R::IconCode code = 0; code < t.count; ++code) {
                const double x = pad + static_cast<double>(code % static_cast<R::IconCode>(columns)) * cellW;
                const double top = sheetSize.height - pad - static_cast<double>(code / static_cast<R::IconCode>(columns)) * cellH;
                if (auto image = t.lookup(code))
                    g.drawImage(*image, kit::Rect(x, top - t.height, t.width, t.height), kit::Rect(),
                                kit::CompositingOperation::SourceOver, 1.0);
                g.drawText(std::to_string(code), kit::Point{x, top - t.height - label + 2}, kit::Color(0, 0, 0, 1), 9);
            }
        });
        ASSERT_TRUE(sheet);
        const auto file = std::filesystem::path(dir) / (std::string(t.name) + ".png");
        EXPECT_TRUE(writePNG(sheet->bitmap(), file)) << file;
    }
}

}  // namespace
}  // namespace framework
