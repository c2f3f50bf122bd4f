// Owned byte blocks that know the code page of their bytes: the engine's currency for raw bytes
// between services, and two growable variants for collecting bytes piece by piece.
#pragma once

#include <cstdint>
#include <string>

// An owned block from array new, its length and the code page of the bytes when they are text
// (0 and 65001 both mean UTF-8).
class COBuffer {
public:
    COBuffer() = default;
    COBuffer(const void* bytes, uint64_t count);
    COBuffer(const void* bytes, uint64_t count, int codePage);
    // The copy is deep but starts with code page 0.
    COBuffer(const COBuffer& other);
    COBuffer(COBuffer&& other) noexcept;
    COBuffer& operator=(const COBuffer& other) = delete;
    COBuffer& operator=(COBuffer&& other) noexcept;
    virtual ~COBuffer();

    // Takes ownership of a block from array new; nothing is copied.
    virtual void attach(unsigned char* data, uint64_t length);
    virtual void attach(unsigned char* data, uint64_t length, int codePage);
    // Takes the other buffer's block, length and code page and leaves the other empty.
    virtual void takeOver(COBuffer& other);
    // Appends a copy of count bytes; false when the buffer could not grow (its bytes are kept).
    virtual bool append(const void* bytes, uint64_t count);

    unsigned char* data() const { return m_data; }
    uint64_t length() const { return m_length; }
    int codePage() const { return m_codePage; }
    void setCodePage(int codePage) { m_codePage = codePage; }

    // All bytes as text, converted to UTF-8 when the code page is neither 0 nor 65001.
    std::string toString() const;
    // The same, ending before the first zero byte.
    std::string toStringUpToNul() const;

protected:
    // Releases the block the way it was obtained and leaves data null and length 0.
    virtual void releaseBlock();
    // Forgets the block without releasing it (its ownership moved elsewhere).
    virtual void forgetBlock();
    // How the block of this buffer was obtained; a taker uses it to release the block later.
    virtual bool blockIsMalloced() const { return false; }
    virtual uint64_t blockCapacity() const { return m_length; }

    unsigned char* m_data = nullptr;
    uint64_t m_length = 0;
    int m_codePage = 0;

    friend class COBinaryBuffer;
    friend class COQuickBinaryBuffer;
};

// A buffer whose block may come from malloc, which it then grows in place with realloc.
class COBinaryBuffer : public COBuffer {
public:
    COBinaryBuffer() = default;
    COBinaryBuffer(const void* bytes, uint64_t count);
    COBinaryBuffer(const void* bytes, uint64_t count, int codePage);
    explicit COBinaryBuffer(const COBuffer& other);
    COBinaryBuffer(const COBinaryBuffer& other) : COBinaryBuffer(static_cast<const COBuffer&>(other)) {}
    COBinaryBuffer(COBinaryBuffer&& other) noexcept;
    COBinaryBuffer& operator=(COBinaryBuffer&& other) noexcept;
    ~COBinaryBuffer() override;

    void attach(unsigned char* data, uint64_t length) override;
    void attach(unsigned char* data, uint64_t length, int codePage) override;
    void takeOver(COBuffer& other) override;
    bool append(const void* bytes, uint64_t count) override;
    // Takes ownership of a block from malloc.
    virtual void attachMalloced(unsigned char* data, uint64_t length);
    virtual void attachMalloced(unsigned char* data, uint64_t length, int codePage);

    bool isMallocOwned() const { return m_mallocOwned; }

protected:
    void releaseBlock() override;
    void forgetBlock() override;
    bool blockIsMalloced() const override { return m_mallocOwned; }

    bool m_mallocOwned = false;
};

// A malloc block with a capacity beside the length, grown exactly to what is needed.
class COQuickBinaryBuffer : public COBinaryBuffer {
public:
    COQuickBinaryBuffer();
    COQuickBinaryBuffer(const void* bytes, uint64_t size);
    COQuickBinaryBuffer(const void* bytes, uint64_t size, int codePage);
    // The copy keeps the code page and the capacity.
    COQuickBinaryBuffer(const COQuickBinaryBuffer& other);
    COQuickBinaryBuffer(COQuickBinaryBuffer&& other) noexcept;
    COQuickBinaryBuffer& operator=(COQuickBinaryBuffer&& other) noexcept;
    ~COQuickBinaryBuffer() override = default;

    // An array-new block is copied into a malloc block and released, so it never leaks.
    void attach(unsigned char* data, uint64_t length) override;
    void attach(unsigned char* data, uint64_t length, int codePage) override;
    void takeOver(COBuffer& other) override;
    bool append(const void* bytes, uint64_t count) override;
    void attachMalloced(unsigned char* data, uint64_t length) override;
    void attachMalloced(unsigned char* data, uint64_t length, int codePage) override;

    uint64_t capacity() const { return m_capacity; }
    // Reserves extra bytes beyond the capacity; false (and the buffer unchanged) when that fails.
    bool grow(uint64_t extra);

protected:
    void releaseBlock() override;
    void forgetBlock() override;
    uint64_t blockCapacity() const override { return m_capacity; }

    uint64_t m_capacity = 0;
};
