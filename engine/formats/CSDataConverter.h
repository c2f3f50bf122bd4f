// The data converter's classes: the platform-free base, the platform converter (iconv, files, UUIDs) and
// its shared factory.
#pragma once

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSDataConverter.h"

// Everything that needs no platform service: header words, URL components, line breaks, and all buffer and
// string encodings, digests, HMACs and in-memory gzip.
class CSDataConverter : public ICSDataConverter {
public:
    std::string encodeMimeHeader(const std::string& text, const std::string& charset) override;
    std::string encodeURLComponent(const std::string& text, bool spaceAsPlus) override;
    std::string toPlatformLineBreaks(const std::string& text) override;
    std::string toUnixLineBreaks(const std::string& text) override;
    std::string toWindowsLineBreaks(const std::string& text) override;

    COBuffer* encodeHex(const COBuffer& data) override;
    COBuffer* decodeHex(const COBuffer& data) override;
    std::string encodeHex(const std::string& data) override;
    std::string decodeHex(const std::string& data) override;
    COBuffer* encodeBase32(const COBuffer& data) override;
    COBuffer* decodeBase32(const COBuffer& data) override;
    std::string encodeBase32(const std::string& data) override;
    std::string decodeBase32(const std::string& data) override;
    COBuffer* encodeBase64(const COBuffer& data) override;
    COBuffer* decodeBase64(const COBuffer& data) override;
    std::string encodeBase64(const std::string& data) override;
    std::string decodeBase64(const std::string& data) override;

    COBuffer* sha1(const COBuffer& data) override;
    std::string sha1(const std::string& data) override;
    COBuffer* sha256(const COBuffer& data) override;
    std::string sha256(const std::string& data) override;
    COBuffer* md5(const COBuffer& data) override;
    std::string md5(const std::string& data) override;

    COBuffer* hmacHex(int hashKind, const COBuffer& data, const COBuffer& key) override;
    COBuffer* hmac(int hashKind, const COBuffer& data, const COBuffer& key, bool asHex) override;
    std::string hmacHex(int hashKind, const std::string& data, const std::string& key) override;
    std::string hmac(int hashKind, const std::string& data, const std::string& key, bool asHex) override;

    COBuffer* gzip(const COBuffer& data) override;
    COBuffer* gunzip(const COBuffer& data) override;
    COBuffer* gunzip(const COBuffer& data, std::uint64_t limit) override;
};

// The platform part: code-page conversion on iconv, file digests and file gzip, UUIDs from the system
// random source. File failures go to the error centre reached through the application factory.
class CSDataConverter_MAC : public CSDataConverter {
public:
    explicit CSDataConverter_MAC(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    bool isCodePageAvailable(int codePage) override;
    std::string convertCodePage(const std::string& text, int sourceCodePage, int targetCodePage) override;
    std::string convertFromUTF8(const std::string& text, int targetCodePage) override;
    std::string convertToUTF8(const std::string& text, int sourceCodePage) override;
    std::size_t unfinishedTailLength(const std::string& text, int codePage) override;

    std::uint32_t sha1File(const std::string& path, std::string& digest) override;
    std::uint32_t sha256File(const std::string& path, std::string& digest) override;
    std::uint32_t md5File(const std::string& path, std::string& digest) override;
    std::uint32_t hmacFileHex(int hashKind, const std::string& path, const std::string& key,
                              std::string& digest) override;
    std::uint32_t hmacFile(int hashKind, const std::string& path, const std::string& key, bool asHex,
                           std::string& digest) override;
    std::uint32_t gzipFile(const std::string& sourcePath, const std::string& targetPath) override;
    std::uint32_t gunzipFile(const std::string& sourcePath, const std::string& targetPath) override;

    std::string newUUID() override;

private:
    std::uint32_t hashFile(int hashKind, bool keyed, const std::string& path, const std::string& key, bool asHex,
                           std::string& digest);
    std::uint32_t zipFile(bool compress, const std::string& sourcePath, const std::string& targetPath);

    ICSAppFactory* m_appFactory;
};

class CSDataConverterFactory final : public ICSDataConverterFactory {
public:
    explicit CSDataConverterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSDataConverter* create() override;
    ICSDataConverter* getShared() override;

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSDataConverter> m_shared;
};
