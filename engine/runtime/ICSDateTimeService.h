// The date-time service: the current time in the forms the engine needs, conversions between them, and a
// network-time query.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/STDateTime.h"

// Time points are microseconds since 1970-01-01 UTC, seconds are seconds since then, monotonic values are the
// steady clock's nanoseconds (for durations only). The conversions cannot fail.
class ICSDateTimeService {
public:
    // Which public network-time server to ask: the first for 0 and 1, then the second to fourth.
    enum TimeServer : int {
        TimeServerDefault = 0,
        TimeServerFirst = 1,
        TimeServerSecond = 2,
        TimeServerThird = 3,
        TimeServerFourth = 4
    };

    virtual ~ICSDateTimeService() = default;

    // UTC computed arithmetically, or local time by the platform's time zone rules.
    virtual STDateTime toDateTime(std::int64_t seconds, bool inUTC) = 0;
    virtual STDateTime nowUTC() = 0;
    virtual STDateTime nowLocal() = 0;
    virtual std::int64_t nowTimePoint() = 0;
    virtual std::int64_t nowMonotonic() = 0;
    virtual std::int64_t nowSeconds() = 0;
    // The network time in seconds, 0 when no answer came within the time-out (milliseconds; below 1 waits
    // until the query ends). Never reports an error.
    virtual std::int64_t obtainNetworkTime() = 0;
    virtual std::int64_t obtainNetworkTime(int timeoutMilliseconds) = 0;
    virtual std::int64_t obtainNetworkTime(int timeoutMilliseconds, TimeServer server) = 0;
    // UTC with the whole milliseconds of the second (-1.0 when they are 0).
    virtual STDateTime toDateTime(std::int64_t timePoint) = 0;
    virtual STDateTime toDateTimeUTC(std::int64_t seconds) = 0;
    // The record read as UTC.
    virtual std::int64_t toTimePoint(const STDateTime& dateTime) = 0;
    virtual std::int64_t fromSeconds(std::int64_t seconds) = 0;
    // The record read as UTC; milliseconds are ignored.
    virtual std::int64_t toSeconds(const STDateTime& dateTime) = 0;
    virtual std::int64_t toSeconds(std::int64_t timePoint) = 0;
};

// `create` makes a new service for the caller.
class ICSDateTimeServiceFactory : public ICSFactory {
public:
    virtual ICSDateTimeService* create() = 0;
};
