// The HTTP tunnel: the connect and query requests to the tunnel script and the reader of its replies. Declared here,
// below the connection layer that implements the tunnel and registers its factory with the application factory,
// since the datasets read their rows through it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMSQLResult;
class COBuffer;

// Results are 0 or the error centre's number of a failure of the protocol itself (code text "CCErrorHTTP"). A
// failure the script reports is no failure of these operations: its number (above 0) and message are handed out.
class ICSHTTPTunnel {
public:
    virtual ~ICSHTTPTunnel() = default;
    virtual std::int32_t connect(const std::string& database, std::int32_t& errorNumber, std::string& errorMessage) = 0;
    // Nothing is sent: the script keeps no state between requests.
    virtual std::int32_t disconnect() = 0;
    // Runs the query after the session statements; `results` receives the reply's result sets of the query (a new
    // buffer owned by the caller), none when the script reported an error.
    virtual std::int32_t executeQuery(const std::string& query, const std::string& database, COBuffer*& results,
                                      std::int32_t& errorNumber, std::string& errorMessage) = 0;
    virtual std::int32_t cancel() = 0;
    // Reads the header of the result set the result stands on.
    virtual std::int32_t readResultHeader(CMSQLResult* result, std::int32_t& errorNumber, std::string& errorMessage,
                                          std::string& information) = 0;
    // Reads the field descriptions of the result (once per result); with `buildObjects` appends a PostgreSQL field
    // per column to the result's dataset.
    virtual std::int32_t readFields(CMSQLResult* result, bool buildObjects) = 0;
    // Reads rows until the maximum (0 or less: no limit) or the result set's row count; each row is appended to the
    // dataset when `buildObjects` is set and counted in `fetched` and in the result's fetched-row counter. After the
    // last row the trailing byte tells whether another result set follows.
    virtual std::int32_t readRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched,
                                  bool buildObjects) = 0;
    // Reads the rest of the result set without keeping it.
    virtual std::int32_t skipResult(CMSQLResult* result) = 0;
};

// `createHTTPTunnel` makes a tunnel for a server kind (2 PostgreSQL; null for others) over a connection session
// (a CMConnSessionHTTP) and its session configuration (a CMConnSessionConfig, not owned); a tunnel made without a
// session only reads replies. Owned by the caller.
class ICSHTTPTunnelFactory : public ICSFactory {
public:
    virtual ICSHTTPTunnel* createHTTPTunnel(std::int32_t serverKind, void* session, void* config) = 0;
};
