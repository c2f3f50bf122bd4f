// The system-information service: reachability from routing tables of the test's own, and the version text.
#include "engine/runtime/CSSystemInfoService.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "engine/runtime/CSAppFactory.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

const char* const kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct ReachabilityCase {
    const char* name;
    std::string ipv4;
    std::string ipv6;
    bool reachable;
};

class ReachabilityTest : public TempDirTest, public ::testing::WithParamInterface<ReachabilityCase> {};

TEST_P(ReachabilityTest, ReadsDefaultRouteFromTables) {
    const ReachabilityCase& c = GetParam();
    CSSystemInfoService_MAC service(tmp.write("route", c.ipv4), tmp.write("ipv6_route", c.ipv6));
    EXPECT_EQ(service.isInternetReachable(), c.reachable);
}

const std::string kV6Zero = "00000000000000000000000000000000";

INSTANTIATE_TEST_SUITE_P(
    Tables, ReachabilityTest,
    ::testing::Values(
        ReachabilityCase{"no_interfaces", kIpv4Header, "", false},
        ReachabilityCase{"default_route_up",
                         std::string(kIpv4Header) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
                         "", true},
        ReachabilityCase{"only_local_network",
                         std::string(kIpv4Header) + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
                         "", false},
        ReachabilityCase{"default_route_down",
                         std::string(kIpv4Header) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
                         "", false},
        ReachabilityCase{"loopback_default",
                         std::string(kIpv4Header) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "",
                         false},
        ReachabilityCase{"malformed_flags_then_good_line",
                         std::string(kIpv4Header) + "eth0\t00000000\t0\tzz\t0\t0\t0\t00000000\n" +
                             "eth1\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
                         "", true},
        ReachabilityCase{"ipv6_default_route", kIpv4Header,
                         kV6Zero + " 00 " + kV6Zero +
                             " 00 fe800000000000000000000000000001 00000400 00000001 "
                             "00000000 00000003     eth0\n",
                         true},
        ReachabilityCase{"ipv6_unreachable_on_loopback", kIpv4Header,
                         kV6Zero + " 00 " + kV6Zero + " 00 " + kV6Zero + " ffffffff 00000001 00000000 00200200 lo\n",
                         false},
        ReachabilityCase{"empty_tables", "", "", false}),
    [](const ::testing::TestParamInfo<ReachabilityCase>& info) { return std::string(info.param.name); });

TEST(SystemInfoServiceTest, MissingTableFilesMeanUnreachable) {
    CSSystemInfoService_MAC service("/nonexistent/route", "/nonexistent/ipv6_route");
    EXPECT_FALSE(service.isInternetReachable());
}

TEST(SystemInfoServiceTest, OperatingSystemNameHasMajorAndMinorOnly) {
    // The kernel's release carries a patch number and more ("6.1.0-18-amd64"); only major.minor is shown.
    std::unique_ptr<ICSSystemInfoService> service(CSAppFactory::instance()->getSystemInfoServiceFactory()->create());
    ASSERT_NE(service, nullptr);
    const std::string name = service->operatingSystemName();
    const auto blank = name.find(' ');
    ASSERT_NE(blank, std::string::npos) << name;
    const std::string version = name.substr(blank + 1);
    const auto dot = version.find('.');
    ASSERT_NE(dot, std::string::npos) << name;
    for (std::size_t i = 0; i < version.size(); ++i)
        EXPECT_TRUE(i == dot || std::isdigit(static_cast<unsigned char>(version[i]))) << name;
}

}  // namespace
}  // namespace corelline::test
