// The date-time service on the standard clocks and the C time functions, and its factory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSDateTimeService.h"

class CSDateTimeService_STD : public ICSDateTimeService {
public:
    explicit CSDateTimeService_STD(ICSAppFactory* appFactory);

    STDateTime toDateTime(std::int64_t seconds, bool inUTC) override;
    STDateTime nowUTC() override;
    STDateTime nowLocal() override;
    std::int64_t nowTimePoint() override;
    std::int64_t nowMonotonic() override;
    std::int64_t nowSeconds() override;
    std::int64_t obtainNetworkTime() override;
    std::int64_t obtainNetworkTime(int timeoutMilliseconds) override;
    std::int64_t obtainNetworkTime(int timeoutMilliseconds, TimeServer server) override;
    STDateTime toDateTime(std::int64_t timePoint) override;
    STDateTime toDateTimeUTC(std::int64_t seconds) override;
    std::int64_t toTimePoint(const STDateTime& dateTime) override;
    std::int64_t fromSeconds(std::int64_t seconds) override;
    std::int64_t toSeconds(const STDateTime& dateTime) override;
    std::int64_t toSeconds(std::int64_t timePoint) override;

    // The four network-time hosts and their port (123). Tests point the query at a responder of their own.
    void setTimeServers(std::vector<std::string> hosts, std::uint16_t port);

private:
    STDateTime now(bool inUTC);

    ICSAppFactory* m_appFactory;
    std::vector<std::string> m_timeHosts;
    std::uint16_t m_timePort;
};

class CSDateTimeServiceFactory final : public CSProductFactory<ICSDateTimeServiceFactory, CSDateTimeService_STD> {
public:
    using CSProductFactory::CSProductFactory;
};
