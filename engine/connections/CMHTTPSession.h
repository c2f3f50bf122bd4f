// The HTTP session model: the transport settings that every HTTP client made for it shares.
#pragma once

#include <chrono>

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
