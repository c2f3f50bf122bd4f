// Safe saves: whole files or none, the mode kept, a full disk and a crash in the middle leave the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/files/SafeSave.h"
#include "tests/support/TempDir.h"

using corelline::test::TempDir;
using corelline::test::TempDirTest;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

size_t entriesIn(const std::filesystem::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

class SafeSaveTest : public TempDirTest {};

TEST_F(SafeSaveTest, NewFileIsPrivateAndAnExistingFileKeepsItsMode) {
    const std::string path = tmp.file("a.plist");
    ASSERT_FALSE(saveFileSafely(path, "one"));
    EXPECT_EQ(TempDir::read(path), "one");
    EXPECT_EQ(modeOf(path), 0600u);

    ::chmod(path.c_str(), 0640);
    ASSERT_FALSE(saveFileSafely(path, "two"));
    EXPECT_EQ(TempDir::read(path), "two");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesIn(tmp.path()), 1u);  // no temporary left behind
}

TEST_F(SafeSaveTest, FailedWriteLeavesTheFileByteForByte) {
    // A file size limit below the new contents makes the write fail as a full disk would.
    const std::string path = tmp.write("a.plist", "old contents");
    const pid_t child = fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const STFileError error = saveFileSafely(path, "new contents");
        const bool named = error.message.find("a.plist") != std::string::npos;
        _exit(error.code == EFBIG && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempDir::read(path), "old contents");
    EXPECT_EQ(entriesIn(tmp.path()), 1u);
}

TEST_F(SafeSaveTest, MissingFolderIsAClearError) {
    const STFileError error = saveFileSafely(tmp.file("none/a.plist"), "x");
    EXPECT_EQ(error.code, ENOENT);
}

TEST_F(SafeSaveTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
    const std::string path = tmp.write("a.plist", "old contents");
    const pid_t child = fork();
    if (child == 0) {
        STSafeSaveOptions options;
        options.afterStep = [](SafeSaveStep step) {
            if (step == SafeSaveStep::TemporaryWritten) _exit(0);
        };
        saveFileSafely(path, "new contents", options);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(TempDir::read(path), "old contents");
}

TEST_F(SafeSaveTest, PrivateFoldersAndExclusiveCopies) {
    const std::string folder = tmp.file("x/y/z");
    ASSERT_FALSE(createPrivateFolders(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(tmp.file("x")), 0700u);
    EXPECT_EQ(createPrivateFolders(tmp.write("file", "x")).code, ENOTDIR);

    const std::string from = tmp.write("from", "bytes");
    ASSERT_FALSE(copyFileExclusively(from, tmp.file("to")));
    EXPECT_EQ(TempDir::read(tmp.file("to")), "bytes");
    EXPECT_EQ(copyFileExclusively(from, tmp.file("to")).code, EEXIST);
    EXPECT_EQ(copyFileExclusively(tmp.file("missing"), tmp.file("to2")).code, ENOENT);
}
