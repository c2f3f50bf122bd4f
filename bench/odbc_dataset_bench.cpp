// Reading 100,000 rows through the ODBC dataset in rowsets of 1,000 (unixODBC and the PostgreSQL Unicode driver,
// configured in a temporary ODBCSYSINI), against the libpq dataset reading the same rows and psql's \copy of the
// same query to /dev/null.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/connections/CSConnRDBMS_ODBC.h"
#include "engine/datasets/CSDataset.h"
#include "engine/datasets/CSDataset_ODBC.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ODBCLibrary.h"

namespace {

constexpr long kRows = 100000;
constexpr const char* kSelect = "SELECT * FROM odbc_dataset_bench";

std::string connectionInfo() {
    const char* info = std::getenv("CORELLINE_TEST_PG");
    return info != nullptr ? info : "";
}

PGconn* connection() {
    static PGconn* conn = [] {
        PGconn* c = PQconnectdb(connectionInfo().c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "odbc_dataset_bench: cannot connect: %s", PQerrorMessage(c));
            std::exit(1);
        }
        PQsetClientEncoding(c, "UTF8");
        const std::string create =
            "DROP TABLE IF EXISTS odbc_dataset_bench; CREATE TABLE odbc_dataset_bench (i int4, n numeric(12,3), "
            "f float8, t varchar(40), ts timestamp); INSERT INTO odbc_dataset_bench SELECT g, g / 7.0, g / 3.0, "
            "'row ' || g, timestamp '2020-01-01' + g * interval '1 second' FROM generate_series(1, " +
            std::to_string(kRows) + ") g; ANALYZE odbc_dataset_bench";
        PGresult* made = PQexec(c, create.c_str());
        if (PQresultStatus(made) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "odbc_dataset_bench: %s", PQerrorMessage(c));
            std::exit(1);
        }
        PQclear(made);
        return c;
    }();
    return conn;
}

// The ODBC connection string for the sandbox, read from the libpq connection text.
std::string odbcConnectionString() {
    std::istringstream words(connectionInfo());
    std::string word;
    std::string host = "127.0.0.1", port = "5432", user, database, password;
    while (words >> word) {
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        if (key == "host") host = value;
        if (key == "port") port = value;
        if (key == "user") user = value;
        if (key == "dbname") database = value;
        if (key == "password") password = value;
    }
    if (password.empty()) password = PQpass(connection()) != nullptr ? PQpass(connection()) : "";
    return "Driver={PostgreSQL Unicode};Server=" + host + ";Port=" + port + ";Database=" + database + ";Uid=" + user +
           ";Pwd={" + password + "};";
}

ICSConnRDBMS_ODBC* odbcConnection() {
    static ICSConnRDBMS* conn = [] {
        char folder[] = "/tmp/odbc-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::exit(1);
        std::ofstream(std::string(folder) + "/odbcinst.ini")
            << "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n";
        std::ofstream(std::string(folder) + "/odbc.ini") << "";
        setenv("ODBCSYSINI", folder, 1);
        setenv("ODBCINI", (std::string(folder) + "/odbc.ini").c_str(), 1);
        if (!loadODBCLibrary(kODBCLibraryPath)) std::exit(1);
        static CMServerSettings_ODBC settings;
        settings.connectionString = odbcConnectionString();
        ICSConnRDBMS* made =
            CSAppFactory::instance()->getConnFactory()->createSelfOwnedODBCConn(&settings, nullptr, nullptr);
        if (made->connect() != 0) {
            std::fprintf(stderr, "odbc_dataset_bench: the ODBC connection failed\n");
            std::exit(1);
        }
        return made;
    }();
    return dynamic_cast<ICSConnRDBMS_ODBC*>(conn);
}

void odbcOurs(benchmark::State& state) {
    ICSConnRDBMS_ODBC* conn = odbcConnection();
    for (auto _ : state) {
        CMSQLResult* result = nullptr;
        if (conn->executeQuery(kSelect, &result) != 0 || result == nullptr) {
            state.SkipWithError("the query failed");
            break;
        }
        CSDataset_ODBC dataset(CSAppFactory::instance(), result->dataset);
        std::int64_t fetched = 0;
        std::int64_t total = 0;
        do {
            dataset.fetchRows(result, 1000, fetched);
            total += fetched;
        } while (fetched > 0);
        conn->freeResult(result);
        if (total != kRows) state.SkipWithError("not every row arrived");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void libpqDatasetReference(benchmark::State& state) {
    static CMConnSession_PGSQL session;
    session.nativeConnection = connection();
    session.serverVersion = PQserverVersion(connection());
    for (auto _ : state) {
        PGresult* native = PQexec(connection(), kSelect);
        auto result = std::make_unique<CMSQLResult>(&session, new CMDataset_PGSQL(session.serverVersion), native);
        CSDataset_PGSQL dataset(CSAppFactory::instance(), result->dataset);
        std::int64_t fetched = 0;
        dataset.fetchRows(result.get(), 0, fetched);
        PQclear(native);
        result->nativeResult = nullptr;
        if (fetched != kRows) state.SkipWithError("not every row arrived");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void copyReference(benchmark::State& state) {
    const std::string command =
        std::string("psql -X -q \"$CORELLINE_TEST_PG\" -c \"\\copy (") + kSelect + ") TO '/dev/null'\"";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("psql failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

constexpr int kRuns = 3;

}  // namespace

BENCHMARK(odbcOurs)->Name("odbc_vs_libpq_dataset/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(libpqDatasetReference)->Name("odbc_vs_libpq_dataset/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(odbcOurs)->Name("odbc_vs_copy/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyReference)->Name("odbc_vs_copy/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table is made and the ODBC connection opened before any run is timed.
int main(int argc, char** argv) {
    connection();
    odbcConnection();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
