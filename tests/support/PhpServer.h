// PHP's built-in web server on a loopback high port serving the files of one folder, for the HTTP tunnel tests.
#pragma once

#include <string>

#include "tests/support/ChildProcess.h"

namespace corelline::test {

class PhpServer {
public:
    // Serves `documentRoot`; start() brings it up.
    explicit PhpServer(std::string documentRoot) : m_root(std::move(documentRoot)) {}

    bool start();
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/" followed by the path.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path; }

private:
    std::string m_root;
    int m_port = 0;
    BackgroundProcess m_php;
};

}  // namespace corelline::test
