// Safe saves, private folders, exclusive copies and folder locks on POSIX calls.
#include "platform/files/SafeSave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

STFileError failure(int code, const std::string& what, const std::string& path) {
    return {code, what + " \"" + path + "\": " + std::strerror(code)};
}

std::string parentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

}  // namespace

STFileError saveFileSafely(const std::string& path, std::string_view contents, const STSafeSaveOptions& options) {
    SafeFileWriter writer(path, options.newFileMode);
    if (options.afterStep) writer.setStepObserver(options.afterStep);
    if (!writer.open()) return failure(writer.error(), "cannot create a temporary file beside", path);
    if (!writer.write(contents.data(), contents.size())) return failure(writer.error(), "cannot write", path);
    if (writer.commit()) return {};
    return failure(writer.error(), writer.failedToMove() ? "cannot replace" : "cannot write", path);
}

STFileError readWholeFile(const std::string& path, std::string& contents) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(errno, "cannot open", path);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return failure(code, "cannot read", path);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    contents = std::move(bytes);
    return {};
}

STFileError createPrivateFolders(const std::string& path) {
    if (path.empty()) return failure(ENOENT, "cannot create the folder", path);
    std::string partial;
    size_t position = 0;
    while (position != std::string::npos) {
        const size_t next = path.find('/', position + 1);
        partial = path.substr(0, next);
        position = next;
        if (partial.empty() || partial == "/") continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return failure(errno, "cannot create the folder", partial);
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return failure(errno, "cannot create the folder", path);
    if (!S_ISDIR(info.st_mode)) return failure(ENOTDIR, "cannot create the folder", path);
    return {};
}

STFileError copyFileExclusively(const std::string& from, const std::string& to) {
    std::string bytes;
    if (STFileError error = readWholeFile(from, bytes)) return error;
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return failure(errno, "cannot create the copy", to);
    int code = writeAll(fd, bytes);
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code != 0) {
        ::unlink(to.c_str());
        return failure(code, "cannot write the copy", to);
    }
    syncFolder(parentFolder(to));
    return {};
}

CSFileLock::CSFileLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

CSFileLock::~CSFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}
