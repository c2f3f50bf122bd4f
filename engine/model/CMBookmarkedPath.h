// CMBookmarkedPath: a path text with the opaque bookmark bytes that grant access to it again later (the settings
// of a connection keep their save path in one). Copies own their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMBookmarkedPath {
public:
    CMBookmarkedPath() = default;
    CMBookmarkedPath(const CMBookmarkedPath& other) = default;
    // Copies the text and replaces the bytes by a copy of the other's (none when the other has none).
    CMBookmarkedPath& operator=(const CMBookmarkedPath& other) = default;
    ~CMBookmarkedPath() = default;

    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // Null and 0 when the path carries no bookmark.
    const std::uint8_t* getBookmarkData() const { return bookmark_.empty() ? nullptr : bookmark_.data(); }
    std::int32_t getBookmarkLength() const { return static_cast<std::int32_t>(bookmark_.size()); }
    // Keeps a copy of the bytes; a null buffer or a length not above 0 leaves no bookmark.
    void setBookmark(const std::uint8_t* data, std::int32_t length);

private:
    std::string path_;
    std::vector<std::uint8_t> bookmark_;
};
