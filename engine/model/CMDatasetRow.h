// CMDatasetRow: one row of a dataset: one cell per field in field order and the row's edit state. The fetched values
// of all cells live in one block per row (the bytes as the server sent them and a small slot per cell); a cell that
// is edited, or whose SQL literal was computed, gets an extended part beside it that holds those. Whoever holds a
// row deletes it through this destructor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/CMObject.h"

class CMDataset;
class COBuffer;

// One cell value as a row hands it out: bytes, length and code page, owned by the row and valid until the row next
// changes. A value without bytes is SQL NULL; one with bytes and length 0 is an empty value. A default-made value
// stands for a cell that is not there (an index out of range, an SQL text never computed).
class CODatasetValue {
public:
    CODatasetValue() = default;
    CODatasetValue(const unsigned char* data, std::uint64_t length, int codePage)
        : data_(data), length_(data != nullptr ? length : 0), codePage_(codePage), exists_(true) {}
    // A view of a buffer's bytes; the buffer must outlive it.
    static CODatasetValue of(const COBuffer& buffer);

    bool exists() const { return exists_; }
    bool isNull() const { return data_ == nullptr; }
    const unsigned char* data() const { return data_; }
    std::uint64_t length() const { return length_; }
    int codePage() const { return codePage_; }
    // The bytes as they are.
    std::string_view bytes() const;
    // The bytes as UTF-8 text, converted from the code page unless it is 0 or 65001.
    std::string toString() const;

private:
    const unsigned char* data_ = nullptr;
    std::uint64_t length_ = 0;
    int codePage_ = 0;
    bool exists_ = false;
};

// The extended part of a cell: its edited value and its SQL literal text, each owned and null until stored.
class CODatasetCellBufferEx {
public:
    CODatasetCellBufferEx();
    CODatasetCellBufferEx(const CODatasetCellBufferEx&) = delete;
    CODatasetCellBufferEx& operator=(const CODatasetCellBufferEx&) = delete;
    ~CODatasetCellBufferEx();

    // Replaces the edited value by a copy of the bytes in the given code page (a null pointer stores SQL NULL).
    void setEditedValue(const void* bytes, std::uint64_t length, int codePage);
    // Replaces the SQL text by a copy of the bytes, code page 0.
    void setSQLText(const void* bytes, std::uint64_t length);
    const COBuffer* editedValue() const { return editedValue_.get(); }
    const COBuffer* sqlText() const { return sqlText_.get(); }

private:
    std::unique_ptr<COBuffer> editedValue_;
    std::unique_ptr<COBuffer> sqlText_;
};

// Row states.
using CMDatasetRowState = std::int32_t;
enum : CMDatasetRowState { kRowUnchanged = 0, kRowInserted = 1, kRowModified = 2, kRowDeleted = 3 };

class CMDatasetRow : public ICOCopy {
public:
    // No cells, state 0.
    explicit CMDatasetRow(CMDataset* dataset = nullptr);
    // `count` NULL cells in the dataset's code page, state 0.
    CMDatasetRow(CMDataset* dataset, std::uint32_t count);
    CMDatasetRow(const CMDatasetRow&) = delete;
    CMDatasetRow& operator=(const CMDatasetRow&) = delete;
    // A row with room for `cells` values of `bytes` bytes in all, made in one allocation together with its block:
    // how fillers that know a row's size make it. Deleted like any row.
    static CMDatasetRow* makeWithRoom(CMDataset* dataset, std::uint32_t cells, std::uint64_t bytes);

    // Rows come from malloc, so that a row and its block can share one allocation.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer) noexcept;

    // A row of the same dataset with every fetched value; a cell that was edited carries its current value as its
    // edit, and an SQL text is carried where the source has one; the state is the source's.
    CMDatasetRow* copy() const override;
    ~CMDatasetRow() override;

    // Cell indexes at or beyond the cell count make every operation do nothing or give its empty answer.
    virtual std::uint32_t appendValue(const void* bytes, std::uint64_t length);
    // The other row's current values, appended in order.
    virtual void appendValuesOf(const CMDatasetRow& other);
    // Replaces the fetched value; the cell's edit and SQL text are dropped.
    virtual void setValue(std::uint32_t index, const void* bytes, std::uint64_t length);
    virtual CODatasetValue value(std::uint32_t index) const;
    // For each cell of the other row: an empty cell is appended here when there is none yet, then the other row's
    // current value becomes this cell's edit.
    virtual void setEditedValuesFrom(const CMDatasetRow& other);
    virtual void setEditedValue(std::uint32_t index, const void* bytes, std::uint64_t length);
    // The edited value when there is one, else the fetched value.
    virtual CODatasetValue currentValue(std::uint32_t index) const;
    virtual void setSQLText(std::uint32_t index, const void* bytes, std::uint64_t length);
    // The SQL text of an extended cell; a value that does not exist otherwise.
    virtual CODatasetValue sqlText(std::uint32_t index) const;
    virtual bool isValueEdited(std::uint32_t index) const;
    // Drops the cell's edit and SQL text; a modified row whose last edit goes returns to state 0.
    virtual void revertValue(std::uint32_t index);
    // Every cell reverted, then state 0.
    virtual void revertRow();
    virtual void removeValueAt(std::uint32_t index);

    // Stores the dataset (not owned) and gives every fetched value its code page (0 for none).
    void setDataset(CMDataset* dataset);
    CMDataset* getDataset() const { return dataset_; }
    CMDatasetRowState getState() const { return state_; }
    void setState(CMDatasetRowState state) { state_ = state; }
    std::uint32_t cellCount() const { return cellCount_; }
    bool isExtended(std::uint32_t index) const { return extended(index) != nullptr; }
    // A cell whose value stayed on the server (the quick view reads a stand-in for it): its bytes are not the
    // value and must never be written anywhere as data. A new fetched value clears the mark.
    void markNotFetched(std::uint32_t index);
    bool isNotFetched(std::uint32_t index) const;
    bool hasNotFetchedCells() const;

    // For fillers that know a row's size in advance: room for this many more cells and bytes, so that appending
    // them needs no further allocation.
    void reserve(std::uint32_t cells, std::uint64_t bytes);
    // Appends a non-NULL cell of `length` bytes and returns where the caller writes them.
    unsigned char* appendValueSpace(std::uint64_t length);

private:
    struct Slot {
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kNullOffset = 0xFFFFFFFFu;

    Slot* slots() const { return reinterpret_cast<Slot*>(block_); }
    unsigned char* bytesArea() const { return block_ + sizeof(Slot) * slotCapacity_; }
    // Makes room for one more slot and `length` more bytes; returns the new slot's byte offset.
    std::uint32_t grow(std::uint32_t moreSlots, std::uint64_t moreBytes);
    void appendSlot(const void* bytes, std::uint64_t length);
    // The block lies right after the row when makeWithRoom made them together; no block of its own can start
    // there, since malloc puts a header before every block it hands out.
    bool blockInline() const { return block_ == reinterpret_cast<const unsigned char*>(this) + sizeof(CMDatasetRow); }
    CODatasetCellBufferEx* extended(std::uint32_t index) const;
    CODatasetCellBufferEx& makeExtended(std::uint32_t index);
    void dropExtended(std::uint32_t index);
    void settleModifiedState();

    CMDataset* dataset_ = nullptr;
    // One malloc block: slotCapacity_ slots, then byteCapacity_ bytes of values. It may lie in the row's own
    // allocation, right after the row (then it is not freed on its own).
    unsigned char* block_ = nullptr;
    std::uint32_t cellCount_ = 0;
    std::uint32_t slotCapacity_ = 0;
    std::uint32_t byteLength_ = 0;
    std::uint32_t byteCapacity_ = 0;
    CMDatasetRowState state_ = kRowUnchanged;
    int codePage_ = 0;
    // The extended parts by cell index; made on the first edit or SQL text of the row.
    std::unique_ptr<std::vector<std::unique_ptr<CODatasetCellBufferEx>>> extended_;
    // The not-fetched marks by cell index; made on the first mark.
    std::unique_ptr<std::vector<bool>> notFetched_;
};
