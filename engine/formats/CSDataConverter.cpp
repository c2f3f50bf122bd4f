// The platform-free operations of the data converter: header words, URL components, line breaks, and the
// byte encodings, digests, HMACs and in-memory gzip on Crypto++.
#include "engine/formats/CSDataConverter.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/base32.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>
#include <cryptopp/hmac.h>
#include <cryptopp/md5.h>
#include <cryptopp/sha.h>

#include <iconv.h>

#include <cerrno>

#include <memory>
#include <vector>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CryptoText.h"

namespace {

using CryptoPP::byte;

std::string bufferBytes(const COBuffer& buffer) {
    if (buffer.data() == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.length());
}

COBuffer* newBuffer(const std::string& bytes) { return new COBuffer(bytes.data(), bytes.size()); }

constexpr char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Runs the whole input through a filter in one message; an empty output gives back the input.
std::string runFilter(CryptoPP::BufferedTransformation& filter, const std::string& input, std::string& output) {
    filter.Put(reinterpret_cast<const byte*>(input.data()), input.size());
    filter.MessageEnd();
    return output.empty() ? input : output;
}

std::string base32Encode(const std::string& input) {
    std::string output;
    CryptoPP::Base32Encoder encoder(new CryptoPP::StringSink(output));
    encoder.IsolatedInitialize(CryptoPP::MakeParameters(CryptoPP::Name::EncodingLookupArray(),
                                                        reinterpret_cast<const byte*>(kBase32Alphabet)));
    return runFilter(encoder, input, output);
}

std::string base32Decode(const std::string& input) {
    static const std::vector<int> lookup = [] {
        std::vector<int> table(256);
        CryptoPP::BaseN_Decoder::InitializeDecodingLookupArray(
            table.data(), reinterpret_cast<const byte*>(kBase32Alphabet), 32, true);
        return table;
    }();
    std::string output;
    CryptoPP::BaseN_Decoder decoder(lookup.data(), 5, new CryptoPP::StringSink(output));
    return runFilter(decoder, input, output);
}

std::string base64Encode(const std::string& input) {
    std::string output;
    CryptoPP::Base64Encoder encoder(new CryptoPP::StringSink(output), false, 0);
    return runFilter(encoder, input, output);
}

std::string base64Decode(const std::string& input) {
    std::string output;
    CryptoPP::Base64Decoder decoder(new CryptoPP::StringSink(output));
    return runFilter(decoder, input, output);
}

std::string hexDecode(const std::string& input) {
    std::string output = hexDecodeSkipping(input);
    return output.empty() ? input : output;
}

template <class Hash>
std::string digestHex(const std::string& data) {
    Hash hash;
    std::string digest(hash.DigestSize(), '\0');
    hash.CalculateDigest(reinterpret_cast<byte*>(digest.data()), reinterpret_cast<const byte*>(data.data()),
                         data.size());
    return hexEncodeUpper(digest);
}

template <class Hash>
std::string hmacBytes(const std::string& data, const std::string& key) {
    CryptoPP::HMAC<Hash> mac(reinterpret_cast<const byte*>(key.data()), key.size());
    std::string result(mac.DigestSize(), '\0');
    mac.CalculateDigest(reinterpret_cast<byte*>(result.data()), reinterpret_cast<const byte*>(data.data()),
                        data.size());
    return result;
}

// The raw HMAC, or nothing for a hash kind other than SHA-1, SHA-256 and MD5.
bool hmacOf(int hashKind, const std::string& data, const std::string& key, std::string& result) {
    switch (hashKind) {
        case kHashSHA1:
            result = hmacBytes<CryptoPP::SHA1>(data, key);
            return true;
        case kHashSHA256:
            result = hmacBytes<CryptoPP::SHA256>(data, key);
            return true;
        case kHashMD5:
            result = hmacBytes<CryptoPP::Weak1::MD5>(data, key);
            return true;
        default:
            return false;
    }
}

// ---- header words

bool byteNeedsEncoding(unsigned char b) {
    if (b >= 0x80) return true;
    switch (b) {
        case '!':
        case '"':
        case '#':
        case '$':
        case ',':
        case ':':
        case '=':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '_':
        case '`':
        case '{':
        case '|':
        case '}':
        case '~':
            return true;
        default:
            return false;
    }
}

bool wordNeedsEncoding(const std::string& word) {
    if (word.size() > 71) return true;
    for (unsigned char b : word) {
        if (byteNeedsEncoding(b)) return true;
    }
    return false;
}

// The byte length of the character that starts at each position of the text in the charset (0 for a
// position inside a character), so that folding never splits a character. A charset iconv does not know,
// or bytes it cannot read, count one byte per character.
std::vector<int> characterLengths(const std::string& text, const std::string& charset) {
    std::vector<int> lengths(text.size(), 1);
    iconv_t cd = iconv_open("UTF-32LE", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return lengths;
    size_t i = 0;
    while (i < text.size()) {
        int found = 1;
        for (size_t len = 1; len <= 8 && i + len <= text.size(); ++len) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* in = const_cast<char*>(text.data() + i);
            size_t inLeft = len;
            char outBytes[64];
            char* out = outBytes;
            size_t outLeft = sizeof outBytes;
            size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
            if (rc != static_cast<size_t>(-1) && inLeft == 0 && out != outBytes) {
                found = static_cast<int>(len);
                break;
            }
            if (rc == static_cast<size_t>(-1) && errno == EINVAL) continue;  // incomplete: read one more byte
            break;
        }
        for (int k = 1; k < found; ++k) lengths[i + k] = 0;
        i += found;
    }
    iconv_close(cd);
    return lengths;
}

class MimeRunWriter {
public:
    MimeRunWriter(std::string& out, const std::string& charset) : m_out(out), m_opening("=?" + charset + "?Q?") {}

    void open() {
        m_out += m_opening;
        m_counter = m_out.size();
        m_bytesInWord = 0;
    }
    void close() { m_out += "?="; }

    // Writes one byte of the run; charLength is the length of the character it starts (0 inside one).
    void write(unsigned char b, int charLength) {
        // Fold where the whole character would not fit, never between its bytes, and never before the
        // first byte of an encoded word (an encoded word may not be empty).
        if (charLength > 0 && m_bytesInWord > 0 && m_counter + 3 * (charLength - 1) + 6 > 71) {
            m_out += "?= ";
            m_out += m_opening;
            m_counter = m_opening.size();
            m_bytesInWord = 0;
        }
        static const char kHex[] = "0123456789ABCDEF";
        if (byteNeedsEncoding(b)) {
            m_out += '=';
            m_out += kHex[b >> 4];
            m_out += kHex[b & 0xF];
        } else if (b == ' ') {
            m_out += '_';
        } else {
            m_out += static_cast<char>(b);
        }
        m_counter += 3;
        ++m_bytesInWord;
    }

private:
    std::string& m_out;
    std::string m_opening;
    size_t m_counter = 0;
    size_t m_bytesInWord = 0;
};

}  // namespace

// ---- text operations

std::string CSDataConverter::encodeMimeHeader(const std::string& text, const std::string& charset) {
    std::string out;
    MimeRunWriter run(out, charset);
    bool inRun = false;
    int pendingSeparator = -1;  // the separator after a run word, written once the next word is known
    size_t i = 0;
    while (true) {
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        std::string word = text.substr(i, j - i);
        bool hasSeparator = j < text.size();
        if (!word.empty() && wordNeedsEncoding(word)) {
            if (!inRun) {
                run.open();
                inRun = true;
            } else if (pendingSeparator >= 0) {
                run.write(static_cast<unsigned char>(pendingSeparator), 1);
            }
            std::vector<int> lengths = characterLengths(word, charset);
            for (size_t k = 0; k < word.size(); ++k) run.write(static_cast<unsigned char>(word[k]), lengths[k]);
            pendingSeparator = hasSeparator ? static_cast<unsigned char>(text[j]) : -1;
        } else {
            if (inRun) {
                run.close();
                inRun = false;
                if (pendingSeparator >= 0) out += static_cast<char>(pendingSeparator);
                pendingSeparator = -1;
            }
            out += word;
            if (hasSeparator) out += text[j];
        }
        if (!hasSeparator) break;
        i = j + 1;
    }
    if (inRun) {
        run.close();
        if (pendingSeparator >= 0) out += static_cast<char>(pendingSeparator);
    }
    return out;
}

std::string CSDataConverter::encodeURLComponent(const std::string& text, bool spaceAsPlus) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char b : text) {
        bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '!' ||
                     b == '\'' || b == '(' || b == ')' || b == '*' || b == '-' || b == '.' || b == '_' || b == '~';
        if (plain) {
            out += static_cast<char>(b);
        } else if (b == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

std::string CSDataConverter::toPlatformLineBreaks(const std::string& text) { return toUnixLineBreaks(text); }

std::string CSDataConverter::toUnixLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string CSDataConverter::toWindowsLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// ---- byte encodings

std::string CSDataConverter::encodeHex(const std::string& data) { return hexEncodeUpper(data); }
std::string CSDataConverter::decodeHex(const std::string& data) { return hexDecode(data); }
std::string CSDataConverter::encodeBase32(const std::string& data) { return base32Encode(data); }
std::string CSDataConverter::decodeBase32(const std::string& data) { return base32Decode(data); }
std::string CSDataConverter::encodeBase64(const std::string& data) { return base64Encode(data); }
std::string CSDataConverter::decodeBase64(const std::string& data) { return base64Decode(data); }

COBuffer* CSDataConverter::encodeHex(const COBuffer& data) { return newBuffer(encodeHex(bufferBytes(data))); }
COBuffer* CSDataConverter::decodeHex(const COBuffer& data) { return newBuffer(decodeHex(bufferBytes(data))); }
COBuffer* CSDataConverter::encodeBase32(const COBuffer& data) { return newBuffer(encodeBase32(bufferBytes(data))); }
COBuffer* CSDataConverter::decodeBase32(const COBuffer& data) { return newBuffer(decodeBase32(bufferBytes(data))); }
COBuffer* CSDataConverter::encodeBase64(const COBuffer& data) { return newBuffer(encodeBase64(bufferBytes(data))); }
COBuffer* CSDataConverter::decodeBase64(const COBuffer& data) { return newBuffer(decodeBase64(bufferBytes(data))); }

// ---- digests and HMACs

std::string CSDataConverter::sha1(const std::string& data) { return digestHex<CryptoPP::SHA1>(data); }
std::string CSDataConverter::sha256(const std::string& data) { return digestHex<CryptoPP::SHA256>(data); }
std::string CSDataConverter::md5(const std::string& data) { return digestHex<CryptoPP::Weak1::MD5>(data); }
COBuffer* CSDataConverter::sha1(const COBuffer& data) { return newBuffer(sha1(bufferBytes(data))); }
COBuffer* CSDataConverter::sha256(const COBuffer& data) { return newBuffer(sha256(bufferBytes(data))); }
COBuffer* CSDataConverter::md5(const COBuffer& data) { return newBuffer(md5(bufferBytes(data))); }

std::string CSDataConverter::hmac(int hashKind, const std::string& data, const std::string& key, bool asHex) {
    std::string raw;
    if (!hmacOf(hashKind, data, key, raw)) return {};
    return asHex ? hexEncodeUpper(raw) : raw;
}

std::string CSDataConverter::hmacHex(int hashKind, const std::string& data, const std::string& key) {
    return hmac(hashKind, data, key, true);
}

COBuffer* CSDataConverter::hmac(int hashKind, const COBuffer& data, const COBuffer& key, bool asHex) {
    std::string raw;
    if (!hmacOf(hashKind, bufferBytes(data), bufferBytes(key), raw)) return nullptr;
    return newBuffer(asHex ? hexEncodeUpper(raw) : raw);
}

COBuffer* CSDataConverter::hmacHex(int hashKind, const COBuffer& data, const COBuffer& key) {
    return hmac(hashKind, data, key, true);
}

// ---- gzip in memory

COBuffer* CSDataConverter::gzip(const COBuffer& data) {
    std::string output;
    CryptoPP::Gzip zipper(new CryptoPP::StringSink(output), 6, 15, true);
    zipper.Put(data.data(), data.data() != nullptr ? data.length() : 0);
    zipper.MessageEnd();
    return output.empty() ? nullptr : newBuffer(output);
}

COBuffer* CSDataConverter::gunzip(const COBuffer& data) {
    std::string output;
    try {
        CryptoPP::Gunzip unzipper(new CryptoPP::StringSink(output));
        unzipper.Put(data.data(), data.data() != nullptr ? data.length() : 0);
        unzipper.MessageEnd();
    } catch (const CryptoPP::Exception&) {
        return nullptr;  // not a gzip stream: nothing came out
    }
    return output.empty() ? nullptr : newBuffer(output);
}
