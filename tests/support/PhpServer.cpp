// Starting PHP's built-in web server.
#include "tests/support/PhpServer.h"

namespace corelline::test {

bool PhpServer::start() {
    m_port = freeLoopbackPort();
    if (!m_php.start({"php", "-S", "127.0.0.1:" + std::to_string(m_port), "-t", m_root}, m_root + "/php-server.log",
                     {"PHP_CLI_SERVER_WORKERS=4"})) {
        return false;
    }
    return waitForLoopbackPort(m_port);
}

}  // namespace corelline::test
