// Colours (RGBA doubles, or a named system colour resolved against an appearance when drawn) and
// appearances.
#pragma once

#include <cstdint>

namespace kit {

struct Appearance;

class Color {
public:
    enum class System { None, Text, ControlBackground, Grid };

    constexpr Color() = default;
    constexpr Color(double r, double g, double b, double a = 1.0) : r_(r), g_(g), b_(b), a_(a) {}
    static constexpr Color named(System s) {
        Color c;
        c.system_ = s;
        return c;
    }
    static Color textColor() { return named(System::Text); }
    static Color controlBackgroundColor() { return named(System::ControlBackground); }
    static Color gridColor() { return named(System::Grid); }
    static Color clearColor() { return Color(0, 0, 0, 0); }

    // Red from bits 16 to 23, green from bits 8 to 15, blue from bits 0 to 7, each / 255; higher bits are
    // ignored.
    static Color colorWithDeviceRGBHexValue(long long value, double alpha);

    bool isSystem() const { return system_ != System::None; }
    System system() const { return system_; }
    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }
    double alpha() const { return a_; }
    // HSL lightness: (max + min) / 2 of the components.
    double lightness() const;
    // A system colour as the appearance defines it; other colours as they are.
    Color resolved(const Appearance& appearance) const;
    // 0xAARRGGBB with each component rounded to 8 bits.
    std::uint32_t argb() const;
    static Color fromARGB(std::uint32_t argb);

    friend bool operator==(const Color&, const Color&) = default;

private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    System system_ = System::None;
};

struct Appearance {
    bool dark = false;
    Color text{0, 0, 0, 1};
    Color controlBackground{1, 1, 1, 1};
    Color grid{0.8, 0.8, 0.8, 1};

    static Appearance light();
    static Appearance darkAqua();
    // The appearance of a palette: dark when its control background has lightness below 0.5.
    static Appearance fromPalette(Color text, Color controlBackground, Color grid);
    // The program's current appearance (the backend's palette; light without a backend).
    static Appearance current();
};

}  // namespace kit
