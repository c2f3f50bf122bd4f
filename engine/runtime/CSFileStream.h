// The file stream on a standard bidirectional file stream, and its platform open.
#pragma once

#include <fstream>

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSFileStream.h"

class CSFileStream : public ICSFileStream {
public:
    explicit CSFileStream(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::uint32_t readLine(std::string& text) override;
    std::uint32_t readLine(std::string& text, char delimiter) override;
    std::uint32_t read(char* bytes, std::int64_t count) override;
    std::uint32_t readSome(char* bytes, std::int64_t count, std::int64_t* bytesRead = nullptr) override;
    std::uint32_t write(const char* bytes, std::int64_t count) override;
    std::uint32_t put(char c) override;
    std::uint32_t get(char& c) override;
    std::uint32_t getInto(std::streambuf& buffer, char delimiter) override;
    std::uint32_t getInto(std::streambuf& buffer) override;
    std::uint32_t readUntil(std::streambuf& buffer, const std::string& terminator) override;
    std::uint32_t peek(char& c) override;
    std::uint32_t readAll(std::string& text) override;
    std::uint32_t readAll(COBuffer*& buffer) override;
    std::uint32_t readChunk(COBuffer*& buffer, std::int64_t count) override;
    std::uint32_t seekRead(std::int64_t position) override;
    std::uint32_t seekWrite(std::int64_t position) override;
    std::int64_t tellRead() override;
    std::int64_t tellWrite() override;
    bool good() override { return m_stream.good(); }
    bool bad() override { return m_stream.bad(); }
    bool fail() override { return m_stream.fail(); }
    bool eof() override { return m_stream.eof(); }
    std::streambuf* streamBuffer() override { return m_stream.rdbuf(); }

    std::uint32_t open(const std::string& path, int mode, bool binary) override;
    std::uint32_t openDetectingMark(const std::string& path, int mode, bool binary, bool detectMark) override;
    std::uint32_t close() override;
    bool isOpen() override { return m_stream.is_open(); }
    std::string path() override { return m_path; }
    std::int64_t size() override;
    std::uint32_t reservedOperation() override { return 0; }
    std::uint32_t flush() override;

    // The length of the byte-order mark found by the last open (0 when none).
    int markLength() const { return m_markLength; }

protected:
    // Opens the contained stream for the mode index; the platform class does it.
    virtual std::uint32_t openFile(const std::string& path, int mode, bool binary) = 0;

    std::uint32_t reportError(const std::string& code, const std::string& message);
    std::uint32_t detectMark();
    bool measureFileSize();

    std::fstream m_stream;
    std::string m_path;
    int m_mode = kOpenRead;
    std::int64_t m_fileSize = -1;
    bool m_detectMark = true;
    bool m_detectionDone = false;
    int m_markLength = 0;
    ICSAppFactory* m_appFactory;
};

class CSFileStream_MAC : public CSFileStream {
public:
    using CSFileStream::CSFileStream;

protected:
    std::uint32_t openFile(const std::string& path, int mode, bool binary) override;
};

class CSFileStreamFactory final : public CSProductFactory<ICSFileStreamFactory, CSFileStream_MAC> {
public:
    using CSProductFactory::CSProductFactory;
};
