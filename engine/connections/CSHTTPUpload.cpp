// The upload client.
#include "engine/connections/CSHTTPUpload.h"

#include <curl/curl.h>

#include "engine/connections/COMultipartFormDataStream.h"

CSHTTPUpload_MAC::~CSHTTPUpload_MAC() = default;

std::int32_t CSHTTPUpload_MAC::prepareRequest(STHTTPRequest* request) {
    m_request = request;
    m_prepared = request != nullptr;
    m_headers.clear();
    m_unreadable.clear();
    m_stream = std::make_unique<COMultipartFormDataStream>();
    if (request == nullptr) return 0;
    m_method = request->method;
    m_headers.push_back("Content-Type: multipart/form-data; boundary=" + m_stream->boundary());
    for (const auto& [name, value] : request->formFields) m_stream->addPart(name, value);
    if (const auto* upload = dynamic_cast<const STHTTPUploadRequest*>(request)) {
        for (const STHTTPFilePart& part : upload->fileParts) {
            if (!m_stream->addPart(part.partName, part.fileName, part.filePath) && m_unreadable.empty())
                m_unreadable = part.filePath;
        }
    }
    return 0;
}

std::size_t CSHTTPUpload_MAC::onRead(char* buffer, std::size_t size, std::size_t count, void* context) {
    auto* upload = static_cast<CSHTTPUpload_MAC*>(context);
    upload->noteActivity();
    const long long got = upload->m_stream->read(buffer, size * count);
    if (got < 0) {
        upload->m_readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return static_cast<std::size_t>(got);
}

std::int32_t CSHTTPUpload_MAC::performRequest(STHTTPResponse** response) {
    if (!m_prepared) return reportError(CSErrorName::CCErrorHTTP, "1000 not initialized");
    m_resultTicket = 0;
    if (!m_unreadable.empty()) return reportError("1001", "The file \"" + m_unreadable + "\" cannot be read.");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(makeTransfer(), &curl_easy_cleanup);
    if (!easy) return reportError("1001", "cannot start the transfer");
    std::string reason;
    if (!applyAuthentication(easy.get(), std::string(), std::string(), reason)) return reportError("1001", reason);
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : m_headers) headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy.get(), CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(easy.get(), CURLOPT_POST, 1L);
    if (!m_method.empty() && m_method != "POST") curl_easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, m_method.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_stream->length()));
    curl_easy_setopt(easy.get(), CURLOPT_READFUNCTION, &CSHTTPUpload_MAC::onRead);
    curl_easy_setopt(easy.get(), CURLOPT_READDATA, this);
    loadCookies(easy.get());
    auto reply = std::make_unique<STHTTPResponse>();
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &CSHTTP_MAC::appendToBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &reply->body);

    m_readFailed = false;
    const STTransferResult transfer = runTransfer(easy.get());
    curl_slist_free_all(headers);
    if (!transfer.ok || m_readFailed) {
        m_resultTicket = reportError("1001", m_readFailed ? "a file of the upload cannot be read" : transfer.description);
        return m_resultTicket;
    }
    finishReply(easy.get(), *reply);
    if (response != nullptr) *response = reply.release();
    return 0;
}
