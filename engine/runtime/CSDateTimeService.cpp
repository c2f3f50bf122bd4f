// Date and time: clock readings and the conversions between time points, seconds and broken-down records.
#include "engine/runtime/CSDateTimeService.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSSocketService.h"
#include "engine/runtime/ICSThread.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/NumberText.h"

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (years counted from March, eras of 400 years).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The UTC record of seconds since 1970 (the inverse computation, day 719468 = 0000-03-01).
STDateTime civilFromSeconds(std::int64_t seconds) {
    const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    const std::int64_t inDay = seconds - days * kSecondsPerDay;
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    STDateTime record;
    record.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    record.month = static_cast<std::int32_t>(month);
    record.day = static_cast<std::int32_t>(day);
    record.hour = static_cast<std::int32_t>(inDay / 3600);
    record.minute = static_cast<std::int32_t>(inDay % 3600 / 60);
    record.second = static_cast<std::int32_t>(inDay % 60);
    return record;
}

std::int64_t secondsOfRecord(const STDateTime& r) {
    return daysFromCivil(r.year, r.month, r.day) * kSecondsPerDay + static_cast<std::int64_t>(r.hour) * 3600 +
           static_cast<std::int64_t>(r.minute) * 60 + r.second;
}

std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return result;
}

constexpr std::int64_t kSecondsFrom1900To1970 = 2208988800LL;

// A whole server reply: mode 4 (server), a protocol version from 1 to 4, a stratum from 1 to 15 (0 is a refusal,
// 16 an unsynchronised clock) and a transmit time stamp.
bool isServerReply(const COQuickBinaryBuffer& reply) {
    if (reply.length() < 48) return false;
    const unsigned char* bytes = reply.data();
    const int mode = bytes[0] & 0x7;
    const int version = (bytes[0] >> 3) & 0x7;
    const int stratum = bytes[1];
    const bool stamped = bytes[40] != 0 || bytes[41] != 0 || bytes[42] != 0 || bytes[43] != 0;
    return mode == 4 && version >= 1 && version <= 4 && stratum >= 1 && stratum <= 15 && stamped;
}

// What the caller, the query thread and the clean-up thread share. The result, the socket and the given-up flag
// are the only values read and written by two threads at once; the socket and the flag under the lock.
struct NetworkTimeQuery {
    ICSAppFactory* appFactory = nullptr;
    std::unique_ptr<ICSSocketService> sockets;
    std::atomic<std::int64_t> result{0};
    std::mutex lock;
    STSocketRecord* socket = nullptr;
    bool gaveUp = false;
    std::string host;
    std::uint16_t port = 123;

    // Drops a failure the socket service posted: the query itself never reports one.
    void discard(std::int32_t error) { discardEngineError(appFactory, static_cast<std::uint32_t>(error)); }

    void run() {
        if (std::int32_t error = sockets->initialize()) return discard(error);
        std::vector<STResolvedAddress> addresses;
        if (std::int32_t error = sockets->resolveHost(host, addresses)) return discard(error);
        const STResolvedAddress* target = nullptr;
        for (const auto& address : addresses) {
            if (address.kind == STResolvedAddress::kIPv4) {
                target = &address;
                break;
            }
        }
        if (target == nullptr) return;  // the socket is IPv4: an IPv6-only host cannot be asked
        STSocketRecord* made = nullptr;
        const std::int32_t created =
            sockets->createSocket(ICSSocketService::kSocketDatagram, ICSSocketService::kFamilyIPv4, made);
        {
            std::lock_guard guard(lock);
            socket = made;  // closed and deleted by finish, whatever happens here
            // The caller gave up before the socket existed: nobody would abort its receive.
            if (gaveUp) return;
        }
        if (created != 0) return discard(created);
        unsigned char request[48] = {0x1B};  // leap indicator 0, version 3, mode 3 (client)
        COBinaryBuffer packet;
        packet.append(request, sizeof request);
        if (std::int32_t error = sockets->sendTo(made, target->address, port, packet)) return discard(error);
        // Only the server asked may answer: datagrams from any other address or port are passed over.
        COQuickBinaryBuffer reply;
        for (;;) {
            COQuickBinaryBuffer received;
            std::string from;
            std::uint16_t fromPort = 0;
            if (std::int32_t error = sockets->receiveFrom(made, 48, received, from, fromPort)) return discard(error);
            if (from == target->address && sockets->networkToHost16(fromPort) == port) {
                reply = std::move(received);
                break;
            }
        }
        if (!isServerReply(reply)) return;
        const unsigned char* t = reply.data() + 40;  // transmit time stamp, seconds since 1900, big-endian
        const std::uint32_t seconds = (static_cast<std::uint32_t>(t[0]) << 24) |
                                      (static_cast<std::uint32_t>(t[1]) << 16) |
                                      (static_cast<std::uint32_t>(t[2]) << 8) | static_cast<std::uint32_t>(t[3]);
        result.store(static_cast<std::int64_t>(seconds) - kSecondsFrom1900To1970);
    }

    // Ends a receive that still waits; the socket is closed later, once the query thread has finished.
    void abort() {
        std::lock_guard guard(lock);
        gaveUp = true;
        if (socket != nullptr) discard(sockets->abortSocket(socket));
    }

    // After the query thread has ended: closes the socket and ends the service.
    void finish() {
        std::lock_guard guard(lock);
        if (socket != nullptr) {
            discard(sockets->closeSocket(socket));
            delete socket;
            socket = nullptr;
        }
        discard(sockets->uninitialize());
    }
};

}  // namespace

CSDateTimeService_STD::CSDateTimeService_STD(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_timeHosts{"pool.ntp.org", "0.pool.ntp.org", "1.pool.ntp.org", "time.nist.gov"},
      m_timePort(123) {}

void CSDateTimeService_STD::setTimeServers(std::vector<std::string> hosts, std::uint16_t port) {
    m_timeHosts = std::move(hosts);
    m_timePort = port;
}

STDateTime CSDateTimeService_STD::toDateTime(std::int64_t seconds, bool inUTC) {
    if (inUTC) return civilFromSeconds(seconds);
    STDateTime record;
    std::tm tm{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    if (localtime_r(&t, &tm) == nullptr) return record;
    // A broken-down time without a date stays without one (year and month 0) rather than 1900-01.
    const bool noDate = tm.tm_year == 0 && tm.tm_mon == 0 && tm.tm_mday == 0;
    record.year = noDate ? 0 : tm.tm_year + 1900;
    record.month = noDate ? 0 : tm.tm_mon + 1;
    record.day = tm.tm_mday;
    record.hour = tm.tm_hour;
    record.minute = tm.tm_min;
    record.second = tm.tm_sec;
    return record;
}

STDateTime CSDateTimeService_STD::now(bool inUTC) {
    const std::int64_t timePoint = nowTimePoint();
    const std::int64_t seconds = floorDiv(timePoint, kMicrosPerSecond);
    STDateTime record = toDateTime(seconds, inUTC);
    record.milliseconds = static_cast<double>((timePoint - seconds * kMicrosPerSecond) / 1000);
    record.fromClock = true;
    return record;
}

STDateTime CSDateTimeService_STD::nowUTC() { return now(true); }
STDateTime CSDateTimeService_STD::nowLocal() { return now(false); }

std::int64_t CSDateTimeService_STD::nowTimePoint() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t CSDateTimeService_STD::nowMonotonic() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t CSDateTimeService_STD::nowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

STDateTime CSDateTimeService_STD::toDateTime(std::int64_t timePoint) {
    const std::int64_t seconds = floorDiv(timePoint, kMicrosPerSecond);
    STDateTime record = toDateTime(seconds, true);
    const std::int64_t millis = (timePoint - seconds * kMicrosPerSecond) / 1000;
    if (millis != 0) record.milliseconds = static_cast<double>(millis);
    return record;
}

STDateTime CSDateTimeService_STD::toDateTimeUTC(std::int64_t seconds) { return toDateTime(fromSeconds(seconds)); }

std::int64_t CSDateTimeService_STD::toTimePoint(const STDateTime& dateTime) {
    std::int64_t millis = saturatingMultiply(secondsOfRecord(dateTime), 1000);
    if (compareDoubles(dateTime.milliseconds, 0.0) == 1) millis += static_cast<std::int64_t>(dateTime.milliseconds);
    return saturatingMultiply(millis, 1000);
}

std::int64_t CSDateTimeService_STD::fromSeconds(std::int64_t seconds) {
    return saturatingMultiply(seconds, kMicrosPerSecond);
}

std::int64_t CSDateTimeService_STD::toSeconds(const STDateTime& dateTime) { return secondsOfRecord(dateTime); }

std::int64_t CSDateTimeService_STD::toSeconds(std::int64_t timePoint) { return floorDiv(timePoint, kMicrosPerSecond); }

std::int64_t CSDateTimeService_STD::obtainNetworkTime() { return obtainNetworkTime(0); }

std::int64_t CSDateTimeService_STD::obtainNetworkTime(int timeoutMilliseconds) {
    return obtainNetworkTime(timeoutMilliseconds, TimeServerDefault);
}

std::int64_t CSDateTimeService_STD::obtainNetworkTime(int timeoutMilliseconds, TimeServer server) {
    if (m_appFactory == nullptr || m_timeHosts.empty()) return 0;
    auto query = std::make_shared<NetworkTimeQuery>();
    query->appFactory = m_appFactory;
    query->sockets.reset(m_appFactory->getSocketServiceFactory()->create());
    const size_t index = server <= TimeServerFirst ? 0 : static_cast<size_t>(server) - 1;
    query->host = m_timeHosts[index < m_timeHosts.size() ? index : 0];
    query->port = m_timePort;

    ICSThreadFactory* threads = m_appFactory->getThreadFactory();
    std::unique_ptr<ICSThread> queryThread(threads->create([query](std::atomic<bool>*) { query->run(); }));
    queryThread->start();

    if (timeoutMilliseconds < 1) {
        queryThread->wait();
        query->finish();
        return query->result.load();
    }

    queryThread->waitFor(timeoutMilliseconds);
    query->abort();
    const std::int64_t result = query->result.load();

    // The query may still be resolving or receiving: a clean-up thread waits for it in the background, so the
    // caller never waits longer than its time-out.
    ICSThread* queryRun = queryThread.release();
    ICSThread* cleanup = threads->create([query, queryRun](std::atomic<bool>*) {
        queryRun->wait();
        query->finish();
        delete queryRun;
    });
    ICSThreadCenter* centre = m_appFactory->getThreadCenterFactory()->getShared();
    if (centre != nullptr && centre->addThread(cleanup)) {
        cleanup->start();
        centre->waitAndDeleteAttachedAsync(cleanup);
    } else {
        cleanup->runAndJoin();  // the engine is shutting down: nobody would reap the thread
        delete cleanup;
    }
    return result;
}
