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

}  // namespace
