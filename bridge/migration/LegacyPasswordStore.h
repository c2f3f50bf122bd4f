// The reader of the passwords that versions before 12 kept encrypted inside their connection records:
// AES-128-CBC with a zero initialisation vector and PKCS #7 padding, under a key derived with PBKDF2-HMAC-SHA1
// (1000 rounds) from a pass phrase and a salt. The pass phrase and the salt are settings of the deployment (the
// values the older version encrypted with), never part of the program; without them no old password is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct STLegacyStoreSettings {
    std::string passPhrase;  // 15 printable ASCII characters
    std::string salt;        // 8 ASCII letters
};

// The settings from the environment (CORELLINE_LEGACY_STORE_PASSPHRASE, CORELLINE_LEGACY_STORE_SALT); none when
// either is missing or empty.
std::optional<STLegacyStoreSettings> legacyStoreSettingsFromEnvironment();

// 0 and the plain bytes on success; -1 without settings; another non-zero status when the value does not decrypt
// (empty, a length that is no multiple of 16, bad padding).
int decryptLegacyPasswordData(const std::optional<STLegacyStoreSettings>& settings, const std::string& input,
                              std::string& output);
