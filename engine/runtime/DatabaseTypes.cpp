// Names of the database kinds and the per-kind composition and comparison of server versions.
#include "engine/runtime/DatabaseTypes.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/runtime/WordTable.h"

namespace {

constexpr WordTable::Entry kDisplayNames[] = {
    {DatabaseType::MySQL, "MySQL"},     {DatabaseType::PostgreSQL, "PostgreSQL"}, {DatabaseType::Oracle, "Oracle"},
    {DatabaseType::SQLite, "SQLite"},   {DatabaseType::SQLServer, "SQL Server"},  {DatabaseType::MariaDB, "MariaDB"},
    {DatabaseType::MongoDB, "MongoDB"},
};

constexpr WordTable::Entry kCodeWords[] = {
    {DatabaseType::None, "UNKNOWN"},    {DatabaseType::MySQL, "MYSQL"},     {DatabaseType::PostgreSQL, "PGSQL"},
    {DatabaseType::Oracle, "ORA"},      {DatabaseType::SQLite, "SQLITE"},   {DatabaseType::SQLServer, "MSSQL"},
    {DatabaseType::MariaDB, "MARIADB"}, {DatabaseType::MongoDB, "MONGODB"},
};

const WordTable& displayNames() {
    static const WordTable words(kDisplayNames, std::size(kDisplayNames));
    return words;
}

const WordTable& codeWords() {
    static const WordTable words(kCodeWords, std::size(kCodeWords));
    return words;
}

constexpr int kNoComposition = -1;

}  // namespace

std::string databaseTypeDisplayName(int kind) { return displayNames().name(kind); }

std::string databaseTypeCodeName(int kind) { return codeWords().name(kind); }

int databaseTypeFromCodeName(const std::string& word) {
    // "UNKNOWN" names kind 0, which is also what every other text gives.
    return codeWords().parse(word, DatabaseType::None);
}

std::set<int> supportedDatabaseTypes() { return {DatabaseType::PostgreSQL}; }

std::string productDatabaseName() { return "PostgreSQL"; }

int composeServerVersion(int kind, int major, int minor, int patch) {
    // Computed in 64 bits so that odd parts cannot overflow; the result is kept within the 32-bit range.
    const std::int64_t ma = major;
    const std::int64_t mi = minor;
    const std::int64_t pa = patch;
    std::int64_t composed = 0;
    switch (kind) {
        case DatabaseType::MySQL:
        case DatabaseType::Oracle:
        case DatabaseType::MariaDB:
        case DatabaseType::MongoDB:
            composed = ma * 10000 + mi * 100 + pa;
            break;
        case DatabaseType::PostgreSQL:
            composed = major < 10 ? ma * 10000 + mi * 100 + pa : ma * 10000 + mi;
            break;
        case DatabaseType::SQLite:
            composed = ma * 1000000 + mi * 1000 + pa;
            break;
        case DatabaseType::SQLServer:
            composed = ma * 1000000 + mi * 10000 + pa;
            break;
        default:
            return kNoComposition;
    }
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(composed < lowest ? lowest : (composed > highest ? highest : composed));
}

bool compareServerVersion(int kind, int current, const char* op, int major, int minor, int patch) {
    const int threshold = composeServerVersion(kind, major, minor, patch);
    if (threshold == kNoComposition || !op) {
        return false;
    }
    switch (std::strlen(op)) {
        case 2:
            switch (op[0]) {
                case '<':
                    return current <= threshold;
                case '=':
                    return current == threshold;
                case '>':
                    return current >= threshold;
                default:
                    return false;
            }
        case 1:
            switch (op[0]) {
                case '<':
                    return current < threshold;
                case '>':
                    return current > threshold;
                default:
                    return false;
            }
        default:
            return false;
    }
}

bool isVersionAtLeast(int kind, int current, int major, int minor, int patch) {
    const int threshold = composeServerVersion(kind, major, minor, patch);
    return threshold != kNoComposition && current >= threshold;
}

bool isVersionBelow(int kind, int current, int major, int minor, int patch) {
    const int threshold = composeServerVersion(kind, major, minor, patch);
    return threshold == kNoComposition || current < threshold;
}
