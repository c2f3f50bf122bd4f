// The security centre: AES-CBC encryption of short texts, chiefly the passwords kept in settings and profile
// files, which are stored as upper-case hexadecimal text.
#pragma once

#include <string>

#include "engine/runtime/ICSAppFactory.h"

// Every operation answers an empty string on any failure (a key or IV AES does not accept, cipher text that is
// not whole blocks, padding that does not check out). Calls may come from several threads at once.
class ICSSecurityCenter {
public:
    virtual ~ICSSecurityCenter() = default;

    // With the configured default key and IV.
    virtual std::string encryptText(const std::string& text) = 0;
    virtual std::string decryptText(const std::string& hexText) = 0;
    // Two new 16-byte blocks of random bytes; release them with freeKeyAndIV. When the system gives no random
    // bytes, both are null with length 0 and the failure is reported to the error centre.
    virtual void generateKeyAndIV(unsigned char*& key, int& keyLength, unsigned char*& iv, int& ivLength) = 0;
    virtual void freeKeyAndIV(unsigned char* key, unsigned char* iv) = 0;
    virtual std::string encryptBytes(const std::string& data, const unsigned char* key, int keyLength,
                                     const unsigned char* iv, int ivLength) = 0;
    virtual std::string decryptBytes(const std::string& cipher, const unsigned char* key, int keyLength,
                                     const unsigned char* iv, int ivLength) = 0;
    virtual std::string encryptToHex(const std::string& data, const unsigned char* key, int keyLength,
                                     const unsigned char* iv, int ivLength) = 0;
    // Reads hex digits of either case and skips every other character.
    virtual std::string decryptFromHex(const std::string& hexText, const unsigned char* key, int keyLength,
                                       const unsigned char* iv, int ivLength) = 0;
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre the engine uses.
class ICSSecurityCenterFactory : public ICSFactory {
public:
    virtual ICSSecurityCenter* create() = 0;
    virtual ICSSecurityCenter* getShared() = 0;
};
