// File service: path arithmetic, moves and copies with name clashes, folders, times and the error reports.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSFileService.h"
#include "engine/runtime/ICSDateTimeService.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

namespace fs = std::filesystem;

struct Reported {
    std::string code;
    std::string message;
};

// The code and message stored under an error number, taken out of the shared centre.
Reported takeReported(std::uint32_t number) {
    Reported r;
    CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(static_cast<std::int32_t>(number), r.code,
                                                                              r.message);
    return r;
}

class FileServiceTest : public TempDirTest {
protected:
    std::unique_ptr<ICSFileService> files{CSAppFactory::instance()->getFileServiceFactory()->create()};

    std::string dir(const std::string& name) {
        fs::create_directories(tmp.path() / name);
        return tmp.file(name);
    }
};

TEST_F(FileServiceTest, PathArithmetic) {
    EXPECT_EQ(files->appendPathComponent("/tmp/", "a"), "/tmp/a");
    EXPECT_EQ(files->appendPathComponent("/tmp", "a"), "/tmp/a");
    EXPECT_EQ(files->appendPathComponent("", "a"), "/a");

    struct Case {
        const char* path;
        const char* last;
        const char* parent;
        const char* extension;
        const char* stem;
    };
    const Case cases[] = {
        {"/x/archive.tar.gz", "archive.tar.gz", "/x", "gz", "archive.tar"},
        {".profile", ".profile", "", "profile", ""},
        {"name", "name", "", "", "name"},
        {"/name", "name", "", "", "name"},
        {"a/b.dir/file", "file", "a/b.dir", "", "file"},
        {"/tmp/", "", "/tmp", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files->lastPathComponent(c.path), c.last) << c.path;
        EXPECT_EQ(files->parentPath(c.path), c.parent) << c.path;
        EXPECT_EQ(files->pathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(files->fileNameWithoutExtension(c.path), c.stem) << c.path;
    }
}

TEST_F(FileServiceTest, MoveFileReplacesRenamesAndReports) {
    std::string a = tmp.write("a.txt", "A");
    std::string b = tmp.write("b.txt", "B");
    ASSERT_EQ(files->moveFile(a, b), 0u);  // an existing target is replaced
    EXPECT_FALSE(files->fileExists(a));
    EXPECT_EQ(TempDir::read(b), "A");

    ASSERT_EQ(files->moveFile(b, b), 0u);  // onto itself: the file stays
    EXPECT_EQ(TempDir::read(b), "A");

    // Names that differ only in letter case are renamed onto each other, never deleted first.
    std::string upper = tmp.write("Report.sql", "upper");
    std::string lower = tmp.write("report.sql", "lower");
    ASSERT_EQ(files->moveFile(upper, lower), 0u);
    EXPECT_EQ(TempDir::read(lower), "upper");
    EXPECT_FALSE(fs::exists(upper));

    std::string missing = tmp.file("missing.txt");
    std::string target = tmp.file("t.txt");
    std::uint32_t error = files->moveFile(missing, target);
    ASSERT_NE(error, 0u);
    Reported r = takeReported(error);
    EXPECT_EQ(r.code, "9015");
    EXPECT_EQ(r.message, "Error moving file - No such file or directory\n\n" + missing + "\n" + target);
}

TEST_F(FileServiceTest, FilesIntoAFolderGetUnusedNames) {
    std::string folder = dir("target");
    tmp.write("target/x.txt", "taken");
    std::string xsql = tmp.write("x.sql", "first");
    std::string readme = tmp.write("README", "read me");

    ASSERT_EQ(files->copyFilesToFolder({xsql, readme}, folder), 0u);
    EXPECT_EQ(TempDir::read(folder + "/x_copy1.sql"), "first");
    EXPECT_EQ(TempDir::read(folder + "/README"), "read me");  // no trailing "." for a name without extension

    ASSERT_EQ(files->copyFilesToFolder({xsql, readme}, folder), 0u);
    EXPECT_TRUE(fs::exists(folder + "/x_copy2.sql"));
    EXPECT_TRUE(fs::exists(folder + "/README_copy1"));
    EXPECT_TRUE(fs::exists(xsql));  // copies keep their sources

    // Moving into a folder that does not exist yet makes it; the sources go.
    std::string fresh = tmp.file("fresh/inner");
    ASSERT_EQ(files->moveFilesToFolder({xsql, readme}, fresh), 0u);
    EXPECT_EQ(TempDir::read(fresh + "/x.sql"), "first");
    EXPECT_EQ(TempDir::read(fresh + "/README"), "read me");
    EXPECT_FALSE(fs::exists(xsql));

    // The first failure stops the run: what was placed before stays.
    std::string y = tmp.write("y.sql", "y");
    std::uint32_t error = files->moveFilesToFolder({y, tmp.file("gone.sql"), readme}, fresh);
    ASSERT_NE(error, 0u);
    Reported r = takeReported(error);
    EXPECT_EQ(r.code, "9017");
    EXPECT_EQ(r.message.rfind("Error moving file - ", 0), 0u) << r.message;
    EXPECT_TRUE(fs::exists(fresh + "/y.sql"));
}

TEST_F(FileServiceTest, CopyFileOverwritesOnlyWhenAsked) {
    std::string source = tmp.write("s.txt", "new");
    std::string target = tmp.write("t.txt", "old");
    std::uint32_t error = files->copyFile(source, target, false);
    ASSERT_NE(error, 0u);
    Reported r = takeReported(error);
    EXPECT_EQ(r.code, "9016");
    EXPECT_EQ(r.message, "Error copying file - File exists\n\n" + source + "\n" + target);
    EXPECT_EQ(TempDir::read(target), "old");

    ASSERT_EQ(files->copyFile(source, target, true), 0u);
    EXPECT_EQ(TempDir::read(target), "new");
}

TEST_F(FileServiceTest, Folders) {
    std::string nested = tmp.file("a/b/c");
    ASSERT_EQ(files->createDirectory(nested), 0u);
    EXPECT_TRUE(files->isDirectory(nested));
    EXPECT_EQ(files->createDirectory(nested), 0u);  // already there
    tmp.write("a/b/c/f.txt", "f");

    std::string copy = tmp.file("copy");
    ASSERT_EQ(files->copyDirectory(tmp.file("a"), copy, false), 0u);
    EXPECT_EQ(TempDir::read(copy + "/b/c/f.txt"), "f");
    std::uint32_t error = files->copyDirectory(tmp.file("a"), copy, false);
    ASSERT_NE(error, 0u);
    EXPECT_EQ(takeReported(error).code, "9013");
    tmp.write("copy/extra.txt", "x");
    ASSERT_EQ(files->copyDirectory(tmp.file("a"), copy, true), 0u);  // replaced, not merged
    EXPECT_FALSE(fs::exists(copy + "/extra.txt"));

    ASSERT_EQ(files->removeDirectory(copy), 0u);
    EXPECT_FALSE(files->fileExists(copy));
    error = files->removeDirectory(copy);
    ASSERT_NE(error, 0u);
    Reported r = takeReported(error);
    EXPECT_EQ(r.code, "9012");
    EXPECT_EQ(r.message, "Error removing directory - No such file or directory\n\n" + copy);

    std::string file = tmp.write("plain", "p");
    error = files->createDirectory(file);
    ASSERT_NE(error, 0u);
    EXPECT_EQ(takeReported(error).code, "9011");
}

TEST_F(FileServiceTest, ExistenceAndTimes) {
    std::string file = tmp.write("f.txt", "12345");
    EXPECT_TRUE(files->fileExists(file));
    EXPECT_FALSE(files->fileExists(tmp.file("nothing")));
    EXPECT_FALSE(files->fileExists(file + "/below-a-file"));
    if (geteuid() != 0) {  // permissions do not hold back the superuser
        std::string locked = dir("locked");
        tmp.write("locked/inside", "x");
        chmod(locked.c_str(), 0);
        EXPECT_TRUE(files->fileExists(locked + "/anything"));
        chmod(locked.c_str(), 0700);
    }

    std::int64_t created = 0, modified = 0, accessed = 0, size = 0;
    ASSERT_EQ(files->getFileInfo(file, created, modified, accessed, size), 0u);
    EXPECT_EQ(size, 5);
    EXPECT_GT(modified, 1600000000);
    EXPECT_GT(created, 0);

    STDateTime c, m, a;
    ASSERT_EQ(files->getFileDateTimes(file, c, m, a, size, true), 0u);
    std::unique_ptr<ICSDateTimeService> dates(CSAppFactory::instance()->getDateTimeServiceFactory()->create());
    EXPECT_EQ(dates->toSeconds(m), modified);

    std::string missing = tmp.file("missing");
    std::uint32_t error = files->getFileInfo(missing, created, modified, accessed, size);
    ASSERT_NE(error, 0u);
    Reported r = takeReported(error);
    EXPECT_EQ(r.code, "9001");
    EXPECT_EQ(r.message, "Cannot open file.\n" + missing);

    error = files->deleteFile(missing);
    ASSERT_NE(error, 0u);
    r = takeReported(error);
    EXPECT_EQ(r.code, "9009");
    EXPECT_EQ(r.message, "Error deleting file.\n" + missing);
}

TEST_F(FileServiceTest, UserFolders) {
    std::string home;
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome != nullptr ? oldHome : "";
    setenv("HOME", tmp.path().c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(files->homeDirectory(home), 0u);
    EXPECT_EQ(home, tmp.path().string());
    std::string documents;
    EXPECT_EQ(files->documentsDirectory(documents), 0u);
    EXPECT_EQ(documents, tmp.path().string() + "/Documents");
    setenv("XDG_DOCUMENTS_DIR", "/srv/docs", 1);
    files->documentsDirectory(documents);
    EXPECT_EQ(documents, "/srv/docs");
    unsetenv("XDG_DOCUMENTS_DIR");

    // The user's own choice in the XDG user-folder list, relative to home or absolute.
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string savedConfig = oldConfig != nullptr ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir("config").c_str(), 1);
    tmp.write("config/user-dirs.dirs",
              "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    files->documentsDirectory(documents);
    EXPECT_EQ(documents, tmp.path().string() + "/Dokumente");
    tmp.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/data/papers\"\n");
    files->documentsDirectory(documents);
    EXPECT_EQ(documents, "/data/papers");
    tmp.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=relative\n");  // not a valid line: the default
    files->documentsDirectory(documents);
    EXPECT_EQ(documents, tmp.path().string() + "/Documents");
    if (oldConfig != nullptr) {
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    setenv("HOME", savedHome.c_str(), 1);

    std::string temp;
    EXPECT_EQ(files->temporaryDirectory(temp), 0u);
    EXPECT_TRUE(files->isDirectory(temp));
}

TEST_F(FileServiceTest, FailureWithoutAnErrorCentreIsStillAFailure) {
    CSFileService_MAC orphan(nullptr);
    EXPECT_EQ(orphan.deleteFile(tmp.file("missing")), kErrorNotRecorded);
    EXPECT_EQ(orphan.removeDirectory(tmp.file("missing")), kErrorNotRecorded);
    EXPECT_EQ(orphan.copyFilesToFolder({tmp.file("missing")}, tmp.file("into")), kErrorNotRecorded);
    std::int64_t size = 0;
    STDateTime c, m, a;
    EXPECT_EQ(orphan.getFileDateTimes(tmp.write("f", "x"), c, m, a, size, true), 0u);
    EXPECT_EQ(size, 1);
}

}  // namespace
}  // namespace corelline::test
