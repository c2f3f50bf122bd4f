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
#include <string_view>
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

// A control byte (a tab, a line break, ...) never goes into a header as it is: it would end or fold the line.
bool byteNeedsEncoding(unsigned char b) {
    if (b >= 0x80 || b < 0x20 || b == 0x7F) return true;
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

// A word needs encoding for a byte that must be encoded, or when it is too long for a header line.
bool wordNeedsEncoding(std::string_view word) {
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

// Bytes an encoded word may hold, "=?" and "?=" included.
constexpr std::size_t kEncodedWordLimit = 75;

std::size_t encodedSize(unsigned char b) { return byteNeedsEncoding(b) ? 3 : 1; }

// Writes a run of words that need encoding, the blanks between them included, as one or more encoded words.
void writeEncodedRun(std::string& out, std::string_view run, const std::string& charset) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string opening = "=?" + charset + "?Q?";
    const std::vector<int> lengths = characterLengths(std::string(run), charset);
    // `counter` follows the line (it starts with what the header holds so far, and counts every byte as three);
    // `wordLength` is the exact length of the encoded word being written.
    std::size_t counter = out.size() + opening.size();
    std::size_t wordLength = opening.size();
    std::size_t bytesInWord = 0;
    out += opening;
    for (std::size_t i = 0; i < run.size();) {
        std::size_t length = 1;
        while (i + length < run.size() && lengths[i + length] == 0) ++length;
        std::size_t encoded = 0;
        for (std::size_t k = 0; k < length; ++k) encoded += encodedSize(static_cast<unsigned char>(run[i + k]));
        // Fold where the whole character would not fit, never between its bytes, and never before the first
        // character of an encoded word (an encoded word may not be empty).
        if (bytesInWord > 0 &&
            (counter + 3 * (length - 1) + 6 > 71 || wordLength + encoded + 2 > kEncodedWordLimit)) {
            out += "?= ";
            out += opening;
            counter = opening.size();
            wordLength = opening.size();
            bytesInWord = 0;
        }
        for (std::size_t k = 0; k < length; ++k) {
            const auto b = static_cast<unsigned char>(run[i + k]);
            if (b == ' ') {
                out += '_';
            } else if (encodedSize(b) == 3) {
                out += '=';
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            } else {
                out += static_cast<char>(b);
            }
        }
        counter += 3 * length;
        wordLength += encoded;
        bytesInWord += length;
        i += length;
    }
    out += "?=";
}

}  // namespace

// ---- text operations

std::string CSDataConverter::encodeMimeHeader(const std::string& text, const std::string& charset) {
    // Words are the runs of bytes between blanks. Words that need encoding, with the blanks between them, form
    // one run: a reader drops the blanks between two encoded words, so blanks inside a run are encoded too.
    const std::string_view all(text);
    auto wordEnd = [&](std::size_t from) {
        while (from < all.size() && all[from] != ' ') ++from;
        return from;
    };
    std::string out;
    std::size_t i = 0;
    while (i < all.size()) {
        if (all[i] == ' ') {
            out += ' ';
            ++i;
            continue;
        }
        std::size_t end = wordEnd(i);
        if (!wordNeedsEncoding(all.substr(i, end - i))) {
            out.append(all.substr(i, end - i));
            i = end;
            continue;
        }
        for (;;) {
            std::size_t next = end;
            while (next < all.size() && all[next] == ' ') ++next;
            if (next == all.size()) break;
            const std::size_t nextEnd = wordEnd(next);
            if (!wordNeedsEncoding(all.substr(next, nextEnd - next))) break;
            end = nextEnd;
        }
        writeEncodedRun(out, all.substr(i, end - i), charset);
        i = end;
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

namespace {

// Collects inflated bytes up to a bound; one byte more ends the inflation.
class BoundedStringSink : public CryptoPP::Bufferless<CryptoPP::Sink> {
public:
    struct Exceeded : std::exception {};

    BoundedStringSink(std::string& output, std::uint64_t limit) : m_output(output), m_limit(limit) {}

    size_t Put2(const byte* bytes, size_t length, int, bool) override {
        if (length > m_limit - m_output.size()) throw Exceeded();
        m_output.append(reinterpret_cast<const char*>(bytes), length);
        return 0;
    }

private:
    std::string& m_output;
    std::uint64_t m_limit;
};

}  // namespace

COBuffer* CSDataConverter::gunzip(const COBuffer& data) { return gunzip(data, kGunzipDefaultLimit); }

COBuffer* CSDataConverter::gunzip(const COBuffer& data, std::uint64_t limit) {
    std::string output;
    try {
        CryptoPP::Gunzip unzipper(new BoundedStringSink(output, limit));
        unzipper.Put(data.data(), data.data() != nullptr ? data.length() : 0);
        unzipper.MessageEnd();
    } catch (...) {
        // Not a gzip stream, more than the bound, or no memory for it: nothing came out.
        return nullptr;
    }
    return output.empty() ? nullptr : newBuffer(output);
}
