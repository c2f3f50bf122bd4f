// The HTTP client on libcurl: one multi handle per transfer, polled on the calling thread so that the request
// time-out and a cancel from another thread take effect within a few milliseconds.
#include "engine/connections/CSHTTP.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "engine/connections/COMultipartFormDataStream.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSSecurityCenter.h"

#include "engine/model/CMHTTPSession.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest the loop sleeps between checks of the time-outs; a cancel wakes it at once.
constexpr int kPollMilliseconds = 50;
// A multipart body is read from its stream in pieces of at most this many bytes.
constexpr std::size_t kMultipartPiece = 5000;

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Form encoding of a query component: unreserved characters stay, every other byte becomes %XX, so that "&", "="
// and "+" inside a name or value cannot change the form.
std::string encodeQueryComponent(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void wipe(std::string& secret) {
    if (!secret.empty()) {
        volatile char* bytes = secret.data();
        for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    }
    secret.clear();
}

void initializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CSHTTP_MAC::STTask {
    CURLM* multi = nullptr;
    std::atomic<bool> cancelled{false};
    Clock::time_point lastActivity = Clock::now();
};

STHTTPTransportRules transportRulesFor(const std::string& url, const CMHTTPSession* session) {
    static const CMHTTPSession kDefaults;
    const CMHTTPSession& used = session != nullptr ? *session : kDefaults;
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {scheme == "https" ? "https" : "http,https", used.getRequestTimeout(), used.getResourceTimeout()};
}

std::int32_t CSHTTP::reportError(const std::string& name, const std::string& message) {
    return static_cast<std::int32_t>(reportEngineError(m_appFactory, name, message));
}

CSHTTP_MAC::CSHTTP_MAC(ICSAppFactory* appFactory, CMHTTPSession* session) : CSHTTP(appFactory, session) {
    initializeCurlOnce();
}

CSHTTP_MAC::~CSHTTP_MAC() { forgetSecrets(); }

std::string CSHTTP_MAC::decrypt(const std::string& cipherText) {
    if (cipherText.empty() || m_appFactory == nullptr) return {};
    ICSSecurityCenter* security = m_appFactory->getSecurityCenterFactory()->getShared();
    return security != nullptr ? security->decryptText(cipherText) : std::string();
}

void CSHTTP_MAC::forgetSecrets() {
    wipe(m_authPassword);
    wipe(m_certPassphrase);
    wipe(m_proxyPassword);
}

std::int32_t CSHTTP_MAC::prepareRequest(STHTTPRequest* request) {
    forgetSecrets();
    m_request = request;
    m_prepared = request != nullptr;
    m_method.clear();
    m_headers.clear();
    m_body.clear();
    if (request == nullptr) return 0;
    m_certPassphrase = decrypt(request->certPassphrase);
    m_authPassword = decrypt(request->basicAuthPassword);
    m_proxyPassword = decrypt(request->proxyPassword);
    m_method = request->method;
    if (m_method != "POST") return 0;

    const bool multipart = equalsIgnoringCase(request->contentType, "multipart/form-data");
    m_headers.push_back("Content-Type: " + request->contentType);
    if (!request->body.empty()) {
        m_body = request->body;
    } else if (!request->formFields.empty() && !multipart) {
        for (const auto& [name, value] : request->formFields) {
            if (!m_body.empty()) m_body += '&';
            m_body += encodeQueryComponent(name) + "=" + encodeQueryComponent(value);
        }
    } else if (!request->formFields.empty()) {
        COMultipartFormDataStream stream;
        for (const auto& [name, value] : request->formFields) stream.addPart(name, value);
        m_headers.back() = "Content-Type: multipart/form-data; boundary=" + stream.boundary();
        m_headers.push_back("Content-Length: " + std::to_string(stream.length()));
        char piece[kMultipartPiece];
        long long got = 0;
        while ((got = stream.read(piece, sizeof piece)) > 0) m_body.append(piece, static_cast<std::size_t>(got));
    }
    return 0;
}

bool CSHTTP_MAC::applyAuthentication(CURL* easy, const std::string& password, const std::string& passphrase,
                                     std::string& reason) {
    const STHTTPRequest& request = *m_request;
    if (request.useBasicAuth) {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, request.basicAuthUserName.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
    }
    if (request.useCertAuth && !request.clientCertFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSLCERT, request.clientCertFile.c_str());
        curl_easy_setopt(easy, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(easy, CURLOPT_KEYPASSWD, passphrase.c_str());
    }
    if (request.useProxy && !request.proxyHost.empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXY, request.proxyHost.c_str());
        curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(request.proxyPort));
        curl_easy_setopt(easy, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        if (!request.proxyUserName.empty()) {
            curl_easy_setopt(easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, request.proxyUserName.c_str());
            curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, m_proxyPassword.c_str());
        }
    } else {
        // Without the proxy setting the request goes straight to its host, whatever the environment names.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    m_caPem.clear();
    // A CA file given for the server is its only trust anchor, with or without a client certificate.
    if (request.verifyServerWithCA && !request.caCertFile.empty()) {
        // The CA file becomes the only trust anchor. It is read as PEM, or as DER and turned into PEM.
        std::ifstream in(request.caCertFile, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            reason = "the CA certificate file cannot be read";
            return false;
        }
        if (bytes.find("-----BEGIN CERTIFICATE-----") != std::string::npos) {
            m_caPem = bytes;
        } else {
            ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();
            const std::string base64 = converter->encodeBase64(bytes);
            m_caPem = "-----BEGIN CERTIFICATE-----\n";
            for (std::size_t at = 0; at < base64.size(); at += 64) m_caPem += base64.substr(at, 64) + "\n";
            m_caPem += "-----END CERTIFICATE-----\n";
        }
        curl_blob blob{m_caPem.data(), m_caPem.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    return true;
}

namespace {
CMHTTPURLSession* urlSessionOf(CMHTTPSession* session) {
    auto* platform = dynamic_cast<CMHTTPSession_MAC*>(session);
    return platform != nullptr ? platform->urlSession() : nullptr;
}
}  // namespace

void CSHTTP_MAC::loadCookies(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    if (CMHTTPURLSession* urlSession = urlSessionOf(m_session))
        for (const std::string& line : urlSession->cookies()) curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
}

void CSHTTP_MAC::storeCookies(CURL* easy) {
    CMHTTPURLSession* urlSession = urlSessionOf(m_session);
    if (urlSession == nullptr) return;
    curl_slist* cookies = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &cookies) != CURLE_OK) return;
    std::vector<std::string> lines;
    for (curl_slist* item = cookies; item != nullptr; item = item->next) lines.emplace_back(item->data);
    curl_slist_free_all(cookies);
    urlSession->storeCookies(lines);
}

void CSHTTP_MAC::finishReply(CURL* easy, STHTTPResponse& reply) {
    storeCookies(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.statusCode = static_cast<std::int32_t>(status);
    const char* contentType = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
        reply.contentType = contentType;
}

std::size_t CSHTTP_MAC::appendToBody(char* bytes, std::size_t size, std::size_t count, void* context) {
    static_cast<COQuickBinaryBuffer*>(context)->append(bytes, size * count);
    return size * count;
}

std::int32_t CSHTTP_MAC::performRequest(STHTTPResponse** response) {
    if (!m_prepared) return reportError(CSErrorName::CCErrorHTTP, "1000 not initialized");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(makeTransfer(), &curl_easy_cleanup);
    if (!easy) return reportError(CSErrorName::CCErrorHTTP, "1001 cannot start the transfer");
    std::string reason;
    if (!applyAuthentication(easy.get(), m_authPassword, m_certPassphrase, reason)) {
        forgetSecrets();
        return reportError(CSErrorName::CCErrorHTTP, "1001 " + reason);
    }
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : m_headers) headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
    if (m_method == "POST") {
        curl_easy_setopt(easy.get(), CURLOPT_POST, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, m_body.data());
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    } else if (!m_method.empty() && m_method != "GET") {
        curl_easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, m_method.c_str());
    }
    loadCookies(easy.get());
    auto reply = std::make_unique<STHTTPResponse>();
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &CSHTTP_MAC::appendToBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &reply->body);

    const STTransferResult transfer = runTransfer(easy.get());
    curl_slist_free_all(headers);
    forgetSecrets();
    if (!transfer.ok) return reportError(CSErrorName::CCErrorHTTP, "1001 " + transfer.description);
    finishReply(easy.get(), *reply);
    if (response != nullptr) *response = reply.release();
    return 0;
}

std::int32_t CSHTTP_MAC::cancelRequest() {
    if (!m_prepared) return reportError(CSErrorName::CCErrorHTTP, "1000 not initialized");
    std::lock_guard guard(m_taskLock);
    if (m_currentTask) {
        m_currentTask->cancelled = true;
        curl_multi_wakeup(m_currentTask->multi);
    }
    return 0;
}

CURL* CSHTTP_MAC::makeTransfer() {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, m_request->url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const STHTTPTransportRules rules = transportRulesFor(m_request->url, m_session);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, rules.redirectProtocols.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Proxies come from the request's own settings (the connection layer applies them), never from the
    // environment of the process.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // A transfer without a session still ends: the time-outs are those of a default session.
    const long silence = static_cast<long>(std::clamp<long long>(rules.requestTimeout.count(), 1, 0x7fffffffLL));
    const auto whole = std::clamp<long long>(rules.resourceTimeout.count(), 1, 0x7fffffffLL);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, silence);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(whole));
    // A reply that announces more than the bound is refused before its body comes; the body callbacks count
    // the decoded bytes of every other one.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<std::uint64_t>(m_request->maxResponseBytes, 0x7fffffffffffffffULL)));
    return easy;
}

void CSHTTP_MAC::noteActivity() {
    std::lock_guard guard(m_taskLock);
    if (m_currentTask) m_currentTask->lastActivity = Clock::now();
}

CSHTTP_MAC::STTransferResult CSHTTP_MAC::runTransfer(CURL* easy) {
    STTransferResult result;
    auto task = std::make_shared<STTask>();
    task->multi = curl_multi_init();
    if (task->multi == nullptr) {
        result.description = "cannot start the transfer";
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_multi_add_handle(task->multi, easy);
    {
        std::lock_guard guard(m_taskLock);
        m_currentTask = task;
    }
    const auto silence = transportRulesFor(m_request->url, m_session).requestTimeout;

    int running = 1;
    while (true) {
        if (curl_multi_perform(task->multi, &running) != CURLM_OK) {
            result.description = "the transfer failed";
            break;
        }
        if (running == 0) {
            int left = 0;
            CURLMsg* message = curl_multi_info_read(task->multi, &left);
            const CURLcode code = message != nullptr ? message->data.result : CURLE_RECV_ERROR;
            result.ok = code == CURLE_OK;
            result.code = static_cast<int>(code);
            if (!result.ok) result.description = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
            break;
        }
        if (task->cancelled) {
            result.description = "cancelled";
            break;
        }
        Clock::time_point lastActivity;
        {
            std::lock_guard guard(m_taskLock);
            lastActivity = task->lastActivity;
        }
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastActivity);
        if (quiet >= silence) {
            result.description = "The request timed out.";
            break;
        }
        const auto wait = std::min<long long>(kPollMilliseconds, (silence - quiet).count());
        curl_multi_poll(task->multi, nullptr, 0, static_cast<int>(std::max<long long>(1, wait)), nullptr);
    }

    {
        std::lock_guard guard(m_taskLock);
        m_currentTask.reset();
    }
    curl_multi_remove_handle(task->multi, easy);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    curl_multi_cleanup(task->multi);
    return result;
}
