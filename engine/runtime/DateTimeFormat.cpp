// Date-time records as text through the C library's strftime.
#include "engine/runtime/DateTimeFormat.h"

#include <ctime>
#include <vector>

std::string formatDateTime(const STDateTime& dateTime, const std::string& pattern) {
    if (pattern.empty()) {
        return std::string();
    }
    std::tm fields{};
    fields.tm_year = dateTime.year - 1900;
    fields.tm_mon = dateTime.month - 1;
    fields.tm_mday = dateTime.day;
    fields.tm_hour = dateTime.hour;
    fields.tm_min = dateTime.minute;
    fields.tm_sec = dateTime.second;
    // strftime gives 0 both for an empty result and for a buffer that is too small; grow a few times, then
    // accept the empty text.
    for (std::size_t size = 64; size <= 64 * 1024; size *= 4) {
        std::vector<char> buffer(size);
        const std::size_t written = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &fields);
        if (written > 0) {
            return std::string(buffer.data(), written);
        }
    }
    return std::string();
}

std::string formatDateTimeDefault(const STDateTime& dateTime) {
    if (dateTime.month == 0 || dateTime.day == 0) return std::string();
    return formatDateTime(dateTime, "%Y-%m-%d %H:%M:%S");
}

STDateTime* parseDateTime(const std::string& text, const std::string& pattern) {
    STDateTime parsed;
    std::size_t at = 0;
    // Reads up to `maxDigits` digits (at least one) into `target`.
    auto readNumber = [&](std::int32_t& target, std::size_t maxDigits) {
        std::size_t digits = 0;
        std::int32_t number = 0;
        while (digits < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            number = number * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        target = number;
        return digits > 0;
    };
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] != '%' || p + 1 == pattern.size()) {
            if (at >= text.size() || text[at] != pattern[p]) {
                return nullptr;
            }
            ++at;
            continue;
        }
        bool ok = false;
        switch (pattern[++p]) {
            case 'Y':
                ok = readNumber(parsed.year, 4);
                break;
            case 'y':
                ok = readNumber(parsed.year, 2);
                parsed.year += parsed.year < 69 ? 2000 : 1900;
                break;
            case 'm':
                ok = readNumber(parsed.month, 2) && parsed.month >= 1 && parsed.month <= 12;
                break;
            case 'd':
                ok = readNumber(parsed.day, 2) && parsed.day >= 1 && parsed.day <= 31;
                break;
            case 'H':
                ok = readNumber(parsed.hour, 2) && parsed.hour <= 23;
                break;
            case 'M':
                ok = readNumber(parsed.minute, 2) && parsed.minute <= 59;
                break;
            case 'S':
                ok = readNumber(parsed.second, 2) && parsed.second <= 60;
                break;
            case '%':
                ok = at < text.size() && text[at++] == '%';
                break;
            default:
                ok = false;
                break;
        }
        if (!ok) {
            return nullptr;
        }
    }
    if (parsed.year == 0 && parsed.month == 0 && parsed.day == 0 && parsed.hour == 0 && parsed.minute == 0 &&
        parsed.second == 0) {
        return nullptr;
    }
    return new STDateTime(parsed);
}
