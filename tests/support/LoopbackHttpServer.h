// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the HTTP clients: canned replies by path, one connection at a
// time on its own thread, replies that stall halfway through the body until the client gives up, and replies cut
// short.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace corelline::test {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        // Send the headers and half the body, then send nothing more until the client closes the connection.
        bool stallHalfway = false;
        // Send the headers and half the body, then close the connection: a reply cut short.
        bool closeHalfway = false;
    };

    explicit LoopbackHttpServer(std::map<std::string, Reply> replies) : m_replies(std::move(replies)) {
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
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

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
            handle(client);
            ::close(client);
        }
    }

    void handle(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(client)) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        {
            std::lock_guard lock(m_mutex);
            ++m_requests;
        }
        auto found = m_replies.find(path);
        const Reply reply = found != m_replies.end() ? found->second : Reply{404, "text/plain", "no such path"};
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                           " Canned\r\nContent-Type: " + reply.contentType +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        const bool half = reply.stallHalfway || reply.closeHalfway;
        const std::size_t sent = half ? reply.body.size() / 2 : reply.body.size();
        sendAll(client, head + reply.body.substr(0, sent));
        if (!reply.stallHalfway) return;
        {
            std::lock_guard lock(m_mutex);
            ++m_stalled;
        }
        m_changed.notify_all();
        while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    }

    static void sendAll(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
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
};

}  // namespace corelline::test
