// System information on Linux: uname for the version, the /proc routing tables for reachability.
#include "engine/runtime/CSSystemInfoService.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

// The flags column is hexadecimal; a column that is not counts as no usable route.
bool isUsableDefaultRoute(const std::string& iface, const std::string& flagsText) {
    char* end = nullptr;
    unsigned long flags = std::strtoul(flagsText.c_str(), &end, 16);
    if (flagsText.empty() || *end != '\0') return false;
    return iface != "lo" && (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0;
}

// Where a routing table keeps what a default-route test needs; the IPv4 table starts with a header line.
struct RouteTableLayout {
    bool hasHeader;
    std::size_t columns;
    std::size_t destination, prefix, flags, iface;
    const char* zeroDestination;
    const char* zeroPrefix;
};

// IPv4: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
constexpr RouteTableLayout kIpv4Layout{true, 8, 1, 7, 3, 0, "00000000", "00000000"};
// IPv6: destination, prefix length, source, source prefix, next hop, metric, refcount, use, flags, iface.
constexpr RouteTableLayout kIpv6Layout{false, 10, 0, 1, 8, 9, "00000000000000000000000000000000", "00"};

bool hasDefaultRoute(const std::string& path, const RouteTableLayout& layout) {
    std::ifstream in(path);
    std::string line;
    if (layout.hasHeader && !std::getline(in, line)) return false;
    while (std::getline(in, line)) {
        std::istringstream stream(line);
        std::vector<std::string> fields;
        for (std::string field; stream >> field;) fields.push_back(field);
        if (fields.size() < layout.columns) continue;
        if (fields[layout.destination] != layout.zeroDestination || fields[layout.prefix] != layout.zeroPrefix)
            continue;
        if (isUsableDefaultRoute(fields[layout.iface], fields[layout.flags])) return true;
    }
    return false;
}

}  // namespace

CSSystemInfoService_MAC::CSSystemInfoService_MAC(std::string ipv4RouteTable, std::string ipv6RouteTable)
    : ipv4RouteTable_(std::move(ipv4RouteTable)), ipv6RouteTable_(std::move(ipv6RouteTable)) {}

std::string CSSystemInfoService_MAC::operatingSystemName() {
    utsname info{};
    if (uname(&info) != 0) return {};
    int major = 0;
    int minor = 0;
    if (std::sscanf(info.release, "%d.%d", &major, &minor) != 2) return {};
    return std::string(info.sysname) + " " + std::to_string(major) + "." + std::to_string(minor);
}

bool CSSystemInfoService_MAC::isInternetReachable() {
    return hasDefaultRoute(ipv4RouteTable_, kIpv4Layout) || hasDefaultRoute(ipv6RouteTable_, kIpv6Layout);
}
