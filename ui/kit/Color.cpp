// Colours, appearances and attributed text.
#include "ui/kit/AttributedString.h"
#include "ui/kit/Backend.h"
#include "ui/kit/Color.h"

#include <algorithm>
#include <cmath>

namespace kit {

Color Color::colorWithDeviceRGBHexValue(long long value, double alpha) {
    auto v = static_cast<unsigned long long>(value);
    return Color(static_cast<double>((v >> 16) & 0xFF) / 255.0, static_cast<double>((v >> 8) & 0xFF) / 255.0,
                 static_cast<double>(v & 0xFF) / 255.0, alpha);
}

double Color::lightness() const { return (std::max({r_, g_, b_}) + std::min({r_, g_, b_})) / 2.0; }

Color Color::resolved(const Appearance& a) const {
    switch (system_) {
        case System::Text: return a.text;
        case System::ControlBackground: return a.controlBackground;
        case System::Grid: return a.grid;
        case System::None: break;
    }
    return *this;
}

std::uint32_t Color::argb() const {
    auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return c(a_) << 24 | c(r_) << 16 | c(g_) << 8 | c(b_);
}

Color Color::fromARGB(std::uint32_t v) {
    return Color(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, ((v >> 24) & 0xFF) / 255.0);
}

Appearance Appearance::light() { return fromPalette(Color(0, 0, 0), Color(1, 1, 1), Color(0.8, 0.8, 0.8)); }

Appearance Appearance::darkAqua() {
    return fromPalette(Color(0.87, 0.87, 0.87), Color(0.12, 0.12, 0.12), Color(0.3, 0.3, 0.3));
}

Appearance Appearance::fromPalette(Color text, Color controlBackground, Color grid) {
    Appearance a;
    a.dark = controlBackground.lightness() < 0.5;
    a.text = text;
    a.controlBackground = controlBackground;
    a.grid = grid;
    return a;
}

Appearance Appearance::current() {
    auto* b = backend();
    return b != nullptr ? b->appearance() : light();
}

AttributedString::AttributedString(std::string text, Attributes attributes) : text_(std::move(text)) {
    if (!text_.empty() && attributes.foregroundColor) runs_.push_back(Run{0, text_.size(), std::move(attributes)});
}

AttributedString AttributedString::darkThemeFittingStringWithString(const std::string& text) {
    return AttributedString(text, Attributes{Color::textColor()});
}

AttributedString::Attributes AttributedString::attributesAt(std::size_t offset) const {
    for (auto& r : runs_)
        if (offset >= r.location && offset < r.location + r.length) return r.attributes;
    return {};
}

void AttributedString::append(const AttributedString& other) {
    std::size_t base = text_.size();
    text_ += other.text_;
    for (auto r : other.runs_) {
        r.location += base;
        runs_.push_back(r);
    }
}

}  // namespace kit
