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
