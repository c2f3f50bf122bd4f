// Sockets: creation, datagram sends and receives, host resolution, and the abort that ends a waiting receive.
#include "engine/connections/CSSocketService.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSErrorReport.h"

std::uint32_t CSSocketService::fail(const char* message) { return reportEngineError(m_appFactory, "", message); }

bool CSSocketService::isAborted(int handle) {
    std::lock_guard guard(m_lock);
    return m_aborted.count(handle) != 0;
}

std::uint32_t CSSocketService::startup() {
    m_started = true;
    return 0;
}

std::uint32_t CSSocketService::cleanup() {
    m_started = false;
    return 0;
}

std::uint32_t CSSocketService::createSocket(int kind, int family, int& handle) {
    const int domain = family == kFamilyIPv6 ? AF_INET6 : AF_INET;
    const int type = kind == kSocketStream ? SOCK_STREAM : SOCK_DGRAM;
    const int fd = ::socket(domain, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail("Cannot create socket.");
    handle = fd;
    return 0;
}

std::uint32_t CSSocketService::closeSocket(int handle) {
    if (handle == -1 || handle == 0) return 0;
    {
        std::lock_guard guard(m_lock);
        m_aborted.erase(handle);
    }
    if (::close(handle) != 0) return fail("Cannot close socket.");
    return 0;
}

std::uint32_t CSSocketService::abortSocket(int handle) {
    if (handle == -1 || handle == 0) return 0;
    {
        std::lock_guard guard(m_lock);
        m_aborted.insert(handle);
    }
    // Shutting the socket down wakes a receive that waits on it; the descriptor itself stays open until
    // closeSocket, so that a thread still holding the number never reaches a reused descriptor.
    if (::shutdown(handle, SHUT_RDWR) != 0 && errno != ENOTCONN) return fail("Cannot close socket.");
    return 0;
}

std::uint32_t CSSocketService::sendTo(int handle, const std::string& address, std::uint16_t port,
                                      const COBuffer& data) {
    if (isAborted(handle)) return fail("Socket is closed.");
    sockaddr_storage target{};
    socklen_t targetLength = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        targetLength = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        targetLength = sizeof(sockaddr_in6);
    } else {
        return fail("Cannot send data.");
    }
    const size_t length = data.data() != nullptr ? data.length() : 0;
    ssize_t sent =
        ::sendto(handle, data.data(), length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&target), targetLength);
    if (sent < 0 || static_cast<size_t>(sent) != length) return fail("Cannot send data.");
    return 0;
}

std::uint32_t CSSocketService::receive(int handle, std::uint64_t count, COQuickBinaryBuffer& into) {
    std::string address;
    std::uint16_t port = 0;
    return receiveFrom(handle, count, into, address, port);
}

std::uint32_t CSSocketService::receiveFrom(int handle, std::uint64_t count, COQuickBinaryBuffer& into,
                                           std::string& address, std::uint16_t& port) {
    if (isAborted(handle)) return fail("Socket is closed.");
    // The count comes from the caller's protocol: it never decides how much memory is taken.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(count, kLargestReceive)));
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    ssize_t got;
    do {
        fromLength = sizeof from;
        got = ::recvfrom(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return fail(isAborted(handle) ? "Socket is closed." : "Cannot receive data.");
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&from);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (from.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&from);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    } else {
        port = 0;
    }
    address = text;
    if (got > 0 && !into.append(bytes.data(), static_cast<std::uint64_t>(got))) return fail("Cannot receive data.");
    return 0;
}

std::uint32_t CSSocketService::resolveHost(const std::string& host, std::vector<STResolvedAddress>& addresses) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return fail("Cannot obtain IP information.");
    }
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = entry->ai_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr);
        if (inet_ntop(entry->ai_family, raw, text, sizeof text) != nullptr) {
            addresses.push_back({text, entry->ai_family == AF_INET6});
        }
    }
    freeaddrinfo(found);
    return 0;
}

std::uint32_t CSSocketService::networkToHost32(std::uint32_t value) { return ntohl(value); }
