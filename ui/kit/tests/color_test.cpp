// Colours and appearances.
#include "ui/kit/Color.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Color, HexValuesIgnoreBitsAbove23AndCompareExactly) {
    EXPECT_EQ(Color::colorWithDeviceRGBHexValue(0x336699, 0.5), Color(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.5));
    EXPECT_EQ(Color::colorWithDeviceRGBHexValue(0x7F336699, 0.5), Color::colorWithDeviceRGBHexValue(0x336699, 0.5));
    EXPECT_EQ(Color::colorWithDeviceRGBHexValue(-1, 1), Color(1, 1, 1, 1));
    EXPECT_NE(Color(0.5, 0.5, 0.5), Color(0.5, 0.5, 0.5000001));
    EXPECT_EQ(Color::fromARGB(Color(1, 0, 0, 1).argb()), Color(1, 0, 0, 1));
}

TEST(Appearance, IsDarkWhenTheControlBackgroundHasLightnessBelowHalfAndResolvesNamedColours) {
    auto dark = Appearance::fromPalette(Color(1, 1, 1), Color(0.2, 0.2, 0.3), Color(0.4, 0.4, 0.4));
    EXPECT_TRUE(dark.dark);
    EXPECT_FALSE(Appearance::fromPalette(Color(0, 0, 0), Color(0.5, 0.5, 0.5), Color()).dark);
    EXPECT_TRUE(Appearance::fromPalette(Color(0, 0, 0), Color(0.49, 0.49, 0.49), Color()).dark);
    EXPECT_EQ(Color::textColor().resolved(dark), Color(1, 1, 1));
    EXPECT_EQ(Color::controlBackgroundColor().resolved(dark), Color(0.2, 0.2, 0.3));
    EXPECT_EQ(Color::gridColor().resolved(Appearance::light()), Appearance::light().grid);
    EXPECT_EQ(Color(0.1, 0.2, 0.3).resolved(dark), Color(0.1, 0.2, 0.3));
    EXPECT_NE(Color::textColor(), Color::gridColor());
}

}  // namespace
}  // namespace kit
