// Files and folders: existence, times, delete, move, copy, folders, user folders and path arithmetic.
#include "engine/runtime/CSFileService.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/runtime/CSDateTimeService.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSObjectNamer.h"
#include "engine/runtime/StringCompare.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUnknownObjectType = 527;

// The file manager's "item" semantics: a folder is copied with its contents, and the target must not exist.
std::error_code copyItem(const std::string& source, const std::string& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) return std::make_error_code(std::errc::file_exists);
    ec.clear();
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return ec;
}

// A move that also works across file systems (copy, then remove the source).
std::error_code moveItem(const std::string& source, const std::string& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) return std::make_error_code(std::errc::file_exists);
    ec.clear();
    fs::rename(source, target, ec);
    if (ec != std::errc::cross_device_link) return ec;
    ec = copyItem(source, target);
    if (ec) return ec;
    fs::remove_all(source, ec);
    return ec;
}

std::string describe(const std::error_code& ec) { return ec ? ec.message() : std::string(); }

// The documents folder the user chose in the XDG user-folder list ("$XDG_CONFIG_HOME/user-dirs.dirs"), whose
// lines read XDG_DOCUMENTS_DIR="$HOME/Documents" or XDG_DOCUMENTS_DIR="/absolute/path". Empty when the list
// names none.
std::string userDirsDocuments(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string list =
        (config != nullptr && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(list);
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string found;
    for (std::string line; std::getline(in, line);) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    return found;
}

}  // namespace

// ---- CSFileService: paths and error reports

std::uint32_t CSFileService::reportError(const std::string& code, const std::string& message) {
    return reportEngineError(m_appFactory, code, message);
}

std::string CSFileService::appendPathComponent(const std::string& path, const std::string& component) {
    if (!path.empty() && path.back() == '/') return path + component;
    return path + "/" + component;
}

std::string CSFileService::lastPathComponent(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CSFileService::parentPath(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};
    return path.substr(0, slash);
}

std::string CSFileService::pathExtension(const std::string& path) {
    std::string name = lastPathComponent(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CSFileService::fileNameWithoutExtension(const std::string& path) {
    std::string name = lastPathComponent(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// ---- CSFileService_MAC: the file system

CSFileService_MAC::CSFileService_MAC(ICSAppFactory* appFactory)
    : CSFileService(appFactory),
      m_namerFactory(appFactory != nullptr ? appFactory->getObjectNamerFactory() : nullptr) {}

std::uint32_t CSFileService_MAC::getFileInfo(const std::string& path, std::int64_t& creationTime,
                                             std::int64_t& modificationTime, std::int64_t& accessTime,
                                             std::int64_t& size) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        return reportError("9001", "Cannot open file.\n" + path);
    }
    modificationTime = info.stx_mtime.tv_sec;
    accessTime = info.stx_atime.tv_sec;
    // File systems that keep no birth time give the modification time, the oldest time they know.
    creationTime = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    size = static_cast<std::int64_t>(info.stx_size);
    return 0;
}

std::uint32_t CSFileService_MAC::getFileDateTimes(const std::string& path, STDateTime& creation,
                                                  STDateTime& modification, STDateTime& access, std::int64_t& size,
                                                  bool inUTC) {
    std::int64_t created = 0, modified = 0, accessed = 0;
    if (std::uint32_t error = getFileInfo(path, created, modified, accessed, size)) return error;
    std::unique_ptr<ICSDateTimeService> dates(m_appFactory != nullptr
                                                  ? m_appFactory->getDateTimeServiceFactory()->create()
                                                  : new CSDateTimeService_STD(nullptr));
    creation = dates->toDateTime(created, inUTC);
    modification = dates->toDateTime(modified, inUTC);
    access = dates->toDateTime(accessed, inUTC);
    return 0;
}

bool CSFileService_MAC::fileExists(const std::string& path) {
    if (access(path.c_str(), F_OK) == 0) return true;
    // A folder on the way that may not be searched hides whether the file is there: it may be.
    return errno != ENOENT && errno != EINVAL && errno != ENOTDIR;
}

std::uint32_t CSFileService_MAC::deleteFile(const std::string& path) {
    if (std::remove(path.c_str()) != 0) return reportError("9009", "Error deleting file.\n" + path);
    return 0;
}

std::uint32_t CSFileService_MAC::moveFile(const std::string& sourcePath, const std::string& targetPath) {
    if (fileExists(targetPath)) {
        if (isEqualStringIgnoreCase(sourcePath, targetPath)) {
            // The same name but for letter case (or the very same path): a rename keeps the file.
            if (std::rename(sourcePath.c_str(), targetPath.c_str()) != 0)
                return reportError("9014", "Error moving file.");
            return 0;
        }
        if (std::uint32_t error = deleteFile(targetPath)) return error;
    }
    std::error_code ec = moveItem(sourcePath, targetPath);
    if (ec) return reportError("9015", "Error moving file - " + describe(ec) + "\n\n" + sourcePath + "\n" + targetPath);
    return 0;
}

std::uint32_t CSFileService_MAC::filesToFolder(bool move, const std::vector<std::string>& sourcePaths,
                                               const std::string& folder) {
    if (!isDirectory(folder)) {
        if (std::uint32_t error = createDirectory(folder)) return error;
    }
    // The plain namer of code 527 numbers names only; without one the shared numbering serves.
    std::unique_ptr<ICSObjectNamer> namer(m_namerFactory != nullptr ? m_namerFactory->create(kUnknownObjectType)
                                                                    : nullptr);
    for (const std::string& source : sourcePaths) {
        const fs::path sourcePath(source);
        std::string extension = sourcePath.extension().string();
        if (!extension.empty()) extension.erase(0, 1);
        const std::string stem = sourcePath.stem().string();

        // Listed anew for every file, so that the files placed in earlier rounds count as used.
        CSUsedNames used;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            used.insert(it->path().stem().string());
        }
        const std::string unique =
            namer != nullptr ? namer->makeUniqueName(stem, "_copy", used) : makeNumberedName(stem, "_copy", used);
        const std::string target = appendPathComponent(folder, extension.empty() ? unique : unique + "." + extension);

        ec = move ? moveItem(source, target) : copyItem(source, target);
        if (ec) {
            return reportError("9017", std::string(move ? "Error moving file - " : "Error copying file - ") +
                                           describe(ec) + "\n\n" + source + "\n" + target);
        }
    }
    return 0;
}

std::uint32_t CSFileService_MAC::moveFilesToFolder(const std::vector<std::string>& sourcePaths,
                                                   const std::string& folder) {
    return filesToFolder(true, sourcePaths, folder);
}

std::uint32_t CSFileService_MAC::copyFilesToFolder(const std::vector<std::string>& sourcePaths,
                                                   const std::string& folder) {
    return filesToFolder(false, sourcePaths, folder);
}

std::uint32_t CSFileService_MAC::copyFile(const std::string& sourcePath, const std::string& targetPath,
                                          bool overwrite) {
    if (overwrite && fileExists(targetPath)) {
        if (std::uint32_t error = deleteFile(targetPath)) return error;
    }
    std::error_code ec = copyItem(sourcePath, targetPath);
    if (ec)
        return reportError("9016", "Error copying file - " + describe(ec) + "\n\n" + sourcePath + "\n" + targetPath);
    return 0;
}

bool CSFileService_MAC::isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::uint32_t CSFileService_MAC::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec && !fs::is_directory(path, ec)) ec = std::make_error_code(std::errc::file_exists);
    if (ec) return reportError("9011", "Error creating directory - " + describe(ec) + "\n\n" + path);
    return 0;
}

std::uint32_t CSFileService_MAC::removeDirectory(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    } else {
        fs::remove_all(path, ec);
    }
    if (ec) return reportError("9012", "Error removing directory - " + describe(ec) + "\n\n" + path);
    return 0;
}

std::uint32_t CSFileService_MAC::copyDirectory(const std::string& sourceFolder, const std::string& targetFolder,
                                               bool replace) {
    if (replace && isDirectory(targetFolder)) {
        if (std::uint32_t error = removeDirectory(targetFolder)) return error;
    }
    std::error_code ec = copyItem(sourceFolder, targetFolder);
    if (ec) {
        return reportError(
            "9013", "Error copying directory files - " + describe(ec) + "\n\n" + sourceFolder + "\n" + targetFolder);
    }
    return 0;
}

std::uint32_t CSFileService_MAC::temporaryDirectory(std::string& path) {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    path = ec ? std::string("/tmp") : tmp.string();
    return 0;
}

std::uint32_t CSFileService_MAC::homeDirectory(std::string& path) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        path = home;
        return 0;
    }
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    path = (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) ? found->pw_dir : "/";
    return 0;
}

std::uint32_t CSFileService_MAC::documentsDirectory(std::string& path) {
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents != nullptr && *documents == '/') {
        path = documents;
        return 0;
    }
    std::string home;
    homeDirectory(home);
    path = userDirsDocuments(home);
    if (path.empty()) path = appendPathComponent(home, "Documents");
    return 0;
}
