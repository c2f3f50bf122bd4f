// Streams over one open file. A byte-order mark at the start of a file is detected when it is opened and then
// hidden: positions, sizes and reads count from the first byte after it. Nothing is decoded.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class COBuffer;

// Operations return 0 or the number under which the error centre keeps the failure ("9001" to "9008");
// a failure is never reported as 0. The stream's own state flags stay as the standard stream left them.
class ICSIOStream {
public:
    virtual ~ICSIOStream() = default;

    // Up to, not including, the next "\n" (a "\r" before it stays in the text).
    virtual std::uint32_t readLine(std::string& text) = 0;
    virtual std::uint32_t readLine(std::string& text, char delimiter) = 0;
    // Exactly count bytes.
    virtual std::uint32_t read(char* bytes, std::int64_t count) = 0;
    // Up to count bytes; reaching the end is not an error. bytesRead, when given, receives how many came.
    virtual std::uint32_t readSome(char* bytes, std::int64_t count, std::int64_t* bytesRead = nullptr) = 0;
    virtual std::uint32_t write(const char* bytes, std::int64_t count) = 0;
    virtual std::uint32_t put(char c) = 0;
    virtual std::uint32_t get(char& c) = 0;
    // Copies characters into the buffer up to the delimiter (not included).
    virtual std::uint32_t getInto(std::streambuf& buffer, char delimiter) = 0;
    virtual std::uint32_t getInto(std::streambuf& buffer) = 0;
    // Copies characters into the buffer up to the terminator text, which is consumed but not copied. The end of
    // the file without the terminator is not an error.
    virtual std::uint32_t readUntil(std::streambuf& buffer, const std::string& terminator) = 0;
    virtual std::uint32_t peek(char& c) = 0;
    // Every byte after the mark.
    virtual std::uint32_t readAll(std::string& text) = 0;
    // A new buffer (code page 0) that belongs to the caller, made also when an error is returned.
    virtual std::uint32_t readAll(COBuffer*& buffer) = 0;
    // The next count bytes (fewer at the end) in a new buffer that belongs to the caller.
    virtual std::uint32_t readChunk(COBuffer*& buffer, std::int64_t count) = 0;
    virtual std::uint32_t seekRead(std::int64_t position) = 0;
    virtual std::uint32_t seekWrite(std::int64_t position) = 0;
    virtual std::int64_t tellRead() = 0;
    virtual std::int64_t tellWrite() = 0;
    virtual bool good() = 0;
    virtual bool bad() = 0;
    virtual bool fail() = 0;
    virtual bool eof() = 0;
    virtual std::streambuf* streamBuffer() = 0;
};

class ICSFileStream : public ICSIOStream {
public:
    enum : int { kOpenRead = 0, kOpenWrite = 1, kOpenAppend = 2 };

    // Opens for reading, writing (the file is truncated) or appending, detecting a byte-order mark.
    virtual std::uint32_t open(const std::string& path, int mode, bool binary) = 0;
    virtual std::uint32_t openDetectingMark(const std::string& path, int mode, bool binary, bool detectMark) = 0;
    virtual std::uint32_t close() = 0;
    virtual bool isOpen() = 0;
    virtual std::string path() = 0;
    // The file's size after the mark; -1 (less the mark) for a stream not opened for reading.
    virtual std::int64_t size() = 0;
    virtual std::uint32_t reservedOperation() = 0;
    virtual std::uint32_t flush() = 0;
};

// `create` makes a new stream for the caller; deleting it closes the file.
class ICSFileStreamFactory : public ICSFactory {
public:
    virtual ICSFileStream* create() = 0;
};
