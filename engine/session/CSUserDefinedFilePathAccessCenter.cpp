// User-chosen files: bookmarks as file identities, and the counted table of open accesses.
#include "engine/session/CSUserDefinedFilePathAccessCenter.h"

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <optional>

#include "engine/model/CMBookmarkedPath.h"

namespace {

// "CLBM", format 1, then the device and inode numbers, each eight bytes, least significant first.
constexpr std::array<std::uint8_t, 5> kBookmarkHeader{'C', 'L', 'B', 'M', 1};
constexpr std::size_t kBookmarkSize = kBookmarkHeader.size() + 16;

struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityAt(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void putNumber(std::uint8_t* out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t getNumber(const std::uint8_t* in) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | in[i];
    return value;
}

// The identity a bookmark names; none when the bytes are not a bookmark of this format.
std::optional<FileIdentity> identityInBookmark(const CMBookmarkedPath& path) {
    const std::uint8_t* bytes = path.getBookmarkData();
    if (static_cast<std::size_t>(path.getBookmarkLength()) != kBookmarkSize ||
        std::memcmp(bytes, kBookmarkHeader.data(), kBookmarkHeader.size()) != 0)
        return std::nullopt;
    return FileIdentity{getNumber(bytes + kBookmarkHeader.size()), getNumber(bytes + kBookmarkHeader.size() + 8)};
}

bool hasBookmark(const CMBookmarkedPath& path) {
    return path.getBookmarkData() != nullptr && path.getBookmarkLength() > 0;
}

}  // namespace

bool createFileBookmark(const std::string& path, CMBookmarkedPath& target) {
    const std::optional<FileIdentity> identity = identityAt(path);
    if (!identity) return false;
    std::array<std::uint8_t, kBookmarkSize> bytes{};
    std::memcpy(bytes.data(), kBookmarkHeader.data(), kBookmarkHeader.size());
    putNumber(bytes.data() + kBookmarkHeader.size(), identity->device);
    putNumber(bytes.data() + kBookmarkHeader.size() + 8, identity->inode);
    target.setPath(path);
    target.setBookmark(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return true;
}

bool CSUserDefinedFilePathAccessCenter_MAC::startAccessing(const CMBookmarkedPath& path) {
    if (!hasBookmark(path)) return true;
    // The bookmark must still name the file at the stored path: a file moved away, replaced or deleted since the
    // user chose it is refused, also while other users of the path have access open.
    const std::optional<FileIdentity> chosen = identityInBookmark(path);
    const std::optional<FileIdentity> current = identityAt(path.getPath());
    if (!chosen || !current || !(*chosen == *current)) return false;
    std::lock_guard guard(m_lock);
    ++m_accessCounts[path.getPath()];
    return true;
}

void CSUserDefinedFilePathAccessCenter_MAC::stopAccessing(const CMBookmarkedPath& path) {
    if (!hasBookmark(path)) return;
    std::lock_guard guard(m_lock);
    auto open = m_accessCounts.find(path.getPath());
    if (open == m_accessCounts.end()) return;
    if (open->second-- <= 1) m_accessCounts.erase(open);
}

std::int32_t CSUserDefinedFilePathAccessCenter_MAC::openAccessCount(const std::string& path) {
    std::lock_guard guard(m_lock);
    auto open = m_accessCounts.find(path);
    return open != m_accessCounts.end() ? open->second : 0;
}

ICSUserDefinedFilePathAccessCenter* CSUserDefinedFilePathAccessCenterFactory::create() {
    return new CSUserDefinedFilePathAccessCenter_MAC(m_appFactory);
}

ICSUserDefinedFilePathAccessCenter* CSUserDefinedFilePathAccessCenterFactory::getCenter() {
    return m_shared.get([this] { return create(); });
}
