// The libpq driver: connection string, connect and disconnect, sending statements with one reconnect after a lost
// connection, reading results one by one, cancel, notices, transactions and the keep-alive statement.
#include "engine/connections/CSConnRDBMS_PGSQL.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/ICSUserDefinedFilePathAccessCenter.h"

namespace {

constexpr const char* kCopyNotSupported = "Cannot query the result. COPY statement is not supported.";
constexpr const char* kCannotCancel = "Cannot cancel the query.";
constexpr const char* kKeepAliveFailed = "PostgreSQL error when keep alive.";
constexpr const char* kLostInTransaction =
    "The connection to the server was lost inside a transaction. The server has rolled the transaction back; the "
    "statement was not sent again.";
constexpr int kUTF8CodePage = 65001;

// Routes libpq's notices to the handler of the connection object now driving the session.
void receiveNotice(void* argument, const char* message) {
    auto* session = static_cast<CMConnSession_PGSQL*>(argument);
    if (session == nullptr || message == nullptr) return;
    std::function<void(const std::string&)>* handler = session->activeNoticeHandler;
    if (handler != nullptr && *handler) (*handler)(message);
}

// Installed while a handle is closed: libpq ignores a null receiver, so a receiver that drops everything takes the
// place of the session's.
void dropNotice(void*, const char*) {}

bool isErrorStatus(ExecStatusType status) {
    return status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR || status == PGRES_FATAL_ERROR;
}

bool isCopyStatus(ExecStatusType status) {
    return status == PGRES_COPY_OUT || status == PGRES_COPY_IN || status == PGRES_COPY_BOTH;
}

}  // namespace

std::string escapeConnectionValue(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size() + 8);
    for (char c : value) {
        if (c == '\\') escaped += "\\\\";
        else if (c == '\'') escaped += "\\'";
        else escaped += c;
    }
    return escaped;
}

CSConnRDBMS_PGSQL::CSConnRDBMS_PGSQL(ICSAppFactory* appFactory, CMConnSession_PGSQL* session,
                                     CMConnSessionConfig* config, CMObject* owner, bool singleRowMode)
    : CSConnRDBMS(appFactory, config, owner), m_session(session), m_singleRowMode(singleRowMode) {}

CSConnRDBMS_PGSQL::~CSConnRDBMS_PGSQL() {
    if (m_session == nullptr || !m_noticeHandler) return;
    // Notices arrive only while a thread holds the statement lock, so clearing the route under it is enough.
    lockStatement();
    if (m_session->activeNoticeHandler == m_noticeHandler.get()) m_session->activeNoticeHandler = nullptr;
    unlockStatement();
}

CMConnSession* CSConnRDBMS_PGSQL::getSession() { return m_session; }

bool CSConnRDBMS_PGSQL::encryptPassword(const std::string& password, const std::string& login,
                                        std::string& verifier) {
    verifier.clear();
    if (m_session == nullptr) return false;
    if (m_session->nativeConnection == nullptr && connect() != 0) return false;
    // Without an algorithm libpq asks the server for its password_encryption: a statement on the session.
    lockStatement();
    char* made = m_session->nativeConnection != nullptr
                     ? PQencryptPasswordConn(m_session->nativeConnection, password.c_str(), login.c_str(), nullptr)
                     : nullptr;
    unlockStatement();
    if (made == nullptr) return false;
    verifier = made;
    PQfreemem(made);
    return !verifier.empty();
}

CMServerSettings_PGSQL* CSConnRDBMS_PGSQL::settings() const {
    return m_session != nullptr ? dynamic_cast<CMServerSettings_PGSQL*>(m_session->getServerSettings()) : nullptr;
}

std::string CSConnRDBMS_PGSQL::_lastErrorMessage() {
    if (m_session == nullptr || m_session->nativeConnection == nullptr) return {};
    const char* message = PQerrorMessage(m_session->nativeConnection);
    return message != nullptr ? message : std::string();
}

std::int32_t CSConnRDBMS_PGSQL::_reportLastError() { return reportError("", _lastErrorMessage()); }

bool CSConnRDBMS_PGSQL::_hasError() {
    if (m_session == nullptr || m_session->nativeConnection == nullptr) return true;
    return !_lastErrorMessage().empty();
}

std::string CSConnRDBMS_PGSQL::buildConnectionString() {
    CMServerSettings_PGSQL* config = settings();
    if (config == nullptr) return {};
    std::string password;
    if (!config->getPassword().empty() && m_appFactory != nullptr) {
        if (ICSSecurityCenter* security = m_appFactory->getSecurityCenterFactory()->getShared())
            password = security->decryptText(config->getPassword());
    }
    std::string text = "host = '" + escapeConnectionValue(config->getHost()) + "' port = '" +
                       std::to_string(static_cast<std::uint32_t>(config->getPort())) + "' dbname = '" +
                       escapeConnectionValue(m_session->databaseName) + "' user = '" +
                       escapeConnectionValue(config->getUserName()) + "' password = '" +
                       escapeConnectionValue(password) + "' application_name = 'Divurur'";
    CMSSL* ssl = config->getSsl();
    if (config->getUseSsl() && ssl != nullptr) {
        text += " sslmode = '" + escapeConnectionValue(ssl->mode) + "'";
        if (ssl->useAuthentication) {
            const std::pair<const char*, const CMBookmarkedPath*> files[] = {
                {"sslkey", &ssl->clientKeyFile()},
                {"sslcert", &ssl->clientCertificateFile()},
                {"sslrootcert", &ssl->rootCertificateFile()},
                {"sslcrl", &ssl->revocationListFile()},
            };
            for (const auto& [keyword, file] : files) {
                if (!file->getPath().empty())
                    text += std::string(" ") + keyword + " = '" + escapeConnectionValue(file->getPath()) + "'";
            }
        }
    }
    return text;
}

std::int32_t CSConnRDBMS_PGSQL::_connect() {
    if (m_session == nullptr) return 0;
    if (m_session->nativeConnection != nullptr) _disconnect();

    const std::string connectionString = buildConnectionString();
    CMServerSettings_PGSQL* config = settings();
    CMSSL* ssl = config != nullptr && config->getUseSsl() && config->getSsl() != nullptr &&
                         config->getSsl()->useAuthentication
                     ? config->getSsl()
                     : nullptr;
    ICSUserDefinedFilePathAccessCenter* access = nullptr;
    if (ssl != nullptr && m_appFactory != nullptr && m_appFactory->getUserDefinedFilePathAccessCenterFactory())
        access = m_appFactory->getUserDefinedFilePathAccessCenterFactory()->getShared();
    const CMBookmarkedPath* files[4] = {};
    if (ssl != nullptr) {
        files[0] = &ssl->clientKeyFile();
        files[1] = &ssl->clientCertificateFile();
        files[2] = &ssl->rootCertificateFile();
        files[3] = &ssl->revocationListFile();
    }
    if (access != nullptr)
        for (const CMBookmarkedPath* file : files) access->startAccessing(*file);
    m_session->nativeConnection = PQconnectdb(connectionString.c_str());
    if (access != nullptr)
        for (const CMBookmarkedPath* file : files) access->stopAccessing(*file);

    if (m_session->nativeConnection == nullptr || PQstatus(m_session->nativeConnection) == CONNECTION_BAD) {
        const std::int32_t code = m_session->nativeConnection != nullptr
                                      ? _reportLastError()
                                      : reportError("", "out of memory while connecting");
        _disconnect();
        m_session->serverVersion = 0;
        m_session->serverVersionText.clear();
        m_session->backendProcessId = 0;
        return code;
    }
    const int version = PQserverVersion(m_session->nativeConnection);
    m_session->serverVersion = version;
    char text[32];
    std::snprintf(text, sizeof text, "%d%02d%02d", version / 10000, (version % 10000) / 100, version % 100);
    m_session->serverVersionText = text;
    m_session->backendProcessId = PQbackendPID(m_session->nativeConnection);
    const std::string encoding =
        config != nullptr && !config->clientDriverEncoding.empty() ? config->clientDriverEncoding : "UNICODE";
    PQsetClientEncoding(m_session->nativeConnection, encoding.c_str());
    setNoticeProcessor(true);
    return 0;
}

std::int32_t CSConnRDBMS_PGSQL::_disconnect() {
    if (m_session != nullptr && m_session->nativeConnection != nullptr) {
        PQsetNoticeProcessor(m_session->nativeConnection, &dropNotice, nullptr);
        PQfinish(m_session->nativeConnection);
        m_session->nativeConnection = nullptr;
    }
    return 0;
}

std::int32_t CSConnRDBMS_PGSQL::_cancel() {
    if (m_session == nullptr || m_session->nativeConnection == nullptr) return 0;
    PGcancel* cancel = PQgetCancel(m_session->nativeConnection);
    if (cancel == nullptr) return reportError("", kCannotCancel);
    char errorText[256] = {};
    const std::int32_t code = PQcancel(cancel, errorText, sizeof errorText) ? 0 : reportError("", errorText);
    PQfreeCancel(cancel);
    return code;
}

void CSConnRDBMS_PGSQL::setNoticeProcessor(bool force) {
    if (m_session == nullptr) return;
    if (force || !m_noticeHandler) {
        auto handler = std::make_unique<std::function<void(const std::string&)>>(
            [this](const std::string& message) { handleNotice(message); });
        if (m_session->activeNoticeHandler == m_noticeHandler.get()) m_session->activeNoticeHandler = nullptr;
        m_noticeHandler = std::move(handler);
    }
    m_session->activeNoticeHandler = m_noticeHandler.get();
    if (m_session->nativeConnection != nullptr)
        PQsetNoticeProcessor(m_session->nativeConnection, &receiveNotice, m_session);
}

void CSConnRDBMS_PGSQL::handleNotice(const std::string& message) {
    if (m_sessionConfig != nullptr && m_sessionConfig->hasEventType(kExtraInfoNotice))
        m_sessionConfig->extraInfoCallback(kExtraInfoNotice, message, std::string(), nullptr);
    const std::int64_t entry = _logStatementBegin(message);
    _logStatementEnd(entry);
}

std::int32_t CSConnRDBMS_PGSQL::_execute(const std::string& sql, CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    m_errorPosition = 0;
    m_outcomeUnknown = false;
    if (m_session == nullptr) return 0;
    if (m_session->nativeConnection == nullptr) {
        if (m_session->inTransaction.exchange(false)) return reportError("", kLostInTransaction);
        if (std::int32_t code = reconnect()) return code;
        if (m_session->nativeConnection == nullptr) return 0;
    }
    setNoticeProcessor(false);

    CMServerSettings_PGSQL* config = settings();
    const int codePage = config != nullptr ? config->clientEncoding : kUTF8CodePage;
    std::string text = sql;
    if (codePage != kUTF8CodePage && codePage != 0 && m_appFactory != nullptr) {
        if (ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared())
            text = converter->convertFromUTF8(sql, codePage);
    }

    if (!PQsendQuery(m_session->nativeConnection, text.c_str())) {
        if (m_session->cancelRequested.load() || m_session->stopped.load()) return _reportLastError();
        const bool lost = PQstatus(m_session->nativeConnection) == CONNECTION_BAD ||
                          _lastErrorMessage().find("could not receive data from server") != std::string::npos;
        if (!lost) return _reportLastError();
        // A lost session is repaired once per statement, and never inside a transaction: the server has rolled it
        // back, and sending the rest of it on a fresh session would commit half of it.
        if (m_session->inTransaction.exchange(false)) return reportError("", kLostInTransaction);
        if (std::int32_t code = reconnect()) return code;
        setNoticeProcessor(false);
        if (m_session->nativeConnection == nullptr || !PQsendQuery(m_session->nativeConnection, text.c_str()))
            return _reportLastError();
    }
    if (m_singleRowMode && !PQsetSingleRowMode(m_session->nativeConnection)) {
        const std::int32_t code = _reportLastError();
        _releaseResult(nullptr);
        return code;
    }
    PGresult* first = PQgetResult(m_session->nativeConnection);
    if (first == nullptr) {
        if (result != nullptr) *result = new CMSQLResult(m_session, nullptr, nullptr);
        return 0;
    }
    return readResult(first, result);
}

std::int32_t CSConnRDBMS_PGSQL::readResult(void* handle, CMSQLResult** result) {
    auto* pgResult = static_cast<PGresult*>(handle);
    const ExecStatusType status = PQresultStatus(pgResult);
    std::int32_t code = 0;
    if (isErrorStatus(status)) {
        const char* message = PQresultErrorMessage(pgResult);
        code = message != nullptr && *message != '\0' ? reportError("", message) : _reportLastError();
        const char* position = PQresultErrorField(pgResult, PG_DIAG_STATEMENT_POSITION);
        if (position != nullptr) m_errorPosition = std::strtoll(position, nullptr, 10);
        // A failure the server did not report (no SQL state) on a connection that is gone: the statement was sent,
        // and whether the server carried it out is not known.
        if (PQresultErrorField(pgResult, PG_DIAG_SQLSTATE) == nullptr && m_session != nullptr &&
            m_session->nativeConnection != nullptr && PQstatus(m_session->nativeConnection) == CONNECTION_BAD)
            m_outcomeUnknown = true;
    } else if (isCopyStatus(status)) {
        code = reportError("", kCopyNotSupported);
    }
    const char* commandStatus = PQcmdStatus(pgResult);
    if (m_sessionConfig != nullptr && m_sessionConfig->hasEventType(kExtraInfoCommandStatus) &&
        commandStatus != nullptr && *commandStatus != '\0')
        m_sessionConfig->extraInfoCallback(kExtraInfoCommandStatus, commandStatus, commandStatus, nullptr);

    CMDataset* dataset = nullptr;
    if (status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE) {
        CMServerSettings_PGSQL* config = settings();
        dataset = new CMDataset_PGSQL(m_session->serverVersion, config != nullptr ? config->clientEncoding : 0);
    }
    auto* built = new CMSQLResult(m_session, dataset, pgResult);
    const char* tuples = PQcmdTuples(pgResult);
    if (tuples != nullptr && *tuples != '\0') built->affectedRows = std::strtoull(tuples, nullptr, 10);
    if (isCopyStatus(status)) PQendcopy(m_session->nativeConnection);
    if (result != nullptr) {
        *result = built;
    } else {
        _releaseResult(built);
        delete built;
    }
    return code;
}

std::int32_t CSConnRDBMS_PGSQL::_nextResult(CMSQLResult* current, CMSQLResult** next) {
    if (current != nullptr && current->nativeResult != nullptr) {
        PQclear(static_cast<PGresult*>(current->nativeResult));
        current->nativeResult = nullptr;
    }
    if (next != nullptr) *next = nullptr;
    if (m_session == nullptr || m_session->nativeConnection == nullptr) return 0;
    PGresult* following = PQgetResult(m_session->nativeConnection);
    if (following == nullptr) return 0;
    return readResult(following, next);
}

void CSConnRDBMS_PGSQL::_releaseResult(CMSQLResult* result) {
    if (result != nullptr && result->nativeResult != nullptr) {
        PQclear(static_cast<PGresult*>(result->nativeResult));
        result->nativeResult = nullptr;
    }
    if (m_session == nullptr || m_session->nativeConnection == nullptr) return;
    while (PGresult* pending = PQgetResult(m_session->nativeConnection)) {
        // A COPY left open would hand out the same result forever; leave the copy first.
        const ExecStatusType status = PQresultStatus(pending);
        PQclear(pending);
        if (isCopyStatus(status)) PQendcopy(m_session->nativeConnection);
    }
}

std::int32_t CSConnRDBMS_PGSQL::_useDatabase(const std::string&) { return 0; }

std::int32_t CSConnRDBMS_PGSQL::beginTransaction() {
    const std::int32_t code = executeAndDiscard("BEGIN");
    if (m_session != nullptr) m_session->inTransaction = true;
    return code;
}

std::int32_t CSConnRDBMS_PGSQL::commit() {
    const std::int32_t code = executeAndDiscard("COMMIT");
    if (m_session != nullptr) m_session->inTransaction = false;
    return code;
}

std::int32_t CSConnRDBMS_PGSQL::rollback() {
    const std::int32_t code = executeAndDiscard("ROLLBACK");
    if (m_session != nullptr) m_session->inTransaction = false;
    return code;
}

std::int32_t CSConnRDBMS_PGSQL::_keepAlive() {
    CMSQLResult* result = nullptr;
    std::int32_t code = execute("SELECT 'Keep Alive'", &result);
    if (code != 0) {
        discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
        code = reportError("", kKeepAliveFailed);
    }
    freeResult(result);
    return code;
}
