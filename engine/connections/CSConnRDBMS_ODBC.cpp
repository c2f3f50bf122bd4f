// The ODBC connection's calls through the driver manager: connect and disconnect, statements and their results,
// transactions, catalog calls, and the diagnostics that become the error centre's errors.
#include "engine/connections/CSConnRDBMS_ODBC.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/datasets/ODBCDiagnostics.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ODBCLibrary.h"

namespace {

bool containsIgnoringCase(const std::string& text, const std::string& part) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

// A text argument of a catalog call: no pointer and length 0 for an empty text (no filter).
struct CatalogText {
    explicit CatalogText(const std::string& text) : wide(utf8ToWString(text)), empty(text.empty()) {}
    SQLWCHAR* pointer() { return empty ? nullptr : odbcText(wide); }
    SQLSMALLINT length() const { return empty ? 0 : SQL_NTS; }
    CSWideString wide;
    bool empty;
};

}  // namespace

CSConnRDBMS_ODBC::CSConnRDBMS_ODBC(ICSAppFactory* appFactory, CMConnSession_ODBC* session, CMConnSessionConfig* config,
                                   CMObject* owner, bool scrollableCursor)
    : CSConnRDBMS(appFactory, config, owner), m_session(session), m_scrollableCursor(scrollableCursor) {}

CMConnSession* CSConnRDBMS_ODBC::getSession() { return m_session; }

std::int64_t CSConnRDBMS_ODBC::versionNumber(const std::string& versionText) {
    std::int64_t value = 0;
    for (char c : versionText) {
        if (c == '.') continue;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int32_t CSConnRDBMS_ODBC::registerError(const std::string& message) {
    m_lastErrorNumber = 0;
    m_lastErrorMessage = message;
    return reportError("", message);
}

std::int32_t CSConnRDBMS_ODBC::_reportLastError() {
    return reportError(std::to_string(m_lastErrorNumber), m_lastErrorMessage);
}

bool CSConnRDBMS_ODBC::readDiagnostics(std::int32_t returned, std::int16_t handleType, void* handle) {
    std::string message;
    if (!readODBCDiagnostics(static_cast<SQLRETURN>(returned), handleType, handle, message)) return false;
    m_lastErrorMessage = message;
    m_lastErrorNumber = 0;
    return true;
}

std::int32_t CSConnRDBMS_ODBC::check(std::int32_t returned, std::int16_t handleType, void* handle) {
    if (returned == SQL_INVALID_HANDLE) return registerError("SQL_INVALID_HANDLE");
    if (returned == SQL_SUCCESS_WITH_INFO || returned == SQL_ERROR) {
        if (readDiagnostics(returned, handleType, handle)) return _reportLastError();
    }
    return 0;
}

std::int32_t CSConnRDBMS_ODBC::_connect() {
    if (!isODBCLibraryLoaded()) return registerError("ODBC library is not loaded.");
    if (!odbcEntryPointsComplete()) return registerError("The ODBC driver manager lacks functions the connection needs.");
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    if (m_session->environmentHandle == nullptr) {
        SQLHANDLE environment = SQL_NULL_HANDLE;
        const SQLRETURN made = odbc.SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
        if (made != SQL_SUCCESS && made != SQL_SUCCESS_WITH_INFO) {
            return registerError("SQL Server cannot allocate environment.");
        }
        m_session->environmentHandle = environment;
    }
    void* environment = m_session->environmentHandle;
    if (std::int32_t code = check(odbc.SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_UINTEGER),
                                  SQL_HANDLE_ENV, environment)) {
        return code;
    }
    if (m_session->connectionHandle == nullptr) {
        SQLHANDLE connection = SQL_NULL_HANDLE;
        const SQLRETURN made = odbc.SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
        if (std::int32_t code = check(made, SQL_HANDLE_ENV, environment)) return code;
        if (made != SQL_SUCCESS && made != SQL_SUCCESS_WITH_INFO) {
            return registerError("SQL Server cannot allocate environment.");
        }
        m_session->connectionHandle = connection;
    }
    void* connection = m_session->connectionHandle;
    auto* settings = dynamic_cast<CMServerSettings_ODBC*>(m_session->getServerSettings());
    CSWideString connectionString = utf8ToWString(settings != nullptr ? settings->connectionString : std::string());
    CSWideString completed(1000, u'\0');
    SQLSMALLINT completedLength = 0;
    const SQLRETURN connected =
        odbc.SQLDriverConnectW(connection, nullptr, odbcText(connectionString), SQL_NTS, odbcText(completed), 1000,
                               &completedLength, SQL_DRIVER_NOPROMPT);
    std::int32_t code = check(connected, SQL_HANDLE_DBC, connection);
    if (code == 0 && connected != SQL_SUCCESS && connected != SQL_SUCCESS_WITH_INFO) {
        code = registerError("Cannot connect to the ODBC data source.");
    }
    if (code != 0) {
        const std::string message = m_lastErrorMessage;
        if (std::int32_t dropped = _disconnect()) {
            m_appFactory->getErrorCenterFactory()->getShared()->removeError(dropped);
        }
        m_lastErrorMessage = message;
        return code;
    }
    char version[4096] = {};
    SQLSMALLINT versionLength = 0;
    if (std::int32_t failed =
            check(odbc.SQLGetInfo(connection, SQL_DBMS_VER, version, sizeof version, &versionLength), SQL_HANDLE_DBC,
                  connection)) {
        return failed;
    }
    m_session->serverVersion = versionNumber(version);
    return 0;
}

std::int32_t CSConnRDBMS_ODBC::_disconnect() {
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    std::int32_t code = 0;
    if (m_session->statementHandle != nullptr) {
        odbc.SQLFreeHandle(SQL_HANDLE_STMT, m_session->statementHandle);
    }
    if (m_session->connectionHandle != nullptr) {
        code = check(odbc.SQLDisconnect(m_session->connectionHandle), SQL_HANDLE_DBC, m_session->connectionHandle);
        odbc.SQLFreeHandle(SQL_HANDLE_DBC, m_session->connectionHandle);
    }
    if (m_session->environmentHandle != nullptr) odbc.SQLFreeHandle(SQL_HANDLE_ENV, m_session->environmentHandle);
    m_session->statementHandle = nullptr;
    m_session->connectionHandle = nullptr;
    m_session->environmentHandle = nullptr;
    return code;
}

std::int32_t CSConnRDBMS_ODBC::_cancel() {
    if (m_session->statementHandle == nullptr) return 0;
    return check(odbcEntryPoints().SQLCancel(m_session->statementHandle), SQL_HANDLE_STMT, m_session->statementHandle);
}

std::int32_t CSConnRDBMS_ODBC::newStatement() {
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    if (m_session->connectionHandle == nullptr) return registerError("ODBC library is not loaded.");
    if (m_session->statementHandle != nullptr) {
        odbc.SQLFreeHandle(SQL_HANDLE_STMT, m_session->statementHandle);
        m_session->statementHandle = nullptr;
    }
    SQLHANDLE statement = SQL_NULL_HANDLE;
    const SQLRETURN made = odbc.SQLAllocHandle(SQL_HANDLE_STMT, m_session->connectionHandle, &statement);
    if (made != SQL_SUCCESS && made != SQL_SUCCESS_WITH_INFO) {
        return registerError("SQL Server cannot allocate environment.");
    }
    m_session->statementHandle = statement;
    return 0;
}

std::int32_t CSConnRDBMS_ODBC::makeResult(void* statement, bool noData, CMSQLResult** result) {
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    std::int32_t code = 0;
    CMDataset* dataset = nullptr;
    if (!noData) {
        SQLSMALLINT columns = 0;
        code = check(odbc.SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement);
        if (code == 0 && columns >= 1) dataset = new CMDataset_ODBC(m_session->serverVersion);
    }
    auto* made = new CMSQLResult(m_session, dataset, statement);
    if (result != nullptr) {
        *result = made;
    } else {
        delete made;
        made = nullptr;
    }
    if (code != 0 || noData) return code;
    SQLLEN rows = 0;
    code = check(odbc.SQLRowCount(statement, &rows), SQL_HANDLE_STMT, statement);
    if (code == 0 && rows >= 0 && made != nullptr) made->affectedRows = static_cast<std::uint64_t>(rows);
    return code;
}

std::int32_t CSConnRDBMS_ODBC::executeOnce(const std::string& sql, CMSQLResult** result, bool mayRetry) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = newStatement()) return code;
    void* statement = m_session->statementHandle;
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    if (m_scrollableCursor) {
        if (std::int32_t code = check(odbc.SQLSetStmtAttrW(statement, SQL_ATTR_CURSOR_SCROLLABLE,
                                                           reinterpret_cast<SQLPOINTER>(SQL_SCROLLABLE), SQL_IS_INTEGER),
                                      SQL_HANDLE_STMT, statement)) {
            return code;
        }
    }
    CSWideString text = utf8ToWString(sql);
    const SQLRETURN ran = odbc.SQLExecDirectW(statement, odbcText(text), SQL_NTS);
    const std::int32_t code = check(ran, SQL_HANDLE_STMT, statement);
    if (code != 0) {
        // A lost link is repaired once: disconnect, reconnect and run the statement again. Never inside a
        // transaction, whose earlier work the new connection would not have.
        if (mayRetry && !m_session->inTransaction && containsIgnoringCase(m_lastErrorMessage, "08S01")) {
            m_appFactory->getErrorCenterFactory()->getShared()->removeError(code);
            if (std::int32_t failed = _disconnect()) return failed;
            if (std::int32_t failed = reconnect()) return failed;
            return executeOnce(sql, result, false);
        }
        return code;
    }
    return makeResult(statement, ran == SQL_NO_DATA, result);
}

std::int32_t CSConnRDBMS_ODBC::_execute(const std::string& sql, CMSQLResult** result) {
    return executeOnce(sql, result, true);
}

std::int32_t CSConnRDBMS_ODBC::_nextResult(CMSQLResult*, CMSQLResult** next) {
    if (next != nullptr) *next = nullptr;
    void* statement = m_session->statementHandle;
    if (statement == nullptr) return 0;
    const SQLRETURN more = odbcEntryPoints().SQLMoreResults(statement);
    const std::int32_t code = check(more, SQL_HANDLE_STMT, statement);
    if (more == SQL_NO_DATA || code != 0 || (more != SQL_SUCCESS && more != SQL_SUCCESS_WITH_INFO)) return code;
    return makeResult(statement, false, next);
}

std::int32_t CSConnRDBMS_ODBC::beginTransaction() {
    void* connection = m_session->connectionHandle;
    const std::int32_t code =
        check(odbcEntryPoints().SQLSetConnectAttrW(connection, SQL_ATTR_AUTOCOMMIT,
                                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, connection);
    if (code == 0) m_session->inTransaction = true;
    return code;
}

std::int32_t CSConnRDBMS_ODBC::endTransaction(std::int16_t completion) {
    void* connection = m_session->connectionHandle;
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    if (std::int32_t code = check(odbc.SQLEndTran(SQL_HANDLE_DBC, connection, completion), SQL_HANDLE_DBC, connection)) {
        return code;
    }
    const std::int32_t code = check(
        odbc.SQLSetConnectAttrW(connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
        SQL_HANDLE_DBC, connection);
    if (code == 0) m_session->inTransaction = false;
    return code;
}

std::int32_t CSConnRDBMS_ODBC::commit() { return endTransaction(SQL_COMMIT); }

std::int32_t CSConnRDBMS_ODBC::rollback() { return endTransaction(SQL_ROLLBACK); }

std::int32_t CSConnRDBMS_ODBC::catalogTables(const std::string& catalog, const std::string& schema,
                                             const std::string& table, const std::string& tableType,
                                             CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = newStatement()) return code;
    void* statement = m_session->statementHandle;
    CatalogText a(catalog), b(schema), c(table), d(tableType);
    const SQLRETURN ran = odbcEntryPoints().SQLTablesW(statement, a.pointer(), a.length(), b.pointer(), b.length(),
                                                       c.pointer(), c.length(), d.pointer(), d.length());
    if (std::int32_t code = check(ran, SQL_HANDLE_STMT, statement)) return code;
    return makeResult(statement, ran == SQL_NO_DATA, result);
}

std::int32_t CSConnRDBMS_ODBC::catalogColumns(const std::string& catalog, const std::string& schema,
                                              const std::string& table, const std::string& column,
                                              CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = newStatement()) return code;
    void* statement = m_session->statementHandle;
    CatalogText a(catalog), b(schema), c(table), d(column);
    const SQLRETURN ran = odbcEntryPoints().SQLColumnsW(statement, a.pointer(), a.length(), b.pointer(), b.length(),
                                                        c.pointer(), c.length(), d.pointer(), d.length());
    if (std::int32_t code = check(ran, SQL_HANDLE_STMT, statement)) return code;
    return makeResult(statement, ran == SQL_NO_DATA, result);
}

std::int32_t CSConnRDBMS_ODBC::catalogPrimaryKeys(const std::string& catalog, const std::string& schema,
                                                  const std::string& table, CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = newStatement()) return code;
    void* statement = m_session->statementHandle;
    CatalogText a(catalog), b(schema), c(table);
    const SQLRETURN ran = odbcEntryPoints().SQLPrimaryKeysW(statement, a.pointer(), a.length(), b.pointer(),
                                                            b.length(), c.pointer(), c.length());
    if (std::int32_t code = check(ran, SQL_HANDLE_STMT, statement)) return code;
    return makeResult(statement, ran == SQL_NO_DATA, result);
}

std::int32_t CSConnRDBMS_ODBC::catalogForeignKeys(const std::string& primaryCatalog, const std::string& primarySchema,
                                                  const std::string& primaryTable, const std::string& foreignCatalog,
                                                  const std::string& foreignSchema, const std::string& foreignTable,
                                                  CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = newStatement()) return code;
    void* statement = m_session->statementHandle;
    CatalogText a(primaryCatalog), b(primarySchema), c(primaryTable), d(foreignCatalog), e(foreignSchema),
        f(foreignTable);
    const SQLRETURN ran = odbcEntryPoints().SQLForeignKeysW(statement, a.pointer(), a.length(), b.pointer(),
                                                            b.length(), c.pointer(), c.length(), d.pointer(),
                                                            d.length(), e.pointer(), e.length(), f.pointer(),
                                                            f.length());
    if (std::int32_t code = check(ran, SQL_HANDLE_STMT, statement)) return code;
    return makeResult(statement, ran == SQL_NO_DATA, result);
}

CSConn_ODBC_SelfOwnedSession::CSConn_ODBC_SelfOwnedSession(ICSAppFactory* appFactory,
                                                           CMServerSettings_ODBC* settings,
                                                           CMConnSessionConfig* config, CMObject* owner)
    : CSConnRDBMS_ODBC(appFactory, nullptr, config, owner, false), m_ownSession(new CMConnSession_ODBC) {
    m_session = m_ownSession.get();
    if (settings != nullptr) m_session->setServerSettings(settings->clone());
}

CSConn_ODBC_SelfOwnedSession::~CSConn_ODBC_SelfOwnedSession() = default;
