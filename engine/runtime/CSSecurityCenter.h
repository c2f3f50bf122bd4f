// The security centre on Crypto++ (kept out of this header), and its shared factory.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSSecurityCenter.h"

// The default key and IV are settings of this installation. Unless the application hands over configured
// values, they are read from the file "default-cipher" in the settings folder, which is made on first use from
// the system random source and is readable by its owner only. A key file that another user could have written
// (group or other write bit, another owner, a link) is refused: nothing is encrypted with it, and encryptText and
// decryptText report the refusal to the error centre. Passwords written with one key and IV are read back only
// with the same ones.
class CSSecurityCenter : public ICSSecurityCenter {
public:
    // `settingsFolder` empty: the engine's settings folder (settingsFolderPath()).
    explicit CSSecurityCenter(ICSAppFactory* appFactory, std::string settingsFolder = {});
    ~CSSecurityCenter() override;

    // Configured values for the default key and IV (16 bytes each), used instead of the settings file. Takes
    // effect before the first operation only.
    bool setDefaultKeyAndIV(const std::string& key, const std::string& iv);

    std::string encryptText(const std::string& text) override;
    std::string decryptText(const std::string& hexText) override;
    void generateKeyAndIV(unsigned char*& key, int& keyLength, unsigned char*& iv, int& ivLength) override;
    void freeKeyAndIV(unsigned char* key, unsigned char* iv) override;
    std::string encryptBytes(const std::string& data, const unsigned char* key, int keyLength, const unsigned char* iv,
                             int ivLength) override;
    std::string decryptBytes(const std::string& cipher, const unsigned char* key, int keyLength,
                             const unsigned char* iv, int ivLength) override;
    std::string encryptToHex(const std::string& data, const unsigned char* key, int keyLength, const unsigned char* iv,
                             int ivLength) override;
    std::string decryptFromHex(const std::string& hexText, const unsigned char* key, int keyLength,
                               const unsigned char* iv, int ivLength) override;

    // The file that keeps the default key and IV.
    std::string defaultsFilePath() const;

protected:
    // How the key file is linked into place; a test replaces it to stand for a file system without hard links.
    static int linkFile(const char* from, const char* to);
    int (*m_linkFile)(const char*, const char*) = &CSSecurityCenter::linkFile;

private:
    struct Secrets;
    // Makes the random pool and the default key and IV once; false when the defaults are not at hand.
    bool ensureSetUp();
    std::uint32_t reportNoDefaults();

    ICSAppFactory* m_appFactory;
    std::string m_settingsFolder;
    std::once_flag m_setUp;
    std::mutex m_poolLock;
    std::unique_ptr<Secrets> m_secrets;
    std::string m_setUpFailure;  // why the defaults are not at hand
};

class CSSecurityCenterFactory final : public ICSSecurityCenterFactory {
public:
    explicit CSSecurityCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSecurityCenter* create() override { return new CSSecurityCenter(m_appFactory); }
    ICSSecurityCenter* getShared() override {
        return m_shared.get([this] { return create(); });
    }

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSSecurityCenter> m_shared;
};
