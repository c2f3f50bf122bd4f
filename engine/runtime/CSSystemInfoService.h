// System information: the operating system's name and version, and whether the internet can be
// reached right now (read from the kernel's routing tables; no packet is sent).
#pragma once

#include <string>

#include "engine/runtime/ICSAppFactory.h"

class ICSSystemInfoService {
public:
    virtual ~ICSSystemInfoService() = default;
    // "<system> <major>.<minor>", for example "Linux 6.1"; empty when the version is not known.
    virtual std::string operatingSystemName() = 0;
    // True when a default route over an interface other than loopback is up.
    virtual bool isInternetReachable() = 0;
};

// The portable base; it holds nothing.
class CSSystemInfoService : public ICSSystemInfoService {};

class CSSystemInfoService_MAC : public CSSystemInfoService {
public:
    // The routing tables are the kernel's unless a test hands in files of its own.
    explicit CSSystemInfoService_MAC(std::string ipv4RouteTable = "/proc/net/route",
                                     std::string ipv6RouteTable = "/proc/net/ipv6_route");

    std::string operatingSystemName() override;
    bool isInternetReachable() override;

private:
    std::string ipv4RouteTable_;
    std::string ipv6RouteTable_;
};

// `create` makes a new service owned by the caller.
class ICSSystemInfoServiceFactory : public ICSFactory {
public:
    virtual ICSSystemInfoService* create() = 0;
};

class CSSystemInfoServiceFactory final : public ICSSystemInfoServiceFactory {
public:
    explicit CSSystemInfoServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSSystemInfoService* create() override { return new CSSystemInfoService_MAC(); }

private:
    [[maybe_unused]] ICSAppFactory* m_appFactory;  // not owned; the service needs none
};
