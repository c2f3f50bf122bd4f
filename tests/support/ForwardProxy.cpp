// The tests' forward proxy: authentication, the request line rewritten to origin form, bytes relayed both ways.
#include "tests/support/ForwardProxy.h"

#include "tests/support/ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

namespace corelline::test {

namespace {

std::string base64(const std::string& text) {
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (now <= 0) return false;
        sent += static_cast<std::size_t>(now);
    }
    return true;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

}  // namespace

ForwardProxy::ForwardProxy(std::string user, std::string password)
    : m_expected("Basic " + base64(user + ":" + password)) {
    m_listener = listenOnLoopback(16, m_port);
    m_acceptor = std::thread([this] {
        while (!m_stopping) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) return;
            m_clients.emplace_back([this, client] { serve(client); });
        }
    });
}

ForwardProxy::~ForwardProxy() {
    m_stopping = true;
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    m_acceptor.join();
    for (std::thread& client : m_clients) client.join();
}

void ForwardProxy::serve(int client) {
    std::string head;
    char buffer[16384];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            ::close(client);
            return;
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t end = head.find("\r\n\r\n") + 4;
    const std::string rest = head.substr(end);
    head.resize(end);

    std::istringstream lines(head);
    std::string requestLine;
    std::getline(lines, requestLine);
    std::string method, target, version;
    std::istringstream(requestLine) >> method >> target >> version;
    std::string headers;
    std::string authorization;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string name = lower(line.substr(0, line.find(':')));
        if (name == "proxy-authorization") {
            authorization = line.substr(line.find(':') + 1);
            authorization.erase(0, authorization.find_first_not_of(' '));
            continue;
        }
        if (name == "proxy-connection" || name == "connection") continue;
        headers += line + "\r\n";
    }
    if (authorization != m_expected) {
        ++m_refused;
        sendAll(client, "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"tests\"\r\n"
                        "Content-Length: 0\r\nConnection: close\r\n\r\n");
        ::close(client);
        return;
    }
    // Only "http://127.0.0.1:<port>/path" is forwarded: the tests' traffic stays on loopback.
    const std::string prefix = "http://127.0.0.1:";
    int port = 0;
    std::string path = "/";
    if (target.rfind(prefix, 0) == 0) {
        const std::string hostPart = target.substr(prefix.size());
        port = std::atoi(hostPart.c_str());
        const std::size_t slash = hostPart.find('/');
        if (slash != std::string::npos) path = hostPart.substr(slash);
    }
    const int upstream = port > 0 ? connectToLoopback(port) : -1;
    if (upstream < 0) {
        sendAll(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        ::close(client);
        return;
    }
    ++m_forwarded;
    sendAll(upstream, method + " " + path + " " + version + "\r\n" + headers + "Connection: close\r\n\r\n" + rest);
    pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    bool open = true;
    while (open && ::poll(fds, 2, 5000) > 0) {
        for (int i = 0; i < 2 && open; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t got = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (got <= 0 || !sendAll(fds[1 - i].fd, std::string(buffer, static_cast<std::size_t>(got)))) open = false;
        }
    }
    ::close(upstream);
    ::close(client);
}

}  // namespace corelline::test
