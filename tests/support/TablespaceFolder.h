// An empty folder for one CREATE TABLESPACE of a test: made under the sandbox's tablespace folder
// (CORELLINE_PG_TABLESPACE_DIR) and given that folder's owner, the server account, which PostgreSQL requires.
// The sandbox removes the folders with itself.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace corelline::test {

// The path of a new empty folder, or an empty text when the sandbox has no tablespace folder or the folder cannot
// be made.
inline std::string makeTablespaceFolder(const std::string& stem) {
    const char* base = std::getenv("CORELLINE_PG_TABLESPACE_DIR");
    if (base == nullptr || *base == '\0') return {};
    struct stat owner {};
    if (::stat(base, &owner) != 0) return {};
    static std::atomic<int> counter{0};
    const std::string path =
        std::string(base) + "/" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (::mkdir(path.c_str(), 0700) != 0) return {};
    if ((owner.st_uid != ::geteuid() || owner.st_gid != ::getegid()) &&
        ::chown(path.c_str(), owner.st_uid, owner.st_gid) != 0) {
        ::rmdir(path.c_str());
        return {};
    }
    return path;
}

}  // namespace corelline::test
