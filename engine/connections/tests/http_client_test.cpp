// The plain and upload HTTP clients against servers of the test's own on 127.0.0.1: the exact bytes of each kind of
// request, error statuses, TLS with CA-signed, self-signed and wrongly signed certificates, client certificates,
// basic authentication, cookies, transport failures and cancel.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/connections/CSHTTP.h"
#include "engine/connections/CSHTTPUpload.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMHTTPSession.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

namespace corelline::test {
namespace {

using Reply = LoopbackHttpServer::Reply;

class HttpClientTest : public TempDirTest {
protected:
    std::unique_ptr<ICSHTTP> plain() { return std::unique_ptr<ICSHTTP>(factory_.getHTTPFactory()->createHTTP(&session_)); }
    std::unique_ptr<ICSHTTP> upload() {
        return std::unique_ptr<ICSHTTP>(factory_.getHTTPFactory()->createUpload(&session_));
    }
    std::string encrypt(const std::string& text) {
        return factory_.getSecurityCenterFactory()->getShared()->encryptText(text);
    }
    // Runs the request; the response (null on failure) and the code.
    std::pair<std::unique_ptr<STHTTPResponse>, std::int32_t> send(ICSHTTP& client, STHTTPRequest& request) {
        EXPECT_EQ(client.prepareRequest(&request), 0);
        STHTTPResponse* response = nullptr;
        const std::int32_t code = client.performRequest(&response);
        return {std::unique_ptr<STHTTPResponse>(response), code};
    }
    std::string errorName(std::int32_t code) {
        std::string name, text;
        factory_.getErrorCenterFactory()->getShared()->getError(code, name, text);
        return name;
    }
    static std::string bodyOf(const STHTTPResponse& response) {
        return std::string(reinterpret_cast<const char*>(response.body.data()), response.body.length());
    }
    static std::string bodyOfRequest(const std::string& raw) { return raw.substr(raw.find("\r\n\r\n") + 4); }
    static std::string headerOf(const std::string& raw, const std::string& name) {
        const auto at = raw.find("\r\n" + name + ": ");
        if (at == std::string::npos) return "<absent>";
        const auto start = at + name.size() + 4;
        return raw.substr(start, raw.find("\r\n", start) - start);
    }

    CSAppFactory factory_;
    CMHTTPSession_MAC session_;
};

TEST_F(HttpClientTest, RequestsCarryExactlyTheirBodyQueryTextOrMultipartForm) {
    LoopbackHttpServer server({{"/echo", Reply{200, "text/plain", "ok"}}});
    STHTTPRequest text;
    text.url = server.url("/echo");
    text.method = "POST";
    text.contentType = "text/plain";
    text.body = "raw & body";
    text.addFormField("ignored", "1");
    STHTTPRequest form = text;
    form.body.clear();
    form.contentType = "application/x-www-form-urlencoded";
    form.formFields = {{"a", "1"}, {"b c", "x&y=z+%"}};
    STHTTPRequest multipart = form;
    multipart.contentType = "Multipart/Form-Data";
    multipart.formFields = {{"first", "1"}, {"sec\"ond", "two\r\nlines"}};
    STHTTPRequest get;
    get.url = server.url("/echo");
    get.method = "GET";

    for (STHTTPRequest* request : {&text, &form, &multipart, &get}) {
        auto [response, code] = send(*plain(), *request);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(bodyOf(*response), "ok");
    }
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(bodyOfRequest(seen[0]), "raw & body");
    EXPECT_EQ(headerOf(seen[0], "Content-Type"), "text/plain");
    EXPECT_EQ(bodyOfRequest(seen[1]), "a=1&b%20c=x%26y%3Dz%2B%25");
    const std::string contentType = headerOf(seen[2], "Content-Type");
    ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    const std::string boundary = contentType.substr(contentType.find('=') + 1);
    const std::string expected = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"first\"\r\n\r\n1\r\n--" +
                                 boundary + "\r\nContent-Disposition: form-data; name=\"sec%22ond\"\r\n\r\ntwo\r\nlines\r\n--" +
                                 boundary + "--\r\n";
    EXPECT_EQ(bodyOfRequest(seen[2]), expected);
    EXPECT_EQ(headerOf(seen[2], "Content-Length"), std::to_string(expected.size()));
    EXPECT_EQ(seen[3].rfind("GET /echo ", 0), 0u);
    EXPECT_EQ(headerOf(seen[3], "Content-Type"), "<absent>");
    EXPECT_EQ(bodyOfRequest(seen[3]), "");
}

TEST_F(HttpClientTest, AnErrorStatusIsNoFailure) {
    LoopbackHttpServer server({{"/broken", Reply{500, "text/plain", "oops"}}});
    STHTTPRequest request;
    request.url = server.url("/broken");
    auto [response, code] = send(*plain(), request);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(response->statusCode, 500);
    EXPECT_EQ(response->contentType, "text/plain");
    EXPECT_EQ(bodyOf(*response), "oops");
}

TEST_F(HttpClientTest, TransportFailureAndPrepareMissingAreReported) {
    int port = 0;
    {
        LoopbackHttpServer gone({});
        port = std::stoi(gone.url("/").substr(17));
    }
    STHTTPRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto client = plain();
    STHTTPResponse* response = reinterpret_cast<STHTTPResponse*>(0x1);
    ASSERT_EQ(client->prepareRequest(&request), 0);
    const std::int32_t code = client->performRequest(&response);
    ASSERT_NE(code, 0);
    EXPECT_EQ(response, reinterpret_cast<STHTTPResponse*>(0x1)) << "untouched on failure";
    EXPECT_EQ(takeMessage(&factory_, code).rfind("1001 ", 0), 0u);
    EXPECT_EQ(takeMessage(&factory_, plain()->performRequest(&response)), "1000 not initialized");
}

class HttpTlsTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        certificates_ = std::make_unique<TestCertificates>(tmp.path());
    }
    LoopbackHttpServer::Tls signedByCA(bool requireClient = false) {
        return {certificates_->path("server.crt"), certificates_->path("server.key"),
                requireClient ? certificates_->path("client-ca.crt") : ""};
    }
    STHTTPRequest verifiedWith(const LoopbackHttpServer& server, const char* caFile) {
        STHTTPRequest request;
        request.url = server.url("/hello");
        request.useCertAuth = true;
        request.verifyServerWithCA = true;
        request.caCertFile = certificates_->path(caFile);
        return request;
    }
    std::unique_ptr<TestCertificates> certificates_;
};

TEST_F(HttpTlsTest, TheCAFileIsTheOnlyAnchorAndChecksAreAlwaysOn) {
    LoopbackHttpServer caSigned({{"/hello", Reply{200, "text/plain", "hi"}}}, signedByCA());
    LoopbackHttpServer selfSigned({{"/hello", Reply{200, "text/plain", "hi"}}},
                                  {certificates_->path("self.crt"), certificates_->path("self.key"), ""});
    {
        STHTTPRequest request = verifiedWith(caSigned, "ca.der");
        auto [response, code] = send(*plain(), request);
        ASSERT_EQ(code, 0) << takeMessage(&factory_, code);
        EXPECT_EQ(bodyOf(*response), "hi");
    }
    struct Refused {
        LoopbackHttpServer* server;
        const char* caFile;  // null: no verification asked, the system's trust store decides
    };
    for (const Refused& refused : {Refused{&selfSigned, "ca.der"}, Refused{&caSigned, "other.crt"},
                                   Refused{&caSigned, nullptr}, Refused{&selfSigned, nullptr}}) {
        STHTTPRequest request = verifiedWith(*refused.server, refused.caFile != nullptr ? refused.caFile : "ca.der");
        request.verifyServerWithCA = refused.caFile != nullptr;
        auto [response, code] = send(*plain(), request);
        ASSERT_NE(code, 0) << (refused.caFile != nullptr ? refused.caFile : "system trust");
        EXPECT_EQ(response, nullptr);
        EXPECT_EQ(takeMessage(&factory_, code).rfind("1001 ", 0), 0u);
    }
}

TEST_F(HttpTlsTest, AClientCertificateIsPresentedWhenTheRequestHasOne) {
    LoopbackHttpServer server({{"/hello", Reply{200, "text/plain", "hi"}}}, signedByCA(true));
    STHTTPRequest request = verifiedWith(server, "ca.crt");
    {
        auto [response, code] = send(*plain(), request);
        ASSERT_NE(code, 0) << "the server asks for a client certificate";
        takeMessage(&factory_, code);
    }
    request.clientCertFile = certificates_->path("client.p12");
    request.certPassphrase = encrypt("p12 pass");
    auto [response, code] = send(*plain(), request);
    ASSERT_EQ(code, 0) << takeMessage(&factory_, code);
    EXPECT_EQ(response->statusCode, 200);
    request.certPassphrase = encrypt("wrong pass");
    auto [refused, refusedCode] = send(*plain(), request);
    EXPECT_NE(refusedCode, 0);
    takeMessage(&factory_, refusedCode);
}

TEST_F(HttpClientTest, BasicAuthenticationAnswersOnceAndARefusalEnds) {
    // "user:secret" in Base64.
    Reply guarded{200, "text/plain", "welcome"};
    guarded.requiredAuthorization = "Basic dXNlcjpzZWNyZXQ=";
    LoopbackHttpServer server({{"/guarded", guarded}});
    STHTTPRequest request;
    request.url = server.url("/guarded");
    request.useBasicAuth = true;
    request.basicAuthUserName = "user";
    request.basicAuthPassword = encrypt("secret");
    {
        auto [response, code] = send(*plain(), request);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(response->statusCode, 200);
    }
    request.basicAuthPassword = encrypt("wrong");
    auto [response, code] = send(*plain(), request);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(response->statusCode, 401);
    EXPECT_LE(server.requests().size(), 3u);
}

TEST_F(HttpClientTest, CookiesAreKeptInTheSharedURLSession) {
    Reply setter{200, "text/plain", "set"};
    setter.extraHeaders = "Set-Cookie: flavour=oat; Path=/\r\n";
    LoopbackHttpServer server({{"/set", setter}, {"/read", Reply{200, "text/plain", "read"}}});
    CMHTTPSessionSharedData_MAC shared;
    CMHTTPSession_MAC first(&shared);
    CMHTTPSession_MAC second(&shared);
    STHTTPRequest set;
    set.url = server.url("/set");
    STHTTPRequest read;
    read.url = server.url("/read");
    std::unique_ptr<ICSHTTP> one(factory_.getHTTPFactory()->createHTTP(&first));
    std::unique_ptr<ICSHTTP> two(factory_.getHTTPFactory()->createHTTP(&second));
    ASSERT_EQ(send(*one, set).second, 0);
    ASSERT_EQ(send(*two, read).second, 0);
    EXPECT_EQ(headerOf(server.requests()[1], "Cookie"), "flavour=oat");
}

TEST_F(HttpClientTest, CancelEndsARunningRequestWithoutAResponse) {
    for (bool isUpload : {false, true}) {
        LoopbackHttpServer server({{"/slow", Reply{200, "text/plain", std::string(4096, 'x'), true}}});
        auto client = isUpload ? upload() : plain();
        STHTTPRequest request;
        request.url = server.url("/slow");
        request.method = "POST";
        ASSERT_EQ(client->prepareRequest(&request), 0);
        STHTTPResponse* response = nullptr;
        std::int32_t code = 0;
        std::thread runner([&] { code = client->performRequest(&response); });
        server.waitUntilStalled();
        EXPECT_EQ(client->cancelRequest(), 0);
        runner.join();
        ASSERT_NE(code, 0);
        EXPECT_EQ(response, nullptr);
        EXPECT_EQ(errorName(code), isUpload ? "1001" : "CCErrorHTTP");
        takeMessage(&factory_, code);
    }
}

TEST_F(HttpClientTest, UploadSendsFieldsThenFilesUnderOneBoundary) {
    Reply bare{500, "", "stored badly"};
    bare.noContentType = true;
    LoopbackHttpServer server({{"/upload", bare}});
    {
        std::ofstream file(tmp.path() / "data.bin", std::ios::binary);
        file << std::string("\0bytes\r\n", 8);
    }
    STHTTPUploadRequest request;
    request.url = server.url("/upload");
    request.method = "POST";
    request.formFields = {{"one", "1"}, {"two", "2"}};
    request.fileParts = {STHTTPFilePart{"file", (tmp.path() / "data.bin").string(), "data.bin"}};
    auto [response, code] = send(*upload(), request);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(response->statusCode, 500);
    EXPECT_EQ(response->contentType, "");
    EXPECT_EQ(bodyOf(*response), "stored badly");
    const std::string raw = server.requests().at(0);
    const std::string contentType = headerOf(raw, "Content-Type");
    const std::string boundary = contentType.substr(contentType.find('=') + 1);
    EXPECT_EQ(bodyOfRequest(raw), "--" + boundary + "\r\nContent-Disposition: form-data; name=\"one\"\r\n\r\n1\r\n--" +
                                      boundary + "\r\nContent-Disposition: form-data; name=\"two\"\r\n\r\n2\r\n--" +
                                      boundary +
                                      "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"data.bin\"\r\n"
                                      "Content-Type: application/octet-stream\r\n\r\n" +
                                      std::string("\0bytes\r\n", 8) + "\r\n--" + boundary + "--\r\n");

    request.fileParts[0].filePath = (tmp.path() / "missing.bin").string();
    auto [none, failed] = send(*upload(), request);
    ASSERT_NE(failed, 0);
    EXPECT_EQ(errorName(failed), "1001");
    EXPECT_EQ(none, nullptr);
    takeMessage(&factory_, failed);
}

}  // namespace
}  // namespace corelline::test
