// The multipart/form-data body.
#include "engine/connections/COMultipartFormDataStream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// A name inside a quoted header parameter: quotes, carriage returns and line feeds are percent-encoded, as
// browsers do, so that a name cannot end the parameter or the header.
std::string quotedParameter(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

}  // namespace

COMultipartFormDataStream::COMultipartFormDataStream() {
    std::random_device random;
    static const char kDigits[] = "0123456789abcdef";
    m_boundary = "Boundary-";
    for (int i = 0; i < 32; ++i) m_boundary += kDigits[random() % 16];
}

COMultipartFormDataStream::~COMultipartFormDataStream() {
    if (m_file != nullptr) std::fclose(m_file);
}

void COMultipartFormDataStream::addPart(const std::string& name, const std::string& bytes) {
    Segment head;
    head.bytes = "--" + m_boundary + "\r\nContent-Disposition: form-data; name=\"" + quotedParameter(name) +
                 "\"\r\n\r\n" + bytes + "\r\n";
    head.length = head.bytes.size();
    m_segments.push_back(std::move(head));
}

bool COMultipartFormDataStream::addPart(const std::string& name, const std::string& fileName,
                                        const std::string& filePath) {
    struct stat info {};
    if (::stat(filePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    Segment head;
    head.bytes = "--" + m_boundary + "\r\nContent-Disposition: form-data; name=\"" + quotedParameter(name) +
                 "\"; filename=\"" + quotedParameter(fileName) +
                 "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    head.length = head.bytes.size();
    Segment file;
    file.filePath = filePath;
    file.length = static_cast<std::uint64_t>(info.st_size);
    Segment tail;
    tail.bytes = "\r\n";
    tail.length = 2;
    m_segments.push_back(std::move(head));
    m_segments.push_back(std::move(file));
    m_segments.push_back(std::move(tail));
    return true;
}

void COMultipartFormDataStream::closeBody() {
    if (m_closed) return;
    Segment end;
    end.bytes = "--" + m_boundary + "--\r\n";
    end.length = end.bytes.size();
    m_segments.push_back(std::move(end));
    m_closed = true;
}

std::uint64_t COMultipartFormDataStream::length() const {
    std::uint64_t total = 0;
    for (const Segment& segment : m_segments) total += segment.length;
    if (!m_closed) total += 2 + m_boundary.size() + 4;
    return total;
}

long long COMultipartFormDataStream::read(char* buffer, std::size_t size) {
    closeBody();
    std::size_t done = 0;
    while (done < size && m_segment < m_segments.size()) {
        Segment& segment = m_segments[m_segment];
        const std::uint64_t left = segment.length - m_offset;
        if (left == 0) {
            if (m_file != nullptr) {
                std::fclose(m_file);
                m_file = nullptr;
            }
            ++m_segment;
            m_offset = 0;
            continue;
        }
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left, size - done));
        if (segment.filePath.empty()) {
            std::memcpy(buffer + done, segment.bytes.data() + m_offset, take);
        } else {
            if (m_file == nullptr) {
                m_file = std::fopen(segment.filePath.c_str(), "rb");
                if (m_file == nullptr) return -1;
            }
            if (std::fread(buffer + done, 1, take, m_file) != take) return -1;
        }
        done += take;
        m_offset += take;
    }
    return static_cast<long long>(done);
}
