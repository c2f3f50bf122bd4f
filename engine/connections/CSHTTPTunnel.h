// The HTTP tunnel: every connect and every query is one multipart POST to the tunnel script, whose binary reply is
// checked and read here, result set by result set. The script keeps no state between requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/datasets/ICSHTTPTunnel.h"

class CMConnSessionConfig;
class CMConnSessionHTTP;
class CMSQLResultHTTP;
class ICSHTTP;
struct STHTTPRequest;
struct STHTTPResponse;

// The reply format's constants.
namespace HTTPTunnelReply {
inline constexpr std::int32_t kSignature = 1111;
inline constexpr std::int32_t kHeaderSize = 16;
inline constexpr std::int32_t kResultHeaderSize = 32;
// Scripts up to this version cannot take queries in Base64.
inline constexpr std::int32_t kLastVersionWithoutBase64 = 200;
}  // namespace HTTPTunnelReply

class CSHTTPTunnel : public ICSHTTPTunnel {
public:
    // Without a session the tunnel only reads replies (the datasets' use).
    CSHTTPTunnel(ICSAppFactory* appFactory, CMConnSessionHTTP* session, CMConnSessionConfig* config);
    ~CSHTTPTunnel() override;

    std::int32_t connect(const std::string& database, std::int32_t& errorNumber, std::string& errorMessage) override;
    std::int32_t disconnect() override { return 0; }
    std::int32_t executeQuery(const std::string& query, const std::string& database, COBuffer*& results,
                              std::int32_t& errorNumber, std::string& errorMessage) override;
    std::int32_t cancel() override { return 0; }
    std::int32_t readResultHeader(CMSQLResult* result, std::int32_t& errorNumber, std::string& errorMessage,
                                  std::string& information) override;
    std::int32_t readFields(CMSQLResult*, bool) override { return 0; }
    std::int32_t readRows(CMSQLResult*, std::int64_t, std::int64_t& fetched, bool) override {
        fetched = 0;
        return 0;
    }
    std::int32_t skipResult(CMSQLResult* result) override;

    virtual void prepareTunnelRequest() = 0;
    virtual void addConnectAction();
    virtual void addQueryAction(const std::string& query);
    virtual std::int64_t parseServerVersion(const std::string& text);

    // True when the URL sends the form (with the database password) unencrypted to a host other than this
    // machine: plain "http://" to anything but loopback.
    static bool sendsPasswordInClear(const std::string& url);

protected:
    // Records a protocol failure ("CCErrorHTTP") and returns its number.
    std::int32_t fail(const std::string& message);
    // Sends the prepared request; the reply in `response` (owned by the caller).
    std::int32_t send(std::unique_ptr<STHTTPResponse>& response);
    // Checks the reply header at the start of the body; the script's error number in `errorNumber`, the read
    // position after the header in `offset`.
    std::int32_t checkReplyHeader(const STHTTPResponse& response, std::int64_t& offset, std::int32_t& errorNumber);
    CMSQLResultHTTP* resultOf(CMSQLResult* result);

    ICSAppFactory* m_appFactory;
    CMConnSessionHTTP* m_session;  // not owned
    std::unique_ptr<STHTTPRequest> m_request;
    std::unique_ptr<ICSHTTP> m_http;
    std::int32_t m_statementCount = 0;
    std::string m_database;
    bool m_encodeBase64 = false;
    CMConnSessionConfig* m_config;  // not owned
};

class CSHTTPTunnel_PGSQL final : public CSHTTPTunnel {
public:
    using CSHTTPTunnel::CSHTTPTunnel;

    std::int32_t readFields(CMSQLResult* result, bool buildObjects) override;
    std::int32_t readRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched,
                          bool buildObjects) override;
    void prepareTunnelRequest() override;
    void addQueryAction(const std::string& query) override;
};
