// Number texts and message formatting in the "C" conventions.
#include "engine/runtime/NumberText.h"

#include <locale.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/runtime/COBuffer.h"

namespace {

constexpr size_t kFormatArea = 4096;
constexpr size_t kLocalizeArea = 1024;

std::atomic<CSLocalizationHook> g_localizationHook{nullptr};

// The "C" locale for strtod, so that a process locale with a decimal comma does not change parsing.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <class T>
std::string toChars(T value, std::chars_format format, int precision) {
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// Infinity and not-a-number as printf writes them, which to_chars spells differently.
template <class T>
bool specialText(T value, std::string& text) {
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
        return true;
    }
    if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

template <class T>
std::string fixedText(T value, int precision) {
    std::string text;
    if (specialText(value, text)) return text;
    return toChars(value, std::chars_format::fixed, precision < 0 ? 6 : precision);
}

template <class T>
std::string generalText(T value, int precision) {
    std::string text;
    if (specialText(value, text)) return text;
    if (precision < 0) precision = 6;
    if (precision == 0) precision = 1;
    return toChars(value, std::chars_format::general, precision);
}

std::string vformat(const char* format, va_list args) {
    char area[kFormatArea];
    int written = std::vsnprintf(area, sizeof area, format != nullptr ? format : "", args);
    if (written < 0) return {};
    return std::string(area, std::min(static_cast<size_t>(written), kFormatArea - 1));
}

// Reads an integer with the C library's automatic base; false when no digit was read or it is out of range.
template <class T, class Read>
bool readInteger(const std::string& text, Read read, T& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    auto parsed = read(start, &end, 0);
    if (end == start || errno == ERANGE) return false;
    if constexpr (std::is_signed_v<T>) {
        if (parsed < std::numeric_limits<T>::min() || parsed > std::numeric_limits<T>::max()) return false;
    }
    value = static_cast<T>(parsed);
    return true;
}

}  // namespace

std::string stringFromInt(std::int32_t value) { return std::to_string(value); }
std::string stringFromUInt(std::uint32_t value) { return std::to_string(value); }
std::string stringFromLongLong(std::int64_t value) { return std::to_string(value); }
std::string stringFromULongLong(std::uint64_t value) { return std::to_string(value); }
std::string floatToString(float value) { return fixedText(static_cast<double>(value), 6); }
std::string doubleToString(double value) { return fixedText(value, 6); }
std::string stringFromFloat(float value, int precision) { return generalText(value, precision); }
std::string stringFromDouble(double value, int precision) { return generalText(value, precision); }
std::string stringFromFloatFixed(float value, int precision) { return fixedText(value, precision); }
std::string stringFromDoubleFixed(double value, int precision) { return fixedText(value, precision); }

std::int32_t intFromString(const std::string& text, std::int32_t defaultValue) {
    std::int32_t value;
    return readInteger(text, std::strtoll, value) ? value : defaultValue;
}

std::int64_t longLongFromString(const std::string& text, std::int64_t defaultValue) {
    std::int64_t value;
    return readInteger(text, std::strtoll, value) ? value : defaultValue;
}

std::uint64_t unsignedLongLongFromString(const std::string& text, std::uint64_t defaultValue) {
    std::uint64_t value;
    return readInteger(text, std::strtoull, value) ? value : defaultValue;
}

double doubleFromString(const std::string& text, double defaultValue) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    double value = strtod_l(start, &end, cLocale());
    return (end == start || errno == ERANGE) ? defaultValue : value;
}

float floatFromString(const std::string& text, float defaultValue) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    float value = strtof_l(start, &end, cLocale());
    return (end == start || errno == ERANGE) ? defaultValue : value;
}

bool isNumericCString(const char* text) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    strtod_l(text, &end, cLocale());
    return end != text && *end == '\0';
}

int compareDoubles(double a, double b) {
    if (std::fabs(a - b) < 1e-8) return 0;
    if (b - a > 1e-8) return -1;
    if (a - b > 1e-8) return 1;
    return 0;
}

int compareFloats(float a, float b) {
    if (std::fabs(a - b) < 1e-6f) return 0;
    if (b - a > 1e-6f) return -1;
    if (a - b > 1e-6f) return 1;
    return 0;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

void setLocalizationHook(CSLocalizationHook hook) { g_localizationHook.store(hook, std::memory_order_release); }

std::string localizeString(const std::string& text) {
    CSLocalizationHook hook = g_localizationHook.load(std::memory_order_acquire);
    if (hook == nullptr) return text;
    char area[kLocalizeArea] = {};
    hook(text.c_str(), area);
    area[kLocalizeArea - 1] = '\0';  // a hook that filled the whole area still ends here
    return area;
}

std::string formatLocalizedString(const char* format, ...) {
    std::string localized = localizeString(format != nullptr ? format : "");
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::string text = vformat(localized.c_str(), args);
#pragma GCC diagnostic pop
    va_end(args);
    return text;
}

std::string formatByteSize(std::uint64_t count) {
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    const float x = static_cast<float>(count);
    float value = x;
    float divisor = 1.0f;
    int level = -1;
    while (value >= 1024.0f && level < 3) {
        divisor *= 1024.0f;
        value = x / divisor;
        ++level;
    }
    if (level < 0) return std::to_string(count) + " bytes";
    return fixedText(static_cast<double>(value), 2) + " " + kUnits[level];
}

std::string trimTrailingZeros(const std::string& text) {
    if (text.empty() || text.find('.') == std::string::npos) return text;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '0') --end;
    if (end > 0 && text[end - 1] == '.') --end;
    if (end == text.size()) return text;
    if (end == 0) return {};
    // An exponent form ("2.0e-10") keeps all of its digits.
    size_t at = end;
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    while (at > 0 && ((text[at - 1] >= '0' && text[at - 1] <= '9') || text[at - 1] == '+' || text[at - 1] == '-')) {
        --at;
    }
    if (at > 0 && (text[at - 1] == 'e' || text[at - 1] == 'E')) return text;
    return text.substr(0, end);
}

std::string trimLeadingZeros(const std::string& text) {
    if (text.empty()) return text;
    size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    if (first == 0) return text;
    if (text[first] == '.') return "0" + text.substr(first);
    return text.substr(first);
}

int classifyText(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) return 0;
    int answer = 1;
    if (length > 1 && bytes[0] == '0' && bytes[1] >= '0' && bytes[1] <= '9') answer = 0;
    int dots = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        if (b <= 8 || b == 11 || b == 12 || (b >= 14 && b <= 31)) return 2;
        if (b >= '0' && b <= '9') continue;
        if (b == '.') {
            if (++dots > 1) answer = 0;
        } else if (b == '-') {
            if (!(i == 0 && length > 1)) answer = 0;
        } else {
            answer = 0;
        }
    }
    return answer;
}

int classifyBufferText(const COBuffer& buffer) { return classifyText(buffer.data(), buffer.length()); }

std::uint32_t hashOneAtATime(const unsigned char* bytes, std::size_t length) {
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < length; ++i) {
        h += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(bytes[i])));
        h += h << 10;
        h ^= h >> 6;
    }
    if (length == 0) return 0;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}
