// Dataset rows: the compact block of fetched values, the extended parts of edited cells and the row state.
#include "engine/model/CMDatasetRow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/model/CMDataset.h"
#include "engine/runtime/COBuffer.h"

namespace {

// What an empty, non-NULL value points at when its row has no bytes at all.
const unsigned char kEmptyBytes[1] = {0};

std::unique_ptr<COBuffer> copyBuffer(const void* bytes, std::uint64_t length, int codePage) {
    return std::make_unique<COBuffer>(bytes, bytes != nullptr ? length : 0, codePage);
}

}  // namespace

// ---- values and extended parts

CODatasetValue CODatasetValue::of(const COBuffer& buffer) {
    return CODatasetValue(buffer.data(), buffer.length(), buffer.codePage());
}

std::string_view CODatasetValue::bytes() const {
    return data_ != nullptr ? std::string_view(reinterpret_cast<const char*>(data_), length_) : std::string_view();
}

std::string CODatasetValue::toString() const {
    if (data_ == nullptr) {
        return {};
    }
    if (codePage_ == 0 || codePage_ == 65001) {
        return std::string(bytes());
    }
    return COBuffer(data_, length_, codePage_).toString();
}

CODatasetCellBufferEx::CODatasetCellBufferEx() = default;
CODatasetCellBufferEx::~CODatasetCellBufferEx() = default;

void CODatasetCellBufferEx::setEditedValue(const void* bytes, std::uint64_t length, int codePage) {
    editedValue_.reset();
    editedValue_ = copyBuffer(bytes, length, codePage);
}

void CODatasetCellBufferEx::setSQLText(const void* bytes, std::uint64_t length) {
    sqlText_.reset();
    sqlText_ = copyBuffer(bytes, length, 0);
}

// ---- the row

CMDatasetRow::CMDatasetRow(CMDataset* dataset) { setDataset(dataset); }

CMDatasetRow::CMDatasetRow(CMDataset* dataset, std::uint32_t count) {
    setDataset(dataset);
    reserve(count, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        appendSlot(nullptr, 0);
    }
}

CMDatasetRow::~CMDatasetRow() {
    if (!blockInline()) {
        std::free(block_);
    }
}

void* CMDatasetRow::operator new(std::size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void CMDatasetRow::operator delete(void* pointer) noexcept { std::free(pointer); }

CMDatasetRow* CMDatasetRow::makeWithRoom(CMDataset* dataset, std::uint32_t cells, std::uint64_t bytes) {
    if (cells >= kNullOffset || bytes >= kNullOffset) {
        throw std::length_error("dataset row too large");
    }
    static_assert(sizeof(CMDatasetRow) % alignof(Slot) == 0);
    const std::size_t blockSize = sizeof(Slot) * cells + bytes + 1;
    void* memory = std::malloc(sizeof(CMDatasetRow) + blockSize);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    auto* row = ::new (memory) CMDatasetRow(dataset);
    row->block_ = static_cast<unsigned char*>(memory) + sizeof(CMDatasetRow);
    row->slotCapacity_ = cells;
    row->byteCapacity_ = static_cast<std::uint32_t>(bytes);
    return row;
}

void CMDatasetRow::setDataset(CMDataset* dataset) {
    dataset_ = dataset;
    codePage_ = dataset != nullptr ? dataset->codePage : 0;
}

void CMDatasetRow::reserve(std::uint32_t cells, std::uint64_t bytes) {
    const std::uint64_t wantedSlots = std::uint64_t{cellCount_} + cells;
    const std::uint64_t wantedBytes = std::uint64_t{byteLength_} + bytes;
    if (wantedSlots <= slotCapacity_ && wantedBytes <= byteCapacity_) {
        return;
    }
    if (wantedSlots >= kNullOffset || wantedBytes >= kNullOffset) {
        throw std::length_error("dataset row too large");
    }
    const auto newSlots = static_cast<std::uint32_t>(std::max<std::uint64_t>(wantedSlots, slotCapacity_));
    const auto newBytes = static_cast<std::uint32_t>(std::max<std::uint64_t>(wantedBytes, byteCapacity_));
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(Slot) * newSlots + newBytes + 1));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (block_ != nullptr) {
        std::memcpy(block, block_, sizeof(Slot) * cellCount_);
        std::memcpy(block + sizeof(Slot) * newSlots, bytesArea(), byteLength_);
        if (!blockInline()) {
            std::free(block_);
        }
    }
    block_ = block;
    slotCapacity_ = newSlots;
    byteCapacity_ = newBytes;
}

std::uint32_t CMDatasetRow::grow(std::uint32_t moreSlots, std::uint64_t moreBytes) {
    if (std::uint64_t{cellCount_} + moreSlots > slotCapacity_ || std::uint64_t{byteLength_} + moreBytes > byteCapacity_) {
        // Appending one value at a time: grow by half again so that n appends cost O(n) copying.
        const std::uint32_t extraSlots = std::max<std::uint32_t>(moreSlots, slotCapacity_ / 2 + 1);
        const std::uint64_t extraBytes = std::max<std::uint64_t>(moreBytes, byteCapacity_ / 2 + 8);
        reserve(extraSlots, extraBytes);
    }
    return byteLength_;
}

void CMDatasetRow::appendSlot(const void* bytes, std::uint64_t length) {
    if (bytes == nullptr) {
        grow(1, 0);
        slots()[cellCount_++] = Slot{kNullOffset, 0};
    } else {
        std::memcpy(appendValueSpace(length), bytes, length);
    }
    if (extended_ != nullptr) {
        extended_->emplace_back();
    }
}

unsigned char* CMDatasetRow::appendValueSpace(std::uint64_t length) {
    const std::uint32_t offset = grow(1, length);
    slots()[cellCount_++] = Slot{offset, static_cast<std::uint32_t>(length)};
    byteLength_ += static_cast<std::uint32_t>(length);
    return bytesArea() + offset;
}

std::uint32_t CMDatasetRow::appendValue(const void* bytes, std::uint64_t length) {
    appendSlot(bytes, length);
    return cellCount_ - 1;
}

void CMDatasetRow::appendValuesOf(const CMDatasetRow& other) {
    for (std::uint32_t i = 0; i < other.cellCount_; ++i) {
        const CODatasetValue current = other.currentValue(i);
        appendValue(current.data(), current.length());
    }
}

void CMDatasetRow::markNotFetched(std::uint32_t index) {
    if (index >= cellCount_) return;
    if (notFetched_ == nullptr) notFetched_ = std::make_unique<std::vector<bool>>(cellCount_, false);
    if (index >= notFetched_->size()) notFetched_->resize(cellCount_, false);
    (*notFetched_)[index] = true;
}

bool CMDatasetRow::isNotFetched(std::uint32_t index) const {
    return notFetched_ != nullptr && index < notFetched_->size() && (*notFetched_)[index];
}

bool CMDatasetRow::hasNotFetchedCells() const {
    if (notFetched_ == nullptr) return false;
    for (const bool mark : *notFetched_) {
        if (mark) return true;
    }
    return false;
}

void CMDatasetRow::setValue(std::uint32_t index, const void* bytes, std::uint64_t length) {
    if (index >= cellCount_) {
        return;
    }
    dropExtended(index);
    if (notFetched_ != nullptr && index < notFetched_->size()) (*notFetched_)[index] = false;
    if (bytes == nullptr) {
        slots()[index] = Slot{kNullOffset, 0};
        return;
    }
    Slot& old = slots()[index];
    if (old.offset != kNullOffset && length <= old.length) {
        std::memmove(bytesArea() + old.offset, bytes, length);
        old.length = static_cast<std::uint32_t>(length);
        return;
    }
    // The new bytes go after the others; the old ones stay unused until the row goes. Bytes that alias this row's
    // block are copied out first, since growing moves the block.
    const std::string copy(static_cast<const char*>(bytes), length);
    const std::uint32_t offset = grow(0, length);
    std::memcpy(bytesArea() + offset, copy.data(), length);
    byteLength_ += static_cast<std::uint32_t>(length);
    slots()[index] = Slot{offset, static_cast<std::uint32_t>(length)};
}

CODatasetValue CMDatasetRow::value(std::uint32_t index) const {
    if (index >= cellCount_) {
        return {};
    }
    const Slot& slot = slots()[index];
    if (slot.offset == kNullOffset) {
        return CODatasetValue(nullptr, 0, codePage_);
    }
    const unsigned char* data = slot.length == 0 ? kEmptyBytes : bytesArea() + slot.offset;
    return CODatasetValue(data, slot.length, codePage_);
}

CODatasetCellBufferEx* CMDatasetRow::extended(std::uint32_t index) const {
    if (extended_ == nullptr || index >= extended_->size()) {
        return nullptr;
    }
    return (*extended_)[index].get();
}

CODatasetCellBufferEx& CMDatasetRow::makeExtended(std::uint32_t index) {
    if (extended_ == nullptr) {
        extended_ = std::make_unique<std::vector<std::unique_ptr<CODatasetCellBufferEx>>>(cellCount_);
    }
    auto& cell = (*extended_)[index];
    if (cell == nullptr) {
        cell = std::make_unique<CODatasetCellBufferEx>();
    }
    return *cell;
}

void CMDatasetRow::dropExtended(std::uint32_t index) {
    if (extended_ != nullptr && index < extended_->size()) {
        (*extended_)[index].reset();
    }
}

void CMDatasetRow::setEditedValuesFrom(const CMDatasetRow& other) {
    for (std::uint32_t i = 0; i < other.cellCount_; ++i) {
        if (i >= cellCount_) {
            // An empty extended cell: an empty fetched value that the edit below makes extended.
            appendValue(kEmptyBytes, 0);
        }
        const CODatasetValue current = other.currentValue(i);
        setEditedValue(i, current.data(), current.length());
    }
}

void CMDatasetRow::setEditedValue(std::uint32_t index, const void* bytes, std::uint64_t length) {
    if (index < cellCount_) {
        makeExtended(index).setEditedValue(bytes, length, codePage_);
    }
}

CODatasetValue CMDatasetRow::currentValue(std::uint32_t index) const {
    const CODatasetCellBufferEx* cell = extended(index);
    if (cell != nullptr && cell->editedValue() != nullptr) {
        return CODatasetValue::of(*cell->editedValue());
    }
    return value(index);
}

void CMDatasetRow::setSQLText(std::uint32_t index, const void* bytes, std::uint64_t length) {
    if (index < cellCount_) {
        makeExtended(index).setSQLText(bytes, length);
    }
}

CODatasetValue CMDatasetRow::sqlText(std::uint32_t index) const {
    const CODatasetCellBufferEx* cell = extended(index);
    if (cell == nullptr || cell->sqlText() == nullptr) {
        return {};
    }
    return CODatasetValue::of(*cell->sqlText());
}

bool CMDatasetRow::isValueEdited(std::uint32_t index) const {
    const CODatasetCellBufferEx* cell = extended(index);
    return cell != nullptr && cell->editedValue() != nullptr;
}

void CMDatasetRow::settleModifiedState() {
    if (state_ != kRowModified) {
        return;
    }
    for (std::uint32_t i = 0; i < cellCount_; ++i) {
        if (isValueEdited(i)) {
            return;
        }
    }
    state_ = kRowUnchanged;
}

void CMDatasetRow::revertValue(std::uint32_t index) {
    if (index >= cellCount_) {
        return;
    }
    dropExtended(index);
    settleModifiedState();
}

void CMDatasetRow::revertRow() {
    extended_.reset();
    state_ = kRowUnchanged;
}

void CMDatasetRow::removeValueAt(std::uint32_t index) {
    if (index >= cellCount_) {
        return;
    }
    std::memmove(slots() + index, slots() + index + 1, sizeof(Slot) * (cellCount_ - index - 1));
    --cellCount_;
    if (extended_ != nullptr && index < extended_->size()) {
        extended_->erase(extended_->begin() + index);
    }
    if (notFetched_ != nullptr && index < notFetched_->size()) {
        notFetched_->erase(notFetched_->begin() + index);
    }
}

CMDatasetRow* CMDatasetRow::copy() const {
    auto row = std::make_unique<CMDatasetRow>(dataset_);
    row->codePage_ = codePage_;
    row->reserve(cellCount_, byteLength_);
    for (std::uint32_t i = 0; i < cellCount_; ++i) {
        const CODatasetValue fetched = value(i);
        row->appendValue(fetched.data(), fetched.length());
    }
    for (std::uint32_t i = 0; i < cellCount_; ++i) {
        const CODatasetCellBufferEx* cell = extended(i);
        if (cell == nullptr) {
            continue;
        }
        CODatasetCellBufferEx& target = row->makeExtended(i);
        // Only a cell that was edited is edited in the copy: a cell that merely cached its SQL text would otherwise
        // turn into an edit and be written back.
        if (const COBuffer* edited = cell->editedValue()) {
            target.setEditedValue(edited->data(), edited->length(), edited->codePage());
        }
        if (const COBuffer* text = cell->sqlText()) {
            target.setSQLText(text->data(), text->length());
        }
    }
    if (notFetched_ != nullptr) row->notFetched_ = std::make_unique<std::vector<bool>>(*notFetched_);
    row->state_ = state_;
    return row.release();
}
