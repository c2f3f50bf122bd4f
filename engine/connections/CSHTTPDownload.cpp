// The download client: body into a safe save of the target, moved into place on success.
#include "engine/connections/CSHTTPDownload.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/runtime/ICSAppFactory.h"
#include "platform/files/SafeFileWriter.h"

namespace {

constexpr const char* kMoveFailed = "1002 move to target path failed";
constexpr const char* kTooLarge = "1001 The response is larger than allowed.";

struct DownloadSink {
    CSHTTPDownload_MAC* client;
    SafeFileWriter* file;
    std::uint64_t limit = 0;
    std::uint64_t received = 0;
    bool writeFailed = false;
    bool tooLarge = false;
};

}  // namespace

std::size_t CSHTTPDownload_MAC::onBody(char* bytes, std::size_t size, std::size_t count, void* context) {
    auto* sink = static_cast<DownloadSink*>(context);
    sink->client->noteActivity();
    // The bound counts decoded bytes: a compressed reply may grow far beyond what it announced.
    if (size * count > sink->limit - sink->received) {
        sink->tooLarge = true;
        return 0;  // ends the transfer
    }
    sink->received += size * count;
    if (!sink->file->write(bytes, size * count)) {
        sink->writeFailed = true;
        return 0;  // ends the transfer
    }
    return size * count;
}

std::size_t CSHTTPDownload_MAC::onHeader(char*, std::size_t size, std::size_t count, void* context) {
    static_cast<DownloadSink*>(context)->client->noteActivity();
    return size * count;
}

std::int32_t CSHTTPDownload_MAC::performRequest(STHTTPResponse** response) {
    if (response != nullptr) *response = nullptr;
    if (!m_prepared) return reportError(CSErrorName::CCErrorHTTP, "1000 not initialized");

    const auto* fileRequest = dynamic_cast<const STHTTPFileRequest*>(m_request);
    if (fileRequest == nullptr || fileRequest->targetPath.empty()) return reportError(CSErrorName::CCErrorHTTP, kMoveFailed);
    const std::filesystem::path target(fileRequest->targetPath);
    std::error_code folderError;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), folderError);
    if (folderError) return reportError(CSErrorName::CCErrorHTTP, kMoveFailed);
    SafeFileWriter partial(target.string());
    if (!partial.open()) return reportError(CSErrorName::CCErrorHTTP, kMoveFailed);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(makeTransfer(), &curl_easy_cleanup);
    if (!easy) return reportError(CSErrorName::CCErrorHTTP, "1001 cannot start the transfer");
    DownloadSink sink{this, &partial, m_request->maxResponseBytes};
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &CSHTTPDownload_MAC::onBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &CSHTTPDownload_MAC::onHeader);
    curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, &sink);

    const STTransferResult transfer = runTransfer(easy.get());
    if (sink.tooLarge) return reportError(CSErrorName::CCErrorHTTP, kTooLarge);
    if (sink.writeFailed) return reportError(CSErrorName::CCErrorHTTP, kMoveFailed);
    // A reply that announced more than the bound ends the same way as one that sent more.
    if (!transfer.ok && transfer.code == CURLE_FILESIZE_EXCEEDED) return reportError(CSErrorName::CCErrorHTTP, kTooLarge);
    if (!transfer.ok) return reportError(CSErrorName::CCErrorHTTP, "1001 " + transfer.description);

    auto reply = std::make_unique<STHTTPResponse>();
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    reply->statusCode = static_cast<std::int32_t>(status);
    const char* contentType = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
        reply->contentType = contentType;

    std::int32_t error = 0;
    if (status < 200 || status > 299) {
        error = reportError(CSErrorName::CCErrorHTTP, "1003 HTTP status " + std::to_string(status));
    } else if (!partial.commit()) {
        error = reportError(CSErrorName::CCErrorHTTP, kMoveFailed);
    }
    if (response != nullptr) *response = reply.release();
    return error;
}
