// Socket service: datagrams to and from a loopback peer, numeric host resolution, and the abort that ends a
// receive still waiting on another thread.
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

std::string takeMessage(std::uint32_t number) {
    std::string code, message;
    CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(static_cast<std::int32_t>(number), code,
                                                                              message);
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
    void SetUp() override { ASSERT_EQ(sockets->startup(), 0u); }
    void TearDown() override { EXPECT_EQ(sockets->cleanup(), 0u); }

    std::unique_ptr<ICSSocketService> sockets{CSAppFactory::instance()->getSocketServiceFactory()->create()};
};

TEST_F(SocketServiceTest, DatagramsGoOutAndRepliesAppendToTheBuffer) {
    LoopbackPeer peer;
    int handle = -1;
    ASSERT_EQ(sockets->createSocket(ICSSocketService::kSocketDatagram, ICSSocketService::kFamilyIPv4, handle), 0u);
    const std::string request("ping\0!", 6);
    ASSERT_EQ(sockets->sendTo(handle, "127.0.0.1", peer.port(), COBuffer(request.data(), request.size())), 0u);
    EXPECT_EQ(peer.receiveAndAnswer("pong"), request);

    COQuickBinaryBuffer reply("<", 1);
    ASSERT_EQ(sockets->receive(handle, 48, reply), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data()), reply.length()), "<pong");
    EXPECT_EQ(sockets->closeSocket(handle), 0u);
}

TEST_F(SocketServiceTest, ReceiveTellsTheSenderAndTakesNoMoreThanTheLargestDatagram) {
    LoopbackPeer peer;
    int handle = -1;
    ASSERT_EQ(sockets->createSocket(ICSSocketService::kSocketDatagram, ICSSocketService::kFamilyIPv4, handle), 0u);
    const std::string request = "ping";
    ASSERT_EQ(sockets->sendTo(handle, "127.0.0.1", peer.port(), COBuffer(request.data(), request.size())), 0u);
    EXPECT_EQ(peer.receiveAndAnswer("pong"), request);
    COQuickBinaryBuffer reply;
    std::string from;
    std::uint16_t fromPort = 0;
    // A count no machine could give memory for is only an upper bound.
    ASSERT_EQ(sockets->receiveFrom(handle, std::numeric_limits<std::uint64_t>::max(), reply, from, fromPort), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data()), reply.length()), "pong");
    EXPECT_EQ(from, "127.0.0.1");
    EXPECT_EQ(fromPort, peer.port());
    EXPECT_EQ(sockets->closeSocket(handle), 0u);
}

TEST_F(SocketServiceTest, AbortEndsAWaitingReceiveAndRefusesFurtherSends) {
    int handle = -1;
    ASSERT_EQ(sockets->createSocket(ICSSocketService::kSocketDatagram, ICSSocketService::kFamilyIPv4, handle), 0u);
    // Bound by a first send, so that the receive below really waits for a datagram that never comes.
    LoopbackPeer silent;
    ASSERT_EQ(sockets->sendTo(handle, "127.0.0.1", silent.port(), COBuffer("x", 1)), 0u);

    COQuickBinaryBuffer reply;
    std::uint32_t received = 1;
    std::thread waiting([&] { received = sockets->receive(handle, 48, reply); });
    // The abort may come before or after the receive starts waiting; either way the receive ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sockets->abortSocket(handle), 0u);
    waiting.join();
    EXPECT_EQ(reply.length(), 0u);
    if (received != 0) {
        EXPECT_EQ(takeMessage(received), "Socket is closed.");
    }

    std::uint32_t error = sockets->sendTo(handle, "127.0.0.1", 9, COBuffer("x", 1));
    ASSERT_NE(error, 0u);
    EXPECT_EQ(takeMessage(error), "Socket is closed.");
    EXPECT_EQ(sockets->closeSocket(handle), 0u);
}

TEST_F(SocketServiceTest, FailuresAreReportedWithTheirMessages) {
    int handle = -1;
    ASSERT_EQ(sockets->createSocket(ICSSocketService::kSocketDatagram, ICSSocketService::kFamilyIPv6, handle), 0u);
    std::uint32_t error = sockets->sendTo(handle, "not an address", 9, COBuffer("x", 1));
    ASSERT_NE(error, 0u);
    EXPECT_EQ(takeMessage(error), "Cannot send data.");
    EXPECT_EQ(sockets->closeSocket(handle), 0u);

    // Without an error centre a failure is still a failure.
    CSSocketService orphan(nullptr);
    EXPECT_EQ(orphan.sendTo(-1, "not an address", 9, COBuffer("x", 1)), kErrorNotRecorded);

    // The handles that stand for no socket are left alone (0 is the standard input).
    EXPECT_EQ(sockets->closeSocket(-1), 0u);
    EXPECT_EQ(sockets->closeSocket(0), 0u);
    EXPECT_NE(::fcntl(0, F_GETFD), -1);
}

TEST_F(SocketServiceTest, NumericHostsResolveWithoutALookUp) {
    std::vector<STResolvedAddress> addresses;
    ASSERT_EQ(sockets->resolveHost("127.0.0.1", addresses), 0u);
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.front().address, "127.0.0.1");
    EXPECT_FALSE(addresses.front().isIPv6);

    addresses.clear();
    ASSERT_EQ(sockets->resolveHost("::1", addresses), 0u);
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.front().address, "::1");
    EXPECT_TRUE(addresses.front().isIPv6);

    EXPECT_EQ(sockets->networkToHost32(htonl(0x01020304u)), 0x01020304u);
}

}  // namespace
}  // namespace corelline::test
