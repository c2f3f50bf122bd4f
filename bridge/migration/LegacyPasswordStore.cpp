// Decryption of the older version's stored passwords with Crypto++.
#include "bridge/migration/LegacyPasswordStore.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <cstdlib>

namespace {

constexpr unsigned kRounds = 1000;
constexpr size_t kKeySize = 16;

}  // namespace

std::optional<STLegacyStoreSettings> legacyStoreSettingsFromEnvironment() {
    const char* passPhrase = std::getenv("CORELLINE_LEGACY_STORE_PASSPHRASE");
    const char* salt = std::getenv("CORELLINE_LEGACY_STORE_SALT");
    if (passPhrase == nullptr || salt == nullptr || *passPhrase == '\0' || *salt == '\0') return std::nullopt;
    return STLegacyStoreSettings{passPhrase, salt};
}

int decryptLegacyPasswordData(const std::optional<STLegacyStoreSettings>& settings, const std::string& input,
                              std::string& output) {
    output.clear();
    if (!settings) return -1;
    if (input.empty() || input.size() % CryptoPP::AES::BLOCKSIZE != 0) return 1;
    CryptoPP::SecByteBlock key(kKeySize);
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA1> derivation;
    derivation.DeriveKey(key, key.size(), 0, reinterpret_cast<const CryptoPP::byte*>(settings->passPhrase.data()),
                         settings->passPhrase.size(), reinterpret_cast<const CryptoPP::byte*>(settings->salt.data()),
                         settings->salt.size(), kRounds);
    const CryptoPP::byte iv[CryptoPP::AES::BLOCKSIZE] = {};
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption cipher(key, key.size(), iv);
        std::string plain;
        CryptoPP::StringSource source(
            input, true,
            new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::StringSink(plain),
                                                     CryptoPP::StreamTransformationFilter::PKCS_PADDING));
        output = std::move(plain);
        return 0;
    } catch (const CryptoPP::Exception&) {
        return 2;
    }
}
