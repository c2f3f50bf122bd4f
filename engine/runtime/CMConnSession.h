// CMConnSession: one open connection to a database server with everything that lives as long as it: the settings
// copy it was opened with, the two locks that serialise its use, its flags, its keep-alive thread and what the server
// told about itself. The pool centre makes and keeps sessions; short-lived connection objects drive them. The HTTP
// and ODBC sessions are here; the PostgreSQL session has its own header.
// The classes are declared on this floor, below the SQL text helpers that read a session; their members that own
// model objects (the settings copy, the HTTP session) are defined with the model, in engine/model/CMConnSession.cpp.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"

class CMHTTPSession;
class CMServerSettings;
class ICSSyncLock;
class ICSThread;

class CMConnSession : public CMObject {
public:
    CMConnSession(const CMConnSession&) = delete;
    CMConnSession& operator=(const CMConnSession&) = delete;
    ~CMConnSession() override;

    // Takes ownership of the settings and deletes those held before; the base keeps none.
    virtual void setServerSettings(CMServerSettings* settings);
    // The session's own settings copy, still owned by the session; null in the base.
    virtual CMServerSettings* getServerSettings() const;
    virtual bool isConnected() const;

    // Holders of the session: the pool centre and the keep-alive loops. The session never deletes itself.
    void retain() { useCount_.fetch_add(1, std::memory_order_acq_rel); }
    // Returns the count after the release.
    std::int32_t release() { return useCount_.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    std::int32_t useCount() const { return useCount_.load(std::memory_order_acquire); }

    std::string serverVersionText;
    std::int64_t serverVersion = 0;
    // The database the session connects to; every statement asks the driver to make it current.
    std::string databaseName;
    // The database the last successful open through the connection action asked for.
    std::string currentDatabase;
    // The saved connection the session belongs to.
    std::string serverName;
    // Written only by the HTTP tunnel's connect.
    std::string firstFurtherText;
    std::string secondFurtherText;
    // The flags are read by other threads (cancel, stop, keep-alive), hence atomic.
    std::atomic<bool> inTransaction{false};
    // Cleared while the data forms keep a manual transaction open on the session.
    bool autoCommit = true;
    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> stopped{false};
    // Set when the server's SSH tunnel moved to another local port: the keep-alive ends and the next open
    // reconnects the session.
    std::atomic<bool> needsReconnect{false};
    // Both recursive; made and deleted by the pool centre. Lock order: statement lock first.
    ICSSyncLock* connectionLock = nullptr;
    ICSSyncLock* statementLock = nullptr;
    // Managed by the connections under the connection lock.
    ICSThread* keepAliveThread = nullptr;
    std::int64_t backendProcessId = 0;

protected:
    explicit CMConnSession(std::int32_t objectType);

private:
    std::atomic<std::int32_t> useCount_{0};
};

// The session of a connection through the HTTP tunnel: the HTTP session model its requests go through (owned) and a
// connected flag that the tunnel connection sets.
class CMConnSessionHTTP : public CMConnSession {
public:
    explicit CMConnSessionHTTP(CMHTTPSession* webSession);
    ~CMConnSessionHTTP() override;

    void setServerSettings(CMServerSettings* settings) override;
    CMServerSettings* getServerSettings() const override { return serverSettings_; }
    bool isConnected() const override { return connected.load(); }
    CMHTTPSession* getWebSession() const { return webSession_; }

    std::atomic<bool> connected{false};

private:
    CMServerSettings* serverSettings_ = nullptr;  // owned
    CMHTTPSession* webSession_;                   // owned
};

// The session of an ODBC source. The ODBC connection opens and closes the handles; the session never frees them.
class CMConnSession_ODBC : public CMConnSession {
public:
    CMConnSession_ODBC();
    ~CMConnSession_ODBC() override;

    void setServerSettings(CMServerSettings* settings) override;
    CMServerSettings* getServerSettings() const override { return serverSettings_; }
    bool isConnected() const override { return connectionHandle != nullptr; }

    void* environmentHandle = nullptr;
    void* connectionHandle = nullptr;
    void* statementHandle = nullptr;

private:
    CMServerSettings* serverSettings_ = nullptr;  // owned
};
