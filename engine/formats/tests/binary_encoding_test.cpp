// Binary encodings, digests, HMACs and gzip: published known-answer vectors, gzip checked against zlib's
// own gunzip, and the file operations' error reports.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/formats/CSDataConverter.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

std::string bytesOf(const COBuffer* buffer) {
    if (buffer == nullptr || buffer->data() == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(buffer->data()), buffer->length());
}

// Decompresses a gzip stream with zlib; false when zlib does not accept it.
bool zlibGunzip(const std::string& gz, std::string& out) {
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    zs.avail_in = static_cast<uInt>(gz.size());
    char chunk[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

std::string zlibGzip(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, data.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

class BinaryEncodingTest : public TempDirTest {
protected:
    std::unique_ptr<ICSDataConverter> conv{CSAppFactory::instance()->getDataConverterFactory()->create()};

    // The message stored under an error number (taken out of the shared centre).
    static std::string messageOf(std::uint32_t number) {
        std::string code;
        std::string message;
        CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(static_cast<int32_t>(number), code,
                                                                                  message);
        return message;
    }
};

TEST_F(BinaryEncodingTest, RFC4648Vectors) {
    struct Case {
        std::string plain, base64, base32;
    };
    const Case cases[] = {
        {"f", "Zg==", "MY"},
        {"fo", "Zm8=", "MZXQ"},
        {"foo", "Zm9v", "MZXW6"},
        {"foob", "Zm9vYg==", "MZXW6YQ"},
        {"fooba", "Zm9vYmE=", "MZXW6YTB"},
        {"foobar", "Zm9vYmFy", "MZXW6YTBOI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conv->encodeBase64(c.plain), c.base64);
        EXPECT_EQ(conv->decodeBase64(c.base64), c.plain);
        EXPECT_EQ(conv->encodeBase32(c.plain), c.base32);  // no padding
        EXPECT_EQ(conv->decodeBase32(c.base32 + "======"), c.plain);
        std::string lower = c.base32;
        for (char& ch : lower) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(conv->decodeBase32(lower), c.plain);
    }
    EXPECT_EQ(conv->encodeBase64(""), "");
    EXPECT_EQ(conv->decodeBase64("YWJj\n"), "abc");
    EXPECT_EQ(conv->encodeBase64(std::string(100, 'x')).find('\n'), std::string::npos);
}

TEST_F(BinaryEncodingTest, HexAndEmptyOutputGivesTheInputBack) {
    EXPECT_EQ(conv->encodeHex("abc"), "616263");
    EXPECT_EQ(conv->encodeHex(std::string("\0\xFF", 2)), "00FF");
    EXPECT_EQ(conv->decodeHex("61 62-63"), "abc");
    EXPECT_EQ(conv->decodeHex("6"), "6");       // a lone digit gives nothing: the input comes back
    EXPECT_EQ(conv->decodeBase64("!!"), "!!");  // nothing from the alphabet
    EXPECT_EQ(conv->encodeHex(""), "");

    COBuffer in("abc", 3, 1252);
    std::unique_ptr<COBuffer> hex(conv->encodeHex(in));
    EXPECT_EQ(bytesOf(hex.get()), "616263");
    EXPECT_EQ(hex->codePage(), 0);
    std::unique_ptr<COBuffer> back(conv->decodeBase32(COBuffer("MFRGG", 5)));
    EXPECT_EQ(bytesOf(back.get()), "abc");
}

TEST_F(BinaryEncodingTest, DigestKnownAnswers) {
    EXPECT_EQ(conv->sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(conv->sha1(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(conv->sha256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(conv->sha256(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(conv->md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(conv->md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    std::unique_ptr<COBuffer> md5(conv->md5(COBuffer()));
    EXPECT_EQ(bytesOf(md5.get()), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(BinaryEncodingTest, HMACKnownAnswers) {
    struct Case {
        int kind;
        std::string key, data, hex;
    };
    const Case cases[] = {
        // RFC 4231 test cases 1, 2 and 6 (a key longer than the block).
        {kHashSHA256, std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {kHashSHA256, "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {kHashSHA256, std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        // RFC 2202 test case 2 for SHA-1 and MD5.
        {kHashSHA1, "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {kHashMD5, "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conv->hmacHex(c.kind, c.data, c.key), upper(c.hex));
        EXPECT_EQ(conv->hmac(c.kind, c.data, c.key, false), unhex(c.hex));
        std::unique_ptr<COBuffer> raw(
            conv->hmac(c.kind, COBuffer(c.data.data(), c.data.size()), COBuffer(c.key.data(), c.key.size()), false));
        EXPECT_EQ(bytesOf(raw.get()), unhex(c.hex));
    }
    EXPECT_EQ(conv->hmacHex(3, "data", "key"), "");
    EXPECT_EQ(conv->hmacHex(3, COBuffer("d", 1), COBuffer("k", 1)), nullptr);
    EXPECT_EQ(conv->hmacHex(kHashSHA1, "data", "").size(), 40u);  // an empty key is allowed
}

TEST_F(BinaryEncodingTest, GzipRoundTripsThroughZlib) {
    for (const std::string& data :
         {std::string(), std::string("hello"), std::string(100000, 'z'), std::string("\0\x01\x02\xFF", 4)}) {
        std::unique_ptr<COBuffer> gz(conv->gzip(COBuffer(data.data(), data.size())));
        ASSERT_NE(gz, nullptr);  // even an empty input gives header and trailer
        std::string gzBytes = bytesOf(gz.get());
        EXPECT_EQ(gzBytes.substr(0, 2), "\x1f\x8b");
        std::string unzipped;
        ASSERT_TRUE(zlibGunzip(gzBytes, unzipped));
        EXPECT_EQ(unzipped, data);

        std::string fromZlib = zlibGzip(data);
        std::unique_ptr<COBuffer> back(conv->gunzip(COBuffer(fromZlib.data(), fromZlib.size())));
        EXPECT_EQ(bytesOf(back.get()), data);
        if (data.empty()) {
            EXPECT_EQ(back, nullptr);  // nothing came out
        }
    }
    std::unique_ptr<COBuffer> junk(conv->gunzip(COBuffer("not gzip", 8)));
    EXPECT_EQ(junk, nullptr);
}

TEST_F(BinaryEncodingTest, InflatingIntoMemoryStopsAtTheBound) {
    // 16 MiB of zeros compress to a few kilobytes.
    const std::string zeros(16u << 20, '\0');
    const std::string bomb = zlibGzip(zeros);
    ASSERT_LT(bomb.size(), 64u * 1024);
    const COBuffer packed(bomb.data(), bomb.size());
    EXPECT_EQ(std::unique_ptr<COBuffer>(conv->gunzip(packed, 1u << 20)), nullptr);
    EXPECT_EQ(std::unique_ptr<COBuffer>(conv->gunzip(packed, zeros.size() - 1)), nullptr);
    std::unique_ptr<COBuffer> exact(conv->gunzip(packed, zeros.size()));
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->length(), zeros.size());
    EXPECT_NE(std::unique_ptr<COBuffer>(conv->gunzip(packed)), nullptr);  // well within the default bound
}

TEST_F(BinaryEncodingTest, FileDigestsMatchInMemoryDigests) {
    std::string content(70000, 'q');
    content += std::string("\0tail", 5);
    std::string path = tmp.write("data.bin", content);
    std::string digest;
    EXPECT_EQ(conv->sha1File(path, digest), 0u);
    EXPECT_EQ(digest, conv->sha1(content));
    EXPECT_EQ(conv->sha256File(path, digest), 0u);
    EXPECT_EQ(digest, conv->sha256(content));
    EXPECT_EQ(conv->md5File(path, digest), 0u);
    EXPECT_EQ(digest, conv->md5(content));
    EXPECT_EQ(conv->hmacFileHex(kHashSHA256, path, "k", digest), 0u);
    EXPECT_EQ(digest, conv->hmacHex(kHashSHA256, content, "k"));
    EXPECT_EQ(conv->hmacFile(kHashMD5, path, "k", false, digest), 0u);
    EXPECT_EQ(digest, conv->hmac(kHashMD5, content, "k", false));

    digest = "untouched";
    EXPECT_EQ(conv->hmacFileHex(3, path, "k", digest), 0u);
    EXPECT_EQ(digest, "untouched");
    std::uint32_t error = conv->sha256File(tmp.file("missing"), digest);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(digest, "untouched");
    EXPECT_EQ(messageOf(error), "Not able to hash the file.");

    // A folder is not a file: no digest of nothing.
    error = conv->md5File(tmp.path().string(), digest);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(messageOf(error), "Not able to hash the file.");
    EXPECT_EQ(digest, "untouched");
    error = conv->gzipFile(tmp.path().string(), tmp.file("folder.gz"));
    EXPECT_NE(error, 0u);
    EXPECT_EQ(messageOf(error), "Not able to gzip the file.");
}

TEST_F(BinaryEncodingTest, GzipFilesRoundTripAndMissingSourceLeavesTheTarget) {
    std::string content;
    for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + "\n";
    std::string source = tmp.write("plain.txt", content);
    std::string gz = tmp.file("plain.txt.gz");
    ASSERT_EQ(conv->gzipFile(source, gz), 0u);
    std::string unzipped;
    ASSERT_TRUE(zlibGunzip(TempDir::read(gz), unzipped));
    EXPECT_EQ(unzipped, content);

    std::string back = tmp.file("back.txt");
    ASSERT_EQ(conv->gunzipFile(gz, back), 0u);
    EXPECT_EQ(TempDir::read(back), content);

    std::string existing = tmp.write("existing.gz", "keep me");
    std::uint32_t error = conv->gzipFile(tmp.file("missing.txt"), existing);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(messageOf(error), "Not able to gzip the file.");
    EXPECT_EQ(TempDir::read(existing), "keep me");

    error = conv->gunzipFile(source, tmp.file("out.txt"));  // not a gzip stream
    EXPECT_NE(error, 0u);
    EXPECT_EQ(messageOf(error), "Not able to gzip the file.");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("out.txt")));

    // A stream cut short fails part way: the target keeps what it held, no half-inflated file appears.
    const std::string packed = TempDir::read(gz);
    const std::string cut = tmp.write("cut.gz", packed.substr(0, packed.size() / 2));
    error = conv->gunzipFile(cut, existing);
    EXPECT_EQ(messageOf(error), "Not able to gzip the file.");
    EXPECT_EQ(TempDir::read(existing), "keep me");
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 5u);  // plain.txt, plain.txt.gz, back.txt, existing.gz, cut.gz
}

TEST_F(BinaryEncodingTest, FileFailureWithoutAnErrorCentreIsStillAFailure) {
    CSDataConverter_MAC orphan(nullptr);
    std::string digest;
    EXPECT_EQ(orphan.md5File(tmp.file("missing"), digest), kErrorNotRecorded);
    EXPECT_EQ(orphan.gunzipFile(tmp.file("missing"), tmp.file("t")), kErrorNotRecorded);
}

}  // namespace
}  // namespace corelline::test
