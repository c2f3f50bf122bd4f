// Display text: engine text into display text, localized strings, and the string tests the windows use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kit {

// The catalogue entry for the key, or the key itself. Any thread.
std::string localized(std::string_view key);
// Replaces the catalogue (English text to translation).
void setLocalizationCatalogue(std::unordered_map<std::string, std::string> catalogue);

// Engine text as display text: empty for a null pointer; the bytes as UTF-8 when they are valid UTF-8
// (no overlong forms, surrogates, code points above U+10FFFF or cut sequences), else as ISO Latin-1.
std::string stringFromEngine(const char* text);
// True when the bytes are valid UTF-8 in that strict sense.
bool isValidUTF8(std::string_view bytes);

// The string class's extensions, as class methods.
struct String {
    static std::string stringWithUTF8String(const char* text) { return stringFromEngine(text); }
    static std::string nonnullStringWithString(const std::optional<std::string>& s) { return s.value_or(""); }
    // Letters and case as Unicode classifies them.
    static bool hasNonLetter(const std::string& s);
    static bool hasUpperCaseLetter(const std::string& s);
    static bool hasLowerCaseLetter(const std::string& s);
};

}  // namespace kit
