// The connection through the HTTP tunnel: every connect and statement is a request to the tunnel script; results
// are read from the script's reply. No transaction statement, keep-alive or cancel goes over the wire.
#pragma once

#include <memory>
#include <string>

#include "engine/connections/CSConnRDBMS.h"

class CMConnSessionHTTP;
class COBuffer;
class CMSQLResultHTTP;
class ICSHTTPTunnel;

class CSConnRDBMSHTTP : public CSConnRDBMS {
public:
    CSConnRDBMSHTTP(ICSAppFactory* appFactory, CMConnSessionHTTP* session, CMConnSessionConfig* config,
                    CMObject* owner);
    ~CSConnRDBMSHTTP() override;

    std::int32_t beginTransaction() override { return 0; }
    std::int32_t commit() override { return 0; }
    std::int32_t rollback() override { return 0; }
    CMConnSession* getSession() override;
    std::int32_t _reportLastError() override;
    std::string _lastErrorMessage() override { return m_lastErrorMessage; }
    bool _hasError() override { return m_lastErrorNumber != 0; }
    std::int32_t _connect() override;
    std::int32_t _disconnect() override;
    std::int32_t _cancel() override;
    std::int32_t _execute(const std::string& sql, CMSQLResult** result) override;
    std::int32_t _nextResult(CMSQLResult* current, CMSQLResult** next) override;
    void _releaseResult(CMSQLResult* result) override;
    std::int32_t _useDatabase(const std::string&) override { return 0; }
    std::int32_t _keepAlive() override { return 0; }

private:
    // Makes the result over the reply at the position and reads its header, as _execute and _nextResult share.
    std::int32_t readNext(COBuffer* reply, std::int64_t position, CMSQLResult** result);
    std::int32_t reportScriptError(std::int32_t number, const std::string& message);

    CMConnSessionHTTP* m_session;  // not owned
    std::unique_ptr<ICSHTTPTunnel> m_tunnel;
    std::string m_lastErrorMessage;
    std::int32_t m_lastErrorNumber = 0;
};
