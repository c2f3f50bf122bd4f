// The HTTP session models: the transport settings that every HTTP client made for a session shares, and the URL
// session (the cookie store) that several session models may share.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Transport shared by several session models; empty in this build, since every client runs its own transfer.
class CMHTTPSessionSharedData {
public:
    virtual ~CMHTTPSessionSharedData() = default;
};

// How long a transfer of the session may take. The defaults are those of the desktop platform's URL sessions:
// a transfer gives up after 60 seconds without any data, and in any case after seven days.
class CMHTTPSession {
public:
    explicit CMHTTPSession(CMHTTPSessionSharedData* sharedData = nullptr) : m_sharedData(sharedData) {}
    virtual ~CMHTTPSession() = default;

    CMHTTPSessionSharedData* getSharedData() const { return m_sharedData; }

    // The longest silence while connecting or receiving.
    std::chrono::milliseconds getRequestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    // The longest time a whole transfer may take.
    std::chrono::milliseconds getResourceTimeout() const { return m_resourceTimeout; }
    void setResourceTimeout(std::chrono::milliseconds timeout) { m_resourceTimeout = timeout; }

private:
    CMHTTPSessionSharedData* m_sharedData;  // not owned
    std::chrono::milliseconds m_requestTimeout{std::chrono::seconds(60)};
    std::chrono::milliseconds m_resourceTimeout{std::chrono::hours(24 * 7)};
};

// The transport state the HTTP clients of one or more session models share: the cookies the servers set, kept per
// process and handed to every later request of the same URL session.
class CMHTTPURLSession {
public:
    // Cookie lines as libcurl lists them (one cookie per line, in its cookie-file form).
    std::vector<std::string> cookies() const {
        std::lock_guard guard(m_lock);
        return m_cookies;
    }
    // Replaces or adds the lines of the given cookies.
    void storeCookies(const std::vector<std::string>& lines) {
        std::lock_guard guard(m_lock);
        m_cookies = lines;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_cookies;
};

// One URL session that several session models use.
class CMHTTPSessionSharedData_MAC : public CMHTTPSessionSharedData {
public:
    CMHTTPSessionSharedData_MAC() : m_urlSession(std::make_unique<CMHTTPURLSession>()) {}
    CMHTTPURLSession* urlSession() const { return m_urlSession.get(); }

private:
    std::unique_ptr<CMHTTPURLSession> m_urlSession;
};

// The session model of this build: its own URL session when it has no shared data, else the shared one.
class CMHTTPSession_MAC : public CMHTTPSession {
public:
    explicit CMHTTPSession_MAC(CMHTTPSessionSharedData_MAC* sharedData = nullptr)
        : CMHTTPSession(sharedData),
          m_sharedData(sharedData),
          m_ownSession(sharedData == nullptr ? std::make_unique<CMHTTPURLSession>() : nullptr) {}
    CMHTTPURLSession* urlSession() const { return m_ownSession ? m_ownSession.get() : m_sharedData->urlSession(); }

private:
    CMHTTPSessionSharedData_MAC* m_sharedData;  // not owned
    std::unique_ptr<CMHTTPURLSession> m_ownSession;
};
