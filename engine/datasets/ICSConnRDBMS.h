// The relational connections as the rest of the engine sees them: the root interface of connections, the public
// operations of a relational connection and the connection factory. Declared here, below the connection layer that
// implements them, so that the datasets can run statements too.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMConnSessionConfig;
class CMObject;
class CMSQLResult;
class CMServerSettings;

class ICSConn {
public:
    virtual ~ICSConn() = default;
};

// Every operation that returns an int returns 0 or an error number of the error centre. A result handed out keeps
// the session's statement lock with the calling thread until the run's last result is consumed or released, so
// every result of a run is consumed or released on the thread that called execute.
class ICSConnRDBMS : public virtual ICSConn {
public:
    // Opens the session's native connection unless it is open.
    virtual std::int32_t connect() = 0;
    // Closes the session's native connection (the session's, not only this object's).
    virtual std::int32_t disconnect() = 0;
    virtual std::int32_t useDatabase(const std::string& name) = 0;
    // Cancels the running statement, from any thread; the session stays usable.
    virtual std::int32_t cancel() = 0;
    // Cancels the running statement and makes the session refuse every statement with "Connection is stopped."
    // until the connection action hands it out again.
    virtual std::int32_t stop() = 0;
    // Runs the text and throws every result away; the first failure's number, after all results were drained.
    virtual std::int32_t executeAndDiscard(const std::string& sql) = 0;
    // Runs the text; *result receives the first result or null.
    virtual std::int32_t execute(const std::string& sql, CMSQLResult** result) = 0;
    // The next result of the same run; *next receives null when there is none. The caller still owns current.
    virtual std::int32_t nextResult(CMSQLResult* current, CMSQLResult** next) = 0;
    // Hands the result back to the driver and ends the run; the caller still deletes the object.
    virtual void releaseResult(CMSQLResult* result) = 0;
    // Runs the text and hands out the first result that has rows.
    virtual std::int32_t executeQuery(const std::string& sql, CMSQLResult** result) = 0;
    // releaseResult and delete; null is ignored.
    virtual void freeResult(CMSQLResult* result) = 0;
    // The verifier the server would store for a login's password, made by the driver on this connection with the
    // server's own password_encryption. False when the connection makes none (the default) or the driver failed.
    virtual bool encryptPassword(const std::string& /*password*/, const std::string& /*login*/,
                                 std::string& /*verifier*/) {
        return false;
    }
    virtual std::int32_t beginTransaction() = 0;
    virtual std::int32_t commit() = 0;
    virtual std::int32_t rollback() = 0;
    // Where the server placed the last statement's failure: a 1-based character position in the statement as
    // sent, 0 when the last statement did not fail or the server gave no position.
    virtual std::int64_t errorPosition() { return 0; }
    // Whether the last statement failed because the connection was lost after the statement was sent and before the
    // server answered: the server may or may not have carried it out. False when the server reported the failure
    // (it then carried out nothing of the statement) or the statement never left.
    virtual bool lastOutcomeUnknown() { return false; }
};

// Makes the connection a session needs: the HTTP-tunnel connection when the session's settings use the tunnel,
// else the driver of the database kind. Every product is new and belongs to the caller, together with the
// configuration handed in (which may be null).
class ICSConnFactory : public ICSFactory {
public:
    virtual ICSConn* createConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                CMObject* owner) = 0;
    virtual ICSConnRDBMS* createConnRDBMSNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) = 0;
    virtual ICSConnRDBMS* createConnRDBMS(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                          CMObject* owner) = 0;
    virtual ICSConnRDBMS* createConnRDBMSForTarget(std::int32_t kind, CMConnSession* session,
                                                   CMConnSessionConfig* config, CMObject* owner) = 0;
    // Connections that read large results row by row (PostgreSQL single-row mode).
    virtual ICSConnRDBMS* createRowStreamingConnNoConfig(std::int32_t kind, CMConnSession* session,
                                                         CMObject* owner) = 0;
    virtual ICSConnRDBMS* createRowStreamingConn(std::int32_t kind, CMConnSession* session,
                                                 CMConnSessionConfig* config, CMObject* owner) = 0;
    virtual ICSConnRDBMS* createRowStreamingConnRDBMS(std::int32_t kind, CMConnSession* session,
                                                      CMConnSessionConfig* config, CMObject* owner) = 0;
    virtual ICSConnRDBMS* createODBCConnNoConfig(CMConnSession* session, CMObject* owner) = 0;
    virtual ICSConnRDBMS* createODBCConn(CMConnSession* session, CMConnSessionConfig* config, CMObject* owner) = 0;
    virtual ICSConnRDBMS* createSelfOwnedODBCConnNoConfig(CMServerSettings* settings, CMObject* owner) = 0;
    virtual ICSConnRDBMS* createSelfOwnedODBCConn(CMServerSettings* settings, CMConnSessionConfig* config,
                                                  CMObject* owner) = 0;
    virtual ICSConn* createDocumentConnNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) = 0;
    virtual ICSConn* createDocumentConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                        CMObject* owner) = 0;
};
