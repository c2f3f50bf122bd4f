// The PostgreSQL session: its settings copy and the libpq connection handle, which the PostgreSQL connection opens
// and closes.
#pragma once

#include <functional>
#include <string>

#include "engine/runtime/CMConnSession.h"

typedef struct pg_conn PGconn;

class CMConnSession_PGSQL : public CMConnSession {
public:
    CMConnSession_PGSQL();
    // Deletes the settings copy; the libpq handle is left alone (the connection closes it before).
    ~CMConnSession_PGSQL() override;

    void setServerSettings(CMServerSettings* settings) override;
    CMServerSettings* getServerSettings() const override { return serverSettings_; }
    bool isConnected() const override { return nativeConnection != nullptr; }

    // Null while not connected.
    PGconn* nativeConnection = nullptr;
    // The notice handler of the connection object now driving the session (not owned). libpq's notice receiver
    // reaches the handler through the session, and a connection object clears it before it is deleted, so no notice
    // reaches a deleted object. Changed and used only under the statement lock.
    std::function<void(const std::string&)>* activeNoticeHandler = nullptr;

private:
    CMServerSettings* serverSettings_ = nullptr;  // owned
};
