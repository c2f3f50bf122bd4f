// The relational connection base: the public operations over the driver hooks, the session's locks, the
// keep-alive thread and the history log.
#include "engine/connections/CSConnRDBMS.h"

#include "engine/connections/COConnKeepAliveThreadable.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSThread.h"
#include "engine/runtime/ICSThreadCenter.h"

namespace {
constexpr const char* kStopped = "Connection is stopped.";
constexpr const char* kReconnectQueryError = "Reconnect with session query error: ";
}  // namespace

CSConnRDBMS::CSConnRDBMS(ICSAppFactory* appFactory, CMConnSessionConfig* sessionConfig, CMObject* owner)
    : m_owner(owner), m_appFactory(appFactory), m_sessionConfig(sessionConfig) {}

CSConnRDBMS::~CSConnRDBMS() { delete m_sessionConfig; }

std::int32_t CSConnRDBMS::reportError(const std::string& code, const std::string& message) {
    return static_cast<std::int32_t>(reportEngineError(m_appFactory, code, message));
}

std::int32_t CSConnRDBMS::checkStopped() {
    CMConnSession* session = getSession();
    if (session != nullptr && session->stopped.load()) return reportError("", kStopped);
    return 0;
}

std::int32_t CSConnRDBMS::connect() {
    if (std::int32_t code = checkStopped()) return code;
    CMConnSession* session = getSession();
    if (session == nullptr || session->isConnected()) return 0;
    stopKeepAlive();
    // The native handle changes only under both locks, so that a cancel never meets a handle being replaced.
    lockStatement();
    lockConnection();
    const std::int32_t code = _connect();
    if (code == 0) {
        startKeepAlive();
        session->inTransaction = false;
    }
    unlockConnection();
    unlockStatement();
    return code;
}

std::int32_t CSConnRDBMS::disconnect() {
    CMConnSession* session = getSession();
    if (session == nullptr || !session->isConnected()) return 0;
    stopKeepAlive();
    lockStatement();
    lockConnection();
    const std::int32_t code = _disconnect();
    if (code == 0) session->inTransaction = false;
    unlockConnection();
    unlockStatement();
    return code;
}

std::int32_t CSConnRDBMS::useDatabase(const std::string& name) {
    if (std::int32_t code = checkStopped()) return code;
    lockConnection();
    const std::int32_t code = _useDatabase(name);
    unlockConnection();
    return code;
}

std::int32_t CSConnRDBMS::cancel() {
    CMConnSession* session = getSession();
    if (session == nullptr) return 0;
    lockConnection();
    session->cancelRequested = true;
    const std::int32_t code = _cancel();
    unlockConnection();
    return code;
}

std::int32_t CSConnRDBMS::stop() {
    CMConnSession* session = getSession();
    if (session == nullptr) return 0;
    lockConnection();
    session->stopped = true;
    const std::int32_t code = _cancel();
    unlockConnection();
    return code;
}

std::int32_t CSConnRDBMS::execute(const std::string& sql, CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = checkStopped()) return code;
    lockStatement();
    if (std::int32_t code = _beforeExecute()) {
        unlockStatement();
        _endStatement();
        return code;
    }
    CMConnSession* session = getSession();
    const std::string database = session != nullptr ? session->databaseName : std::string();
    if (!database.empty()) {
        unlockStatement();
        lockConnection();
        if (std::int32_t code = _useDatabase(database)) {
            _afterExecute();
            unlockConnection();
            _endStatement();
            return code;
        }
        unlockConnection();
        lockStatement();
    }
    // A reconnect inside _execute runs the configuration's statements through execute, which would overwrite
    // the entry of this statement; keep it apart.
    const std::int64_t entry = _logStatementBegin(sql);
    m_historyEntry = entry;
    CMSQLResult* first = nullptr;
    const std::int32_t code = _execute(sql, &first);
    m_historyEntry = entry;
    _logStatementEnd(entry);
    if (code != 0) {
        _logStatementError(entry, _lastErrorMessage());
        _releaseResult(first);
        delete first;
        _afterExecute();
        unlockStatement();
        _endStatement();
        return code;
    }
    if (std::int32_t after = _afterExecute()) {
        _releaseResult(first);
        delete first;
        unlockStatement();
        _endStatement();
        return after;
    }
    if (first == nullptr) {
        unlockStatement();
        _endStatement();
    } else {
        first->holdsStatementLock = true;
    }
    if (result != nullptr) {
        *result = first;
    } else if (first != nullptr) {
        freeResult(first);
    }
    return 0;
}

std::int32_t CSConnRDBMS::nextResult(CMSQLResult* current, CMSQLResult** next) {
    if (next != nullptr) *next = nullptr;
    if (std::int32_t code = checkStopped()) {
        _releaseResult(current);
        endResultStatement(current);
        _endStatement();
        return code;
    }
    CMSQLResult* following = nullptr;
    const std::int32_t code = _nextResult(current, &following);
    if (code != 0) {
        _logStatementError(m_historyEntry, _lastErrorMessage());
        _releaseResult(following);
        delete following;
        endResultStatement(current);
        _endStatement();
        return code;
    }
    if (following == nullptr) {
        endResultStatement(current);
        _endStatement();
    } else if (current != nullptr) {
        // The statement goes on: its lock passes to the following result.
        following->holdsStatementLock = current->holdsStatementLock;
        current->holdsStatementLock = false;
    }
    if (next != nullptr) {
        *next = following;
    } else if (following != nullptr) {
        freeResult(following);
    }
    return 0;
}

void CSConnRDBMS::releaseResult(CMSQLResult* result) {
    if (result == nullptr) return;
    _releaseResult(result);
    endResultStatement(result);
    _endStatement();
}

void CSConnRDBMS::endResultStatement(CMSQLResult* result) {
    if (result == nullptr || !result->holdsStatementLock) return;
    result->holdsStatementLock = false;
    unlockStatement();
}

void CSConnRDBMS::freeResult(CMSQLResult* result) {
    if (result == nullptr) return;
    releaseResult(result);
    delete result;
}

std::int32_t CSConnRDBMS::executeAndDiscard(const std::string& sql) {
    if (std::int32_t code = checkStopped()) return code;
    CMSQLResult* current = nullptr;
    std::int32_t first = execute(sql, &current);
    while (current != nullptr) {
        CMSQLResult* next = nullptr;
        const std::int32_t code = nextResult(current, &next);
        if (first == 0) first = code;
        delete current;
        current = next;
    }
    _endStatement();
    return first;
}

std::int32_t CSConnRDBMS::executeQuery(const std::string& sql, CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (std::int32_t code = checkStopped()) return code;
    CMSQLResult* current = nullptr;
    if (std::int32_t code = execute(sql, &current)) {
        _endStatement();
        return code;
    }
    while (current != nullptr) {
        if (current->dataset != nullptr) {
            if (result != nullptr) {
                *result = current;
            } else {
                freeResult(current);
            }
            break;
        }
        CMSQLResult* next = nullptr;
        const std::int32_t code = nextResult(current, &next);
        delete current;
        if (code != 0) {
            _endStatement();
            return code;
        }
        current = next;
    }
    _endStatement();
    return 0;
}

void CSConnRDBMS::_endStatement() {
    resetKeepAlive();
    if (CMConnSession* session = getSession()) session->cancelRequested = false;
}

void CSConnRDBMS::lockConnection() {
    CMConnSession* session = getSession();
    if (session != nullptr && session->connectionLock != nullptr) session->connectionLock->lock();
}

void CSConnRDBMS::unlockConnection() {
    CMConnSession* session = getSession();
    if (session != nullptr && session->connectionLock != nullptr) session->connectionLock->unlock();
}

void CSConnRDBMS::lockStatement() {
    CMConnSession* session = getSession();
    if (session != nullptr && session->statementLock != nullptr) session->statementLock->lock();
}

void CSConnRDBMS::unlockStatement() {
    CMConnSession* session = getSession();
    if (session != nullptr && session->statementLock != nullptr) session->statementLock->unlock();
}

namespace {

// Hands a keep-alive thread to the thread centre, which waits for it and deletes it (and its body).
void retireKeepAliveThread(ICSAppFactory* appFactory, ICSThread* thread) {
    thread->stop();
    ICSThreadCenterFactory* centres = appFactory != nullptr ? appFactory->getThreadCenterFactory() : nullptr;
    ICSThreadCenter* centre = centres != nullptr ? centres->getShared() : nullptr;
    if (centre != nullptr) centre->waitAndDeleteAttachedAsync(thread);
}

}  // namespace

void CSConnRDBMS::startKeepAlive() {
    CMConnSession* session = getSession();
    if (session == nullptr) return;
    CMServerSettings* settings = session->getServerSettings();
    lockConnection();
    if (session->keepAliveThread != nullptr) {
        retireKeepAliveThread(m_appFactory, session->keepAliveThread);
        session->keepAliveThread = nullptr;
    }
    if (settings != nullptr && settings->isKeepAlive() && settings->getKeepAliveInterval() > 0 &&
        session->isConnected() && m_appFactory != nullptr) {
        auto* body = new COConnKeepAliveThreadable(m_appFactory, session, m_owner,
                                                   settings->getKeepAliveInterval() * 1000);
        ICSThread* thread = m_appFactory->getThreadFactory()->create(body, 1);
        ICSThreadCenter* centre = m_appFactory->getThreadCenterFactory()->getShared();
        if (centre != nullptr && centre->addThread(thread)) {
            session->keepAliveThread = thread;
            thread->start();
        } else {
            delete thread;
        }
    }
    unlockConnection();
}

void CSConnRDBMS::stopKeepAlive() {
    CMConnSession* session = getSession();
    if (session == nullptr) return;
    lockConnection();
    if (session->keepAliveThread != nullptr) {
        retireKeepAliveThread(m_appFactory, session->keepAliveThread);
        session->keepAliveThread = nullptr;
    }
    unlockConnection();
}

void CSConnRDBMS::resetKeepAlive() {
    CMConnSession* session = getSession();
    if (session == nullptr) return;
    lockConnection();
    if (session->keepAliveThread != nullptr) {
        session->keepAliveThread->resume();
    } else {
        startKeepAlive();
    }
    unlockConnection();
}

std::int32_t CSConnRDBMS::reconnect() {
    stopKeepAlive();
    lockStatement();
    lockConnection();
    const std::int32_t connected = _connect();
    unlockConnection();
    unlockStatement();
    if (connected != 0) return connected;
    if (m_sessionConfig == nullptr) return 0;
    const std::vector<std::string> statements = m_sessionConfig->statements;
    for (const std::string& statement : statements) {
        const std::int32_t code = executeAndDiscard(statement);
        if (code == 0) continue;
        std::string name;
        std::string message;
        ICSErrorCenter* errors = m_appFactory != nullptr ? m_appFactory->getErrorCenterFactory()->getShared() : nullptr;
        if (errors != nullptr) errors->takeError(code, name, message);
        return reportError(name, kReconnectQueryError + message);
    }
    return 0;
}

namespace {
ICSHistoryLogCenter* historyCenter(ICSAppFactory* appFactory) {
    ICSHistoryLogCenterFactory* factory = appFactory != nullptr ? appFactory->getHistoryLogCenterFactory() : nullptr;
    return factory != nullptr ? factory->sharedCenter(nullptr) : nullptr;
}
}  // namespace

// The query log is opened once per connection object; a configuration with its history flag cleared keeps its
// statements out of the history.
std::int64_t CSConnRDBMS::_logStatementBegin(const std::string& sql) {
    if (m_sessionConfig != nullptr && !m_sessionConfig->writeHistory) return ICSHistoryLogCenter::kNoEntry;
    ICSHistoryLogCenter* centre = historyCenter(m_appFactory);
    if (centre == nullptr) return ICSHistoryLogCenter::kNoEntry;
    if (m_historyLogId == -1) m_historyLogId = centre->openQueryLog();
    return centre->logStatement(m_historyLogId, getSession(), "", sql);
}

void CSConnRDBMS::_logStatementError(std::int64_t entry, const std::string& message) {
    if (m_sessionConfig != nullptr && !m_sessionConfig->writeHistory) return;
    ICSHistoryLogCenter* centre = historyCenter(m_appFactory);
    if (centre == nullptr) return;
    if (m_historyLogId == -1) m_historyLogId = centre->openQueryLog();
    centre->logError(m_historyLogId, entry, getSession(), "", message);
}

void CSConnRDBMS::_logStatementEnd(std::int64_t entry) {
    if (m_historyLogId == -1) return;
    if (ICSHistoryLogCenter* centre = historyCenter(m_appFactory)) centre->finishStatement(m_historyLogId, entry);
}
