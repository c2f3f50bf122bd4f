// The HTTP tunnel's connection: requests through the tunnel, results read from its reply one result set at a time.
#include "engine/connections/CSConnRDBMSHTTP.h"

#include "engine/datasets/ICSHTTPTunnel.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMSQLResultHTTP.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ICSObjectFactory.h"

CSConnRDBMSHTTP::CSConnRDBMSHTTP(ICSAppFactory* appFactory, CMConnSessionHTTP* session, CMConnSessionConfig* config,
                                 CMObject* owner)
    : CSConnRDBMS(appFactory, config, owner), m_session(session) {
    CMServerSettings* settings = session != nullptr ? session->getServerSettings() : nullptr;
    if (settings != nullptr) {
        m_tunnel.reset(appFactory->getHTTPTunnelFactory()->createHTTPTunnel(settings->getServerType(), session, config));
    }
}

CSConnRDBMSHTTP::~CSConnRDBMSHTTP() = default;

CMConnSession* CSConnRDBMSHTTP::getSession() { return m_session; }

std::int32_t CSConnRDBMSHTTP::_reportLastError() {
    const std::string number = std::to_string(m_lastErrorNumber);
    return reportError(number, number + " - " + m_lastErrorMessage);
}

std::int32_t CSConnRDBMSHTTP::reportScriptError(std::int32_t number, const std::string& message) {
    return reportError(std::to_string(number), message);
}

std::int32_t CSConnRDBMSHTTP::_connect() {
    if (!m_tunnel) return reportError("", "The HTTP tunnel is not available.");
    std::int32_t number = 0;
    std::string message;
    if (std::int32_t code = m_tunnel->connect(m_session->databaseName, number, message)) return code;
    if (number > 0) return reportScriptError(number, message);
    m_session->connected = true;
    return 0;
}

std::int32_t CSConnRDBMSHTTP::_disconnect() {
    const std::int32_t code = m_tunnel ? m_tunnel->disconnect() : 0;
    m_session->connected = false;
    return code;
}

std::int32_t CSConnRDBMSHTTP::_cancel() { return m_tunnel ? m_tunnel->cancel() : 0; }

std::int32_t CSConnRDBMSHTTP::readNext(COBuffer* reply, std::int64_t position, CMSQLResult** result) {
    CMServerSettings* settings = m_session->getServerSettings();
    CMDataset* dataset = m_appFactory->getObjectFactory()->createDataset(
        settings->getServerType(), settings, static_cast<std::int64_t>(m_session->serverVersion));
    auto* made = new CMSQLResultHTTP(m_session, dataset, reply, nullptr);
    made->basePosition = position;
    *result = made;
    m_lastErrorNumber = 0;
    m_lastErrorMessage.clear();
    std::string information;
    const std::int32_t code = m_tunnel->readResultHeader(made, m_lastErrorNumber, m_lastErrorMessage, information);
    CMConnSessionConfig* config = getSessionConfig();
    if (config != nullptr && config->hasEventType(kExtraInfoTunnelText) && config->extraInfoCallback) {
        config->extraInfoCallback(kExtraInfoTunnelText, information, information, nullptr);
    }
    if (code != 0) return code;
    if (m_lastErrorNumber >= 1) return _reportLastError();
    return 0;
}

std::int32_t CSConnRDBMSHTTP::_execute(const std::string& sql, CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (!m_tunnel) return reportError("", "The HTTP tunnel is not available.");
    COBuffer* reply = nullptr;
    std::int32_t number = 0;
    std::string message;
    if (std::int32_t code = m_tunnel->executeQuery(sql, m_session->databaseName, reply, number, message)) {
        delete reply;
        return code;
    }
    if (number >= 1) {
        delete reply;
        return reportScriptError(number, message);
    }
    if (reply == nullptr) return 0;
    CMSQLResult* first = nullptr;
    const std::int32_t code = readNext(reply, 0, &first);
    if (result != nullptr) {
        *result = first;
    } else {
        _releaseResult(first);
        delete first;
    }
    return code;
}

std::int32_t CSConnRDBMSHTTP::_nextResult(CMSQLResult* current, CMSQLResult** next) {
    if (next != nullptr) *next = nullptr;
    auto* previous = dynamic_cast<CMSQLResultHTTP*>(current);
    if (previous == nullptr || previous->response == nullptr) return 0;
    // The next result set starts where this one ends: read past whatever rows the caller left.
    if (!previous->complete) {
        if (std::int32_t code = m_tunnel->skipResult(previous)) return code;
    }
    COBuffer* reply = previous->response;
    const std::int64_t position = previous->endPosition();
    // The reply goes with the chain: the next result takes it over, or it ends here with the last one.
    previous->response = nullptr;
    previous->nativeResult = nullptr;
    if (!previous->hasMore) {
        delete reply;
        return 0;
    }
    CMSQLResult* following = nullptr;
    const std::int32_t code = readNext(reply, position, &following);
    if (next != nullptr) {
        *next = following;
    } else {
        _releaseResult(following);
        delete following;
    }
    return code;
}

void CSConnRDBMSHTTP::_releaseResult(CMSQLResult* result) {
    auto* reply = dynamic_cast<CMSQLResultHTTP*>(result);
    if (reply == nullptr || reply->response == nullptr) return;
    delete reply->response;
    reply->response = nullptr;
    reply->nativeResult = nullptr;
}
