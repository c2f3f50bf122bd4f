// Safe saves: owner and mode carried over, new files with the mode asked for, and nothing left behind when a
// save is abandoned.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/SafeFileWriter.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

namespace fs = std::filesystem;

class SafeFileWriterTest : public TempDirTest {};

struct stat statOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

std::size_t entriesIn(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += !entry.path().empty();
    return count;
}

TEST_F(SafeFileWriterTest, KeepsOwnerAndModeOfTheFileItReplaces) {
    const std::string path = tmp.write("owned", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Only a privileged run can hand the file to another user first.
    const bool privileged = ::geteuid() == 0;
    if (privileged) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    const struct stat before = statOf(path);
    ASSERT_EQ(writeFileSafely(path, "new"), 0);
    const struct stat after = statOf(path);
    EXPECT_EQ(TempDir::read(path), "new");
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file moved in, never the old one written over
    EXPECT_EQ(entriesIn(tmp.path()), 1u);
}

TEST_F(SafeFileWriterTest, OfANewFileAndAnAbandonedSave) {
    const std::string secret = tmp.file("secret");
    ASSERT_EQ(writeFileSafely(secret, "s", 0600), 0);
    EXPECT_EQ(statOf(secret).st_mode & 07777, 0600u);

    {
        SafeFileWriter writer(tmp.file("never"));
        ASSERT_TRUE(writer.open());
        EXPECT_TRUE(fs::exists(writer.temporaryPath()));
        EXPECT_EQ(fs::path(writer.temporaryPath()).parent_path(), tmp.path());
        ASSERT_TRUE(writer.write("half", 4));
    }
    EXPECT_FALSE(fs::exists(tmp.file("never")));
    EXPECT_EQ(entriesIn(tmp.path()), 1u);

    EXPECT_EQ(writeFileSafely(tmp.file("missing/folder/file"), "x"), ENOENT);
    SafeFileWriter unopened(tmp.file("x"));
    EXPECT_FALSE(unopened.commit());
}

}  // namespace
}  // namespace corelline::test
