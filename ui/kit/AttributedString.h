// Text with attributes over ranges (the foreground colour is the one the windows set).
#pragma once

#include "ui/kit/Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class AttributedString {
public:
    struct Attributes {
        std::optional<Color> foregroundColor;
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };
    struct Run {
        std::size_t location = 0, length = 0;  // in bytes of the UTF-8 text
        Attributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, Attributes attributes = {});

    // The text with the dynamic text colour over all of it, so it reads in light and dark themes.
    static AttributedString darkThemeFittingStringWithString(const std::string& text);

    const std::string& string() const { return text_; }
    const std::vector<Run>& runs() const { return runs_; }
    // The attributes at a byte offset; empty outside every run.
    Attributes attributesAt(std::size_t offset) const;
    void append(const AttributedString& other);

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace kit
