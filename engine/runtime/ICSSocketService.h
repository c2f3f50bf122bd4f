// The socket service: a thin layer over the system's stream and datagram sockets that reports every failure
// through the error centre, and the socket records it hands out.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class COBinaryBuffer;

// One socket, made by createSocket and owned by the caller, who deletes it after closing it.
struct STSocketRecord {
    std::int32_t descriptor = -1;  // -1 after a failed creation
    std::atomic<bool> closed{false};  // set by closeSocket (and by abortSocket, from another thread)
    // The address in the system's IPv4 form: family, port and address in network byte order.
    std::int32_t family = 0;
    std::uint16_t port = 0;
    std::uint32_t address = 0;
};

// One address a host name resolved to: numeric text and its kind.
struct STResolvedAddress {
    enum : std::int32_t { kIPv4 = 1, kIPv6 = 2 };
    std::string address;
    std::int32_t kind = kIPv4;
};

// Every operation returns 0 or the number under which the error centre keeps its failure (empty code text).
// None retries: a send is one system call.
class ICSSocketService {
public:
    enum : int { kSocketStream = 1, kSocketDatagram = 2 };
    enum : int { kFamilyIPv4 = 1, kFamilyIPv6 = 2 };
    enum : int { kOptionSendTimeout = 3, kOptionReceiveTimeout = 4 };

    virtual ~ICSSocketService() = default;

    virtual std::int32_t initialize() = 0;
    virtual std::int32_t uninitialize() = 0;
    // Kind kSocketStream, kSocketDatagram or else the system's default; family kFamilyIPv6, else IPv4. The record
    // is handed out also when the system refuses the socket.
    virtual std::int32_t createSocket(int kind, int family, STSocketRecord*& socket) = 0;
    // Closes the descriptor (unless it is -1 or 0) without marking the record closed; none gives 0.
    virtual std::int32_t closeDescriptor(STSocketRecord* socket) = 0;
    // Sets the socket's keep-alive option to the value (the option number is not examined).
    virtual std::int32_t setIntOption(STSocketRecord* socket, int option, int value) = 0;
    // kOptionSendTimeout or kOptionReceiveTimeout to that many milliseconds; any other option does nothing.
    virtual std::int32_t setTimeOption(STSocketRecord* socket, int option, std::int32_t milliseconds) = 0;
    // Connects to a numeric IPv4 address.
    virtual std::int32_t connectSocket(STSocketRecord* socket, const std::string& address, std::uint16_t port) = 0;
    virtual std::int32_t send(STSocketRecord* socket, const COBinaryBuffer& data) = 0;
    // One receive of at most `size` bytes (at most kLargestReceive), appended to the buffer; a closed peer
    // gives 0 and appends nothing.
    virtual std::int32_t receive(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into) = 0;
    virtual std::int32_t sendTo(STSocketRecord* socket, const std::string& address, std::uint16_t port,
                                const COBinaryBuffer& data) = 0;
    // Like receive, and tells the sender's numeric address and its port as it arrived (network byte order).
    virtual std::int32_t receiveFrom(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into,
                                     std::string& address, std::uint16_t& port) = 0;
    virtual std::int32_t receiveDatagram(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into) = 0;
    // Marks the record closed, then closes the descriptor unless it is -1 or 0; none gives 0.
    virtual std::int32_t closeSocket(STSocketRecord* socket) = 0;
    // Marks the record closed and ends a receive that waits on it on another thread; the descriptor stays open
    // until closeDescriptor, so that the waiting thread never reaches a reused descriptor.
    virtual std::int32_t abortSocket(STSocketRecord* socket) = 0;
    virtual std::int32_t resolveHost(const std::string& host, std::vector<STResolvedAddress>& addresses) = 0;
    virtual std::uint32_t hostToNetwork32(std::uint32_t value) = 0;
    virtual std::uint16_t hostToNetwork16(std::uint16_t value) = 0;
    virtual std::uint32_t networkToHost32(std::uint32_t value) = 0;
    virtual std::uint16_t networkToHost16(std::uint16_t value) = 0;

    // The most bytes one receive takes, whatever size is asked (the largest datagram fits).
    static constexpr std::uint64_t kLargestReceive = 65536;
};

// `create` makes a new service for the caller.
class ICSSocketServiceFactory : public ICSFactory {
public:
    virtual ICSSocketService* create() = 0;
};
