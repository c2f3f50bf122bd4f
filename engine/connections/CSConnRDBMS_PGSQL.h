// CSConnRDBMS_PGSQL: the libpq driver under the relational connection base. The libpq handle lives in the session,
// which the pool keeps; making a connection object does not connect and deleting it does not disconnect.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/connections/CSConnRDBMS.h"

class CMConnSession_PGSQL;
class CMServerSettings_PGSQL;

class CSConnRDBMS_PGSQL : public CSConnRDBMS {
public:
    // Only the connection factory makes it. With singleRowMode every statement is read row by row.
    CSConnRDBMS_PGSQL(ICSAppFactory* appFactory, CMConnSession_PGSQL* session, CMConnSessionConfig* config,
                      CMObject* owner, bool singleRowMode);
    ~CSConnRDBMS_PGSQL() override;

    bool encryptPassword(const std::string& password, const std::string& login, std::string& verifier) override;
    std::int32_t beginTransaction() override;
    std::int32_t commit() override;
    std::int32_t rollback() override;
    CMConnSession* getSession() override;
    std::int32_t _reportLastError() override;
    std::string _lastErrorMessage() override;
    bool _hasError() override;
    std::int32_t _connect() override;
    std::int32_t _disconnect() override;
    std::int32_t _cancel() override;
    std::int32_t _execute(const std::string& sql, CMSQLResult** result) override;
    std::int32_t _nextResult(CMSQLResult* current, CMSQLResult** next) override;
    void _releaseResult(CMSQLResult* result) override;
    std::int32_t _useDatabase(const std::string& name) override;
    std::int32_t _keepAlive() override;

    // Makes this object's handler the one the session's notices reach; with force a new handler replaces any
    // previous one.
    void setNoticeProcessor(bool force);

    // The libpq connection string for the session: every value quoted and escaped as libpq requires.
    std::string buildConnectionString();
    bool isSingleRowMode() const { return m_singleRowMode; }
    std::int64_t errorPosition() override { return m_errorPosition; }
    bool lastOutcomeUnknown() override { return m_outcomeUnknown; }

private:
    CMServerSettings_PGSQL* settings() const;
    std::int32_t readResult(void* pgResult, CMSQLResult** result);
    void handleNotice(const std::string& message);

    CMConnSession_PGSQL* m_session;  // not owned
    std::unique_ptr<std::function<void(const std::string&)>> m_noticeHandler;
    bool m_singleRowMode;
    std::int64_t m_errorPosition = 0;
    bool m_outcomeUnknown = false;
};

// A value as libpq's keyword/value connection strings read it between single quotes: backslashes doubled, then
// every single quote preceded by a backslash.
std::string escapeConnectionValue(const std::string& value);
