// Safe saves: a unique temporary created exclusively beside the target, mode and owner carried over, flushed,
// renamed into place, folder flushed.
#include "platform/files/SafeFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

constexpr const char* kTemporaryMark = ".tmp-";

// The folder and file name of a path ("." for a bare name).
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string temporaryPrefix(const std::string& name) { return "." + name + kTemporaryMark; }

// The process's file creation mask, read without changing it (umask() would race with other threads).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path, mode_t newFileMode)
    : m_path(std::move(path)), m_newFileMode(newFileMode) {}

SafeFileWriter::~SafeFileWriter() { abandon(); }

bool SafeFileWriter::fail(int error) {
    m_error = error != 0 ? error : EIO;
    abandon();
    return false;
}

bool SafeFileWriter::open() {
    abandon();
    m_error = 0;
    m_failedToMove = false;
    const auto [folder, name] = splitPath(m_path);
    if (name.empty() || name == "." || name == "..") return fail(EISDIR);
    std::string pattern = folder + "/" + temporaryPrefix(name) + "XXXXXX";
    // mkostemp creates with O_EXCL and mode 0600: a planted link or file under the chosen name makes it try
    // another name, it never opens one.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    m_fd = fd;
    m_temporary = pattern;
    return true;
}

bool SafeFileWriter::write(const void* bytes, std::size_t count) {
    if (m_fd < 0) return m_error == 0 ? fail(EBADF) : false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(m_fd, next, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail(written < 0 ? errno : EIO);
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SafeFileWriter::commit() {
    if (m_fd < 0) return m_error == 0 ? fail(EBADF) : false;
    // The copy takes the old file's mode and owner; a new file gets the mode asked for.
    struct stat old {};
    if (::lstat(m_path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchmod(m_fd, old.st_mode & 07777) != 0) return fail(errno);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Only a privileged process may give a file away; otherwise the copy stays this user's, with the old
            // group where this user may set it.
            if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
                const int groupOnly = ::fchown(m_fd, static_cast<uid_t>(-1), old.st_gid);
                static_cast<void>(groupOnly);
            }
            // A change of owner clears the set-id bits: the mode is set again.
            if (::fchmod(m_fd, old.st_mode & 07777) != 0) return fail(errno);
        }
    } else if (::fchmod(m_fd, m_newFileMode & ~currentUmask() & 07777) != 0) {
        return fail(errno);
    }
    if (::fsync(m_fd) != 0) return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) return fail(errno);
    if (m_afterStep) m_afterStep(SafeSaveStep::TemporaryWritten);
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        m_failedToMove = true;
        return fail(errno);
    }
    m_temporary.clear();
    if (m_afterStep) m_afterStep(SafeSaveStep::Renamed);
    if (const int error = syncFolder(splitPath(m_path).first)) {
        m_error = error;
        m_failedToMove = true;
        return false;
    }
    if (m_afterStep) m_afterStep(SafeSaveStep::FolderSynced);
    return true;
}

void SafeFileWriter::abandon() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

int writeFileSafely(const std::string& path, std::string_view bytes, mode_t newFileMode, bool* failedToMove) {
    SafeFileWriter writer(path, newFileMode);
    const bool ok = writer.open() && writer.write(bytes.data(), bytes.size()) && writer.commit();
    if (failedToMove != nullptr) *failedToMove = !ok && writer.failedToMove();
    return ok ? 0 : writer.error();
}

int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // File systems that cannot flush a folder say so; the rename itself stands.
    return result == EINVAL || result == EROFS ? 0 : result;
}

std::vector<std::string> trustedSafeSaveLeftovers(const std::string& path) {
    const auto [folder, name] = splitPath(path);
    const std::string prefix = temporaryPrefix(name);
    std::vector<std::pair<struct timespec, std::string>> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return {};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() != prefix.size() + 6 || entryName.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string candidate = folder + "/" + entryName;
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 022) != 0 || info.st_nlink != 1)
            continue;
        found.emplace_back(info.st_mtim, candidate);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec > b.first.tv_sec;
        return a.first.tv_nsec > b.first.tv_nsec;
    });
    std::vector<std::string> paths;
    for (auto& entry : found) paths.push_back(std::move(entry.second));
    return paths;
}
