// Safe saves: a file is replaced in one step by a complete copy, never written in place, and never through a
// link or a temporary somebody else could have prepared.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Mode of a file that did not exist before a safe save: what a plain create would give (the process's file
// creation mask applies).
inline constexpr mode_t kSafeSaveDefaultMode = 0666;

// The steps of a safe save, for code that must know how far a save came (a crash test stops after one).
enum class SafeSaveStep { TemporaryWritten, Renamed, FolderSynced };

// Writes a new copy of `path` beside it and moves it over the path on commit. The temporary gets a unique name
// in the target's folder (".<name>.tmp-XXXXXX") and is created exclusively, so a link or file planted there is
// never opened. On commit the copy takes over the old file's mode and owner, is flushed to disk, renamed over
// the path, and the folder is flushed too. A writer that is destroyed without a successful commit removes its
// temporary: the old file stays as it was. Every step that fails leaves its errno in error().
class SafeFileWriter {
public:
    // `newFileMode` is the mode when the path does not exist yet (0600 for files that hold secrets).
    explicit SafeFileWriter(std::string path, mode_t newFileMode = kSafeSaveDefaultMode);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Creates the temporary; false (and error()) when that fails.
    bool open();
    // Appends bytes to the temporary; false once any write failed.
    bool write(const void* bytes, std::size_t count);
    // Replaces the path by the temporary as described above; false when any step failed (the temporary is gone
    // then, and the old file untouched unless the rename itself succeeded).
    bool commit();
    // Removes the temporary now.
    void abandon();
    // Called after each step of commit() that succeeded.
    void setStepObserver(std::function<void(SafeSaveStep)> observer) { m_afterStep = std::move(observer); }

    int error() const { return m_error; }
    // True when the failure happened while moving the copy into place (the copy itself was complete).
    bool failedToMove() const { return m_failedToMove; }
    const std::string& temporaryPath() const { return m_temporary; }

private:
    bool fail(int error);

    std::string m_path;
    std::string m_temporary;
    std::function<void(SafeSaveStep)> m_afterStep;
    mode_t m_newFileMode;
    int m_fd = -1;
    int m_error = 0;
    bool m_failedToMove = false;
};

// The whole of `bytes` saved at `path` through a SafeFileWriter. Returns 0 or the errno of the failing step;
// `failedToMove`, when given, tells whether the failure came after the copy was complete.
int writeFileSafely(const std::string& path, std::string_view bytes, mode_t newFileMode = kSafeSaveDefaultMode,
                    bool* failedToMove = nullptr);

// Flushes a folder's entries (a created, renamed or linked name) to disk; 0 or the errno.
int syncFolder(const std::string& folder);

// The temporaries safe saves of `path` left behind (a crash between writing and renaming) that this program can
// trust: named as SafeFileWriter names them, regular files (never a link), owned by this user, written by nobody
// else (no group or other write bit) and with one link only. Newest first.
std::vector<std::string> trustedSafeSaveLeftovers(const std::string& path);
