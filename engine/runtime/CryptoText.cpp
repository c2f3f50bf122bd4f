// Hexadecimal text on Crypto++'s hex filters.
#include "engine/runtime/CryptoText.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>

std::string hexEncodeUpper(const std::string& bytes) {
    std::string text;
    CryptoPP::HexEncoder encoder(new CryptoPP::StringSink(text), true, 0, ":", "");
    encoder.Put(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
    encoder.MessageEnd();
    return text;
}

std::string hexDecodeSkipping(const std::string& text) {
    std::string bytes;
    CryptoPP::HexDecoder decoder(new CryptoPP::StringSink(bytes));
    decoder.Put(reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size());
    decoder.MessageEnd();
    return bytes;
}
