// The SSH tunnel, its factory and the tunnel pool against a throw-away sshd on loopback: host keys (unknown keys
// refused unless accepted, changed keys), the login methods and their failure codes, byte-exact forwarding for two
// clients at once, a dropped session with its new port, the pool's sharing and closing, and the SSH log file.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/CSConnSSHTunnel_MAC.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/connections/SSHLog.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SshdServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// An echo server on loopback: every client gets its bytes back, on a thread of its own.
class EchoServer {
public:
    EchoServer() {
        m_listener = listenOnLoopback(8, m_port);
        m_acceptor = std::thread([this] {
            while (true) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                if (client < 0) return;
                m_clients.emplace_back([client] {
                    char buffer[65536];
                    ssize_t count = 0;
                    while ((count = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
                        ssize_t sent = 0;
                        while (sent < count) {
                            const ssize_t now = ::send(client, buffer + sent, count - sent, MSG_NOSIGNAL);
                            if (now <= 0) break;
                            sent += now;
                        }
                    }
                    ::close(client);
                });
            }
        });
    }
    ~EchoServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_acceptor.join();
        for (std::thread& client : m_clients) client.join();
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_clients;
};

// Sends the bytes through the port while reading the echo back; true when every byte came back unchanged.
bool roundTrip(int port, const std::string& bytes) {
    const int fd = connectToLoopback(port);
    if (fd < 0) return false;
    std::thread writer([&] {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t now = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (now <= 0) return;
            sent += static_cast<std::size_t>(now);
        }
    });
    std::string back;
    back.reserve(bytes.size());
    char buffer[65536];
    while (back.size() < bytes.size()) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        back.append(buffer, static_cast<std::size_t>(count));
    }
    writer.join();
    ::close(fd);
    return back == bytes;
}

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

class SshTunnelTest : public ::testing::Test {
protected:
    void SetUp() override { startServer({}); }
    void TearDown() override { forgetTestSshd(); }

    void startServer(STSshdOptions options) {
        sshd_ = std::make_unique<SshdServer>(folder_.path().string(), options);
        ASSERT_TRUE(sshd_->start()) << sshd_->failure();
        server_.name = "tunnelled";
        useTestSshd(settings(), *sshd_, false);
        settings()->setHost("127.0.0.1");
        settings()->setPort(echo_.port());
    }
    void acceptEveryKey() {
        CSBridgeCallbacks::setSSHHostKeyCallback(
            [](const std::string&, int, const std::string&, const std::string&, const std::string&) { return true; });
    }
    CMServerSettings_PGSQL* settings() { return server_.getSettings(); }
    std::string encrypt(const std::string& text) {
        return factory_.getSecurityCenterFactory()->getShared()->encryptText(text);
    }
    // Opens a tunnel to the echo server; the result code, the local port in `port`.
    std::int32_t open(std::unique_ptr<ICSConnSSHTunnel>& tunnel, std::int32_t& port) {
        tunnel.reset(factory_.getConnSSHTunnelFactory()->newTunnel(settings()));
        port = echo_.port();
        return tunnel->establishTunnel("127.0.0.1", port);
    }
    std::string message(std::int32_t code) {
        std::string kind;
        std::string text;
        factory_.getErrorCenterFactory()->getShared()->takeError(code, kind, text);
        EXPECT_EQ(kind, "CCErrorSSH") << text;
        return text;
    }
    CSSSHTunnelPoolCenter* pool() {
        return static_cast<CSSSHTunnelPoolCenter*>(factory_.getSSHTunnelPoolCenterFactory()->getCenter());
    }

    // The tests' own agent only: never the one of the user running them.
    ScopedEnvironment noAgent_{"SSH_AUTH_SOCK", nullptr};
    TempDir folder_;
    EchoServer echo_;
    std::unique_ptr<SshdServer> sshd_;
    CSAppFactory factory_;
    CMServer_PGSQL server_;
};

TEST_F(SshTunnelTest, UnknownKeyIsRefusedWithItsHashThenRecordedOnceTheHookAccepts) {
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    const std::int32_t refused = open(tunnel, port);
    ASSERT_NE(refused, 0);
    const std::string text = message(refused);
    EXPECT_NE(text.find("Server key hash: "), std::string::npos) << text;
    EXPECT_NE(text.find(':', text.find("hash: ") + 7), std::string::npos) << "colon-separated hash: " << text;
    EXPECT_TRUE(text.ends_with("(12)")) << text;
    EXPECT_FALSE(std::filesystem::exists(sshd_->clientFolder() + "/known_hosts"));
    tunnel->closeTunnel();

    std::string askedType;
    std::string askedSha256;
    int askedPort = 0;
    CSBridgeCallbacks::setSSHHostKeyCallback([&](const std::string&, int hostPort, const std::string& type,
                                                 const std::string& sha256, const std::string&) {
        askedType = type;
        askedSha256 = sha256;
        askedPort = hostPort;
        return true;
    });
    ASSERT_EQ(open(tunnel, port), 0);
    EXPECT_GT(port, 0);
    EXPECT_EQ(askedType, "ssh-ed25519");
    EXPECT_TRUE(askedSha256.starts_with("SHA256:")) << askedSha256;
    EXPECT_EQ(askedPort, sshd_->port());
    EXPECT_TRUE(roundTrip(port, "through the tunnel"));
    tunnel->closeTunnel();

    // Known now: no question asked.
    CSBridgeCallbacks::setSSHHostKeyCallback(nullptr);
    ASSERT_EQ(open(tunnel, port), 0);
    tunnel->closeTunnel();
}

TEST_F(SshTunnelTest, AChangedServerKeyEndsTheTunnelWithNine) {
    acceptEveryKey();
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    ASSERT_EQ(open(tunnel, port), 0);
    tunnel->closeTunnel();
    ASSERT_TRUE(sshd_->restartWithNewHostKey());
    const std::int32_t code = open(tunnel, port);
    ASSERT_NE(code, 0);
    const std::string text = message(code);
    EXPECT_TRUE(text.starts_with("The server key has changed. Either you are under attack or the administrator "
                                 "changed the key.\nNew server key hash: "))
        << text;
    EXPECT_TRUE(text.ends_with("(9)")) << text;
}

TEST_F(SshTunnelTest, TwoClientsMoveTenMegabytesEachWayByteExact) {
    acceptEveryKey();
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    ASSERT_EQ(open(tunnel, port), 0);
    const std::string first = randomBytes(10 * 1024 * 1024, 1);
    const std::string second = randomBytes(10 * 1024 * 1024, 2);
    bool firstExact = false;
    bool secondExact = false;
    std::thread other([&] { secondExact = roundTrip(port, second); });
    firstExact = roundTrip(port, first);
    other.join();
    EXPECT_TRUE(firstExact);
    EXPECT_TRUE(secondExact);
    // A client that closed freed its slot: a third one is served.
    EXPECT_TRUE(roundTrip(port, "after the others"));
    tunnel->closeTunnel();
}

struct LoginCase {
    const char* name;
    std::int32_t method;
    bool passphraseKey;
    const char* passphrase;
    bool strangerKey;
    std::int32_t expected;  // 0, or the code at the end of the message
};

class SshLoginTest : public SshTunnelTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SshLoginTest, KeyLogins) {
    const LoginCase& login = GetParam();
    acceptEveryKey();
    CMConnSSHTunnel* record = settings()->getSshTunnel();
    record->authenticationMethod = login.method;
    CMBookmarkedPath key;
    key.setPath(login.passphraseKey ? sshd_->passphraseKey()
                                    : (login.strangerKey ? sshd_->strangerKey() : sshd_->userKey()));
    record->setPrivateKeyFile(key);
    record->passphrase = login.passphrase[0] != '\0' ? encrypt(login.passphrase) : "";
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    const std::int32_t code = open(tunnel, port);
    if (login.expected == 0) {
        ASSERT_EQ(code, 0) << message(code);
        EXPECT_TRUE(roundTrip(port, login.name));
    } else {
        ASSERT_NE(code, 0);
        const std::string text = message(code);
        EXPECT_TRUE(text.ends_with("(" + std::to_string(login.expected) + ")")) << text;
        EXPECT_EQ(port, -1);
    }
    tunnel->closeTunnel();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SshLoginTest,
    ::testing::Values(LoginCase{"plain", CMConnSSHTunnel::AuthPublicKey, false, "", false, 0},
                      LoginCase{"passphrase", CMConnSSHTunnel::AuthPublicKey, true, "tunnel pass phrase", false, 0},
                      LoginCase{"wrongPassphrase", CMConnSSHTunnel::AuthPublicKey, true, "wrong", false, 101201},
                      LoginCase{"refusedKey", CMConnSSHTunnel::AuthPublicKey, false, "", true, 101203}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(SshTunnelTest, PublicKeyMethodAgainstAServerWithoutPublicKeyGivesEleven) {
    sshd_.reset();
    startServer({.publicKey = false});
    acceptEveryKey();
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    const std::int32_t code = open(tunnel, port);
    ASSERT_NE(code, 0);
    EXPECT_TRUE(message(code).ends_with("(11)"));
}

TEST_F(SshTunnelTest, TheAgentLogsIn) {
    acceptEveryKey();
    const std::string socket = sshd_->startAgent();
    ASSERT_FALSE(socket.empty());
    ScopedEnvironment agent("SSH_AUTH_SOCK", socket.c_str());
    // Password method without a password: only the agent's key can have let the tunnel in.
    settings()->getSshTunnel()->authenticationMethod = CMConnSSHTunnel::AuthPassword;
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    ASSERT_EQ(open(tunnel, port), 0);
    EXPECT_TRUE(roundTrip(port, "agent"));
    tunnel->closeTunnel();
}

TEST_F(SshTunnelTest, PasswordAndKeyboardInteractiveLoginsOfTheThrowAwayAccount) {
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard-interactive" : "password");
        sshd_.reset();
        startServer({.publicKey = false, .password = !keyboard, .keyboardInteractive = keyboard});
        ASSERT_TRUE(sshd_->createAccount()) << "the tests make the account as root";
        acceptEveryKey();
        CMConnSSHTunnel* record = settings()->getSshTunnel();
        record->authenticationMethod = CMConnSSHTunnel::AuthPassword;
        record->userName = sshd_->accountName();
        record->password = encrypt(sshd_->accountPassword());
        std::unique_ptr<ICSConnSSHTunnel> tunnel;
        std::int32_t port = 0;
        const std::int32_t code = open(tunnel, port);
        ASSERT_EQ(code, 0) << message(code);
        EXPECT_TRUE(roundTrip(port, "password login"));
        tunnel->closeTunnel();

        record->password = encrypt("not the password");
        const std::int32_t refused = open(tunnel, port);
        ASSERT_NE(refused, 0);
        // A refused keyboard-interactive answer falls through to the password method, which this server does not
        // offer.
        EXPECT_TRUE(message(refused).ends_with(keyboard ? "(11)" : "(13)"));
        tunnel->closeTunnel();
    }
}

TEST_F(SshTunnelTest, AnUnreachableServerGivesMinusOneAndKeepsTryingUntilClosed) {
    settings()->getSshTunnel()->port = static_cast<std::uint32_t>(freeLoopbackPort());
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t port = 0;
    const std::int32_t code = open(tunnel, port);
    ASSERT_NE(code, 0);
    EXPECT_EQ(port, -1);
    // The failure handed out stays readable although the thread keeps failing meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(message(code).ends_with("(-1)"));
    EXPECT_EQ(tunnel->closeTunnel(), 0);
}

TEST_F(SshTunnelTest, ADroppedSessionComesBackOnANewPortThatThePoolRecordsAndAnnounces) {
    acceptEveryKey();
    std::vector<std::int32_t> ports;
    ASSERT_EQ(pool()->acquireTunnels(&server_, {{"127.0.0.1", echo_.port()}}, ports), 0);
    ASSERT_EQ(ports.size(), 1u);
    const std::int32_t first = ports[0];
    EXPECT_TRUE(roundTrip(first, "before"));
    std::atomic<int> announced{0};
    std::unique_ptr<ICSObserver> observer(factory_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ConnPortShouldChange, &server_,
        [&](std::string, void*, void*) { ++announced; }));

    sshd_->killSessions();
    ASSERT_TRUE(eventually([&] { return pool()->localPort(&server_) != first; }));
    const std::int32_t second = pool()->localPort(&server_);
    EXPECT_GT(second, 0);
    EXPECT_TRUE(eventually([&] { return announced.load() > 0; }));
    EXPECT_TRUE(roundTrip(second, "after"));
    std::vector<std::int32_t> again;
    ASSERT_EQ(pool()->acquireTunnels(&server_, {{"127.0.0.1", echo_.port()}}, again), 0);
    EXPECT_EQ(again, std::vector<std::int32_t>{second});
    observer.reset();
    pool()->closeAll();
}

TEST_F(SshTunnelTest, ThePoolSharesCountsClosesIdleTunnelsAndRefusesAfterCloseAll) {
    acceptEveryKey();
    std::int32_t first = echo_.port();
    ASSERT_EQ(pool()->acquireTunnel(&server_, first), 0);
    std::int32_t second = echo_.port();
    ASSERT_EQ(pool()->acquireTunnel(&server_, second), 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(pool()->useCount(&server_), 2);

    pool()->releaseTunnels(&server_);
    pool()->closeIdleTunnels(&server_);
    EXPECT_EQ(pool()->localPort(&server_), first) << "one user left: kept";
    pool()->releaseTunnels(&server_);
    pool()->releaseTunnels(&server_);
    EXPECT_EQ(pool()->useCount(&server_), 0) << "never below 0";
    pool()->closeIdleTunnels(&server_);
    EXPECT_EQ(pool()->localPort(&server_), 0);
    EXPECT_EQ(connectToLoopback(first), -1) << "the closed tunnel's port no longer listens";

    // An unreachable SSH server leaves nothing behind.
    settings()->getSshTunnel()->port = static_cast<std::uint32_t>(freeLoopbackPort());
    std::vector<std::int32_t> ports;
    const std::int32_t failed = pool()->acquireTunnels(&server_, {{"127.0.0.1", echo_.port()}}, ports);
    EXPECT_NE(failed, 0);
    EXPECT_TRUE(ports.empty());
    EXPECT_EQ(pool()->localPort(&server_), 0);
    message(failed);

    pool()->closeAll();
    const std::int32_t refused = pool()->acquireTunnels(&server_, {{"127.0.0.1", echo_.port()}}, ports);
    std::string kind;
    std::string text;
    factory_.getErrorCenterFactory()->getShared()->takeError(refused, kind, text);
    EXPECT_EQ(text, "Cannot acquire ssh tunnel.");
}

class SshLogTest : public ::testing::Test {
protected:
    void SetUp() override { resetSSHLogSettings(); }
    void TearDown() override { resetSSHLogSettings(); }
    TempDir folder_;
};

TEST_F(SshLogTest, TheFolderComesFromThePreferencesAndLinesStopAboveTwoMebibytes) {
    ScopedEnvironment data("XDG_DATA_HOME", folder_.path().c_str());
    loadSSHLogSettings();
    EXPECT_EQ(sshLogFolder(), "") << "no preferences file: the folder stays unknown";
    const std::string support = folder_.path().string() + "/Halvenstrom Tamberlin/Divurur CC";
    std::filesystem::create_directories(support + "/Common");
    std::ofstream(support + "/Common/pref.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>sshiswritelog</key><true/>"
           "</dict></plist>\n";
    loadSSHLogSettings();
    EXPECT_TRUE(isSSHLogEnabled());
    ASSERT_EQ(sshLogFolder(), support);

    const std::string log = support + "/sshLog.txt";
    writeSSHLogLine(2, "ssh_connect", "first", nullptr);
    const std::string line = TempDir::read(log);
    EXPECT_TRUE(line.starts_with("[")) << line;
    EXPECT_TRUE(line.ends_with("] ssh_connect :  first\n")) << line;

    std::filesystem::resize_file(log, kSSHLogSizeLimit);
    writeSSHLogLine(2, "f", "at the limit", nullptr);
    const auto grown = std::filesystem::file_size(log);
    EXPECT_GT(grown, static_cast<std::uintmax_t>(kSSHLogSizeLimit));
    std::filesystem::resize_file(log, kSSHLogSizeLimit + 1);
    writeSSHLogLine(2, "f", "past the limit", nullptr);
    EXPECT_EQ(std::filesystem::file_size(log), static_cast<std::uintmax_t>(kSSHLogSizeLimit + 1));
}

}  // namespace
}  // namespace corelline::test
