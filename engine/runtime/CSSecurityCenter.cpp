// AES-CBC with PKCS #7 padding on Crypto++, random keys from an automatically seeded pool, and the default
// key and IV kept as a setting of the installation.
#include "engine/runtime/CSSecurityCenter.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/secblock.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/runtime/CryptoText.h"
#include "engine/runtime/SettingsFolder.h"
#include "platform/files/SafeSave.h"

namespace {

constexpr size_t kBlock = 16;
const char* const kDefaultsFileName = "default-cipher";

// Fills bytes from the system random source; false when it cannot give them.
bool systemRandom(unsigned char* bytes, size_t count) {
    size_t filled = 0;
    while (filled < count) {
        ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got > 0) {
            filled += static_cast<size_t>(got);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool readWhole(int fd, std::string& content) {
    char chunk[256];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.append(chunk, static_cast<size_t>(got));
        if (content.size() > 4096) return false;
    }
    return true;
}

// Reads the key and IV from the defaults file: 64 hexadecimal digits, key first. The file must belong to this
// user; a file that others may read is closed to them first.
bool readDefaults(const std::string& path, std::string& key, std::string& iv) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    if (ok && (info.st_mode & 077) != 0) ok = ::fchmod(fd, 0600) == 0;
    std::string content;
    ok = ok && readWhole(fd, content);
    ::close(fd);
    if (!ok) return false;
    std::string bytes = hexDecodeSkipping(content);
    if (bytes.size() != 2 * kBlock) return false;
    key = bytes.substr(0, kBlock);
    iv = bytes.substr(kBlock);
    return true;
}

// Makes the defaults file with new random values, readable by its owner only. The file is written under a
// temporary name and linked into place, so a reader never sees half of it and, when another process made the
// file meanwhile, its values win and are read back.
bool createDefaults(const std::string& folder, const std::string& path, std::string& key, std::string& iv) {
    if (createPrivateFolders(folder)) return false;
    unsigned char bytes[2 * kBlock];
    if (!systemRandom(bytes, sizeof bytes)) return false;
    const std::string text = hexEncodeUpper(std::string(reinterpret_cast<char*>(bytes), sizeof bytes)) + "\n";

    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = ::fchmod(fd, 0600) == 0 &&
                   ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!written || (!linked && linkError != EEXIST)) return false;
    return readDefaults(path, key, iv);
}

using AESEncryption = CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption;
using AESDecryption = CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption;

template <class Mode>
std::string runCipher(const std::string& input, const unsigned char* key, int keyLength, const unsigned char* iv,
                      int ivLength) {
    if (key == nullptr || iv == nullptr || keyLength <= 0 || ivLength != static_cast<int>(kBlock)) return {};
    std::string output;
    try {
        Mode mode;
        mode.SetKeyWithIV(key, static_cast<size_t>(keyLength), iv, static_cast<size_t>(ivLength));
        CryptoPP::StringSource source(input, true,
                                      new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::StringSink(output)));
    } catch (const CryptoPP::Exception&) {
        return {};
    }
    return output;
}

}  // namespace

struct CSSecurityCenter::Secrets {
    CryptoPP::AutoSeededRandomPool pool;
    CryptoPP::SecByteBlock defaultKey{kBlock};
    CryptoPP::SecByteBlock defaultIV{kBlock};
    bool haveDefaults = false;
    bool configured = false;
};

CSSecurityCenter::CSSecurityCenter(ICSAppFactory* appFactory, std::string settingsFolder)
    : m_appFactory(appFactory), m_settingsFolder(std::move(settingsFolder)) {}

CSSecurityCenter::~CSSecurityCenter() = default;

std::string CSSecurityCenter::defaultsFilePath() const {
    return (m_settingsFolder.empty() ? settingsFolderPath() : m_settingsFolder) + "/" + kDefaultsFileName;
}

bool CSSecurityCenter::setDefaultKeyAndIV(const std::string& key, const std::string& iv) {
    if (key.size() != kBlock || iv.size() != kBlock) return false;
    bool taken = false;
    std::call_once(m_setUp, [&] {
        m_secrets = std::make_unique<Secrets>();
        std::memcpy(m_secrets->defaultKey.data(), key.data(), kBlock);
        std::memcpy(m_secrets->defaultIV.data(), iv.data(), kBlock);
        m_secrets->haveDefaults = true;
        m_secrets->configured = true;
        taken = true;
    });
    return taken;
}

bool CSSecurityCenter::ensureSetUp() {
    std::call_once(m_setUp, [this] {
        auto secrets = std::make_unique<Secrets>();
        secrets->defaultKey.CleanNew(kBlock);
        secrets->defaultIV.CleanNew(kBlock);
        const std::string folder = m_settingsFolder.empty() ? settingsFolderPath() : m_settingsFolder;
        const std::string path = defaultsFilePath();
        std::string key, iv;
        if (readDefaults(path, key, iv) || createDefaults(folder, path, key, iv)) {
            std::memcpy(secrets->defaultKey.data(), key.data(), kBlock);
            std::memcpy(secrets->defaultIV.data(), iv.data(), kBlock);
            secrets->haveDefaults = true;
            CryptoPP::SecureWipeBuffer(reinterpret_cast<unsigned char*>(key.data()), key.size());
            CryptoPP::SecureWipeBuffer(reinterpret_cast<unsigned char*>(iv.data()), iv.size());
        }
        m_secrets = std::move(secrets);
    });
    return m_secrets->haveDefaults;
}

std::string CSSecurityCenter::encryptText(const std::string& text) {
    if (!ensureSetUp()) return {};
    return encryptToHex(text, m_secrets->defaultKey.data(), static_cast<int>(kBlock), m_secrets->defaultIV.data(),
                        static_cast<int>(kBlock));
}

std::string CSSecurityCenter::decryptText(const std::string& hexText) {
    if (!ensureSetUp()) return {};
    return decryptFromHex(hexText, m_secrets->defaultKey.data(), static_cast<int>(kBlock), m_secrets->defaultIV.data(),
                          static_cast<int>(kBlock));
}

void CSSecurityCenter::generateKeyAndIV(unsigned char*& key, int& keyLength, unsigned char*& iv, int& ivLength) {
    ensureSetUp();
    keyLength = static_cast<int>(kBlock);
    key = new unsigned char[kBlock]();
    ivLength = static_cast<int>(kBlock);
    iv = new unsigned char[kBlock]();
    std::lock_guard guard(m_poolLock);
    try {
        m_secrets->pool.GenerateBlock(key, kBlock);
        m_secrets->pool.GenerateBlock(iv, kBlock);
    } catch (const CryptoPP::Exception&) {
        // The blocks and lengths stay as set.
    }
}

void CSSecurityCenter::freeKeyAndIV(unsigned char* key, unsigned char* iv) {
    delete[] key;
    delete[] iv;
}

std::string CSSecurityCenter::encryptBytes(const std::string& data, const unsigned char* key, int keyLength,
                                           const unsigned char* iv, int ivLength) {
    ensureSetUp();
    return runCipher<AESEncryption>(data, key, keyLength, iv, ivLength);
}

std::string CSSecurityCenter::decryptBytes(const std::string& cipher, const unsigned char* key, int keyLength,
                                           const unsigned char* iv, int ivLength) {
    ensureSetUp();
    return runCipher<AESDecryption>(cipher, key, keyLength, iv, ivLength);
}

std::string CSSecurityCenter::encryptToHex(const std::string& data, const unsigned char* key, int keyLength,
                                           const unsigned char* iv, int ivLength) {
    std::string cipher = encryptBytes(data, key, keyLength, iv, ivLength);
    return cipher.empty() ? std::string() : hexEncodeUpper(cipher);
}

std::string CSSecurityCenter::decryptFromHex(const std::string& hexText, const unsigned char* key, int keyLength,
                                             const unsigned char* iv, int ivLength) {
    return decryptBytes(hexDecodeSkipping(hexText), key, keyLength, iv, ivLength);
}
