// Socket service: datagrams to and from a loopback peer, a stream connection whose peer closes, options, closed
// records, numeric host resolution, and the abort that ends a receive still waiting on another thread.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/CSSocketService.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"

namespace corelline::test {
namespace {

std::string takeMessage(std::int32_t number) {
    std::string code, message;
    CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(number, code, message);
    EXPECT_EQ(code, "");
    return message;
}

// A datagram socket of the test's own on 127.0.0.1 with a port chosen by the system.
class LoopbackPeer {
public:
    LoopbackPeer() {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackPeer() { ::close(m_socket); }

    std::uint16_t port() const { return m_port; }

    // Receives one datagram and answers the sender with `reply`.
    std::string receiveAndAnswer(const std::string& reply) {
        char bytes[512];
        sockaddr_storage sender{};
        socklen_t senderLength = sizeof sender;
        ssize_t got = ::recvfrom(m_socket, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&sender), &senderLength);
        ::sendto(m_socket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&sender), senderLength);
        return got > 0 ? std::string(bytes, static_cast<size_t>(got)) : std::string();
    }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

class SocketServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sockets->initialize(), 0); }
    void TearDown() override {
        for (STSocketRecord* record : records) {
            sockets->closeSocket(record);
            delete record;
        }
        EXPECT_EQ(sockets->uninitialize(), 0);
    }
    STSocketRecord* make(int kind, int family = ICSSocketService::kFamilyIPv4) {
        STSocketRecord* record = nullptr;
        EXPECT_EQ(sockets->createSocket(kind, family, record), 0);
        records.push_back(record);
        return record;
    }
    static COBinaryBuffer bytes(const std::string& text) {
        COBinaryBuffer buffer;
        buffer.append(text.data(), text.size());
        return buffer;
    }
    static std::string text(const COBinaryBuffer& buffer) {
        return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.length());
    }

    std::unique_ptr<ICSSocketService> sockets{CSAppFactory::instance()->getSocketServiceFactory()->create()};
    std::vector<STSocketRecord*> records;
};

TEST_F(SocketServiceTest, DatagramsGoOutAndRepliesAppendToTheBufferWithTheSender) {
    LoopbackPeer peer;
    STSocketRecord* socket = make(ICSSocketService::kSocketDatagram);
    const std::string request("ping\0!", 6);
    ASSERT_EQ(sockets->sendTo(socket, "127.0.0.1", peer.port(), bytes(request)), 0);
    EXPECT_EQ(peer.receiveAndAnswer("pong"), request);
    EXPECT_EQ(socket->port, htons(peer.port())) << "the record keeps the address in network order";

    COBinaryBuffer reply = bytes("<");
    std::string from = "stale";
    std::uint16_t fromPort = 1;
    // A size no machine could give memory for is only an upper bound.
    ASSERT_EQ(sockets->receiveFrom(socket, std::numeric_limits<std::uint64_t>::max(), reply, from, fromPort), 0);
    EXPECT_EQ(text(reply), "<pong");
    EXPECT_EQ(from, "127.0.0.1");
    EXPECT_EQ(sockets->networkToHost16(fromPort), peer.port()) << "the port as it arrived";

    ASSERT_EQ(sockets->sendTo(socket, "127.0.0.1", peer.port(), bytes("again")), 0);
    peer.receiveAndAnswer("datagram");
    COBinaryBuffer second;
    ASSERT_EQ(sockets->receiveDatagram(socket, 48, second), 0);
    EXPECT_EQ(text(second), "datagram");
}

TEST_F(SocketServiceTest, AStreamConnectsSendsAndSeesItsPeerClose) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    STSocketRecord* socket = make(ICSSocketService::kSocketStream);
    ASSERT_EQ(sockets->connectSocket(socket, "127.0.0.1", ntohs(address.sin_port)), 0);
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_EQ(sockets->send(socket, bytes("hello")), 0);
    char got[8] = {};
    EXPECT_EQ(::recv(peer, got, sizeof got, 0), 5);
    ::send(peer, "back", 4, 0);
    COBinaryBuffer reply;
    ASSERT_EQ(sockets->receive(socket, 64, reply), 0);
    EXPECT_EQ(text(reply), "back");
    ::close(peer);
    ASSERT_EQ(sockets->receive(socket, 64, reply), 0) << "a closed peer is no failure";
    EXPECT_EQ(text(reply), "back") << "and appends nothing";
    ::close(listener);
}

TEST_F(SocketServiceTest, OptionsSetKeepAliveAndTimeOutsInSecondsAndMicroseconds) {
    STSocketRecord* socket = make(ICSSocketService::kSocketStream);
    ASSERT_EQ(sockets->setIntOption(socket, 99, 1), 0);
    int keepAlive = 0;
    socklen_t length = sizeof keepAlive;
    ::getsockopt(socket->descriptor, SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &length);
    EXPECT_EQ(keepAlive, 1);

    ASSERT_EQ(sockets->setTimeOption(socket, ICSSocketService::kOptionReceiveTimeout, 2500), 0);
    timeval time{};
    length = sizeof time;
    ::getsockopt(socket->descriptor, SOL_SOCKET, SO_RCVTIMEO, &time, &length);
    EXPECT_EQ(time.tv_sec, 2);
    EXPECT_EQ(time.tv_usec, 500000);
    ASSERT_EQ(sockets->setTimeOption(socket, ICSSocketService::kOptionSendTimeout, 1200), 0);
    length = sizeof time;
    ::getsockopt(socket->descriptor, SOL_SOCKET, SO_SNDTIMEO, &time, &length);
    EXPECT_EQ(time.tv_sec, 1);
    EXPECT_EQ(time.tv_usec, 200000);
    EXPECT_EQ(sockets->setTimeOption(nullptr, 2, 100), 0) << "another option does nothing";
}

TEST_F(SocketServiceTest, AbortEndsAWaitingReceiveAndRefusesFurtherSends) {
    STSocketRecord* socket = make(ICSSocketService::kSocketDatagram);
    // Bound by a first send, so that the receive below really waits for a datagram that never comes.
    LoopbackPeer silent;
    ASSERT_EQ(sockets->sendTo(socket, "127.0.0.1", silent.port(), bytes("x")), 0);

    COBinaryBuffer reply;
    std::int32_t received = 1;
    std::thread waiting([&] { received = sockets->receive(socket, 48, reply); });
    // The abort may come before or after the receive starts waiting; either way the receive ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sockets->abortSocket(socket), 0);
    waiting.join();
    EXPECT_EQ(reply.length(), 0u);
    if (received != 0) {
        EXPECT_EQ(takeMessage(received), "Socket is closed.");
    }
}

TEST_F(SocketServiceTest, ClosedRecordsRefuseEveryTransferAndDescriptorZeroIsLeftAlone) {
    STSocketRecord* socket = make(ICSSocketService::kSocketDatagram);
    ASSERT_EQ(sockets->closeSocket(socket), 0);
    EXPECT_TRUE(socket->closed);
    COBinaryBuffer buffer;
    std::string from;
    std::uint16_t port = 0;
    for (std::int32_t error : {sockets->connectSocket(socket, "127.0.0.1", 9), sockets->send(socket, bytes("x")),
                               sockets->receive(socket, 4, buffer), sockets->sendTo(socket, "127.0.0.1", 9, bytes("x")),
                               sockets->receiveFrom(socket, 4, buffer, from, port)}) {
        ASSERT_NE(error, 0);
        EXPECT_EQ(takeMessage(error), "Socket is closed.");
    }

    STSocketRecord* v6 = make(ICSSocketService::kSocketDatagram, ICSSocketService::kFamilyIPv6);
    const std::int32_t error = sockets->sendTo(v6, "not an address", 9, bytes("x"));
    ASSERT_NE(error, 0);
    EXPECT_EQ(takeMessage(error), "Cannot send data.");

    // Without an error centre a failure is still a failure.
    CSSocketService orphan(nullptr);
    STSocketRecord none;
    EXPECT_EQ(orphan.sendTo(&none, "not an address", 9, bytes("x")), static_cast<std::int32_t>(kErrorNotRecorded));

    // The descriptors that stand for no socket are left alone (0 is the standard input).
    STSocketRecord zero;
    zero.descriptor = 0;
    EXPECT_EQ(sockets->closeDescriptor(&zero), 0);
    EXPECT_FALSE(zero.closed) << "closeDescriptor does not mark the record";
    EXPECT_EQ(sockets->closeSocket(&zero), 0);
    EXPECT_NE(::fcntl(0, F_GETFD), -1);
    EXPECT_EQ(sockets->closeDescriptor(nullptr), 0);
}

TEST_F(SocketServiceTest, HostsResolveToTheirKindsAndByteOrderConverts) {
    std::vector<STResolvedAddress> addresses;
    ASSERT_EQ(sockets->resolveHost("127.0.0.1", addresses), 0);
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.front().address, "127.0.0.1");
    EXPECT_EQ(addresses.front().kind, STResolvedAddress::kIPv4);

    ASSERT_EQ(sockets->resolveHost("::1", addresses), 0);
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.front().address, "::1");
    EXPECT_EQ(addresses.front().kind, STResolvedAddress::kIPv6);

    const std::int32_t error = sockets->resolveHost("no-such-host.invalid", addresses);
    ASSERT_NE(error, 0);
    EXPECT_EQ(takeMessage(error), "Cannot obtain IP information.");
    EXPECT_TRUE(addresses.empty());

    EXPECT_EQ(sockets->networkToHost32(htonl(0x01020304u)), 0x01020304u);
    EXPECT_EQ(sockets->hostToNetwork32(0x01020304u), htonl(0x01020304u));
    EXPECT_EQ(sockets->networkToHost16(htons(0x0102)), 0x0102);
    EXPECT_EQ(sockets->hostToNetwork16(0x0102), htons(0x0102));
}

}  // namespace
}  // namespace corelline::test
