// The download client: body into a temporary file in the target's folder, renamed into place on success.
#include "engine/connections/CSHTTPDownload.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "engine/runtime/ICSAppFactory.h"

namespace {

constexpr const char* kMoveFailed = "1002 move to target path failed";

// The partial download: a file beside the target that is removed unless it was renamed into place.
class PartialFile {
public:
    // Opens a new file with a random name in the target's folder; isOpen() tells whether that worked.
    explicit PartialFile(const std::filesystem::path& target) {
        std::random_device random;
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            char suffix[17];
            std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
            m_path = target.parent_path() / ("." + target.filename().string() + ".part-" + suffix);
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST) break;
        }
    }
    ~PartialFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_kept) ::unlink(m_path.c_str());
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool write(const char* bytes, std::size_t count) {
        while (count > 0) {
            const ssize_t written = ::write(m_fd, bytes, count);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes += written;
            count -= static_cast<std::size_t>(written);
        }
        return true;
    }

    // Flushes the bytes to disk and moves the file over the target in one step.
    bool commit(const std::filesystem::path& target) {
        const bool synced = ::fsync(m_fd) == 0;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        if (!synced || !closed || ::rename(m_path.c_str(), target.c_str()) != 0) return false;
        m_kept = true;
        return true;
    }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_kept = false;
};

struct DownloadSink {
    CSHTTPDownload_MAC* client;
    PartialFile* file;
    bool writeFailed = false;
};

}  // namespace

std::size_t CSHTTPDownload_MAC::onBody(char* bytes, std::size_t size, std::size_t count, void* context) {
    auto* sink = static_cast<DownloadSink*>(context);
    sink->client->noteActivity();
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
    PartialFile partial(target);
    if (!partial.isOpen()) return reportError(CSErrorName::CCErrorHTTP, kMoveFailed);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(makeTransfer(), &curl_easy_cleanup);
    if (!easy) return reportError(CSErrorName::CCErrorHTTP, "1001 cannot start the transfer");
    DownloadSink sink{this, &partial};
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &CSHTTPDownload_MAC::onBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &CSHTTPDownload_MAC::onHeader);
    curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, &sink);

    const STTransferResult transfer = runTransfer(easy.get());
    if (sink.writeFailed) return reportError(CSErrorName::CCErrorHTTP, kMoveFailed);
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
    } else if (!partial.commit(target)) {
        error = reportError(CSErrorName::CCErrorHTTP, kMoveFailed);
    }
    if (response != nullptr) *response = reply.release();
    return error;
}
