// The data converter: the engine's one place for turning text and bytes from one representation into
// another (code pages, header words, URL components, line breaks, UUIDs, hex/Base32/Base64, digests,
// HMACs, gzip).
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class COBuffer;

// Largest result of an in-memory gunzip unless the caller sets another bound.
inline constexpr std::uint64_t kGunzipDefaultLimit = 256ull * 1024 * 1024;

// Hash kinds of the HMAC operations.
enum : int { kHashSHA1 = 0, kHashSHA256 = 1, kHashMD5 = 2 };

// Every COBuffer returned belongs to the caller and has code page 0. Encoders and decoders give back a copy
// of their input when they produce no output, and code-page conversions give back their input when they
// cannot convert; none of them reports an error. The file operations return 0 or an error number of the
// error centre.
class ICSDataConverter {
public:
    virtual ~ICSDataConverter() = default;

    virtual bool isCodePageAvailable(int codePage) = 0;
    virtual std::string convertCodePage(const std::string& text, int sourceCodePage, int targetCodePage) = 0;
    virtual std::string convertFromUTF8(const std::string& text, int targetCodePage) = 0;
    virtual std::string convertToUTF8(const std::string& text, int sourceCodePage) = 0;
    // How many bytes at the end of the text start a character of the code page that the text does not finish
    // (0 when it ends on a whole character, for single-byte code pages and for code pages not available), so a
    // reader in pieces can carry them into its next piece.
    virtual std::size_t unfinishedTailLength(const std::string& text, int codePage) = 0;
    virtual std::string encodeMimeHeader(const std::string& text, const std::string& charset) = 0;
    virtual std::string encodeURLComponent(const std::string& text, bool spaceAsPlus) = 0;
    virtual std::string toPlatformLineBreaks(const std::string& text) = 0;
    virtual std::string toUnixLineBreaks(const std::string& text) = 0;
    virtual std::string toWindowsLineBreaks(const std::string& text) = 0;

    virtual COBuffer* encodeHex(const COBuffer& data) = 0;
    virtual COBuffer* decodeHex(const COBuffer& data) = 0;
    virtual std::string encodeHex(const std::string& data) = 0;
    virtual std::string decodeHex(const std::string& data) = 0;
    virtual COBuffer* encodeBase32(const COBuffer& data) = 0;
    virtual COBuffer* decodeBase32(const COBuffer& data) = 0;
    virtual std::string encodeBase32(const std::string& data) = 0;
    virtual std::string decodeBase32(const std::string& data) = 0;
    virtual COBuffer* encodeBase64(const COBuffer& data) = 0;
    virtual COBuffer* decodeBase64(const COBuffer& data) = 0;
    virtual std::string encodeBase64(const std::string& data) = 0;
    virtual std::string decodeBase64(const std::string& data) = 0;

    virtual COBuffer* sha1(const COBuffer& data) = 0;
    virtual std::string sha1(const std::string& data) = 0;
    virtual std::uint32_t sha1File(const std::string& path, std::string& digest) = 0;
    virtual COBuffer* sha256(const COBuffer& data) = 0;
    virtual std::string sha256(const std::string& data) = 0;
    virtual std::uint32_t sha256File(const std::string& path, std::string& digest) = 0;
    virtual COBuffer* md5(const COBuffer& data) = 0;
    virtual std::string md5(const std::string& data) = 0;
    virtual std::uint32_t md5File(const std::string& path, std::string& digest) = 0;

    // HMACs over SHA-1, SHA-256 or MD5; another hash kind gives null, an empty text, or 0 with the digest
    // left alone for the file operations.
    virtual COBuffer* hmacHex(int hashKind, const COBuffer& data, const COBuffer& key) = 0;
    virtual COBuffer* hmac(int hashKind, const COBuffer& data, const COBuffer& key, bool asHex) = 0;
    virtual std::string hmacHex(int hashKind, const std::string& data, const std::string& key) = 0;
    virtual std::string hmac(int hashKind, const std::string& data, const std::string& key, bool asHex) = 0;
    virtual std::uint32_t hmacFileHex(int hashKind, const std::string& path, const std::string& key,
                                      std::string& digest) = 0;
    virtual std::uint32_t hmacFile(int hashKind, const std::string& path, const std::string& key, bool asHex,
                                   std::string& digest) = 0;

    // gzip returns null when the compressor produced nothing, gunzip when nothing came out (also for data
    // that is not a gzip stream) and when the inflated bytes would pass `limit` (kGunzipDefaultLimit for the
    // one-argument form): a small stream may inflate to any size.
    virtual COBuffer* gzip(const COBuffer& data) = 0;
    virtual COBuffer* gunzip(const COBuffer& data) = 0;
    virtual COBuffer* gunzip(const COBuffer& data, std::uint64_t limit) = 0;
    // The file forms stream from file to file in chunks; the target is replaced through a safe save only once
    // the whole stream went through, so a failure leaves an existing target as it was.
    virtual std::uint32_t gzipFile(const std::string& sourcePath, const std::string& targetPath) = 0;
    virtual std::uint32_t gunzipFile(const std::string& sourcePath, const std::string& targetPath) = 0;

    // A new random UUID: 36 characters, upper-case hex digits in groups of 8, 4, 4, 4 and 12.
    virtual std::string newUUID() = 0;
};

// `create` makes a new converter for the caller; `getShared` hands out the one converter byte buffers use.
class ICSDataConverterFactory : public ICSFactory {
public:
    virtual ICSDataConverter* create() = 0;
    virtual ICSDataConverter* getShared() = 0;
};
