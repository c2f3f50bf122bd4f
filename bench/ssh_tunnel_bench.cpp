// 100 MB through the SSH tunnel to a loopback sink, against the same bytes sent to the sink directly and through
// OpenSSH's own forwarding (ssh -N -L), both tunnels over a throw-away sshd on loopback.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/CSConnSSHTunnel_MAC.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SshdServer.h"

namespace {

using namespace corelline::test;

constexpr std::size_t kBytes = 100 * 1024 * 1024;

// Reads the 100 MB of each connection and answers "ok" (the tunnel, like a database client, never half-closes).
class Sink {
public:
    Sink() {
        m_listener = listenOnLoopback(8, m_port);
        m_thread = std::thread([this] {
            std::vector<char> buffer(1 << 16);
            while (true) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                if (client < 0) return;
                std::size_t received = 0;
                while (received < kBytes) {
                    const ssize_t now = ::recv(client, buffer.data(), buffer.size(), 0);
                    if (now <= 0) break;
                    received += static_cast<std::size_t>(now);
                }
                ::send(client, "ok", 2, MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~Sink() {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

bool sendThrough(int port) {
    static const std::string chunk(1 << 16, 'x');
    const int fd = connectToLoopback(port);
    if (fd < 0) return false;
    std::size_t sent = 0;
    while (sent < kBytes) {
        const ssize_t now = ::send(fd, chunk.data(), std::min(chunk.size(), kBytes - sent), MSG_NOSIGNAL);
        if (now <= 0) break;
        sent += static_cast<std::size_t>(now);
    }
    char ack[2] = {};
    const bool acknowledged = ::recv(fd, ack, sizeof ack, MSG_WAITALL) == 2;
    ::close(fd);
    return sent == kBytes && acknowledged;
}

struct Setup {
    std::string folder;
    std::unique_ptr<SshdServer> sshd;
    Sink sink;
    CMServerSettings_PGSQL settings;
    std::unique_ptr<ICSConnSSHTunnel> tunnel;
    std::int32_t tunnelPort = 0;
    BackgroundProcess ssh;
    int sshPort = 0;

    Setup() {
        char name[] = "/tmp/ssh-bench-XXXXXX";
        if (mkdtemp(name) == nullptr) std::exit(1);
        folder = name;
        sshd = std::make_unique<SshdServer>(folder);
        if (!sshd->start()) {
            std::fprintf(stderr, "ssh_tunnel_bench: %s\n", sshd->failure().c_str());
            std::exit(1);
        }
        const std::string client = sshd->clientFolder();
        CSBridgeCallbacks::setSSHFolderCallback([client] { return client; });
        CSBridgeCallbacks::setSSHHostKeyCallback(
            [](const std::string&, int, const std::string&, const std::string&, const std::string&) { return true; });
        CMConnSSHTunnel* record = settings.getSshTunnel();
        settings.useSshTunnel = true;
        record->host = "127.0.0.1";
        record->port = static_cast<std::uint32_t>(sshd->port());
        record->userName = sshd->userName();
        record->authenticationMethod = CMConnSSHTunnel::AuthPublicKey;
        CMBookmarkedPath key;
        key.setPath(sshd->userKey());
        record->setPrivateKeyFile(key);
        tunnel.reset(CSAppFactory::instance()->getConnSSHTunnelFactory()->newTunnel(&settings));
        tunnelPort = sink.port();
        if (tunnel->establishTunnel("127.0.0.1", tunnelPort) != 0) {
            std::fprintf(stderr, "ssh_tunnel_bench: the tunnel did not open\n");
            std::exit(1);
        }
        sshPort = freeLoopbackPort();
        ssh.start({"ssh", "-N", "-F", "/dev/null", "-o", "BatchMode=yes", "-o",
                   "UserKnownHostsFile=" + client + "/known_hosts", "-o", "StrictHostKeyChecking=yes", "-i",
                   sshd->userKey(), "-p", std::to_string(sshd->port()), "-L",
                   "127.0.0.1:" + std::to_string(sshPort) + ":127.0.0.1:" + std::to_string(sink.port()),
                   sshd->userName() + "@127.0.0.1"},
                  folder + "/ssh.log");
        if (!waitForLoopbackPort(sshPort)) {
            std::fprintf(stderr, "ssh_tunnel_bench: ssh -N -L did not listen\n");
            std::exit(1);
        }
    }
    ~Setup() {
        ssh.stop();
        tunnel->closeTunnel();
        tunnel.reset();
        sshd.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void through(benchmark::State& state, int port) {
    for (auto _ : state) {
        if (!sendThrough(port)) state.SkipWithError("the bytes did not arrive");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void tunnelOurs(benchmark::State& state) { through(state, setup().tunnelPort); }
void directReference(benchmark::State& state) { through(state, setup().sink.port()); }
void sshReference(benchmark::State& state) { through(state, setup().sshPort); }

constexpr int kRuns = 3;

}  // namespace

BENCHMARK(tunnelOurs)->Name("tunnel_vs_direct/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(directReference)->Name("tunnel_vs_direct/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tunnelOurs)->Name("tunnel_vs_ssh/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sshReference)->Name("tunnel_vs_ssh/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
