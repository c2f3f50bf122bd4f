// Database-kind names and server versions: composition and comparison by the per-kind rules.
#include "engine/runtime/DatabaseTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace corelline::test {
namespace {

TEST(DatabaseTypes, KindNames) {
    const char* display[] = {"", "MySQL", "PostgreSQL", "Oracle", "SQLite", "SQL Server", "MariaDB", "", "MongoDB", ""};
    const char* words[] = {"UNKNOWN", "MYSQL", "PGSQL", "ORA", "SQLITE", "MSSQL", "MARIADB", "", "MONGODB", ""};
    for (int kind = 0; kind <= 9; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(databaseTypeDisplayName(kind), display[kind]);
        EXPECT_EQ(databaseTypeCodeName(kind), words[kind]);
        if (kind != 0 && *words[kind]) {
            EXPECT_EQ(databaseTypeFromCodeName(words[kind]), kind);
        }
    }
    EXPECT_EQ(databaseTypeDisplayName(-1), "");
    EXPECT_EQ(databaseTypeFromCodeName("pgsql"), 2);
    EXPECT_EQ(databaseTypeFromCodeName("PostgreSQL"), 0);
    EXPECT_EQ(databaseTypeFromCodeName("UNKNOWN"), 0);
    EXPECT_EQ(databaseTypeFromCodeName(""), 0);
    EXPECT_EQ(supportedDatabaseTypes(), std::set<int>{DatabaseType::PostgreSQL});
    EXPECT_EQ(productDatabaseName(), "PostgreSQL");
}

TEST(DatabaseTypes, VersionCompositionByKind) {
    struct Case {
        int kind, major, minor, patch, composed;
    };
    const Case cases[] = {
        {DatabaseType::PostgreSQL, 9, 6, 1, 90601},
        {DatabaseType::PostgreSQL, 9, 1, 0, 90100},
        {DatabaseType::PostgreSQL, 10, 5, 3, 100005},
        {DatabaseType::PostgreSQL, 12, 3, 0, 120003},
        {DatabaseType::PostgreSQL, 16, 0, 99, 160000},
        {DatabaseType::MySQL, 8, 0, 34, 80034},
        {DatabaseType::Oracle, 19, 3, 0, 190300},
        {DatabaseType::MariaDB, 10, 11, 2, 101102},
        {DatabaseType::MongoDB, 6, 0, 1, 60001},
        {DatabaseType::SQLite, 3, 45, 1, 3045001},
        {DatabaseType::SQLServer, 15, 0, 2000, 15002000},
        {DatabaseType::None, 9, 6, 1, -1},
        {DatabaseType::ODBC, 9, 6, 1, -1},
        {9, 1, 0, 0, -1},
        // Parts so large that the composition leaves the 32-bit range are clamped, not wrapped.
        {DatabaseType::SQLite, 5000, 0, 0, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ": " << c.major << "." << c.minor << "." << c.patch);
        EXPECT_EQ(composeServerVersion(c.kind, c.major, c.minor, c.patch), c.composed);
    }
}

TEST(DatabaseTypes, VersionComparisonOperators) {
    struct Case {
        int kind;
        int current;
        const char* op;
        int major, minor, patch;
        bool result;
    };
    const int pg91 = 90100;
    const Case cases[] = {
        {2, pg91, ">=", 9, 1, 0, true},
        {2, pg91, ">", 9, 1, 0, false},
        {2, pg91, "<=", 9, 1, 0, true},
        {2, pg91, "<", 9, 1, 0, false},
        {2, pg91, "==", 9, 1, 0, true},
        {2, 90099, ">=", 9, 1, 0, false},
        {2, 90099, "<", 9, 1, 0, true},
        {2, 90101, ">", 9, 1, 0, true},
        {2, pg91, "<>", 9, 1, 0, true},
        {2, 90200, "<>", 9, 1, 0, false},
        {2, pg91, "!=", 9, 1, 0, false},
        {2, pg91, "=", 9, 1, 0, false},
        {2, pg91, "", 9, 1, 0, false},
        {2, pg91, ">==", 9, 1, 0, false},
        {2, pg91, nullptr, 9, 1, 0, false},
        // The PostgreSQL patch counts below release 10 and not from 10 on.
        {2, 90605, ">=", 9, 6, 6, false},
        {2, 120003, ">=", 12, 3, 9, true},
        {2, 120003, "<", 12, 4, 0, true},
        // Per-kind thresholds: the same parts compose differently.
        {5, 15002000, ">=", 15, 0, 2000, true},
        {4, 3045001, "<", 3, 45, 2, true},
        {1, 80034, "==", 8, 0, 34, true},
        // A kind without composition never compares.
        {7, 0, "<", 99, 0, 0, false},
        {0, 0, ">=", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.current << " " << (c.op ? c.op : "(null)") << " "
                                        << c.major << "." << c.minor << "." << c.patch);
        EXPECT_EQ(compareServerVersion(c.kind, c.current, c.op, c.major, c.minor, c.patch), c.result);
    }
}

TEST(DatabaseTypes, AtLeastAndBelowTreatKindsWithoutCompositionOppositely) {
    EXPECT_TRUE(isVersionAtLeast(2, 90100, 9, 1, 0));
    EXPECT_FALSE(isVersionAtLeast(2, 90099, 9, 1, 0));
    EXPECT_TRUE(isVersionBelow(2, 90099, 9, 1, 0));
    EXPECT_FALSE(isVersionBelow(2, 90100, 9, 1, 0));
    for (const int kind : {0, 7, 9}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(isVersionAtLeast(kind, 1000000, 0, 0, 0));
        EXPECT_TRUE(isVersionBelow(kind, 0, 0, 0, 0));
    }
}

// The server forms read any model object that answers its kind and version, as the server holders do.
struct ServerStandIn {
    int kind;
    std::uint64_t version;
    int getServerType() const { return kind; }
    std::uint64_t getServerVersion() const { return version; }
};

TEST(DatabaseTypes, ServerFormsReadKindAndVersionOfTheServer) {
    const ServerStandIn pg{DatabaseType::PostgreSQL, 140005};
    const ServerStandIn odbc{DatabaseType::ODBC, 140005};
    EXPECT_TRUE(isServerVersionAtLeast(&pg, 10, 0, 0));
    EXPECT_FALSE(isServerVersionAtLeast(&pg, 15, 0, 0));
    EXPECT_TRUE(isServerVersionBelow(&pg, 15, 0, 0));
    EXPECT_TRUE(compareServerVersionOf(&pg, "==", 14, 5, 0));
    EXPECT_FALSE(isServerVersionAtLeast(&odbc, 10, 0, 0));
    EXPECT_TRUE(isServerVersionBelow(&odbc, 10, 0, 0));
    const ServerStandIn* none = nullptr;
    EXPECT_FALSE(isServerVersionAtLeast(none, 9, 0, 0));
    EXPECT_TRUE(isServerVersionBelow(none, 9, 0, 0));
    EXPECT_FALSE(compareServerVersionOf(none, ">=", 0, 0, 0));
}

}  // namespace
}  // namespace corelline::test
