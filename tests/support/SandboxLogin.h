// The sandbox server's login as scripts/pg-sandbox exports it: host, port, user and database from
// CORELLINE_TEST_PG, the password from the password file it names in PGPASSFILE.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace corelline::test {

struct SandboxLogin {
    std::string host;
    int port = 0;
    std::string user;
    std::string database;
    std::string password;
};

// Read from CORELLINE_TEST_PG and the password file the sandbox wrote.
inline SandboxLogin sandboxLogin() {
    SandboxLogin login;
    const char* info = std::getenv("CORELLINE_TEST_PG");
    std::istringstream words(info != nullptr ? info : "");
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        if (key == "host") login.host = value;
        if (key == "port") login.port = std::atoi(value.c_str());
        if (key == "user") login.user = value;
        if (key == "dbname") login.database = value;
    }
    if (const char* passFile = std::getenv("PGPASSFILE")) {
        std::ifstream in(passFile);
        std::string line;
        if (std::getline(in, line)) login.password = line.substr(line.rfind(':') + 1);
    }
    return login;
}

}  // namespace corelline::test
