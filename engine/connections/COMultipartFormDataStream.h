// A multipart/form-data body made of text parts and file parts, read in pieces: file contents are read only when
// the body is read, so large files are never held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class COMultipartFormDataStream {
public:
    // Makes a new random boundary.
    COMultipartFormDataStream();
    ~COMultipartFormDataStream();
    COMultipartFormDataStream(const COMultipartFormDataStream&) = delete;
    COMultipartFormDataStream& operator=(const COMultipartFormDataStream&) = delete;

    const std::string& boundary() const { return m_boundary; }
    void addPart(const std::string& name, const std::string& bytes);
    // The file is measured now and read when the body is read; false when it cannot be measured.
    bool addPart(const std::string& name, const std::string& fileName, const std::string& filePath);
    // The whole body's length in bytes, closing boundary included.
    std::uint64_t length() const;
    // Copies up to `size` bytes of the body from the read position; 0 at the end; -1 when a file part cannot be
    // read (or has shrunk since it was measured).
    long long read(char* buffer, std::size_t size);

private:
    struct Segment {
        std::string bytes;     // text segments
        std::string filePath;  // file segments (bytes empty)
        std::uint64_t length = 0;
    };
    void closeBody();

    std::string m_boundary;
    std::vector<Segment> m_segments;
    bool m_closed = false;
    std::size_t m_segment = 0;
    std::uint64_t m_offset = 0;
    std::FILE* m_file = nullptr;
};
