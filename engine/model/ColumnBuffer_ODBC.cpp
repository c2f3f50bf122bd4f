// Making, resetting and freeing the ODBC column buffers.
#include "engine/model/ColumnBuffer_ODBC.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <limits>
#include <type_traits>

static_assert(std::is_same_v<SQLLEN, std::int64_t>, "the indicators are handed to the driver as SQLLEN values");

namespace {

// Storage for `count` elements of `size` bytes, or null when the product overflows or the allocator fails. At least
// one byte is asked for, so null always means failure.
void* allocArray(std::int64_t count, std::size_t size, bool zeroed) {
    if (count < 0 || static_cast<std::uint64_t>(count) > std::numeric_limits<std::size_t>::max() / size) {
        return nullptr;
    }
    std::size_t bytes = static_cast<std::size_t>(count) * size;
    if (bytes == 0) {
        bytes = 1;
    }
    return zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
}

void releaseCurrentValue(ColumnBuffer_ODBC& record) {
    if (record.currentValue != nullptr && !record.currentBorrowed) {
        std::free(record.currentValue);
    }
    record.currentValue = nullptr;
}

}  // namespace

ColumnBuffer_ODBC* allocColumnBuffers(std::int32_t count, std::int64_t rowCapacity) {
    if (count < 0 || rowCapacity < 0) {
        return nullptr;
    }
    auto* buffers = static_cast<ColumnBuffer_ODBC*>(allocArray(count, sizeof(ColumnBuffer_ODBC), false));
    if (buffers == nullptr) {
        return nullptr;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        ColumnBuffer_ODBC& record = buffers[i];
        record = ColumnBuffer_ODBC{};
        record.rowCapacity = rowCapacity;
        record.indicators = static_cast<std::int64_t*>(allocArray(rowCapacity, sizeof(std::int64_t), true));
        // Zeroed, so every slot pointer starts null (also for the clean-up below).
        record.values = static_cast<void**>(allocArray(rowCapacity, sizeof(void*), true));
        if (record.indicators == nullptr || record.values == nullptr) {
            freeColumnBuffers(buffers, i + 1);
            return nullptr;
        }
    }
    return buffers;
}

void resetColumnBuffers(ColumnBuffer_ODBC* buffers, std::int32_t count) {
    if (buffers == nullptr || count <= 0) {
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        ColumnBuffer_ODBC& record = buffers[i];
        record.currentCapacity = 0;
        record.currentLength = 0;
        releaseCurrentValue(record);
        record.currentBorrowed = false;
    }
}

void freeColumnBuffers(ColumnBuffer_ODBC* buffers, std::int32_t count) {
    if (buffers == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        ColumnBuffer_ODBC& record = buffers[i];
        std::free(record.indicators);
        record.indicators = nullptr;
        if (record.values != nullptr) {
            if (record.rowCapacity > 0) {
                std::free(record.values[0]);  // the block; the other slots point into it
            }
            std::free(record.values);
            record.values = nullptr;
        }
        releaseCurrentValue(record);
    }
    std::free(buffers);
}

bool allocColumnBlock(ColumnBuffer_ODBC* buffer) {
    if (buffer == nullptr || buffer->values == nullptr || buffer->rowCapacity <= 0 || buffer->valueSize <= 0 ||
        buffer->values[0] != nullptr) {
        return false;
    }
    if (static_cast<std::uint64_t>(buffer->valueSize) > std::numeric_limits<std::size_t>::max()) {
        return false;
    }
    auto* block =
        static_cast<char*>(allocArray(buffer->rowCapacity, static_cast<std::size_t>(buffer->valueSize), false));
    if (block == nullptr) {
        return false;
    }
    for (std::int64_t slot = 0; slot < buffer->rowCapacity; ++slot) {
        buffer->values[slot] = block + slot * buffer->valueSize;
    }
    return true;
}

void* reserveColumnCurrentValue(ColumnBuffer_ODBC* buffer, std::int64_t bytes) {
    if (buffer == nullptr || bytes < 0 || static_cast<std::uint64_t>(bytes) > std::numeric_limits<std::size_t>::max()) {
        return nullptr;
    }
    // A borrowed slot belongs to the block: it is never handed to realloc, and its bytes are not carried over.
    void* owned = buffer->currentBorrowed ? nullptr : buffer->currentValue;
    if (owned != nullptr && buffer->currentCapacity >= bytes) {
        return owned;
    }
    void* grown = std::realloc(owned, bytes > 0 ? static_cast<std::size_t>(bytes) : 1);
    if (grown == nullptr) {
        return nullptr;
    }
    if (buffer->currentBorrowed) {
        buffer->currentBorrowed = false;
        buffer->currentLength = 0;
    }
    buffer->currentValue = grown;
    buffer->currentCapacity = bytes;
    return grown;
}

bool isLongDataColumn(std::int32_t length, std::int32_t octetLength, std::int32_t sqlType) {
    return sqlType == SQL_LONGVARCHAR || sqlType == SQL_LONGVARBINARY || sqlType == SQL_WLONGVARCHAR ||
           (length == 0 && octetLength == 0);
}
