// Owned byte blocks: plain, malloc-backed and quick growable buffers.
#include "engine/runtime/COBuffer.h"

#include <cstdlib>
#include <cstring>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSDataConverter.h"

namespace {

unsigned char* copyToNewBlock(const void* bytes, uint64_t count) {
    auto* block = new unsigned char[count];
    if (count > 0) std::memcpy(block, bytes, count);
    return block;
}

// A malloc block holding a copy of the bytes; null when count is 0 or malloc fails.
unsigned char* copyToMallocBlock(const void* bytes, uint64_t count, uint64_t capacity) {
    if (capacity == 0) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(capacity));
    if (block != nullptr && count > 0) std::memcpy(block, bytes, count);
    return block;
}

// Text in a code page other than UTF-8 is converted by the shared data converter.
std::string bufferTextToUTF8(const std::string& text, int codePage) {
    if (codePage == 0 || codePage == 65001) return text;
    ICSDataConverter* converter = CSAppFactory::instance()->getDataConverterFactory()->getShared();
    return converter != nullptr ? converter->convertToUTF8(text, codePage) : text;
}

}  // namespace

// ---- COBuffer

COBuffer::COBuffer(const void* bytes, uint64_t count) : COBuffer(bytes, count, 0) {}

COBuffer::COBuffer(const void* bytes, uint64_t count, int codePage) : m_codePage(codePage) {
    if (bytes != nullptr) {
        m_data = copyToNewBlock(bytes, count);
        m_length = count;
    }
}

COBuffer::COBuffer(const COBuffer& other) {
    if (other.m_data != nullptr) {
        m_data = copyToNewBlock(other.m_data, other.m_length);
        m_length = other.m_length;
    }
}

COBuffer::COBuffer(COBuffer&& other) noexcept
    : m_data(other.m_data), m_length(other.m_length), m_codePage(other.m_codePage) {
    other.forgetBlock();
    other.m_codePage = 0;
}

COBuffer& COBuffer::operator=(COBuffer&& other) noexcept {
    if (this != &other) {
        releaseBlock();
        m_data = other.m_data;
        m_length = other.m_length;
        m_codePage = other.m_codePage;
        other.forgetBlock();
        other.m_codePage = 0;
    }
    return *this;
}

COBuffer::~COBuffer() { COBuffer::releaseBlock(); }

void COBuffer::releaseBlock() {
    delete[] m_data;
    m_data = nullptr;
    m_length = 0;
}

void COBuffer::forgetBlock() {
    m_data = nullptr;
    m_length = 0;
}

void COBuffer::attach(unsigned char* data, uint64_t length) { attach(data, length, m_codePage); }

void COBuffer::attach(unsigned char* data, uint64_t length, int codePage) {
    if (data != m_data) releaseBlock();
    m_data = data;
    m_length = length;
    m_codePage = codePage;
}

void COBuffer::takeOver(COBuffer& other) {
    if (&other == this) return;
    releaseBlock();
    // A block that came from malloc cannot live in a plain buffer, which releases with delete[].
    if (other.blockIsMalloced()) {
        m_data = other.m_data != nullptr ? copyToNewBlock(other.m_data, other.m_length) : nullptr;
        m_length = other.m_data != nullptr ? other.m_length : 0;
        m_codePage = other.m_codePage;
        other.releaseBlock();
    } else {
        m_data = other.m_data;
        m_length = other.m_length;
        m_codePage = other.m_codePage;
        other.forgetBlock();
    }
    other.m_codePage = 0;
}

bool COBuffer::append(const void* bytes, uint64_t count) {
    if (count == 0) return true;
    if (count > UINT64_MAX - m_length) return false;
    auto* block = new unsigned char[m_length + count];
    if (m_length > 0) std::memcpy(block, m_data, m_length);
    std::memcpy(block + m_length, bytes, count);
    delete[] m_data;
    m_data = block;
    m_length += count;
    return true;
}

std::string COBuffer::toString() const {
    std::string text(reinterpret_cast<const char*>(m_data), m_data != nullptr ? m_length : 0);
    return bufferTextToUTF8(text, m_codePage);
}

std::string COBuffer::toStringUpToNul() const {
    std::string text(reinterpret_cast<const char*>(m_data), m_data != nullptr ? m_length : 0);
    auto nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return bufferTextToUTF8(text, m_codePage);
}

// ---- COBinaryBuffer

COBinaryBuffer::COBinaryBuffer(const void* bytes, uint64_t count) : COBuffer(bytes, count) {}

COBinaryBuffer::COBinaryBuffer(const void* bytes, uint64_t count, int codePage) : COBuffer(bytes, count, codePage) {}

COBinaryBuffer::COBinaryBuffer(const COBuffer& other) : COBuffer(other) {}

COBinaryBuffer::COBinaryBuffer(COBinaryBuffer&& other) noexcept : COBuffer() {
    m_data = other.m_data;
    m_length = other.m_length;
    m_codePage = other.m_codePage;
    m_mallocOwned = other.m_mallocOwned;
    other.COBinaryBuffer::forgetBlock();
    other.m_codePage = 0;
}

COBinaryBuffer& COBinaryBuffer::operator=(COBinaryBuffer&& other) noexcept {
    if (this != &other) {
        releaseBlock();
        m_data = other.m_data;
        m_length = other.m_length;
        m_codePage = other.m_codePage;
        m_mallocOwned = other.m_mallocOwned;
        other.forgetBlock();
        other.m_codePage = 0;
    }
    return *this;
}

COBinaryBuffer::~COBinaryBuffer() { COBinaryBuffer::releaseBlock(); }

void COBinaryBuffer::releaseBlock() {
    if (m_mallocOwned) {
        std::free(m_data);
        m_data = nullptr;
        m_length = 0;
    } else {
        COBuffer::releaseBlock();
    }
    m_mallocOwned = false;
}

void COBinaryBuffer::forgetBlock() {
    COBuffer::forgetBlock();
    m_mallocOwned = false;
}

void COBinaryBuffer::attach(unsigned char* data, uint64_t length) { attach(data, length, m_codePage); }

void COBinaryBuffer::attach(unsigned char* data, uint64_t length, int codePage) {
    if (data != m_data) releaseBlock();
    m_data = data;
    m_length = length;
    m_codePage = codePage;
    m_mallocOwned = false;
}

void COBinaryBuffer::attachMalloced(unsigned char* data, uint64_t length) { attachMalloced(data, length, m_codePage); }

void COBinaryBuffer::attachMalloced(unsigned char* data, uint64_t length, int codePage) {
    if (data != m_data) releaseBlock();
    m_data = data;
    m_length = length;
    m_codePage = codePage;
    m_mallocOwned = true;
}

void COBinaryBuffer::takeOver(COBuffer& other) {
    if (&other == this) return;
    releaseBlock();
    m_data = other.m_data;
    m_length = other.m_length;
    m_codePage = other.m_codePage;
    m_mallocOwned = other.blockIsMalloced();
    other.forgetBlock();
    other.m_codePage = 0;
}

bool COBinaryBuffer::append(const void* bytes, uint64_t count) {
    if (count == 0) return true;
    if (!m_mallocOwned) return COBuffer::append(bytes, count);
    if (count > UINT64_MAX - m_length) return false;
    auto* grown = static_cast<unsigned char*>(std::realloc(m_data, m_length + count));
    if (grown == nullptr) return false;  // the old block is still valid and kept
    std::memcpy(grown + m_length, bytes, count);
    m_data = grown;
    m_length += count;
    return true;
}

// ---- COQuickBinaryBuffer

COQuickBinaryBuffer::COQuickBinaryBuffer() { m_mallocOwned = true; }

COQuickBinaryBuffer::COQuickBinaryBuffer(const void* bytes, uint64_t size) : COQuickBinaryBuffer(bytes, size, 0) {}

COQuickBinaryBuffer::COQuickBinaryBuffer(const void* bytes, uint64_t size, int codePage) {
    m_mallocOwned = true;
    m_codePage = codePage;
    if (bytes != nullptr && size > 0) {
        m_data = copyToMallocBlock(bytes, size, size);
        if (m_data != nullptr) m_length = m_capacity = size;
    }
}

COQuickBinaryBuffer::COQuickBinaryBuffer(const COQuickBinaryBuffer& other) : COBinaryBuffer() {
    m_mallocOwned = true;
    m_codePage = other.m_codePage;
    if (other.m_length != 0) {
        m_data = copyToMallocBlock(other.m_data, other.m_length, other.m_capacity);
        if (m_data != nullptr) {
            m_length = other.m_length;
            m_capacity = other.m_capacity;
        }
    }
}

COQuickBinaryBuffer::COQuickBinaryBuffer(COQuickBinaryBuffer&& other) noexcept : COBinaryBuffer() {
    m_mallocOwned = true;
    m_data = other.m_data;
    m_length = other.m_length;
    m_capacity = other.m_capacity;
    m_codePage = other.m_codePage;
    other.COQuickBinaryBuffer::forgetBlock();
    other.m_codePage = 0;
}

COQuickBinaryBuffer& COQuickBinaryBuffer::operator=(COQuickBinaryBuffer&& other) noexcept {
    if (this != &other) {
        releaseBlock();
        m_data = other.m_data;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        m_codePage = other.m_codePage;
        other.forgetBlock();
        other.m_codePage = 0;
    }
    return *this;
}

void COQuickBinaryBuffer::releaseBlock() {
    std::free(m_data);
    m_data = nullptr;
    m_length = 0;
    m_capacity = 0;
    m_mallocOwned = true;
}

void COQuickBinaryBuffer::forgetBlock() {
    m_data = nullptr;
    m_length = 0;
    m_capacity = 0;
    m_mallocOwned = true;
}

void COQuickBinaryBuffer::attach(unsigned char* data, uint64_t length) { attach(data, length, m_codePage); }

void COQuickBinaryBuffer::attach(unsigned char* data, uint64_t length, int codePage) {
    if (data == m_data) return;
    // This buffer only ever holds malloc blocks: the array-new block is copied over and released.
    unsigned char* block = copyToMallocBlock(data, length, length);
    if (length > 0 && block == nullptr) return;  // nothing taken: the caller still owns its block
    delete[] data;
    releaseBlock();
    m_data = block;
    m_length = m_capacity = length;
    m_codePage = codePage;
}

void COQuickBinaryBuffer::attachMalloced(unsigned char* data, uint64_t length) {
    attachMalloced(data, length, m_codePage);
}

void COQuickBinaryBuffer::attachMalloced(unsigned char* data, uint64_t length, int codePage) {
    if (data != m_data) releaseBlock();
    m_data = data;
    m_length = m_capacity = length;
    m_codePage = codePage;
}

void COQuickBinaryBuffer::takeOver(COBuffer& other) {
    if (&other == this) return;
    releaseBlock();
    m_codePage = other.m_codePage;
    if (other.blockIsMalloced()) {
        m_data = other.m_data;
        m_length = other.m_length;
        m_capacity = other.m_data != nullptr ? other.blockCapacity() : 0;
        other.forgetBlock();
    } else {
        m_data = copyToMallocBlock(other.m_data, other.m_length, other.m_length);
        if (m_data != nullptr) m_length = m_capacity = other.m_length;
        other.releaseBlock();
    }
    other.m_codePage = 0;
}

bool COQuickBinaryBuffer::grow(uint64_t extra) {
    if (extra == 0) return true;
    if (extra > UINT64_MAX - m_capacity) return false;
    auto* grown = static_cast<unsigned char*>(std::realloc(m_data, m_capacity + extra));
    if (grown == nullptr) return false;  // the old block, its length and capacity are kept
    m_data = grown;
    m_capacity += extra;
    return true;
}

bool COQuickBinaryBuffer::append(const void* bytes, uint64_t count) {
    if (count == 0) return true;
    if (count > UINT64_MAX - m_length) return false;
    if (m_capacity < m_length + count && !grow(m_length + count - m_capacity)) return false;
    std::memcpy(m_data + m_length, bytes, count);
    m_length += count;
    return true;
}
