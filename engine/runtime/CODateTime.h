// CODateTime: the engine's broken-down date and time as the file models keep it. An unset record has every date
// and time field 0, the real field -1.0 and the two further fields 0.
#pragma once

#include <cstdint>

struct CODateTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    double milliseconds = -1.0;
    std::int64_t extra1 = 0;
    std::int64_t extra2 = 0;

    bool operator==(const CODateTime&) const = default;
};
