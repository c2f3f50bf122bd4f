// Date and time: conversions across month, year and leap-year ends in UTC and in a fixed local time zone,
// and the network-time query against a UDP responder of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSDateTimeService.h"

namespace corelline::test {
namespace {

STDateTime record(int y, int mo, int d, int h, int mi, int s, double ms = -1.0) {
    STDateTime r;
    r.year = y;
    r.month = mo;
    r.day = d;
    r.hour = h;
    r.minute = mi;
    r.second = s;
    r.milliseconds = ms;
    return r;
}

void expectRecord(const STDateTime& actual, const STDateTime& expected, const std::string& what) {
    EXPECT_EQ(actual.year, expected.year) << what;
    EXPECT_EQ(actual.month, expected.month) << what;
    EXPECT_EQ(actual.day, expected.day) << what;
    EXPECT_EQ(actual.hour, expected.hour) << what;
    EXPECT_EQ(actual.minute, expected.minute) << what;
    EXPECT_EQ(actual.second, expected.second) << what;
    EXPECT_EQ(actual.milliseconds, expected.milliseconds) << what;
}

class DateTimeTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSDateTimeService> dates{CSAppFactory::instance()->getDateTimeServiceFactory()->create()};
};

TEST_F(DateTimeTest, UTCConversionsAcrossMonthAndLeapYearEnds) {
    struct Case {
        std::int64_t seconds;
        STDateTime utc;
    };
    const Case cases[] = {
        {0, record(1970, 1, 1, 0, 0, 0)},
        {-1, record(1969, 12, 31, 23, 59, 59)},
        {951825600, record(2000, 2, 29, 12, 0, 0)},  // a leap day of a year divisible by 400
        {951825600 + 12 * 3600, record(2000, 3, 1, 0, 0, 0)},
        {4107542400 - 1, record(2100, 2, 28, 23, 59, 59)},  // 2100 is not a leap year...
        {4107542400, record(2100, 3, 1, 0, 0, 0)},          // ...so March follows February 28
        {1735689599, record(2024, 12, 31, 23, 59, 59)},
        {1735689600, record(2025, 1, 1, 0, 0, 0)},
        {-2208988800, record(1900, 1, 1, 0, 0, 0)},
        {-62135596800, record(1, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.seconds);
        expectRecord(dates->toDateTime(c.seconds, true), c.utc, what);
        expectRecord(dates->toDateTimeUTC(c.seconds), c.utc, what);
        EXPECT_EQ(dates->toSeconds(c.utc), c.seconds) << what;
        EXPECT_EQ(dates->toTimePoint(c.utc), c.seconds * 1000000) << what;
    }
    // Day arithmetic through seconds: the day after each last day of a month.
    const int lastDays2024[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        std::int64_t next = dates->toSeconds(record(2024, month, lastDays2024[month - 1], 12, 0, 0)) + 86400;
        STDateTime after = dates->toDateTime(next, true);
        EXPECT_EQ(after.day, 1) << month;
        EXPECT_EQ(after.month, month % 12 + 1) << month;
        EXPECT_EQ(after.year, month == 12 ? 2025 : 2024) << month;
    }
}

TEST_F(DateTimeTest, TimePointsCarryWholeMilliseconds) {
    expectRecord(dates->toDateTime(std::int64_t{1500000}), record(1970, 1, 1, 0, 0, 1, 500.0), "1.5 s");
    expectRecord(dates->toDateTime(std::int64_t{1000000}), record(1970, 1, 1, 0, 0, 1, -1.0), "1 s");
    expectRecord(dates->toDateTime(std::int64_t{-1}), record(1969, 12, 31, 23, 59, 59, 999.0), "-1 us");
    EXPECT_EQ(dates->toTimePoint(record(1970, 1, 1, 0, 0, 1, 250.0)), 1250000);
    EXPECT_EQ(dates->toTimePoint(record(1970, 1, 1, 0, 0, 1, -1.0)), 1000000);
    EXPECT_EQ(dates->toSeconds(std::int64_t{-1}), -1);
    EXPECT_EQ(dates->fromSeconds(7), 7000000);

    STDateTime now = dates->nowUTC();
    EXPECT_TRUE(now.fromClock);
    EXPECT_GE(now.milliseconds, 0.0);
    EXPECT_LT(now.milliseconds, 1000.0);
    EXPECT_GE(now.year, 2024);
}

// Sets a fixed time zone for one test and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST_F(DateTimeTest, LocalTimeFollowsTheTimeZoneRules) {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");  // Central Europe, written out: no zone files needed
    struct Case {
        STDateTime utc;
        STDateTime local;
    };
    const Case cases[] = {
        {record(2024, 2, 29, 23, 30, 0), record(2024, 3, 1, 0, 30, 0)},    // leap day rolls into March
        {record(2023, 12, 31, 23, 0, 0), record(2024, 1, 1, 0, 0, 0)},     // and the year
        {record(2024, 3, 31, 0, 59, 59), record(2024, 3, 31, 1, 59, 59)},  // just before summer time
        {record(2024, 3, 31, 1, 0, 0), record(2024, 3, 31, 3, 0, 0)},      // the hour that does not exist
        {record(2024, 7, 31, 22, 0, 0), record(2024, 8, 1, 0, 0, 0)},      // summer month end
    };
    for (const auto& c : cases) {
        std::int64_t seconds = dates->toSeconds(c.utc);
        expectRecord(dates->toDateTime(seconds, false), c.local, std::to_string(seconds));
    }
    STDateTime local = dates->nowLocal();
    EXPECT_TRUE(local.fromClock);
}

// A network-time server of the test's own on 127.0.0.1: answers one request with a reply of the given length
// (0: stays silent) whose transmit time stamp says `seconds` since 1970, with the given first byte (leap
// indicator, version, mode) and stratum. With `forgeFirst`, another socket on 127.0.0.1 first sends the client a
// reply of its own saying `seconds` + 1000.
class TimeResponder {
public:
    TimeResponder(size_t replyLength, std::int64_t seconds, unsigned char head = 0x1C, unsigned char stratum = 2,
                  bool forgeFirst = false) {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, replyLength, seconds, head, stratum, forgeFirst] {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 5000) != 1) return;
            unsigned char request[64];
            sockaddr_in peer{};
            socklen_t peerLength = sizeof peer;
            ssize_t got =
                ::recvfrom(m_socket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&peer), &peerLength);
            m_requestOk = got == 48 && request[0] == 0x1B;
            if (replyLength == 0) return;
            auto replyFor = [&](std::int64_t at, unsigned char* reply) {
                reply[0] = head;
                reply[1] = stratum;
                const auto stamp = static_cast<std::uint32_t>(at + 2208988800LL);
                reply[40] = static_cast<unsigned char>(stamp >> 24);
                reply[41] = static_cast<unsigned char>(stamp >> 16);
                reply[42] = static_cast<unsigned char>(stamp >> 8);
                reply[43] = static_cast<unsigned char>(stamp);
            };
            if (forgeFirst) {
                const int forger = ::socket(AF_INET, SOCK_DGRAM, 0);
                unsigned char forged[48] = {};
                replyFor(seconds + 1000, forged);
                ::sendto(forger, forged, sizeof forged, 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
                ::close(forger);
            }
            unsigned char reply[48] = {};
            replyFor(seconds, reply);
            ::sendto(m_socket, reply, replyLength, 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
        });
    }
    ~TimeResponder() {
        m_thread.join();
        ::close(m_socket);
    }
    std::uint16_t port() const { return m_port; }
    bool requestOk() {
        m_thread.join();
        m_thread = std::thread([] {});
        return m_requestOk;
    }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;
    bool m_requestOk = false;
};

class NetworkTimeTest : public ::testing::Test {
protected:
    std::unique_ptr<CSDateTimeService_STD> service(std::uint16_t port) {
        auto s = std::make_unique<CSDateTimeService_STD>(CSAppFactory::instance());
        s->setTimeServers({"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1"}, port);
        return s;
    }
};

TEST_F(NetworkTimeTest, GoodReplyGivesTheTransmitSeconds) {
    const std::int64_t when = 1767225600;  // 2026-01-01
    {
        TimeResponder responder(48, when);
        EXPECT_EQ(service(responder.port())->obtainNetworkTime(5000), when);
        EXPECT_TRUE(responder.requestOk());
    }
    {
        TimeResponder responder(48, when + 1);
        // Without a time-out the caller waits for the query to end.
        EXPECT_EQ(service(responder.port())->obtainNetworkTime(0, ICSDateTimeService::TimeServerFourth), when + 1);
    }
}

TEST_F(NetworkTimeTest, OnlyTheServerAskedMayAnswer) {
    const std::int64_t when = 1767225600;
    TimeResponder responder(48, when, 0x1C, 2, true);
    EXPECT_EQ(service(responder.port())->obtainNetworkTime(5000), when);
}

struct ReplyHeadCase {
    const char* name;
    unsigned char head;
    unsigned char stratum;
};

class NetworkTimeReplyFields : public NetworkTimeTest, public ::testing::WithParamInterface<ReplyHeadCase> {};

TEST_P(NetworkTimeReplyFields, ReplyThatIsNoServerTimeGivesZero) {
    TimeResponder responder(48, 1767225600, GetParam().head, GetParam().stratum);
    EXPECT_EQ(service(responder.port())->obtainNetworkTime(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, NetworkTimeReplyFields,
                         ::testing::Values(ReplyHeadCase{"client_mode", 0x1B, 2},
                                           ReplyHeadCase{"broadcast_mode", 0x1D, 2},
                                           ReplyHeadCase{"version_zero", 0x04, 2},
                                           ReplyHeadCase{"version_five", 0x2C, 2},
                                           ReplyHeadCase{"refusal_stratum_zero", 0x1C, 0},
                                           ReplyHeadCase{"unsynchronised_stratum", 0x1C, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTimeTest, ShortReplyGivesZero) {
    TimeResponder responder(47, 1767225600);
    EXPECT_EQ(service(responder.port())->obtainNetworkTime(5000), 0);
    EXPECT_TRUE(responder.requestOk());
}

TEST_F(NetworkTimeTest, SilenceEndsWithZeroAtTheTimeOut) {
    TimeResponder responder(0, 0);
    // The receive of the query never gets an answer: a caller held by it would never come back here. It is
    // aborted at the time-out and reaped in the background. (On a busy machine the time-out may come before
    // the request is even sent, so whether the responder saw it is not asked.)
    EXPECT_EQ(service(responder.port())->obtainNetworkTime(50), 0);
}

}  // namespace
}  // namespace corelline::test
