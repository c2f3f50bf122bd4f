// Security centre: AES-CBC known answers (SP 800-38A), the stored hexadecimal text format, failures as empty
// results, random keys, and the per-installation default key and IV file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSSecurityCenter.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/ErrorMessages.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

std::string unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
int length(const std::string& s) { return static_cast<int>(s.size()); }

int modeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return static_cast<int>(info.st_mode & 0777);
}

class SecurityCenterTest : public TempDirTest {
protected:
    std::unique_ptr<CSSecurityCenter> centre(const std::string& folder = {}) {
        return std::make_unique<CSSecurityCenter>(CSAppFactory::instance(),
                                                  folder.empty() ? tmp.file("settings") : folder);
    }
};

TEST_F(SecurityCenterTest, AESCBCKnownAnswers) {
    const std::string iv = unhex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = unhex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    struct Case {
        std::string key, cipher;
    };
    const Case cases[] = {
        {unhex("2b7e151628aed2a6abf7158809cf4f3c"),
         "7649ABAC8119B246CEE98E9B12E9197D5086CB9B507219EE95DB113A917678B2"
         "73BED6B8E3C1743B7116E69E222295163FF1CAA1681FAC09120ECA307586E1A7"},
        {unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
         "F58C4C04D6E5F1BA779EABFB5F7BFBD69CFC4E967EDB808D679F777BC6702C7D"
         "39F23369A9D9BACFA530E26304231461B2EB05E2C39BE9FCDA6C19078C6A9D1B"},
    };
    auto security = centre();
    for (const auto& c : cases) {
        std::string hex = security->encryptToHex(plain, bytes(c.key), length(c.key), bytes(iv), length(iv));
        ASSERT_EQ(hex.size(), 160u);  // four blocks and one block of PKCS #7 padding
        EXPECT_EQ(hex.substr(0, 128), c.cipher);
        EXPECT_EQ(security->decryptFromHex(hex, bytes(c.key), length(c.key), bytes(iv), length(iv)), plain);
        std::string raw = security->encryptBytes(plain, bytes(c.key), length(c.key), bytes(iv), length(iv));
        EXPECT_EQ(security->decryptBytes(raw, bytes(c.key), length(c.key), bytes(iv), length(iv)), plain);
    }
}

TEST_F(SecurityCenterTest, StoredTextFormatAndItsFailures) {
    auto security = centre();
    // Fixed defaults keep the tampered-padding case below deterministic.
    ASSERT_TRUE(security->setDefaultKeyAndIV(std::string(16, '\x11'), std::string(16, '\x22')));
    std::string empty = security->encryptText("");
    EXPECT_EQ(empty.size(), 32u);
    EXPECT_EQ(empty.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(security->decryptText(empty), "");
    EXPECT_EQ(security->encryptText(std::string(16, 'p')).size(), 64u);

    std::string hex = security->encryptText("s3cret");
    std::string lower;
    std::string spaced;
    for (size_t i = 0; i < hex.size(); ++i) {
        lower += static_cast<char>(tolower(static_cast<unsigned char>(hex[i])));
        spaced += hex[i];
        if (i % 2 == 1) spaced += i % 4 == 1 ? " " : ":";
    }
    EXPECT_EQ(security->decryptText(lower), "s3cret");
    EXPECT_EQ(security->decryptText(spaced), "s3cret");

    EXPECT_EQ(security->decryptText(""), "");
    EXPECT_EQ(security->decryptText(hex.substr(0, 30)), "");  // not whole blocks
    std::string tampered = hex;
    tampered[hex.size() - 1] = tampered[hex.size() - 1] == '0' ? '1' : '0';
    EXPECT_EQ(security->decryptText(tampered), "");  // padding does not check out

    const std::string key10(10, 'k');
    const std::string iv(16, 'i');
    EXPECT_EQ(security->encryptBytes("data", bytes(key10), 10, bytes(iv), 16), "");
    EXPECT_EQ(security->encryptBytes("data", bytes(iv), 16, bytes(iv), 8), "");  // an IV of 8 bytes
    EXPECT_EQ(security->encryptBytes("data", nullptr, 16, bytes(iv), 16), "");

    const std::string key(24, 'K');
    const std::string binary("\0a\0b\xFF", 5);
    std::string cipher = security->encryptToHex(binary, bytes(key), 24, bytes(iv), 16);
    EXPECT_EQ(security->decryptFromHex(cipher, bytes(key), 24, bytes(iv), 16), binary);
}

TEST_F(SecurityCenterTest, RandomKeysAndIVs) {
    auto security = centre();
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        unsigned char* key = nullptr;
        unsigned char* iv = nullptr;
        int keyLength = 0;
        int ivLength = 0;
        security->generateKeyAndIV(key, keyLength, iv, ivLength);
        ASSERT_EQ(keyLength, 16);
        ASSERT_EQ(ivLength, 16);
        seen.insert(std::string(reinterpret_cast<char*>(key), 16));
        seen.insert(std::string(reinterpret_cast<char*>(iv), 16));
        EXPECT_EQ(security->decryptBytes(security->encryptBytes("x", key, 16, iv, 16), key, 16, iv, 16), "x");
        security->freeKeyAndIV(key, iv);
    }
    EXPECT_EQ(seen.size(), 8u);
    security->freeKeyAndIV(nullptr, nullptr);
}

TEST_F(SecurityCenterTest, DefaultKeyAndIVAreMadeOncePerInstallation) {
    const std::string folder = tmp.file("settings");
    std::string stored;
    {
        auto first = centre(folder);
        stored = first->encryptText("password");
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(modeOf(first->defaultsFilePath()), 0600);
    }
    const std::string file = centre(folder)->defaultsFilePath();
    const std::string content = TempDir::read(file);
    EXPECT_EQ(centre(folder)->decryptText(stored), "password");  // the same key and IV next time
    EXPECT_EQ(TempDir::read(file), content);

    // Another installation has other values.
    auto other = centre(tmp.file("elsewhere"));
    EXPECT_NE(other->encryptText("password"), stored);

    // A file that others may only read is closed to them (its read bits only) before it is used.
    for (int mode : {0644, 0640, 0604}) {
        chmod(file.c_str(), static_cast<mode_t>(mode));
        EXPECT_EQ(centre(folder)->decryptText(stored), "password");
        EXPECT_EQ(modeOf(file), 0600);
    }
}

TEST_F(SecurityCenterTest, KeyFileOthersCouldHaveWrittenIsRefused) {
    const std::string folder = tmp.file("settings");
    const std::string file = centre(folder)->defaultsFilePath();
    ASSERT_FALSE(centre(folder)->encryptText("x").empty());
    const std::string content = TempDir::read(file);
    for (int mode : {0620, 0602, 0666}) {
        SCOPED_TRACE(mode);
        chmod(file.c_str(), static_cast<mode_t>(mode));
        auto security = centre(folder);
        const std::uint32_t marker = reportEngineError(CSAppFactory::instance(), "", "marker");
        messageOf(marker);
        EXPECT_EQ(security->encryptText("password"), "");
        EXPECT_NE(messageOf(marker + 1).find("could have been written by another user"), std::string::npos);
        EXPECT_EQ(modeOf(file), mode);  // left for the user to look at, never silently taken over
        EXPECT_EQ(TempDir::read(file), content);
    }
    // A link in its place is refused the same way.
    std::filesystem::remove(file);
    std::filesystem::create_symlink(tmp.write("planted", content), file);
    EXPECT_EQ(centre(folder)->encryptText("password"), "");
}

// A file system without hard links: the key file is created in place.
class NoHardLinksCentre : public CSSecurityCenter {
public:
    using CSSecurityCenter::CSSecurityCenter;
    explicit NoHardLinksCentre(const std::string& folder) : CSSecurityCenter(CSAppFactory::instance(), folder) {
        m_linkFile = [](const char*, const char*) {
            errno = EPERM;
            return -1;
        };
    }
};

TEST_F(SecurityCenterTest, WithoutHardLinksTheKeyIsStillMadeOnce) {
    const std::string folder = tmp.file("settings");
    NoHardLinksCentre first(folder);
    const std::string stored = first.encryptText("password");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(modeOf(first.defaultsFilePath()), 0600);
    NoHardLinksCentre second(folder);
    EXPECT_EQ(second.decryptText(stored), "password");
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries += entry.exists();
    EXPECT_EQ(entries, 1u);
}

TEST_F(SecurityCenterTest, UnreadableDefaultsAreAFailureAndAreNotReplaced) {
    const std::string folder = tmp.file("settings");
    std::filesystem::create_directories(folder);
    const std::string file = tmp.write("settings/default-cipher", "not hex at all");
    auto security = centre(folder);
    EXPECT_EQ(security->encryptText("password"), "");
    EXPECT_EQ(security->decryptText("00112233445566778899AABBCCDDEEFF"), "");
    EXPECT_EQ(TempDir::read(file), "not hex at all");
}

TEST_F(SecurityCenterTest, ConfiguredDefaultsWinOverTheFile) {
    const std::string key(16, '\x01');
    const std::string iv(16, '\x02');
    auto security = centre();
    ASSERT_TRUE(security->setDefaultKeyAndIV(key, iv));
    EXPECT_EQ(security->encryptText("pw"), security->encryptToHex("pw", bytes(key), 16, bytes(iv), 16));
    EXPECT_FALSE(security->setDefaultKeyAndIV(key, iv));  // only before first use
    EXPECT_FALSE(std::filesystem::exists(security->defaultsFilePath()));
    EXPECT_FALSE(centre()->setDefaultKeyAndIV("short", iv));
}

TEST_F(SecurityCenterTest, FirstUseFromSeveralThreadsSetsUpOnce) {
    auto security = centre();
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&, i] { results[i] = security->encryptText("same"); });
    }
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r, results[0]);
    EXPECT_EQ(security->decryptText(results[0]), "same");
}

}  // namespace
}  // namespace corelline::test
