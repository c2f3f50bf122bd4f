// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the HTTP clients: canned replies by path, one connection at a
// time on its own thread, replies that stall halfway through the body until the client gives up, replies cut
// short, basic authentication, and TLS with a given certificate (optionally asking for a client certificate).
// Every request is kept, bytes as they came.
#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/time.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace corelline::test {

class LoopbackHttpServer {
public:
    struct Reply {
        Reply(int replyStatus = 200, std::string replyContentType = "application/octet-stream",
              std::string replyBody = "", bool stall = false, bool close = false)
            : status(replyStatus),
              contentType(std::move(replyContentType)),
              body(std::move(replyBody)),
              stallHalfway(stall),
              closeHalfway(close) {}
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        // Send the headers and half the body, then send nothing more until the client closes the connection.
        bool stallHalfway = false;
        // Send the headers and half the body, then close the connection: a reply cut short.
        bool closeHalfway = false;
        // When set, a request without this "Authorization" header value gets 401 with a basic challenge.
        std::string requiredAuthorization;
        // Extra header lines ("Name: value\r\n" each).
        std::string extraHeaders;
        // Leave the "Content-Type" header out.
        bool noContentType = false;
    };

    // TLS: the server's certificate chain and key (PEM files), and when clientCAFile is set a client certificate
    // signed by that CA is required.
    struct Tls {
        std::string certificateFile;
        std::string keyFile;
        std::string clientCAFile;
    };

    explicit LoopbackHttpServer(std::map<std::string, Reply> replies) : LoopbackHttpServer(std::move(replies), Tls{}) {}

    LoopbackHttpServer(std::map<std::string, Reply> replies, const Tls& tls) : m_replies(std::move(replies)) {
        if (!tls.certificateFile.empty()) {
            m_tls = SSL_CTX_new(TLS_server_method());
            if (m_tls == nullptr ||
                SSL_CTX_use_certificate_chain_file(m_tls, tls.certificateFile.c_str()) != 1 ||
                SSL_CTX_use_PrivateKey_file(m_tls, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
                throw std::runtime_error("cannot load the loopback server's certificate");
            if (!tls.clientCAFile.empty()) {
                if (SSL_CTX_load_verify_locations(m_tls, tls.clientCAFile.c_str(), nullptr) != 1)
                    throw std::runtime_error("cannot load the client CA");
                SSL_CTX_set_verify(m_tls, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
            }
        }
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::pipe2(m_stopPipe, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot start the loopback HTTP server");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        (void)!::write(m_stopPipe[1], "x", 1);
        m_thread.join();
        ::close(m_listener);
        ::close(m_stopPipe[0]);
        ::close(m_stopPipe[1]);
        if (m_tls != nullptr) SSL_CTX_free(m_tls);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return std::string(m_tls != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Every request received so far, bytes as they came (head and body).
    std::vector<std::string> requests() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

    // Blocks until the server has sent the part of a stalling reply that comes before the stall.
    void waitUntilStalled() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stalled > 0; });
    }

    int requestCount() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // Waits until the socket is readable or the server is stopped; false when stopped.
    bool waitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        return (fds[1].revents & POLLIN) == 0;
    }

    void serve() {
        while (waitReadable(m_listener)) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            if (m_tls != nullptr) {
                timeval limit{5, 0};
                ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                m_ssl = SSL_new(m_tls);
                SSL_set_fd(m_ssl, client);
                if (SSL_accept(m_ssl) == 1) handle(client);
                SSL_shutdown(m_ssl);
                SSL_free(m_ssl);
                m_ssl = nullptr;
                ERR_clear_error();
            } else {
                handle(client);
            }
            ::close(client);
        }
    }

    ssize_t receive(int client, char* buffer, std::size_t size) {
        if (m_ssl != nullptr) return SSL_read(m_ssl, buffer, static_cast<int>(size));
        if (!waitReadable(client)) return -1;
        return ::recv(client, buffer, size, 0);
    }

    static std::size_t contentLength(const std::string& head) {
        for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
            const auto at = head.find(name);
            if (at != std::string::npos) return std::stoul(head.substr(at + std::strlen(name)));
        }
        return 0;
    }

    static std::string headerValue(const std::string& head, const std::string& name) {
        const auto at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        const auto start = at + name.size() + 4;
        return head.substr(start, head.find("\r\n", start) - start);
    }

    void handle(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = receive(client, buffer, sizeof buffer);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t headEnd = request.find("\r\n\r\n") + 4;
        const std::size_t wanted = headEnd + contentLength(request.substr(0, headEnd));
        while (request.size() < wanted) {
            const ssize_t got = receive(client, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        {
            std::lock_guard lock(m_mutex);
            ++m_requests;
            m_received.push_back(request);
        }
        auto found = m_replies.find(path);
        Reply reply = found != m_replies.end() ? found->second : Reply{404, "text/plain", "no such path"};
        if (!reply.requiredAuthorization.empty() &&
            headerValue(request.substr(0, headEnd), "Authorization") != reply.requiredAuthorization) {
            reply = Reply{401, "text/plain", "who are you"};
            reply.extraHeaders = "WWW-Authenticate: Basic realm=\"loopback\"\r\n";
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Canned\r\n" +
                           (reply.noContentType ? std::string() : "Content-Type: " + reply.contentType + "\r\n") +
                           reply.extraHeaders + "Content-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        const bool half = reply.stallHalfway || reply.closeHalfway;
        const std::size_t sent = half ? reply.body.size() / 2 : reply.body.size();
        sendAll(client, head + reply.body.substr(0, sent));
        if (!reply.stallHalfway) return;
        if (m_ssl != nullptr) {
            {
                std::lock_guard lock(m_mutex);
                ++m_stalled;
            }
            m_changed.notify_all();
            while (waitReadable(client) && SSL_read(m_ssl, buffer, sizeof buffer) > 0) {
            }
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            ++m_stalled;
        }
        m_changed.notify_all();
        while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    }

    void sendAll(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t sent =
                m_ssl != nullptr ? SSL_write(m_ssl, bytes.data() + done, static_cast<int>(bytes.size() - done))
                                 : ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0) return;
            done += static_cast<std::size_t>(sent);
        }
    }

    std::map<std::string, Reply> m_replies;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_requests = 0;
    int m_stalled = 0;
    std::vector<std::string> m_received;
    SSL_CTX* m_tls = nullptr;
    SSL* m_ssl = nullptr;  // the connection being served, on the server's thread
};

}  // namespace corelline::test
