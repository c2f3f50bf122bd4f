// Entry point of the main program. Arguments the command manager recognises run a command without windows and end
// with its exit status. Otherwise the application starts; with no window toolkit yet it starts the engine, reports
// what it has, and checks the default server.
#include <libpq-fe.h>

#include "app/CommandLineRun.h"
#include "bridge/CCCore.h"
#include "bridge/CCDivurur.h"

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/ODBCLibrary.h"
#include "engine/runtime/SQLite3Library.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

void printHelp() {
    std::cout << "Usage: corelline [--help] [--version]\n"
                 "\n"
                 "Starts the engine and checks the default PostgreSQL server named by the\n"
                 "libpq connection string in CORELLINE_DEFAULT_PG (scripts/run sets it).\n";
}

// Connects to the default server, if one is configured, and reports its version.
// Returns false when a server is configured but cannot be reached.
bool checkDefaultServer() {
    const char* info = std::getenv("CORELLINE_DEFAULT_PG");
    if (info == nullptr || *info == '\0') {
        std::cout << "No default server configured.\n";
        return true;
    }
    PGconn* conn = PQconnectdb(info);
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        int v = PQserverVersion(conn);
        std::cout << "Default server: PostgreSQL " << v / 10000 << "." << v % 10000 << ", database \"" << PQdb(conn)
                  << "\" on " << PQhost(conn) << ":" << PQport(conn) << "\n";
    } else {
        std::cerr << "Cannot reach the default server: " << PQerrorMessage(conn);
    }
    PQfinish(conn);
    return ok;
}

// Makes the application factory and the centres every engine part reports to. Returns the thread centre,
// which stops the engine's threads when the program ends.
ICSThreadCenter* startEngine() {
    CSAppFactory* factory = CSAppFactory::instance();
    factory->getErrorCenterFactory()->getShared();
    factory->getNotificationCenterFactory()->getShared();
    // The run-time client libraries: SQLite first, then the ODBC driver manager. Without either the program goes
    // on, with no identifier cache or no ODBC sources.
    loadSQLite3Library(kSQLite3DefaultLibrary);
    loadODBCLibrary(kODBCLibraryPath);
    return factory->getThreadCenterFactory()->getShared();
}

}  // namespace

int main(int argc, char** argv) {
    // On every way out the engine controller goes, stopping a started engine in order: its threads joined, nothing
    // left behind.
    struct BackendEnd {
        ~BackendEnd() { CCCore::shutDownBackend(); }
    } backendEnd;
    if (argc > 1) {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        CCCore::initialize();
        CCDivurur* controller = CCCore::backend();
        const auto start = [controller] {
            // Without either client library the command still runs, with no identifier cache or ODBC sources.
            loadSQLite3Library(kSQLite3DefaultLibrary);
            loadODBCLibrary(kODBCLibraryPath);
            return controller->startEngine();
        };
        if (std::optional<int> status = runCommandLineIfAsked(*controller, arguments, start)) {
            return *status;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "corelline " << CORELLINE_VERSION << "\n";
            return 0;
        }
        // Anything else (a window system's own arguments among them) is for the windowed application.
    }
    ICSThreadCenter* threads = startEngine();
    std::cout << "corelline " << CORELLINE_VERSION << ": engine started.\n";
    bool ok = checkDefaultServer();
    threads->stopAllThreads();
    unloadODBCLibrary();
    return ok ? 0 : 1;
}
