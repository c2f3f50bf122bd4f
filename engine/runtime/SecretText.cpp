// Deciphering and wiping secrets.
#include "engine/runtime/SecretText.h"

#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/StringTransform.h"

bool decipherSecret(ICSSecurityCenter* center, const std::string& enciphered, std::string& clear) {
    clear.clear();
    if (enciphered.empty()) return true;
    clear = center->decryptText(enciphered);
    if (!clear.empty()) return true;
    // An empty answer is a failure unless the text is the enciphered empty text.
    return toUpperString(enciphered) == center->encryptText("");
}

void wipeSecret(std::string& secret) {
    for (char& c : secret) *static_cast<volatile char*>(&c) = 0;
    secret.clear();
}
