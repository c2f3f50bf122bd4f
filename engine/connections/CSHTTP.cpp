// The HTTP client on libcurl: one multi handle per transfer, polled on the calling thread so that the request
// time-out and a cancel from another thread take effect within a few milliseconds.
#include "engine/connections/CSHTTP.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/model/CMHTTPSession.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest the loop sleeps between checks of the time-outs; a cancel wakes it at once.
constexpr int kPollMilliseconds = 50;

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

std::int32_t CSHTTP::reportError(const std::string& name, const std::string& message) {
    return static_cast<std::int32_t>(reportEngineError(m_appFactory, name, message));
}

CSHTTP_MAC::CSHTTP_MAC(ICSAppFactory* appFactory, CMHTTPSession* session) : CSHTTP(appFactory, session) {
    initializeCurlOnce();
}

CSHTTP_MAC::~CSHTTP_MAC() = default;

std::int32_t CSHTTP_MAC::prepareRequest(STHTTPRequest* request) {
    m_request = request;
    m_prepared = request != nullptr;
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
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Proxies come from the request's own settings (the connection layer applies them), never from the
    // environment of the process.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (m_session != nullptr) {
        const long silence = static_cast<long>(std::max<long long>(1, m_session->getRequestTimeout().count()));
        const auto whole = std::clamp<long long>(m_session->getResourceTimeout().count(), 1, 0x7fffffffLL);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, silence);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(whole));
    }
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
    const auto silence = m_session != nullptr ? m_session->getRequestTimeout() : std::chrono::milliseconds::max();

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
