// A small forward HTTP proxy on loopback for the tests of proxy settings: it asks for basic proxy authentication,
// forwards requests in absolute form to 127.0.0.1 only, and counts what it forwarded.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace corelline::test {

class ForwardProxy {
public:
    ForwardProxy(std::string user, std::string password);
    ~ForwardProxy();
    ForwardProxy(const ForwardProxy&) = delete;
    ForwardProxy& operator=(const ForwardProxy&) = delete;

    int port() const { return m_port; }
    // Requests forwarded, and requests refused for missing or wrong credentials.
    int forwarded() const { return m_forwarded.load(); }
    int refused() const { return m_refused.load(); }

private:
    void serve(int client);

    std::string m_expected;  // the Proxy-Authorization value that lets a request through
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_forwarded{0};
    std::atomic<int> m_refused{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_clients;
};

}  // namespace corelline::test
