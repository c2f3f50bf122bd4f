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
#include <memory>
#include <string>

#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CryptoText.h"
#include "platform/files/SafeFileWriter.h"
#include "engine/runtime/SettingsFolder.h"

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

// How reading the defaults file ended.
enum class DefaultsRead { Read, Missing, Refused, Unreadable };

// Reads the key and IV from the defaults file: 64 hexadecimal digits, key first. The file must be a regular file
// of this user that no other user could have written (a key somebody else chose is no secret); a file that
// others may only read is closed to them first.
DefaultsRead readDefaults(const std::string& path, std::string& key, std::string& iv) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? DefaultsRead::Missing : DefaultsRead::Unreadable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 022) != 0) {
        ::close(fd);
        return DefaultsRead::Refused;
    }
    bool ok = (info.st_mode & 044) == 0 || ::fchmod(fd, info.st_mode & 07777 & ~mode_t{044}) == 0;
    std::string content;
    ok = ok && readWhole(fd, content);
    ::close(fd);
    if (!ok) return DefaultsRead::Unreadable;
    std::string bytes = hexDecodeSkipping(content);
    CryptoPP::SecureWipeBuffer(reinterpret_cast<unsigned char*>(content.data()), content.size());
    if (bytes.size() != 2 * kBlock) return DefaultsRead::Unreadable;
    key = bytes.substr(0, kBlock);
    iv = bytes.substr(kBlock);
    CryptoPP::SecureWipeBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    return DefaultsRead::Read;
}

bool writeAll(int fd, const std::string& text) {
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
}

// Makes the defaults file with new random values, readable by its owner only. The file is written under a
// temporary name and linked into place, so a reader never sees half of it and, when another process made the
// file meanwhile, its values win and are read back. Where the file system has no hard links the file is
// created exclusively in place instead.
DefaultsRead createDefaults(const std::string& folder, const std::string& path, std::string& key, std::string& iv,
                            int (*linkFile)(const char*, const char*)) {
    std::error_code ec;
    if (std::filesystem::create_directories(folder, ec)) {
        ::chmod(folder.c_str(), 0700);  // the folder was made for these settings
        syncFolder(std::filesystem::path(folder).parent_path().string());
    }
    if (ec) return DefaultsRead::Unreadable;
    unsigned char bytes[2 * kBlock];
    if (!systemRandom(bytes, sizeof bytes)) return DefaultsRead::Unreadable;
    const std::string text = hexEncodeUpper(std::string(reinterpret_cast<char*>(bytes), sizeof bytes)) + "\n";
    CryptoPP::SecureWipeBuffer(bytes, sizeof bytes);

    std::string temporary = path + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return DefaultsRead::Unreadable;
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, text);
    ::close(fd);
    int linkError = 0;
    if (written && linkFile(temporary.c_str(), path.c_str()) != 0) linkError = errno;
    ::unlink(temporary.c_str());
    if (!written) return DefaultsRead::Unreadable;
    if (linkError == EPERM || linkError == ENOTSUP || linkError == EOPNOTSUPP || linkError == ENOSYS ||
        linkError == EMLINK) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool whole = writeAll(fd, text);
            ::close(fd);
            if (!whole) {
                ::unlink(path.c_str());
                return DefaultsRead::Unreadable;
            }
        } else if (errno != EEXIST) {
            return DefaultsRead::Unreadable;
        }
    } else if (linkError != 0 && linkError != EEXIST) {
        return DefaultsRead::Unreadable;
    }
    syncFolder(folder);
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
    } catch (const std::exception&) {
        return {};
    }
    return output;
}

}  // namespace

struct CSSecurityCenter::Secrets {
    std::unique_ptr<CryptoPP::AutoSeededRandomPool> pool;  // null when the system gave no seed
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

int CSSecurityCenter::linkFile(const char* from, const char* to) { return ::link(from, to); }

bool CSSecurityCenter::ensureSetUp() {
    std::call_once(m_setUp, [this] {
        auto secrets = std::make_unique<Secrets>();
        try {
            secrets->pool = std::make_unique<CryptoPP::AutoSeededRandomPool>();
        } catch (const std::exception&) {
            secrets->pool.reset();  // random keys then come straight from the system source
        }
        secrets->defaultKey.CleanNew(kBlock);
        secrets->defaultIV.CleanNew(kBlock);
        const std::string folder = m_settingsFolder.empty() ? settingsFolderPath() : m_settingsFolder;
        const std::string path = defaultsFilePath();
        std::string key, iv;
        DefaultsRead read = readDefaults(path, key, iv);
        if (read == DefaultsRead::Missing) read = createDefaults(folder, path, key, iv, m_linkFile);
        if (read == DefaultsRead::Read) {
            std::memcpy(secrets->defaultKey.data(), key.data(), kBlock);
            std::memcpy(secrets->defaultIV.data(), iv.data(), kBlock);
            secrets->haveDefaults = true;
            CryptoPP::SecureWipeBuffer(reinterpret_cast<unsigned char*>(key.data()), key.size());
            CryptoPP::SecureWipeBuffer(reinterpret_cast<unsigned char*>(iv.data()), iv.size());
        } else if (read == DefaultsRead::Refused) {
            m_setUpFailure = "The key file \"" + path +
                             "\" could have been written by another user or is not a plain file of this user; "
                             "it is not used.";
        } else {
            m_setUpFailure = "The key file \"" + path + "\" cannot be read or made.";
        }
        m_secrets = std::move(secrets);
    });
    return m_secrets->haveDefaults;
}

std::uint32_t CSSecurityCenter::reportNoDefaults() {
    return reportEngineError(m_appFactory, "", m_setUpFailure.empty() ? "No default key is at hand." : m_setUpFailure);
}

std::string CSSecurityCenter::encryptText(const std::string& text) {
    // Without the key nothing is encrypted, and the empty result is reported as the failure it is.
    if (!ensureSetUp()) {
        reportNoDefaults();
        return {};
    }
    std::string result = encryptToHex(text, m_secrets->defaultKey.data(), static_cast<int>(kBlock),
                                      m_secrets->defaultIV.data(), static_cast<int>(kBlock));
    if (result.empty()) reportEngineError(m_appFactory, "", "The text could not be encrypted.");
    return result;
}

std::string CSSecurityCenter::decryptText(const std::string& hexText) {
    if (!ensureSetUp()) {
        reportNoDefaults();
        return {};
    }
    return decryptFromHex(hexText, m_secrets->defaultKey.data(), static_cast<int>(kBlock), m_secrets->defaultIV.data(),
                          static_cast<int>(kBlock));
}

void CSSecurityCenter::generateKeyAndIV(unsigned char*& key, int& keyLength, unsigned char*& iv, int& ivLength) {
    ensureSetUp();
    key = new unsigned char[kBlock]();
    iv = new unsigned char[kBlock]();
    bool made = false;
    {
        std::lock_guard guard(m_poolLock);
        try {
            if (m_secrets->pool) {
                m_secrets->pool->GenerateBlock(key, kBlock);
                m_secrets->pool->GenerateBlock(iv, kBlock);
                made = true;
            }
        } catch (const std::exception&) {
            made = false;
        }
    }
    if (!made) made = systemRandom(key, kBlock) && systemRandom(iv, kBlock);
    if (!made) {
        // Zero bytes are no key: the caller gets none, and the failure is reported.
        delete[] key;
        delete[] iv;
        key = nullptr;
        iv = nullptr;
        keyLength = 0;
        ivLength = 0;
        reportEngineError(m_appFactory, "", "The system gave no random bytes for a key.");
        return;
    }
    keyLength = static_cast<int>(kBlock);
    ivLength = static_cast<int>(kBlock);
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
