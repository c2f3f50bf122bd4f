// Engine text into display text, the localized-string catalogue and Unicode letter tests.
#include "ui/kit/Strings.h"

#include <clocale>
#include <locale.h>
#include <mutex>
#include <shared_mutex>
#include <wctype.h>

namespace kit {
namespace {

std::shared_mutex gCatalogueMutex;
std::unordered_map<std::string, std::string>& catalogue() {
    static std::unordered_map<std::string, std::string> c;
    return c;
}

// Decodes strictly; returns false on any fault, leaving the code points read so far.
template <class Fn>
bool forEachCodePoint(std::string_view s, Fn fn) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c;
        int len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            len = 4;
        } else {
            return false;  // continuation byte, C0/C1 (overlong two-byte forms) or F5 and above
        }
        if (i + len > s.size()) return false;  // cut sequence
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) return false;
            c = (c << 6) | (cb & 0x3F);
        }
        if ((len == 3 && c < 0x800) || (len == 4 && c < 0x10000)) return false;  // overlong
        if (c >= 0xD800 && c <= 0xDFFF) return false;                             // surrogate
        if (c > 0x10FFFF) return false;
        fn(c);
        i += len;
    }
    return true;
}

locale_t unicodeLocale() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l != static_cast<locale_t>(nullptr) ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

template <class Pred>
bool anyCodePoint(const std::string& s, Pred pred) {
    bool found = false;
    forEachCodePoint(s, [&](char32_t c) { found = found || pred(static_cast<wint_t>(c)); });
    return found;
}

}  // namespace

std::string localized(std::string_view key) {
    std::shared_lock lock(gCatalogueMutex);
    auto& c = catalogue();
    auto it = c.find(std::string(key));
    return it == c.end() ? std::string(key) : it->second;
}

void setLocalizationCatalogue(std::unordered_map<std::string, std::string> entries) {
    std::unique_lock lock(gCatalogueMutex);
    catalogue() = std::move(entries);
}

bool isValidUTF8(std::string_view bytes) {
    return forEachCodePoint(bytes, [](char32_t) {});
}

std::string stringFromEngine(const char* text) {
    if (text == nullptr) return {};
    std::string_view bytes(text);
    if (isValidUTF8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

bool String::hasNonLetter(const std::string& s) {
    locale_t l = unicodeLocale();
    bool nonLetter = false;
    bool valid = forEachCodePoint(s, [&](char32_t c) { nonLetter = nonLetter || !iswalpha_l(static_cast<wint_t>(c), l); });
    return nonLetter || !valid;
}

bool String::hasUpperCaseLetter(const std::string& s) {
    locale_t l = unicodeLocale();
    return anyCodePoint(s, [&](wint_t c) { return iswupper_l(c, l) != 0; });
}

bool String::hasLowerCaseLetter(const std::string& s) {
    locale_t l = unicodeLocale();
    return anyCodePoint(s, [&](wint_t c) { return iswlower_l(c, l) != 0; });
}

}  // namespace kit
