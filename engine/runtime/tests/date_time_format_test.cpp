// Date-time records as text.
#include <gtest/gtest.h>

#include "engine/runtime/DateTimeFormat.h"

namespace {

TEST(DateTimeFormat, WritesTheRecordFields) {
    STDateTime record;
    record.year = 2024;
    record.month = 2;
    record.day = 29;
    record.hour = 7;
    record.minute = 5;
    record.second = 9;
    record.milliseconds = 250.0;
    EXPECT_EQ(formatDateTime(record, "%Y-%m-%d"), "2024-02-29");
    EXPECT_EQ(formatDateTime(record, "%H:%M:%S"), "07:05:09");
    EXPECT_EQ(formatDateTime(record, "%Y%m%d%H%M%S"), "20240229070509");
    EXPECT_EQ(formatDateTime(record, "%d/%m/%Y %H:%M:%S"), "29/02/2024 07:05:09");
    EXPECT_EQ(formatDateTime(record, ""), "");
    EXPECT_EQ(formatDateTime(record, std::string(300, 'x') + "%Y").size(), 304u);
}

TEST(DateTimeFormat, DefaultFormIsDateAndTimeAndEmptyWithoutADate) {
    struct Case {
        std::int32_t year, month, day;
        const char* expected;
    };
    for (const Case& c : {Case{2026, 12, 17, "2026-12-17 21:03:04"}, Case{2026, 0, 17, ""}, Case{2026, 12, 0, ""}}) {
        STDateTime record;
        record.year = c.year;
        record.month = c.month;
        record.day = c.day;
        record.hour = 21;
        record.minute = 3;
        record.second = 4;
        EXPECT_EQ(formatDateTimeDefault(record), c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace
