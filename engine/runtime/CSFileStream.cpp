// File streams: the standard file stream with error reports and a hidden byte-order mark.
#include "engine/runtime/CSFileStream.h"

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSErrorReport.h"

namespace {

const char* const kLogicalError = "Logical error on i/o operation.";

// The length of the byte-order mark that the first bytes of a file form (0 when none). The rows are tested in
// this order, so ff fe 00 00 counts as UTF-16 little-endian.
int markLengthOf(const unsigned char b[5]) {
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return 3;                  // UTF-8
    if (b[0] == 0xFE && b[1] == 0xFF) return 2;                                  // UTF-16 BE
    if (b[0] == 0xFF && b[1] == 0xFE) return 2;                                  // UTF-16 LE
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) return 4;  // UTF-32 BE
    if (b[0] == 0x2B && b[1] == 0x2F && b[2] == 0x76) {                          // UTF-7
        if (b[3] == 0x2B || b[3] == 0x2F || b[3] == 0x39) return 4;
        if (b[3] == 0x38) return b[4] == 0x2D ? 5 : 4;
    }
    if (b[0] == 0xF7 && b[1] == 0x64 && b[2] == 0x4C) return 3;                  // UTF-1
    if (b[0] == 0xDD && b[1] == 0x73 && b[2] == 0x66 && b[3] == 0x73) return 4;  // UTF-EBCDIC
    if (b[0] == 0x0E && b[1] == 0xFE && b[2] == 0xFF) return 3;                  // SCSU
    if (b[0] == 0xFB && b[1] == 0xEE && b[2] == 0x28) return 3;                  // BOCU-1
    if (b[0] == 0x84 && b[1] == 0x31 && b[2] == 0x95 && b[3] == 0x33) return 4;  // GB 18030
    return 0;
}

}  // namespace

std::uint32_t CSFileStream::reportError(const std::string& code, const std::string& message) {
    return reportEngineError(m_appFactory, code, message);
}

// ---- opening and closing

std::uint32_t CSFileStream::open(const std::string& path, int mode, bool binary) {
    return openDetectingMark(path, mode, binary, true);
}

std::uint32_t CSFileStream::openDetectingMark(const std::string& path, int mode, bool binary, bool detectMark) {
    m_detectMark = detectMark;
    if (std::uint32_t error = openFile(path, mode, binary)) return error;
    if (m_detectMark && !m_detectionDone) return this->detectMark();
    return 0;
}

std::uint32_t CSFileStream::detectMark() {
    m_detectionDone = true;
    m_markLength = 0;
    if (std::uint32_t error = seekRead(0)) return error;
    // Bytes are taken from the file buffer directly: a missing byte counts as 0 and leaves no state flag.
    unsigned char bytes[5] = {};
    std::streambuf* buffer = m_stream.rdbuf();
    for (int i = 0; i < 4; ++i) {
        int c = buffer->sbumpc();
        bytes[i] = c == std::char_traits<char>::eof() ? 0 : static_cast<unsigned char>(c);
    }
    if (bytes[0] == 0x2B && bytes[1] == 0x2F && bytes[2] == 0x76 && bytes[3] == 0x38) {
        int c = buffer->sbumpc();
        bytes[4] = c == std::char_traits<char>::eof() ? 0 : static_cast<unsigned char>(c);
    }
    m_markLength = markLengthOf(bytes);
    return seekRead(0);
}

std::uint32_t CSFileStream::close() {
    m_detectMark = true;
    m_detectionDone = false;
    m_markLength = 0;
    m_fileSize = -1;
    if (m_stream.rdbuf()->close() == nullptr) m_stream.setstate(std::ios::failbit);
    return 0;
}

std::uint32_t CSFileStream::flush() {
    m_stream.flush();
    return 0;
}

bool CSFileStream::measureFileSize() {
    const std::streampos here = m_stream.tellg();
    if (here < 0) return false;
    m_stream.seekg(0, std::ios::end);
    m_fileSize = static_cast<std::int64_t>(m_stream.tellg());
    m_stream.seekg(here);
    return m_fileSize >= 0;
}

std::int64_t CSFileStream::size() {
    if (m_mode != kOpenRead) return -1 - m_markLength;
    if (m_fileSize < 0) measureFileSize();
    return m_fileSize - m_markLength;
}

// ---- reading and writing

std::uint32_t CSFileStream::readLine(std::string& text) { return readLine(text, '\n'); }

std::uint32_t CSFileStream::readLine(std::string& text, char delimiter) {
    std::getline(m_stream, text, delimiter);
    if (m_stream.fail() || m_stream.bad()) return reportError("9002", "Cannot extract string.");
    return 0;
}

std::uint32_t CSFileStream::read(char* bytes, std::int64_t count) {
    m_stream.read(bytes, static_cast<std::streamsize>(count));
    if (m_stream.fail() || m_stream.bad()) return reportError("9004", kLogicalError);
    return 0;
}

std::uint32_t CSFileStream::readSome(char* bytes, std::int64_t count, std::int64_t* bytesRead) {
    m_stream.read(bytes, static_cast<std::streamsize>(count));
    if (bytesRead != nullptr) *bytesRead = static_cast<std::int64_t>(m_stream.gcount());
    if (m_stream.eof()) {
        if (m_stream.bad()) return reportError("9005", "Error on stream");
        return 0;
    }
    if (m_stream.fail() || m_stream.bad()) return reportError("9004", kLogicalError);
    return 0;
}

std::uint32_t CSFileStream::write(const char* bytes, std::int64_t count) {
    m_stream.write(bytes, static_cast<std::streamsize>(count));
    if (m_stream.fail() || m_stream.bad()) return reportError("9006", kLogicalError);
    return 0;
}

std::uint32_t CSFileStream::put(char c) {
    m_stream.put(c);
    if (m_stream.fail() || m_stream.bad()) return reportError("9006", kLogicalError);
    return 0;
}

std::uint32_t CSFileStream::get(char& c) {
    m_stream.get(c);
    if (m_stream.fail() || m_stream.bad()) return reportError("9007", "Empty c-string is stored");
    return 0;
}

std::uint32_t CSFileStream::peek(char& c) {
    c = static_cast<char>(m_stream.peek());
    if (m_stream.fail() || m_stream.bad()) return reportError("9007", "Empty c-string is stored");
    return 0;
}

std::uint32_t CSFileStream::getInto(std::streambuf& buffer, char delimiter) {
    m_stream.get(buffer, delimiter);
    if (m_stream.fail() || m_stream.bad()) return reportError("9008", "No characters were written.");
    return 0;
}

std::uint32_t CSFileStream::getInto(std::streambuf& buffer) { return getInto(buffer, '\n'); }

std::uint32_t CSFileStream::readUntil(std::streambuf& buffer, const std::string& terminator) {
    if (terminator.empty()) return 0;
    // `pending` holds the longest tail of what was read that may still begin the terminator; whatever can no
    // longer begin it is written out. So a terminator overlapping a false start ("aab" in "aaab") is found.
    std::string pending;
    bool found = false;
    for (int c; (c = m_stream.get()) != std::char_traits<char>::eof();) {
        pending += static_cast<char>(c);
        if (pending == terminator) {
            found = true;
            break;
        }
        while (!pending.empty() && terminator.compare(0, pending.size(), pending) != 0) {
            buffer.sputc(pending.front());
            pending.erase(0, 1);
        }
    }
    if (!found) buffer.sputn(pending.data(), static_cast<std::streamsize>(pending.size()));
    if (m_stream.bad() && m_stream.eof()) return reportError("9005", "Error on stream");
    if ((m_stream.fail() || m_stream.bad()) && !m_stream.eof()) {
        return reportError("9008", "No characters were written.");
    }
    return 0;
}

std::uint32_t CSFileStream::readAll(std::string& text) {
    text.clear();
    m_stream.seekg(0, std::ios::end);
    const std::int64_t end = static_cast<std::int64_t>(m_stream.tellg());
    if (end < 0) return reportError("9004", kLogicalError);
    // Every byte after the mark: UTF-16 and UTF-32 text holds zero bytes, which are data.
    text.assign(static_cast<size_t>(end > m_markLength ? end - m_markLength : 0), '\0');
    if (std::uint32_t error = seekRead(0)) return error;
    m_stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    const std::int64_t got = static_cast<std::int64_t>(m_stream.gcount());
    const bool failed = m_stream.fail() || m_stream.bad();
    text.resize(static_cast<size_t>(got));
    m_stream.get();  // sets the end flag
    if (failed) return reportError("9004", kLogicalError);
    return 0;
}

std::uint32_t CSFileStream::readAll(COBuffer*& buffer) {
    std::string text;
    std::uint32_t result = readAll(text);
    buffer = new COBuffer(text.data(), text.size());
    return result;
}

std::uint32_t CSFileStream::readChunk(COBuffer*& buffer, std::int64_t count) {
    const std::int64_t position = static_cast<std::int64_t>(m_stream.tellg());
    if (position < 0) {
        buffer = new COBuffer();
        return 0;
    }
    // The size is measured once per open; the read position stays where the caller left it.
    if (m_fileSize < 0 && !measureFileSize()) {
        buffer = new COBuffer();
        return reportError("9004", kLogicalError);
    }
    const std::int64_t remaining = m_fileSize > position ? m_fileSize - position : 0;
    const std::int64_t wanted = remaining < count ? remaining : count;
    std::string bytes(static_cast<size_t>(wanted > 0 ? wanted : 0), '\0');
    std::uint32_t result = read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    bytes.resize(static_cast<size_t>(m_stream.gcount()));
    if (remaining < count) m_stream.get();  // the last chunk: set the end flag
    buffer = new COBuffer(bytes.data(), bytes.size());
    return result;
}

std::uint32_t CSFileStream::seekRead(std::int64_t position) {
    if (m_stream.eof()) m_stream.clear();
    m_stream.seekg(static_cast<std::streamoff>(position + m_markLength));
    if (m_stream.fail() || m_stream.bad()) return reportError("9004", kLogicalError);
    return 0;
}

std::uint32_t CSFileStream::seekWrite(std::int64_t position) {
    m_stream.seekp(static_cast<std::streamoff>(position + m_markLength));
    if (m_stream.fail() || m_stream.bad()) return reportError("9004", kLogicalError);
    return 0;
}

std::int64_t CSFileStream::tellRead() { return static_cast<std::int64_t>(m_stream.tellg()) - m_markLength; }

std::int64_t CSFileStream::tellWrite() { return static_cast<std::int64_t>(m_stream.tellp()) - m_markLength; }

// ---- the platform open

std::uint32_t CSFileStream_MAC::openFile(const std::string& path, int mode, bool binary) {
    m_path = path;
    m_mode = mode;
    m_fileSize = -1;
    std::ios::openmode bits{};
    switch (mode) {
        case kOpenRead:
            bits = std::ios::in;
            break;
        case kOpenWrite:
            bits = std::ios::out | std::ios::trunc;
            break;
        case kOpenAppend:
            bits = std::ios::out | std::ios::app;
            break;
        default:
            break;
    }
    if (binary) bits |= std::ios::binary;
    m_stream.open(path, bits);
    if (m_stream.fail() || m_stream.bad()) return reportError("9001", "Cannot open file.\n" + path);
    return 0;
}
