// ODBC column buffers: a fresh array, the block and borrowed current values (never released by a record), owned
// current values (released by reset and free), refused sizes and the long-data test. The sanitizers catch a block
// freed twice or through the wrong slot, and a leaked current value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/model/ColumnBuffer_ODBC.h"

namespace corelline::test {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

TEST(ColumnBufferOdbc, AFreshArrayHasZeroDescriptionsNullSlotsAndNoCurrentValue) {
    ColumnBuffer_ODBC* buffers = allocColumnBuffers(3, 4);
    ASSERT_NE(buffers, nullptr);
    for (int i = 0; i < 3; ++i) {
        const ColumnBuffer_ODBC& record = buffers[i];
        EXPECT_EQ(record.sqlType, 0);
        EXPECT_EQ(record.cType, 0);
        EXPECT_EQ(record.valueSize, 0);
        EXPECT_EQ(record.rowCapacity, 4);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(record.indicators[slot], 0);
            EXPECT_EQ(record.values[slot], nullptr);
        }
        EXPECT_EQ(record.currentValue, nullptr);
        EXPECT_EQ(record.currentCapacity, 0);
        EXPECT_FALSE(record.currentBorrowed);
    }
    freeColumnBuffers(buffers, 3);  // never bound: the two arrays of each record, then the array
}

TEST(ColumnBufferOdbc, AnEmptyArrayIsMadeAndFreedAlone) {
    ColumnBuffer_ODBC* buffers = allocColumnBuffers(0, 10);
    ASSERT_NE(buffers, nullptr);
    resetColumnBuffers(buffers, 0);
    freeColumnBuffers(buffers, 0);
    resetColumnBuffers(nullptr, 3);
    freeColumnBuffers(nullptr, 3);
}

TEST(ColumnBufferOdbc, RefusesNegativeAndOverflowingSizesWithoutAllocating) {
    struct Case {
        std::int32_t count;
        std::int64_t rowCapacity;
    };
    for (Case c : {Case{-1, 1}, Case{1, -1}, Case{1, kInt64Max}, Case{3, kInt64Max / 2}}) {
        EXPECT_EQ(allocColumnBuffers(c.count, c.rowCapacity), nullptr) << c.count << " x " << c.rowCapacity;
    }

    ColumnBuffer_ODBC* buffers = allocColumnBuffers(1, 4);
    ASSERT_NE(buffers, nullptr);
    for (std::int64_t valueSize : {std::int64_t{0}, std::int64_t{-8}, kInt64Max / 3 * 2, kInt64Max}) {
        buffers[0].valueSize = valueSize;
        EXPECT_FALSE(allocColumnBlock(&buffers[0])) << valueSize;
        EXPECT_EQ(buffers[0].values[0], nullptr);
    }
    EXPECT_EQ(reserveColumnCurrentValue(&buffers[0], -1), nullptr);
    freeColumnBuffers(buffers, 1);
}

// A bound column with a value borrowed from its block, a column with an owned current value, an unbound column.
class ColumnBufferRows : public ::testing::Test {
protected:
    void SetUp() override {
        buffers_ = allocColumnBuffers(3, 4);
        ASSERT_NE(buffers_, nullptr);
        ColumnBuffer_ODBC& bound = buffers_[0];
        bound.valueSize = 8;
        ASSERT_TRUE(allocColumnBlock(&bound));
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(static_cast<char*>(bound.values[slot]), static_cast<char*>(bound.values[0]) + 8 * slot);
            std::memcpy(bound.values[slot], "rowvalue", 8);
        }
        EXPECT_FALSE(allocColumnBlock(&bound)) << "a record has one block";
        bound.currentRow = 2;
        bound.currentValue = bound.values[2];
        bound.currentCapacity = 8;
        bound.currentLength = 8;
        bound.currentBorrowed = true;

        ColumnBuffer_ODBC& owned = buffers_[1];
        void* storage = reserveColumnCurrentValue(&owned, 16);
        ASSERT_NE(storage, nullptr);
        std::memcpy(storage, "converted text", 15);
        owned.currentLength = 15;
    }
    void TearDown() override { freeColumnBuffers(buffers_, 3); }

    ColumnBuffer_ODBC* buffers_ = nullptr;
};

TEST_F(ColumnBufferRows, ResetReleasesOwnedValuesAndOnlyForgetsBorrowedOnes) {
    resetColumnBuffers(buffers_, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buffers_[i].currentValue, nullptr);
        EXPECT_FALSE(buffers_[i].currentBorrowed);
        EXPECT_EQ(buffers_[i].currentCapacity, 0);
        EXPECT_EQ(buffers_[i].currentLength, 0);
    }
    EXPECT_EQ(std::memcmp(buffers_[0].values[3], "rowvalue", 8), 0) << "the block is intact";
    EXPECT_EQ(buffers_[0].valueSize, 8);

    resetColumnBuffers(buffers_, 3);  // a second reset changes nothing
    EXPECT_EQ(buffers_[0].currentValue, nullptr);
}

TEST_F(ColumnBufferRows, GrowingABorrowedValueTakesNewStorageAndLeavesTheBlock) {
    ColumnBuffer_ODBC& bound = buffers_[0];
    void* storage = reserveColumnCurrentValue(&bound, 1048576);
    ASSERT_NE(storage, nullptr);
    EXPECT_NE(storage, bound.values[2]);
    EXPECT_FALSE(bound.currentBorrowed);
    EXPECT_EQ(bound.currentLength, 0);
    EXPECT_EQ(bound.currentCapacity, 1048576);
    EXPECT_EQ(std::memcmp(bound.values[2], "rowvalue", 8), 0);

    ColumnBuffer_ODBC& owned = buffers_[1];
    void* grown = reserveColumnCurrentValue(&owned, 64);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "converted text", 15), 0) << "owned bytes are kept";
    EXPECT_EQ(owned.currentLength, 15);
    EXPECT_EQ(reserveColumnCurrentValue(&owned, 8), grown) << "enough room already";
}

TEST_F(ColumnBufferRows, FreeReleasesTheBlockOnceWhileAValueIsStillBorrowed) {
    // TearDown frees with the borrowed and owned values still in place; the sanitizers check the rest.
    EXPECT_TRUE(buffers_[0].currentBorrowed);
    EXPECT_NE(buffers_[1].currentValue, nullptr);
}

TEST(ColumnBufferOdbc, LongDataColumns) {
    struct Case {
        std::int32_t length;
        std::int32_t octetLength;
        std::int32_t sqlType;
        bool longData;
    };
    const Case cases[] = {
        {255, 255, -1, true},                      // SQL_LONGVARCHAR whatever the lengths
        {255, 255, -4, true},                      // SQL_LONGVARBINARY
        {0, 5, -10, true},                         // SQL_WLONGVARCHAR
        {0, 0, 12, true},                          // SQL_VARCHAR without lengths
        {0, 5, 12, false},                         // SQL_VARCHAR with an octet length
        {40, 0, 12, false},   {10, 40, 4, false},  // SQL_INTEGER
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLongDataColumn(c.length, c.octetLength, c.sqlType), c.longData)
            << c.length << "/" << c.octetLength << "/" << c.sqlType;
    }
}

}  // namespace
}  // namespace corelline::test
