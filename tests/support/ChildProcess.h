// Child processes of the tests: run a command to its end, or keep a server running until the object goes, and
// the processes a server forked for its clients.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace corelline::test {

// Runs the program (searched on PATH) with the arguments and waits; its exit status, or -1 when it could not run.
// `input`, when given, is written to its standard input; its standard output is appended to `output` when given.
int runProgram(const std::vector<std::string>& arguments, const std::string* input = nullptr,
               std::string* output = nullptr);

// A process started in the background and ended (SIGTERM, then waited for) when the object is destroyed.
class BackgroundProcess {
public:
    BackgroundProcess() = default;
    ~BackgroundProcess() { stop(); }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // Starts the program; false when it could not be started. Standard output and error go to `logFile` when
    // given, else to /dev/null. `environment` entries ("NAME=value") are added to the inherited environment.
    bool start(const std::vector<std::string>& arguments, const std::string& logFile = {},
               const std::vector<std::string>& environment = {});
    void stop();
    pid_t pid() const { return m_pid; }
    bool running() const;

private:
    pid_t m_pid = -1;
};

// The ids of the running processes whose parent is `parent` (read from /proc).
std::vector<pid_t> childProcesses(pid_t parent);

// A TCP socket listening on 127.0.0.1 at a port the system chose (in `port`); -1 on failure.
int listenOnLoopback(int backlog, int& port);
// A TCP connection to 127.0.0.1 at the port; -1 when nothing accepts it.
int connectToLoopback(int port);
// A TCP port on 127.0.0.1 that nobody listened on a moment ago.
int freeLoopbackPort();
// Waits up to ten seconds until something accepts connections on 127.0.0.1 at the port.
bool waitForLoopbackPort(int port);

}  // namespace corelline::test
