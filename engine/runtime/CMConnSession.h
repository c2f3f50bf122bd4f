// CMConnSession: an open session of a server as the SQL text helpers and the datasets see it: the server version,
// the connection settings and the transaction flags; the PostgreSQL session adds its libpq connection handle.
// The connection layer makes and opens sessions; here they are only read.
#pragma once

#include <cstdint>

class CMServerSettings;
typedef struct pg_conn PGconn;

class CMConnSession {
public:
    CMConnSession() = default;
    CMConnSession(const CMConnSession&) = delete;
    CMConnSession& operator=(const CMConnSession&) = delete;
    virtual ~CMConnSession() = default;

    // The settings of the connection the session was opened with (not owned); null when none were given.
    virtual CMServerSettings* getServerSettings() const { return serverSettings; }

    // In the server's integer form: 90600 for 9.6.0; 0 while unknown.
    std::int64_t serverVersion = 0;
    CMServerSettings* serverSettings = nullptr;
    bool autoCommit = true;
    bool inTransaction = false;
};

class CMConnSession_PGSQL : public CMConnSession {
public:
    // The libpq connection, null while the session has no open connection. Borrowed: the session's owner closes it.
    PGconn* connection = nullptr;
};
