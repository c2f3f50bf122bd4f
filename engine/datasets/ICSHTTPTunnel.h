// The reader of HTTP-tunnel replies as the datasets use it. Declared here, below the connection layer that
// implements the tunnel and registers its factory with the application factory.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMSQLResult;

class ICSHTTPTunnel {
public:
    virtual ~ICSHTTPTunnel() = default;
    // Reads the field descriptions of the reply held in the result (once per result); with `buildObjects` appends a
    // PostgreSQL field per column to the result's dataset. 0, or a positive code for a malformed reply.
    virtual std::int32_t readFields(CMSQLResult* result, bool buildObjects) = 0;
    // Reads rows of the reply (the fields first when they were not read) until the maximum (0: no limit) or the
    // reply's row count; each row is appended to the dataset when `buildObjects` is set and counted in `fetched`
    // and in the result's fetched-row counter.
    virtual std::int32_t readRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched,
                                  bool buildObjects) = 0;
};

// `createHTTPTunnel` makes a tunnel reader for a server kind (2 PostgreSQL; null for others), owned by the caller.
class ICSHTTPTunnelFactory : public ICSFactory {
public:
    virtual ICSHTTPTunnel* createHTTPTunnel(std::int32_t serverKind, void* settings, void* extra) = 0;
};
