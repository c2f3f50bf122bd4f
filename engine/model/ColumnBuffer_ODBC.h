// The column buffers of the ODBC dataset: one record per result column, with the column's description, the row slots
// a block fetch writes into (bound column-wise) and the value of the row being read. All storage comes from the C
// allocator, because the reader grows a current value by reallocation.
#pragma once

#include <cstdint>

struct ColumnBuffer_ODBC {
    std::int64_t sqlType;      // SQL_DESC_TYPE
    std::int16_t cType;        // the SQL_C_ type the column is bound and read in
    std::int64_t precision;    // SQL_DESC_PRECISION
    std::int64_t scale;        // SQL_DESC_SCALE
    std::int64_t length;       // SQL_DESC_LENGTH
    std::int64_t octetLength;  // SQL_DESC_OCTET_LENGTH
    std::int64_t rowCapacity;  // number of row slots
    std::int64_t valueSize;    // bytes of one slot's value; 0 for a column without a block
    std::uint32_t currentRow;  // the slot being read
    // Per slot, the length the driver writes at a fetch, or SQL_NULL_DATA (-1) for a null (the SQLLEN array).
    std::int64_t* indicators;
    // Per slot, where its value starts: slot i lies i * valueSize bytes into one block, which slot 0 owns.
    void** values;
    std::int64_t currentCapacity;  // bytes of storage behind currentValue
    std::int64_t currentLength;    // bytes of the current value
    void* currentValue;            // a slot of the block (borrowed), or storage the record owns
    bool currentBorrowed;
};

// A new array of `count` records with `rowCapacity` slots each: zero descriptions, indicators 0, slot pointers
// null, no current value. Null when the storage cannot be had, when the sizes overflow or when a number is
// negative; nothing is left allocated then. The caller frees it with freeColumnBuffers and the same count.
ColumnBuffer_ODBC* allocColumnBuffers(std::int32_t count, std::int64_t rowCapacity);

// Gives up the current value of each of the first `count` records: owned storage is released, a borrowed slot is
// only forgotten. The description, the block and the indicators stay. Does nothing for a null array or count <= 0.
void resetColumnBuffers(ColumnBuffer_ODBC* buffers, std::int32_t count);

// Releases everything the first `count` records own (indicators, slot array, the block once through slot 0, an
// owned current value), then the array itself, also when count <= 0. Does nothing for a null array.
void freeColumnBuffers(ColumnBuffer_ODBC* buffers, std::int32_t count);

// Gets the block of a record whose valueSize is above 0 and points every slot into it. False, with the slots left
// null, when rowCapacity * valueSize overflows or the storage cannot be had; also when the record already has a
// block or when valueSize or rowCapacity is not above 0.
bool allocColumnBlock(ColumnBuffer_ODBC* buffer);

// Makes the record's current value owned storage of at least `bytes` bytes, keeping the owned bytes it had (a
// borrowed slot is forgotten, never reallocated). Returns the storage, or null with the record unchanged when it
// cannot be had or `bytes` is negative.
void* reserveColumnCurrentValue(ColumnBuffer_ODBC* buffer, std::int64_t bytes);

// True for a column whose values are read in pieces after each row instead of being bound: SQL_LONGVARCHAR,
// SQL_LONGVARBINARY and SQL_WLONGVARCHAR, and any column whose length and octet length are both 0.
bool isLongDataColumn(std::int32_t length, std::int32_t octetLength, std::int32_t sqlType);
