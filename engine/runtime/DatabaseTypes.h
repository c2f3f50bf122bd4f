// Database kinds (their display names and code words) and server versions: composing a version from its parts by
// the kind's rule and comparing a server's version with a feature threshold.
#pragma once

#include <set>
#include <string>

namespace DatabaseType {
inline constexpr int None = 0;
inline constexpr int MySQL = 1;
inline constexpr int PostgreSQL = 2;
inline constexpr int Oracle = 3;
inline constexpr int SQLite = 4;
inline constexpr int SQLServer = 5;
inline constexpr int MariaDB = 6;
inline constexpr int ODBC = 7;  // ODBC sources: no display name, no code word, no version composition
inline constexpr int MongoDB = 8;
}  // namespace DatabaseType

// "PostgreSQL", "SQL Server" ...; empty for 0, 7 and codes outside 1..8.
std::string databaseTypeDisplayName(int kind);
// "PGSQL", "MSSQL" ... (the words that end class and form names); "UNKNOWN" for 0; empty for 7 and outside 0..8.
std::string databaseTypeCodeName(int kind);
// The kind whose code word equals the text ignoring ASCII case; 0 for any other text.
int databaseTypeFromCodeName(const std::string& word);
// The kinds this system serves: PostgreSQL alone.
std::set<int> supportedDatabaseTypes();
std::string productDatabaseName();

// The composed version, comparable by integer order, or -1 when the kind has none:
// PostgreSQL below 10: major*10000 + minor*100 + patch (9.6.1 is 90601); from 10 on: major*10000 + minor
// (the patch is ignored; 12.3 is 120003), as the server's own "server_version_num";
// MySQL, Oracle, MariaDB, MongoDB: major*10000 + minor*100 + patch; SQLite: major*1000000 + minor*1000 + patch;
// SQL Server: major*1000000 + minor*10000 + patch. A value beyond the 32-bit range is clamped to it.
int composeServerVersion(int kind, int major, int minor, int patch);

// Whether the current composed version stands in the operator's relation to the composed threshold. Operators of
// two bytes are read by their first byte: "<" at most, "=" equal, ">" at least (so "<=", "==", ">=" work and "<>"
// acts as "<="); of one byte: "<" below, ">" above. Anything else, or a kind without composition, gives false.
bool compareServerVersion(int kind, int current, const char* op, int major, int minor, int patch);
// True when the kind composes versions and current is at least the threshold.
bool isVersionAtLeast(int kind, int current, int major, int minor, int patch);
// True when the kind composes no versions or current is below the threshold.
bool isVersionBelow(int kind, int current, int major, int minor, int patch);

// The same for a server model object (anything with getServerType() and getServerVersion(), such as CMServer),
// read as its kind and composed version. A null server counts as kind 0.
template <class Server>
bool compareServerVersionOf(const Server* server, const char* op, int major, int minor, int patch) {
    return server && compareServerVersion(server->getServerType(), static_cast<int>(server->getServerVersion()), op,
                                          major, minor, patch);
}

template <class Server>
bool isServerVersionAtLeast(const Server* server, int major, int minor, int patch) {
    return server &&
           isVersionAtLeast(server->getServerType(), static_cast<int>(server->getServerVersion()), major, minor, patch);
}

template <class Server>
bool isServerVersionBelow(const Server* server, int major, int minor, int patch) {
    return !server ||
           isVersionBelow(server->getServerType(), static_cast<int>(server->getServerVersion()), major, minor, patch);
}
