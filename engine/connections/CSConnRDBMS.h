// CSConnRDBMS: the relational connection base. A connection is a short-lived driver over a long-lived session: it
// implements the public operations once for every connection kind on top of the driver hooks each kind supplies,
// and keeps the session's keep-alive thread, its locks and the history log of statements.
#pragma once

#include <cstdint>
#include <string>

#include "engine/datasets/ICSConnRDBMS.h"

class CMConnSession;
class CMConnSessionConfig;
class CMObject;

class CSConnRDBMS : public virtual ICSConnRDBMS {
public:
    // The connection owns the configuration (may be null) and deletes it with itself; the owner is only handed on.
    CSConnRDBMS(ICSAppFactory* appFactory, CMConnSessionConfig* sessionConfig, CMObject* owner);
    ~CSConnRDBMS() override;
    CSConnRDBMS(const CSConnRDBMS&) = delete;
    CSConnRDBMS& operator=(const CSConnRDBMS&) = delete;

    std::int32_t connect() override;
    std::int32_t disconnect() override;
    std::int32_t useDatabase(const std::string& name) override;
    std::int32_t cancel() override;
    std::int32_t stop() override;
    std::int32_t executeAndDiscard(const std::string& sql) override;
    std::int32_t execute(const std::string& sql, CMSQLResult** result) override;
    std::int32_t nextResult(CMSQLResult* current, CMSQLResult** next) override;
    void releaseResult(CMSQLResult* result) override;
    std::int32_t executeQuery(const std::string& sql, CMSQLResult** result) override;
    void freeResult(CMSQLResult* result) override;

    virtual void startKeepAlive();
    virtual void stopKeepAlive();
    virtual void resetKeepAlive();
    // What every statement ends with: the keep-alive resumes and the cancel flag is cleared.
    virtual void _endStatement();
    virtual CMConnSession* getSession() = 0;
    virtual std::int32_t _reportLastError() = 0;
    virtual std::string _lastErrorMessage() = 0;
    virtual bool _hasError() = 0;
    virtual std::int32_t _connect() = 0;
    virtual std::int32_t _disconnect() = 0;
    virtual std::int32_t _cancel() = 0;
    virtual std::int32_t _execute(const std::string& sql, CMSQLResult** result) = 0;
    virtual std::int32_t _nextResult(CMSQLResult* current, CMSQLResult** next) = 0;
    virtual void _releaseResult(CMSQLResult* result) = 0;
    virtual std::int32_t _beforeExecute() { return 0; }
    virtual std::int32_t _afterExecute() { return 0; }
    virtual std::int32_t _useDatabase(const std::string& name) = 0;
    virtual std::int32_t _keepAlive() = 0;
    // Each does nothing when the session has no such lock. Where both are taken the statement lock comes first.
    virtual void lockConnection();
    virtual void unlockConnection();
    virtual void lockStatement();
    virtual void unlockStatement();
    virtual std::int64_t _logStatementBegin(const std::string& sql);
    virtual void _logStatementError(std::int64_t entry, const std::string& message);
    virtual void _logStatementEnd(std::int64_t entry);
    // Connects again and re-runs the configuration's statements; kinds call it when their native connection is
    // closed or lost. The native handle is replaced under both session locks.
    virtual std::int32_t reconnect();

    CMConnSessionConfig* getSessionConfig() const { return m_sessionConfig; }

protected:
    // Lets the statement lock go when the result still keeps it; a result whose statement already ended is left.
    void endResultStatement(CMSQLResult* result);
    // Records the failure in the shared error centre and returns its number.
    std::int32_t reportError(const std::string& code, const std::string& message);
    // The stopped check of the public operations: 0, or the number of "Connection is stopped.".
    std::int32_t checkStopped();

    std::int32_t m_historyLogId = -1;
    CMObject* m_owner;
    ICSAppFactory* m_appFactory;
    CMConnSessionConfig* m_sessionConfig;
    // The history entry number of the statement running (-1 for none).
    std::int64_t m_historyEntry = -1;
};
