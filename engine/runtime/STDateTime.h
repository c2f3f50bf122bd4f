// The engine's broken-down date and time record.
#pragma once

#include <cstdint>

// Every field 0 is the empty date. Milliseconds of -1.0 mean that the record carries none.
struct STDateTime {
    std::int32_t year = 0;
    std::int32_t month = 0;  // 1 to 12
    std::int32_t day = 0;    // 1 to 31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    double milliseconds = -1.0;
    std::int64_t reserved = 0;  // always 0 here
    bool reservedFlag = false;  // always false here
    bool fromClock = false;     // read from the clock together with its milliseconds
};
