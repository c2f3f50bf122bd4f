// The socket service: a small layer over the system's datagram and stream sockets that reports failures
// through the error centre.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class COBuffer;
class COQuickBinaryBuffer;

// One address a host name resolved to.
struct STResolvedAddress {
    std::string address;  // numeric text
    bool isIPv6 = false;
};

// Every operation returns 0 or the number under which the error centre keeps its failure (empty code text).
// A handle may be aborted from another thread while a receive on it waits: the receive then ends.
class ICSSocketService {
public:
    enum : int { kSocketStream = 1, kSocketDatagram = 2 };
    enum : int { kFamilyIPv4 = 1, kFamilyIPv6 = 2 };

    virtual ~ICSSocketService() = default;

    virtual std::uint32_t startup() = 0;
    virtual std::uint32_t cleanup() = 0;
    // Kind kSocketStream or kSocketDatagram; family kFamilyIPv6, any other value IPv4.
    virtual std::uint32_t createSocket(int kind, int family, int& handle) = 0;
    // Closes the handle (unless it is -1 or 0); an aborted handle is closed here too.
    virtual std::uint32_t closeSocket(int handle) = 0;
    // Marks the handle closed and ends any send or receive on it; closeSocket releases it.
    virtual std::uint32_t abortSocket(int handle) = 0;
    virtual std::uint32_t sendTo(int handle, const std::string& address, std::uint16_t port, const COBuffer& data) = 0;
    // The most bytes one receive takes, whatever count is asked (the largest datagram fits).
    static constexpr std::uint64_t kLargestReceive = 65536;

    // Receives up to `count` bytes (at most kLargestReceive) and appends them to the buffer.
    virtual std::uint32_t receive(int handle, std::uint64_t count, COQuickBinaryBuffer& into) = 0;
    // Like receive, and tells the numeric address and the port the bytes came from.
    virtual std::uint32_t receiveFrom(int handle, std::uint64_t count, COQuickBinaryBuffer& into,
                                      std::string& address, std::uint16_t& port) = 0;
    virtual std::uint32_t resolveHost(const std::string& host, std::vector<STResolvedAddress>& addresses) = 0;
    virtual std::uint32_t networkToHost32(std::uint32_t value) = 0;
};

// `create` makes a new service for the caller.
class ICSSocketServiceFactory : public ICSFactory {
public:
    virtual ICSSocketService* create() = 0;
};
