// The keychain's store file (always) and the Secret Service (when ctest runs these tests on a private session bus
// with a throw-away keyring; elsewhere those tests skip).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/keychain/Keychain.h"
#include "platform/plist/PlistFile.h"
#include "tests/support/TempDir.h"

using corelline::test::TempDir;
using corelline::test::TempDirTest;

namespace {

constexpr const char* kIdentifier = "test_ident_0123456789abcdef";

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

class KeychainFileTest : public TempDirTest {
protected:
    std::string folder() const { return tmp.file("Settings"); }
};

TEST_F(KeychainFileTest, StoresReadsReplacesAndRemovesPrivately) {
    CSKeychain keychain(folder(), kIdentifier, false);
    ASSERT_FALSE(keychain.usesSecretService());
    std::string password = "unchanged";
    EXPECT_EQ(keychain.lookup("svc", "user", password).code, ENOENT);  // nothing stored, not even the file
    EXPECT_EQ(password, "unchanged");

    ASSERT_FALSE(keychain.store("svc", "user", "p\xc3\xa4ss \xe2\x82\xac"));
    ASSERT_FALSE(keychain.store("svc", "", "key phrase"));
    ASSERT_FALSE(keychain.lookup("svc", "user", password));
    EXPECT_EQ(password, "p\xc3\xa4ss \xe2\x82\xac");
    ASSERT_FALSE(keychain.lookup("svc", "", password));
    EXPECT_EQ(password, "key phrase");

    ASSERT_FALSE(keychain.store("svc", "user", "second"));
    ASSERT_FALSE(keychain.lookup("svc", "user", password));
    EXPECT_EQ(password, "second");
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(keychain.storeFilePath()), 0600u);
    EXPECT_EQ(modeOf(keychain.keyFilePath()), 0600u);
    // Nothing readable is left in the file.
    EXPECT_EQ(TempDir::read(keychain.storeFilePath()).find("second"), std::string::npos);

    ASSERT_FALSE(keychain.remove("svc", "user"));
    EXPECT_EQ(keychain.lookup("svc", "user", password).code, ENOENT);
    EXPECT_FALSE(keychain.remove("svc", "never"));
}

TEST_F(KeychainFileTest, WrongKeyAndBrokenTagGiveNoPasswordAndChangeNothing) {
    CSKeychain keychain(folder(), kIdentifier, false);
    ASSERT_FALSE(keychain.store("svc", "user", "secret"));
    ASSERT_FALSE(keychain.store("svc", "other", "secret2"));

    // A record moved to another item's place does not open either.
    COPlistValue records;
    ASSERT_FALSE(readPlistFile(keychain.storeFilePath(), records));
    COPlistValue moved = records;
    moved.setMember("svc\nother", *records.member("svc\nuser"));
    ASSERT_FALSE(writePlistFile(keychain.storeFilePath(), moved));
    std::string password = "none";
    EXPECT_EQ(keychain.lookup("svc", "other", password).code, EBADMSG);

    COPlistValue broken = records;
    std::string bytes = broken.member("svc\nuser")->asData()->bytes;
    bytes.back() = static_cast<char>(bytes.back() ^ 1);
    broken.setMember("svc\nuser", COPlistValue(COPlistData{bytes}));
    ASSERT_FALSE(writePlistFile(keychain.storeFilePath(), broken));
    const STFileError error = keychain.lookup("svc", "user", password);
    EXPECT_EQ(error.code, EBADMSG);
    EXPECT_NE(error.message.find("does not open"), std::string::npos);
    EXPECT_EQ(password, "none");

    ASSERT_FALSE(writePlistFile(keychain.storeFilePath(), records));
    tmp.write("Settings/keychain.key", std::string(32, 'k'));
    const std::string before = TempDir::read(keychain.storeFilePath());
    EXPECT_EQ(keychain.lookup("svc", "user", password).code, EBADMSG);
    EXPECT_EQ(TempDir::read(keychain.storeFilePath()), before);
}

TEST_F(KeychainFileTest, DamagedStoreFileIsNeverOverwritten) {
    CSKeychain keychain(folder(), kIdentifier, false);
    ASSERT_FALSE(keychain.store("svc", "user", "secret"));
    tmp.write("Settings/keychain.plist", "<plist><dict><key>x");
    EXPECT_EQ(keychain.store("svc", "user", "new").code, kPlistUnparseable);
    EXPECT_EQ(TempDir::read(keychain.storeFilePath()), "<plist><dict><key>x");
}

TEST_F(KeychainFileTest, AStoreWaitsForAnotherProcessHoldingTheLock) {
    CSKeychain keychain(folder(), kIdentifier, false);
    ASSERT_FALSE(keychain.store("svc", "user", "first"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string marker = tmp.file("released");
    const pid_t child = fork();
    if (child == 0) {
        {
            CSFileLock lock(folder());
            if (write(ready[1], "x", 1) != 1) _exit(2);
            usleep(20000);
            FILE* file = std::fopen(marker.c_str(), "w");
            if (file != nullptr) std::fclose(file);
        }
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_FALSE(keychain.store("svc", "user", "second"));
    EXPECT_TRUE(std::filesystem::exists(marker));  // the store came only after the other process let go
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    std::string password;
    ASSERT_FALSE(keychain.lookup("svc", "user", password));
    EXPECT_EQ(password, "second");
}

// These run under dbus-run-session with gnome-keyring-daemon started by tests/with-keyring.sh.
class SecretServiceKeychain : public TempDirTest {
protected:
    void SetUp() override {
        if (std::getenv("CORELLINE_SECRET_SERVICE_TEST") == nullptr) GTEST_SKIP() << "no throw-away keyring";
    }
};

TEST_F(SecretServiceKeychain, StoresInTheKeyringAndFallsBackToTheFile) {
    CSKeychain keychain(tmp.file("Settings"), kIdentifier);
    ASSERT_TRUE(keychain.usesSecretService());
    ASSERT_FALSE(keychain.store("svc", "user", "p\xc3\xa4ss"));
    ASSERT_FALSE(keychain.store("svc", "", "phrase"));
    std::string password;
    ASSERT_FALSE(keychain.lookup("svc", "user", password));
    EXPECT_EQ(password, "p\xc3\xa4ss");
    ASSERT_FALSE(keychain.lookup("svc", "", password));
    EXPECT_EQ(password, "phrase");
    EXPECT_FALSE(std::filesystem::exists(keychain.storeFilePath()));  // nothing went to the file
    EXPECT_EQ(keychain.lookup("svc", "never", password).code, ENOENT);

    // Written by a run without a bus: found through the file.
    CSKeychain batch(tmp.file("Settings"), kIdentifier, false);
    ASSERT_FALSE(batch.store("svc", "batch", "from batch"));
    ASSERT_FALSE(keychain.lookup("svc", "batch", password));
    EXPECT_EQ(password, "from batch");

    ASSERT_FALSE(keychain.remove("svc", "user"));
    EXPECT_EQ(keychain.lookup("svc", "user", password).code, ENOENT);

    // Left for the script to find with secret-tool.
    ASSERT_FALSE(keychain.store("corelline-check", "check", "checked \xc3\xa9"));
}

TEST_F(SecretServiceKeychain, KeyringGoneMidRun) {
    const char* pid = std::getenv("CORELLINE_KEYRING_PID");
    if (pid == nullptr) GTEST_SKIP() << "run by with-keyring.sh as its last step";
    CSKeychain keychain(tmp.file("Settings"), kIdentifier);
    ASSERT_TRUE(keychain.usesSecretService());
    ASSERT_FALSE(keychain.store("svc", "before", "in the keyring"));
    const pid_t daemon = static_cast<pid_t>(std::atoi(pid));
    ASSERT_EQ(::kill(daemon, SIGTERM), 0);
    for (int waited = 0; waited < 2000 && ::kill(daemon, 0) == 0; ++waited) usleep(1000);

    // The keyring that answers now (if any) is not the unlocked one: the password goes to the file, and nothing is
    // reported as stored that was not.
    ASSERT_FALSE(keychain.store("svc", "after", "in the file"));
    EXPECT_FALSE(keychain.usesSecretService());
    EXPECT_TRUE(std::filesystem::exists(keychain.storeFilePath()));
    std::string password;
    ASSERT_FALSE(keychain.lookup("svc", "after", password));
    EXPECT_EQ(password, "in the file");
}
