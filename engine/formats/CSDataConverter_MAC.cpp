// The platform part of the data converter: code pages on iconv, file digests and file gzip on Crypto++'s
// file filters, UUIDs from the system random source; and the converter's factory.
#include "engine/formats/CSDataConverter.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>
#include <cryptopp/hex.h>
#include <cryptopp/hmac.h>
#include <cryptopp/md5.h>
#include <cryptopp/sha.h>

#include <iconv.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/formats/CodePages.h"
#include "engine/runtime/CSErrorReport.h"
#include "platform/files/SafeFileWriter.h"

namespace {

constexpr int kUTF8 = 65001;
const iconv_t kBadIconv = reinterpret_cast<iconv_t>(-1);

struct IconvHandle {
    explicit IconvHandle(iconv_t h) : handle(h) {}
    ~IconvHandle() {
        if (handle != kBadIconv) iconv_close(handle);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    iconv_t handle;
};

// Reads text in an encoding into UTF-32LE code units; false when a byte sequence is not valid there.
bool decodeToUnits(const std::string& text, const char* encoding, std::string& units) {
    IconvHandle cd(iconv_open("UTF-32LE", encoding));
    if (cd.handle == kBadIconv) return false;
    units.assign(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = units.data();
    size_t outLeft = units.size();
    while (inLeft > 0) {
        if (iconv(cd.handle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) continue;
        if (errno != E2BIG) return false;  // an invalid or incomplete sequence
        size_t used = static_cast<size_t>(out - units.data());
        units.resize(units.size() * 2);
        out = units.data() + used;
        outLeft = units.size() - used;
    }
    units.resize(static_cast<size_t>(out - units.data()));
    return true;
}

// Writes UTF-32LE code units in an encoding; a character the encoding cannot hold becomes "?" (in that
// encoding, so an EBCDIC target gets its own question mark), and no byte-order mark is written.
std::string encodeUnits(const std::string& units, const char* encoding) {
    IconvHandle cd(iconv_open(encoding, "UTF-32LE"));
    if (cd.handle == kBadIconv) return {};
    std::string loss = "?";
    {
        IconvHandle lossCd(iconv_open(encoding, "UTF-32LE"));
        char question[4] = {'?', 0, 0, 0};
        char* in = question;
        size_t inLeft = 4;
        char outBytes[16];
        char* out = outBytes;
        size_t outLeft = sizeof outBytes;
        if (lossCd.handle != kBadIconv && iconv(lossCd.handle, &in, &inLeft, &out, &outLeft) == 0 &&
            iconv(lossCd.handle, nullptr, nullptr, &out, &outLeft) == 0 && out != outBytes) {
            loss.assign(outBytes, static_cast<size_t>(out - outBytes));
        }
    }
    std::string result(units.size() + 16, '\0');
    char* in = const_cast<char*>(units.data());
    size_t inLeft = units.size();
    char* out = result.data();
    size_t outLeft = result.size();
    auto makeRoom = [&](size_t need) {
        if (outLeft >= need) return;
        size_t used = static_cast<size_t>(out - result.data());
        result.resize(result.size() * 2 + need);
        out = result.data() + used;
        outLeft = result.size() - used;
    };
    while (inLeft > 0) {
        if (iconv(cd.handle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            makeRoom(64);
        } else {
            // This character cannot be written in the target: the loss byte stands for it.
            makeRoom(loss.size());
            std::memcpy(out, loss.data(), loss.size());
            out += loss.size();
            outLeft -= loss.size();
            in += 4;
            inLeft = inLeft >= 4 ? inLeft - 4 : 0;
        }
    }
    // A stateful target (ISO-2022) ends in its initial shift state.
    while (iconv(cd.handle, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1) && errno == E2BIG) {
        makeRoom(64);
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

}  // namespace

// ---- code pages

bool CSDataConverter_MAC::isCodePageAvailable(int codePage) { return isPlatformEncodingAvailable(codePage); }

std::string CSDataConverter_MAC::convertCodePage(const std::string& text, int sourceCodePage, int targetCodePage) {
    if (sourceCodePage == 0) sourceCodePage = kUTF8;
    if (targetCodePage == 0) targetCodePage = kUTF8;
    if (sourceCodePage == targetCodePage) return text;
    if (!isPlatformEncodingAvailable(sourceCodePage) || !isPlatformEncodingAvailable(targetCodePage)) return text;

    // Text in a byte-wide encoding ends at its first zero byte; UTF-16 and UTF-32 text holds zero bytes.
    std::string source = text;
    if (!isWideCodePage(sourceCodePage)) {
        auto nul = source.find('\0');
        if (nul != std::string::npos) source.resize(nul);
    }
    std::string units;
    if (!decodeToUnits(source, platformEncodingForCodePage(sourceCodePage), units) &&
        !decodeToUnits(source, platformEncodingForCodePage(10000), units)) {
        return text;
    }
    if (units.empty()) return text;  // nothing to convert
    std::string converted = encodeUnits(units, platformEncodingForCodePage(targetCodePage));
    return converted.empty() ? text : converted;
}

std::string CSDataConverter_MAC::convertFromUTF8(const std::string& text, int targetCodePage) {
    return convertCodePage(text, kUTF8, targetCodePage);
}

std::string CSDataConverter_MAC::convertToUTF8(const std::string& text, int sourceCodePage) {
    return convertCodePage(text, sourceCodePage, kUTF8);
}

std::size_t CSDataConverter_MAC::unfinishedTailLength(const std::string& text, int codePage) {
    if (codePage == 0) codePage = kUTF8;
    if (text.empty() || !isPlatformEncodingAvailable(codePage)) return 0;
    IconvHandle cd(iconv_open("UTF-32LE", platformEncodingForCodePage(codePage)));
    if (cd.handle == kBadIconv) return 0;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char units[256];
    while (inLeft > 0) {
        char* out = units;
        size_t outLeft = sizeof units;
        if (iconv(cd.handle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;        // the output buffer is full: go on with the rest
        if (errno == EINVAL) return inLeft;  // the text ends inside a character
        // A byte that is not valid here is no unfinished character: step over it.
        ++in;
        --inLeft;
        iconv(cd.handle, nullptr, nullptr, nullptr, nullptr);
    }
    return 0;
}

// ---- files

std::uint32_t CSDataConverter_MAC::hashFile(int hashKind, bool keyed, const std::string& path, const std::string& key,
                                            bool asHex, std::string& digest) {
    std::string result;
    try {
        auto* keyBytes = reinterpret_cast<const CryptoPP::byte*>(key.data());
        std::unique_ptr<CryptoPP::HashTransformation> hash;
        switch (hashKind) {
            case kHashSHA1:
                hash = keyed ? std::unique_ptr<CryptoPP::HashTransformation>(
                                   new CryptoPP::HMAC<CryptoPP::SHA1>(keyBytes, key.size()))
                             : std::make_unique<CryptoPP::SHA1>();
                break;
            case kHashSHA256:
                hash = keyed ? std::unique_ptr<CryptoPP::HashTransformation>(
                                   new CryptoPP::HMAC<CryptoPP::SHA256>(keyBytes, key.size()))
                             : std::make_unique<CryptoPP::SHA256>();
                break;
            case kHashMD5:
                hash = keyed ? std::unique_ptr<CryptoPP::HashTransformation>(
                                   new CryptoPP::HMAC<CryptoPP::Weak1::MD5>(keyBytes, key.size()))
                             : std::make_unique<CryptoPP::Weak1::MD5>();
                break;
            default:
                return 0;  // another hash kind: nothing is read and the digest is left alone
        }
        CryptoPP::BufferedTransformation* sink = new CryptoPP::StringSink(result);
        if (asHex) sink = new CryptoPP::HexEncoder(sink, true, 0, ":", "");
        CryptoPP::FileSource source(path.c_str(), true, new CryptoPP::HashFilter(*hash, sink), true);
    } catch (const std::exception&) {
        return reportEngineError(m_appFactory, "", "Not able to hash the file.");
    }
    digest = result;
    return 0;
}

std::uint32_t CSDataConverter_MAC::sha1File(const std::string& path, std::string& digest) {
    return hashFile(kHashSHA1, false, path, {}, true, digest);
}

std::uint32_t CSDataConverter_MAC::sha256File(const std::string& path, std::string& digest) {
    return hashFile(kHashSHA256, false, path, {}, true, digest);
}

std::uint32_t CSDataConverter_MAC::md5File(const std::string& path, std::string& digest) {
    return hashFile(kHashMD5, false, path, {}, true, digest);
}

std::uint32_t CSDataConverter_MAC::hmacFileHex(int hashKind, const std::string& path, const std::string& key,
                                               std::string& digest) {
    return hashFile(hashKind, true, path, key, true, digest);
}

std::uint32_t CSDataConverter_MAC::hmacFile(int hashKind, const std::string& path, const std::string& key, bool asHex,
                                            std::string& digest) {
    return hashFile(hashKind, true, path, key, asHex, digest);
}

namespace {

// Hands the transformed bytes to a safe save as they come.
class SafeFileSink : public CryptoPP::Bufferless<CryptoPP::Sink> {
public:
    explicit SafeFileSink(SafeFileWriter& writer) : m_writer(writer) {}

    size_t Put2(const CryptoPP::byte* bytes, size_t length, int, bool) override {
        if (length > 0 && !m_writer.write(bytes, length)) throw std::runtime_error("cannot write the target");
        return 0;
    }

private:
    SafeFileWriter& m_writer;
};

}  // namespace

std::uint32_t CSDataConverter_MAC::zipFile(bool compress, const std::string& sourcePath,
                                           const std::string& targetPath) {
    try {
        // The source is opened first: when it cannot be read, an existing target stays untouched.
        CryptoPP::FileSource source(sourcePath.c_str(), false, nullptr, true);
        SafeFileWriter target(targetPath);
        if (!target.open()) throw std::runtime_error("cannot open the target");
        CryptoPP::BufferedTransformation* sink = new SafeFileSink(target);
        if (compress) {
            source.Attach(new CryptoPP::Gzip(sink, 6, 15, true));
        } else {
            source.Attach(new CryptoPP::Gunzip(sink));
        }
        // The source goes through in pieces, so neither side is ever held whole in memory.
        source.PumpAll();
        if (!target.commit()) throw std::runtime_error("cannot replace the target");
    } catch (...) {
        return reportEngineError(m_appFactory, "", "Not able to gzip the file.");
    }
    return 0;
}

std::uint32_t CSDataConverter_MAC::gzipFile(const std::string& sourcePath, const std::string& targetPath) {
    return zipFile(true, sourcePath, targetPath);
}

std::uint32_t CSDataConverter_MAC::gunzipFile(const std::string& sourcePath, const std::string& targetPath) {
    return zipFile(false, sourcePath, targetPath);
}

// ---- UUIDs

std::string CSDataConverter_MAC::newUUID() {
    unsigned char bytes[16] = {};
    size_t filled = 0;
    while (filled < sizeof bytes) {
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
        else if (errno != EINTR)
            break;
    }
    if (filled < sizeof bytes) {
        // A kernel without getrandom: the random device gives the same bytes.
        std::ifstream device("/dev/urandom", std::ios::binary);
        device.read(reinterpret_cast<char*>(bytes + filled), static_cast<std::streamsize>(sizeof bytes - filled));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0xF];
    }
    return text;
}

// ---- factory

ICSDataConverter* CSDataConverterFactory::create() { return new CSDataConverter_MAC(m_appFactory); }

ICSDataConverter* CSDataConverterFactory::getShared() {
    return m_shared.get([this] { return create(); });
}
