// Test support for saved connections on the sandbox: a login role with a known password made for one test, the
// first cell of a query run on an engine session, and a loopback listener that accepts and never answers.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ICSAppFactory.h"

namespace corelline::test {

// A role that can log in with `password`, dropped again by the destructor (through the superuser connection).
class TestRole {
public:
    TestRole(PGconn* admin, const std::string& password) : m_admin(admin) {
        static std::atomic<int> counter{0};
        name = "csl_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        run("CREATE ROLE " + name + " LOGIN PASSWORD '" + password + "'");
    }
    ~TestRole() { run("DROP ROLE IF EXISTS " + name); }
    TestRole(const TestRole&) = delete;
    TestRole& operator=(const TestRole&) = delete;

    void run(const std::string& sql) {
        PGresult* result = PQexec(m_admin, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << sql << ": " << PQerrorMessage(m_admin);
        PQclear(result);
    }

    std::string name;

private:
    PGconn* m_admin;
};

// The first column of every row the query returns on the session, as text.
inline std::vector<std::string> queryColumn(ICSAppFactory* app, CMConnSession* session, const std::string& sql) {
    std::vector<std::string> values;
    std::unique_ptr<ICSConnRDBMS> connection(app->getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
    CMSQLResult* result = nullptr;
    if (connection->executeQuery(sql, &result) == 0 && result != nullptr && result->dataset != nullptr) {
        std::unique_ptr<ICSDataset> rows(
            app->getDatasetFactory()->createDataset(2, result->dataset, session->getServerSettings()));
        std::int64_t fetched = 0;
        if (rows->fetchRows(result, 0, fetched) == 0) {
            for (CMDatasetRow* row : rows->obtainRows().items()) values.push_back(rows->obtainStringData(row, 0));
        }
    }
    connection->freeResult(result);
    return values;
}

// Accepts connections on a loopback port and never answers; closing it (the destructor) drops every accepted
// connection, so that a client still waiting fails.
class SilentListener {
public:
    SilentListener() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { acceptLoop(); });
    }
    ~SilentListener() { close(); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return m_port; }
    int accepted() const { return m_accepted.load(); }
    void close() {
        if (m_closing.exchange(true)) return;
        m_thread.join();
        std::lock_guard guard(m_lock);
        for (int peer : m_peers) ::close(peer);
        ::close(m_socket);
    }

private:
    void acceptLoop() {
        while (!m_closing.load()) {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 5) <= 0) continue;
            const int peer = ::accept(m_socket, nullptr, nullptr);
            if (peer < 0) continue;
            std::lock_guard guard(m_lock);
            m_peers.push_back(peer);
            ++m_accepted;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_closing{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_lock;
    std::vector<int> m_peers;
    std::thread m_thread;
};

}  // namespace corelline::test
