// The HTTP download against a server of the test's own on 127.0.0.1: replies, failures, time-out and cancel, and
// what each leaves in the target folder.
#include "engine/connections/CSHTTPDownload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/model/CMHTTPSession.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

using Reply = LoopbackHttpServer::Reply;

class HttpDownloadTest : public TempDirTest {
protected:
    HttpDownloadTest()
        : server({{"/data.csv", Reply{200, "text/csv", "a,b\n1,2\n"}},
                  {"/missing", Reply{404, "text/html", "<p>not here</p>"}},
                  {"/broken", Reply{500, "text/plain", "oops"}},
                  {"/slow", Reply{200, "text/plain", std::string(4096, 'x'), true}},
                  {"/cut", Reply{200, "text/plain", std::string(4096, 'y'), false, true}},
                  {"/inflating", withHeaders(Reply{200, "text/plain", gzipped(std::string(1u << 20, 'z'))},
                                             "Content-Encoding: gzip\r\n")}}) {
        session.setRequestTimeout(std::chrono::milliseconds(100));
        client.reset(CSAppFactory::instance()->getHTTPFactory()->createDownload(&session));
    }

    static Reply withHeaders(Reply reply, std::string headers) {
        reply.extraHeaders = std::move(headers);
        return reply;
    }

    static std::string gzipped(const std::string& text) {
        std::unique_ptr<COBuffer> packed(
            CSAppFactory::instance()->getDataConverterFactory()->getShared()->gzip(COBuffer(text.data(), text.size())));
        return std::string(reinterpret_cast<const char*>(packed->data()), packed->length());
    }

    // Prepares the client for a download of a path of the test server to the target and runs it.
    std::int32_t download(const std::string& path, const std::string& target) {
        request.url = server.url(path);
        request.targetPath = target;
        EXPECT_EQ(client->prepareRequest(&request), 0);
        STHTTPResponse* raw = nullptr;
        const std::int32_t error = client->performRequest(&raw);
        response.reset(raw);
        return error;
    }

    static std::string message(std::int32_t error) {
        std::string code, text;
        EXPECT_TRUE(CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(error, code, text));
        EXPECT_EQ(code, "CCErrorHTTP");
        return text;
    }

    // The names in the folder: a failed or finished download leaves no partial file behind.
    static std::vector<std::string> folderNames(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    LoopbackHttpServer server;
    CMHTTPSession session;
    std::unique_ptr<ICSHTTP> client;
    STHTTPFileRequest request;
    std::unique_ptr<STHTTPResponse> response;
};

TEST_F(HttpDownloadTest, SavesBodyIntoNewFolderAndReplacesOldFile) {
    const std::string target = tmp.file("imports/today/data.csv");
    ASSERT_EQ(download("/data.csv", target), 0);
    EXPECT_EQ(TempDir::read(target), "a,b\n1,2\n");
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(response->contentType, "text/csv");
    EXPECT_EQ(response->body.length(), 0u);

    tmp.write("imports/today/data.csv", "old contents that are longer than the new ones");
    ASSERT_EQ(download("/data.csv", target), 0);
    EXPECT_EQ(TempDir::read(target), "a,b\n1,2\n");
    EXPECT_EQ(folderNames(tmp.path() / "imports/today"), std::vector<std::string>{"data.csv"});
}

TEST_F(HttpDownloadTest, ErrorStatusFailsAndLeavesOldTarget) {
    for (const auto& [path, status] : {std::pair{"/missing", 404}, std::pair{"/broken", 500}}) {
        SCOPED_TRACE(path);
        const std::string target = tmp.write("data.csv", "previous download");
        const std::int32_t error = download(path, target);
        ASSERT_NE(error, 0);
        EXPECT_EQ(message(error), "1003 HTTP status " + std::to_string(status));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->statusCode, status);
        EXPECT_EQ(TempDir::read(target), "previous download");
        EXPECT_EQ(folderNames(tmp.path()), std::vector<std::string>{"data.csv"});
    }
}

TEST_F(HttpDownloadTest, SilenceLongerThanRequestTimeoutFails) {
    const std::string target = tmp.write("data.csv", "previous download");
    const std::int32_t error = download("/slow", target);
    ASSERT_NE(error, 0);
    EXPECT_EQ(message(error), "1001 The request timed out.");
    EXPECT_EQ(response, nullptr);
    EXPECT_EQ(TempDir::read(target), "previous download");
    EXPECT_EQ(folderNames(tmp.path()), std::vector<std::string>{"data.csv"});
}

TEST_F(HttpDownloadTest, ReplyCutShortFailsAndLeavesOldTarget) {
    const std::string target = tmp.write("data.csv", "previous download");
    const std::int32_t error = download("/cut", target);
    ASSERT_NE(error, 0);
    EXPECT_EQ(message(error).rfind("1001 ", 0), 0u);
    EXPECT_EQ(response, nullptr);
    EXPECT_EQ(TempDir::read(target), "previous download");
    EXPECT_EQ(folderNames(tmp.path()), std::vector<std::string>{"data.csv"});
}

TEST_F(HttpDownloadTest, BodyPastTheBoundFailsCountedAfterDecoding) {
    const std::string target = tmp.write("data.csv", "previous download");
    // The reply announces a few kilobytes and inflates to a megabyte.
    request.maxResponseBytes = 64 * 1024;
    EXPECT_EQ(message(download("/inflating", target)), "1001 The response is larger than allowed.");
    // A reply announcing more than the bound is refused before its body.
    request.maxResponseBytes = 100;
    EXPECT_EQ(message(download("/slow", target)), "1001 The response is larger than allowed.");
    EXPECT_EQ(TempDir::read(target), "previous download");
    EXPECT_EQ(folderNames(tmp.path()), std::vector<std::string>{"data.csv"});

    request.maxResponseBytes = STHTTPRequest::kDefaultMaxResponseBytes;
    ASSERT_EQ(download("/inflating", target), 0);
    EXPECT_EQ(std::filesystem::file_size(target), 1u << 20);
}

TEST_F(HttpDownloadTest, KeepsTheModeOfTheFileItReplaces) {
    const std::string target = tmp.write("data.csv", "previous download");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(download("/data.csv", target), 0);
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(HttpTransportRules, HttpsIsNeverRedirectedToHttpAndEveryTransferHasTimeouts) {
    EXPECT_EQ(transportRulesFor("https://example.invalid/x", nullptr).redirectProtocols, "https");
    EXPECT_EQ(transportRulesFor("HTTPS://example.invalid/x", nullptr).redirectProtocols, "https");
    EXPECT_EQ(transportRulesFor("http://example.invalid/x", nullptr).redirectProtocols, "http,https");
    const STHTTPTransportRules noSession = transportRulesFor("http://x/", nullptr);
    EXPECT_EQ(noSession.requestTimeout, std::chrono::seconds(60));
    EXPECT_EQ(noSession.resourceTimeout, std::chrono::hours(24 * 7));
    CMHTTPSession session;
    session.setRequestTimeout(std::chrono::milliseconds(5));
    EXPECT_EQ(transportRulesFor("http://x/", &session).requestTimeout, std::chrono::milliseconds(5));
}

TEST_F(HttpDownloadTest, TargetFolderThatCannotBeMadeFailsBeforeTheTransfer) {
    tmp.write("occupied", "a file where the folder should go");
    const std::int32_t error = download("/data.csv", tmp.file("occupied/data.csv"));
    ASSERT_NE(error, 0);
    EXPECT_EQ(message(error), "1002 move to target path failed");
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(TempDir::read(tmp.file("occupied")), "a file where the folder should go");
}

TEST_F(HttpDownloadTest, CancelFromAnotherThreadEndsTheTransfer) {
    session.setRequestTimeout(std::chrono::minutes(10));
    const std::string target = tmp.write("data.csv", "previous download");
    std::thread canceller([this] {
        server.waitUntilStalled();
        EXPECT_EQ(client->cancelRequest(), 0);
    });
    const std::int32_t error = download("/slow", target);
    canceller.join();
    ASSERT_NE(error, 0);
    EXPECT_EQ(message(error), "1001 cancelled");
    EXPECT_EQ(TempDir::read(target), "previous download");
    EXPECT_EQ(folderNames(tmp.path()), std::vector<std::string>{"data.csv"});
}

TEST_F(HttpDownloadTest, UnpreparedClientTouchesNothing) {
    STHTTPResponse* raw = nullptr;
    const std::int32_t performError = client->performRequest(&raw);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(message(performError), "1000 not initialized");
    EXPECT_EQ(message(client->cancelRequest()), "1000 not initialized");
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST_F(HttpDownloadTest, CancelWithNothingRunningIsHarmless) {
    const std::string target = tmp.file("data.csv");
    request.url = server.url("/data.csv");
    request.targetPath = target;
    ASSERT_EQ(client->prepareRequest(&request), 0);
    EXPECT_EQ(client->cancelRequest(), 0);
    STHTTPResponse* raw = nullptr;
    EXPECT_EQ(client->performRequest(&raw), 0);
    delete raw;
    EXPECT_EQ(TempDir::read(target), "a,b\n1,2\n");
}

}  // namespace
}  // namespace corelline::test
