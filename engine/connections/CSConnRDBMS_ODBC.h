// The ODBC connection: statements, transactions and catalog calls through the driver manager's entry points, with
// wide text for every wide function. The handles live in the session; the self-owned variant makes its own session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/connections/CSConnRDBMS.h"
#include "engine/datasets/ICSConnRDBMS_ODBC.h"

class CMConnSession_ODBC;
class CMServerSettings_ODBC;

class CSConnRDBMS_ODBC : public CSConnRDBMS, public ICSConnRDBMS_ODBC {
public:
    CSConnRDBMS_ODBC(ICSAppFactory* appFactory, CMConnSession_ODBC* session, CMConnSessionConfig* config,
                     CMObject* owner, bool scrollableCursor);

    std::int32_t beginTransaction() override;
    std::int32_t commit() override;
    std::int32_t rollback() override;
    CMConnSession* getSession() override;
    std::int32_t _reportLastError() override;
    std::string _lastErrorMessage() override { return m_lastErrorMessage; }
    bool _hasError() override { return m_lastErrorNumber != 0; }
    std::int32_t _connect() override;
    std::int32_t _disconnect() override;
    std::int32_t _cancel() override;
    std::int32_t _execute(const std::string& sql, CMSQLResult** result) override;
    std::int32_t _nextResult(CMSQLResult* current, CMSQLResult** next) override;
    void _releaseResult(CMSQLResult*) override {}
    std::int32_t _useDatabase(const std::string&) override { return 0; }
    std::int32_t _keepAlive() override { return 0; }

    std::int32_t catalogTables(const std::string& catalog, const std::string& schema, const std::string& table,
                               const std::string& tableType, CMSQLResult** result) override;
    std::int32_t catalogColumns(const std::string& catalog, const std::string& schema, const std::string& table,
                                const std::string& column, CMSQLResult** result) override;
    std::int32_t catalogPrimaryKeys(const std::string& catalog, const std::string& schema, const std::string& table,
                                    CMSQLResult** result) override;
    std::int32_t catalogForeignKeys(const std::string& primaryCatalog, const std::string& primarySchema,
                                    const std::string& primaryTable, const std::string& foreignCatalog,
                                    const std::string& foreignSchema, const std::string& foreignTable,
                                    CMSQLResult** result) override;

    // The dotted version text as its digits read as one decimal number ("09.05.0004" gives 9050004).
    static std::int64_t versionNumber(const std::string& versionText);

protected:
    // Checks a driver-manager return value on a handle (1 environment, 2 connection, 3 statement): 0, or the code
    // of the recorded error.
    std::int32_t check(std::int32_t returned, std::int16_t handleType, void* handle);
    std::int32_t registerError(const std::string& message);
    // True when the diagnostics make the outcome an error; the message then holds one line per record.
    bool readDiagnostics(std::int32_t returned, std::int16_t handleType, void* handle);
    std::int32_t newStatement();
    std::int32_t makeResult(void* statement, bool noData, CMSQLResult** result);
    std::int32_t executeOnce(const std::string& sql, CMSQLResult** result, bool mayRetry);
    std::int32_t endTransaction(std::int16_t completion);

    CMConnSession_ODBC* m_session;  // not owned
    bool m_scrollableCursor;
    std::int32_t m_lastErrorNumber = 0;
    std::string m_lastErrorMessage;
};

// The ODBC connection over a session of its own, for callers outside the pool. It does not disconnect when
// deleted: the caller disconnects first.
class CSConn_ODBC_SelfOwnedSession final : public CSConnRDBMS_ODBC {
public:
    CSConn_ODBC_SelfOwnedSession(ICSAppFactory* appFactory, CMServerSettings_ODBC* settings,
                                 CMConnSessionConfig* config, CMObject* owner);
    ~CSConn_ODBC_SelfOwnedSession() override;

private:
    std::unique_ptr<CMConnSession_ODBC> m_ownSession;
};
