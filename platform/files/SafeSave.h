// Files written whole or not at all, private folders, and an advisory lock that GUI and batch runs share.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/SafeFileWriter.h"

// What went wrong with a file operation: an errno value (0 = success) and a message naming the file.
struct STFileError {
    int code = 0;
    std::string message;
    explicit operator bool() const { return code != 0; }
};

struct STSafeSaveOptions {
    // The mode of a file that did not exist yet; an existing file keeps its own mode.
    mode_t newFileMode = 0600;
    // Called after each step.
    std::function<void(SafeSaveStep)> afterStep;
};

// Replaces the file's contents through a SafeFileWriter (a unique temporary created exclusively beside it, the old
// file's mode and owner carried over, synced, renamed over the file, folder synced). On any failure the temporary
// is removed and the file is left as it was; the error's message names the file and the step.
STFileError saveFileSafely(const std::string& path, std::string_view contents, const STSafeSaveOptions& options = {});

// Reads a whole file; ENOENT in the result when it does not exist.
STFileError readWholeFile(const std::string& path, std::string& contents);

// Creates the folder and its missing parents, each new one readable by its owner only (0700).
STFileError createPrivateFolders(const std::string& path);

// Copies a file to a path that must not exist yet (EEXIST otherwise); the copy gets mode 0600 and is synced.
STFileError copyFileExclusively(const std::string& from, const std::string& to);

// An exclusive advisory lock (flock) on a folder or file, held until the object goes. Locks of other processes and
// of other holders in this process on the same path wait for each other.
class CSFileLock {
public:
    explicit CSFileLock(const std::string& path);
    ~CSFileLock();
    CSFileLock(const CSFileLock&) = delete;
    CSFileLock& operator=(const CSFileLock&) = delete;
    bool isLocked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
