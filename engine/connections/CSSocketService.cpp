// Sockets: creation, options, connections, sends and receives, host resolution and byte order.
#include "engine/connections/CSSocketService.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"

namespace {

// The record's IPv4 socket address for the text and port; false when the text is no IPv4 address.
bool fillAddress(STSocketRecord* socket, const std::string& address, std::uint16_t port, sockaddr_in& target) {
    target = sockaddr_in{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return false;
    socket->port = target.sin_port;
    socket->address = target.sin_addr.s_addr;
    return true;
}

}  // namespace

std::int32_t CSSocketService::fail(const char* message) {
    if (ICSErrorCenter* errors = m_errorCenter.load()) return errors->addError("", message);
    return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", message));
}

std::int32_t CSSocketService::initialize() {
    m_errorCenter = m_appFactory->getErrorCenterFactory()->getShared();
    return 0;
}

std::int32_t CSSocketService::uninitialize() { return 0; }

std::int32_t CSSocketService::createSocket(int kind, int family, STSocketRecord*& socket) {
    socket = new STSocketRecord;
    socket->family = family == kFamilyIPv6 ? AF_INET6 : AF_INET;
    const int type = kind == kSocketStream ? SOCK_STREAM : (kind == kSocketDatagram ? SOCK_DGRAM : 0);
    socket->descriptor = type == 0 ? ::socket(socket->family, SOCK_STREAM | SOCK_CLOEXEC, 0)
                                   : ::socket(socket->family, type | SOCK_CLOEXEC, 0);
    if (socket->descriptor < 0) {
        socket->descriptor = -1;
        return fail("Cannot create socket.");
    }
    return 0;
}

std::int32_t CSSocketService::closeDescriptor(STSocketRecord* socket) {
    if (socket == nullptr || socket->descriptor == -1 || socket->descriptor == 0) return 0;
    const int descriptor = socket->descriptor;
    socket->descriptor = -1;
    if (::close(descriptor) != 0) return fail("Cannot close socket.");
    return 0;
}

std::int32_t CSSocketService::setIntOption(STSocketRecord* socket, int /*option*/, int value) {
    if (socket == nullptr || ::setsockopt(socket->descriptor, SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value) != 0) {
        return fail("Cannot set socket option.");
    }
    return 0;
}

std::int32_t CSSocketService::setTimeOption(STSocketRecord* socket, int option, std::int32_t milliseconds) {
    if (option != kOptionSendTimeout && option != kOptionReceiveTimeout) return 0;
    timeval time{};
    time.tv_sec = milliseconds / 1000;
    time.tv_usec = static_cast<suseconds_t>(milliseconds % 1000) * 1000;
    const int name = option == kOptionSendTimeout ? SO_SNDTIMEO : SO_RCVTIMEO;
    if (socket == nullptr || ::setsockopt(socket->descriptor, SOL_SOCKET, name, &time, sizeof time) != 0) {
        return fail("Cannot set socket option.");
    }
    return 0;
}

std::int32_t CSSocketService::connectSocket(STSocketRecord* socket, const std::string& address, std::uint16_t port) {
    if (socket == nullptr || socket->closed) return fail("Socket is closed.");
    sockaddr_in target{};
    if (!fillAddress(socket, address, port, target) ||
        ::connect(socket->descriptor, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        return fail("Cannot connect socket.");
    }
    return 0;
}

std::int32_t CSSocketService::send(STSocketRecord* socket, const COBinaryBuffer& data) {
    if (socket == nullptr || socket->closed) return fail("Socket is closed.");
    const size_t length = data.data() != nullptr ? data.length() : 0;
    if (::send(socket->descriptor, data.data(), length, MSG_NOSIGNAL) < 0) return fail("Cannot send data.");
    return 0;
}

std::int32_t CSSocketService::receive(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into) {
    std::string address;
    std::uint16_t port = 0;
    return receiveFrom(socket, size, into, address, port);
}

std::int32_t CSSocketService::receiveDatagram(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into) {
    return receive(socket, size, into);
}

std::int32_t CSSocketService::sendTo(STSocketRecord* socket, const std::string& address, std::uint16_t port,
                                     const COBinaryBuffer& data) {
    if (socket == nullptr || socket->closed) return fail("Socket is closed.");
    sockaddr_in target{};
    if (!fillAddress(socket, address, port, target)) return fail("Cannot send data.");
    const size_t length = data.data() != nullptr ? data.length() : 0;
    if (::sendto(socket->descriptor, data.data(), length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&target),
                 sizeof target) < 0) {
        return fail("Cannot send data.");
    }
    return 0;
}

std::int32_t CSSocketService::receiveFrom(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into,
                                          std::string& address, std::uint16_t& port) {
    address.clear();
    port = 0;
    if (socket == nullptr || socket->closed) return fail("Socket is closed.");
    // The size comes from the caller's protocol: it never decides how much memory is taken.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(size, kLargestReceive)));
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    ssize_t got;
    do {
        fromLength = sizeof from;
        got = ::recvfrom(socket->descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from),
                         &fromLength);
    } while (got < 0 && errno == EINTR && !socket->closed);
    if (got < 0) return fail(socket->closed ? "Socket is closed." : "Cannot receive data properly.");
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&from);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = v4->sin_port;
    } else if (from.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&from);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = v6->sin6_port;
    }
    address = text;
    if (got > 0 && !into.append(bytes.data(), static_cast<std::uint64_t>(got))) {
        return fail("Cannot receive data properly.");
    }
    return 0;
}

std::int32_t CSSocketService::closeSocket(STSocketRecord* socket) {
    if (socket == nullptr) return 0;
    socket->closed = true;
    return closeDescriptor(socket);
}

std::int32_t CSSocketService::abortSocket(STSocketRecord* socket) {
    if (socket == nullptr) return 0;
    socket->closed = true;
    if (socket->descriptor == -1 || socket->descriptor == 0) return 0;
    // Shutting the socket down wakes a receive that waits on it.
    if (::shutdown(socket->descriptor, SHUT_RDWR) != 0 && errno != ENOTCONN) return fail("Cannot close socket.");
    return 0;
}

std::int32_t CSSocketService::resolveHost(const std::string& host, std::vector<STResolvedAddress>& addresses) {
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return fail("Cannot obtain IP information.");
    }
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (entry->ai_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof text);
            addresses.push_back({text, STResolvedAddress::kIPv4});
        } else if (entry->ai_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr, text, sizeof text);
            addresses.push_back({text, STResolvedAddress::kIPv6});
        }
    }
    freeaddrinfo(found);
    return 0;
}

std::uint32_t CSSocketService::hostToNetwork32(std::uint32_t value) { return htonl(value); }
std::uint16_t CSSocketService::hostToNetwork16(std::uint16_t value) { return htons(value); }
std::uint32_t CSSocketService::networkToHost32(std::uint32_t value) { return ntohl(value); }
std::uint16_t CSSocketService::networkToHost16(std::uint16_t value) { return ntohs(value); }
