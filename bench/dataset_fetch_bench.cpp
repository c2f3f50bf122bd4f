// Fetching a large result into a dataset: 1M rows of ten columns read whole and as a single-row stream in batches
// of 1000 through the PostgreSQL dataset service, against psql's COPY to /dev/null and a bare libpq loop over the
// same rows. Besides the rates it reports memory: the kernel's peak resident size of each run (reset before it),
// and the heap bytes per row that a held dataset and a held libpq result take, beside the rows' wire size.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/datasets/CSDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"

namespace {

constexpr long kRows = 1000000;
constexpr const char* kTable = "dataset_fetch_bench";
constexpr const char* kSelect = "SELECT * FROM dataset_fetch_bench";

PGconn* connection() {
    static PGconn* conn = [] {
        const char* info = std::getenv("CORELLINE_TEST_PG");
        PGconn* c = PQconnectdb(info != nullptr ? info : "");
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "dataset_fetch_bench: cannot connect: %s", PQerrorMessage(c));
            std::exit(1);
        }
        PQsetClientEncoding(c, "UTF8");
        PGresult* count = PQexec(c, "SELECT count(*) FROM dataset_fetch_bench");
        const bool ready = PQresultStatus(count) == PGRES_TUPLES_OK && std::atol(PQgetvalue(count, 0, 0)) == kRows;
        PQclear(count);
        if (!ready) {
            const std::string create =
                std::string("DROP TABLE IF EXISTS ") + kTable + "; CREATE TABLE " + kTable +
                " (i4 int4, i8 int8, n numeric(12,3), f float8, t text, v varchar(40), b bool, ts timestamptz, "
                "u uuid, y bytea); INSERT INTO " + kTable +
                " SELECT g, g * 7919::int8, g / 7.0, g / 3.0, 'row text ' || g, 'v' || (g % 1000), g % 2 = 0, "
                "timestamptz '2020-01-01 00:00:00+00' + g * interval '1 second', md5(g::text)::uuid, "
                "decode(lpad(to_hex(g), 8, '0'), 'hex') FROM generate_series(1, " + std::to_string(kRows) +
                ") g; ANALYZE " + kTable;
            PGresult* made = PQexec(c, create.c_str());
            if (PQresultStatus(made) != PGRES_COMMAND_OK) {
                std::fprintf(stderr, "dataset_fetch_bench: %s", PQerrorMessage(c));
                std::exit(1);
            }
            PQclear(made);
        }
        return c;
    }();
    return conn;
}

// Peak resident size since the last reset, in bytes; the reset makes the next run's peak its own.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long statusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    }
    return 0;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

struct Memory {
    long baseKB = 0;
    void start() {
        malloc_trim(0);
        resetPeak();
        baseKB = statusKilobytes("VmRSS:");
    }
    void report(benchmark::State& state) const {
        state.counters["peak_rss_MB"] = static_cast<double>(statusKilobytes("VmHWM:") - baseKB) / 1024.0;
    }
};

CMConnSession_PGSQL& session() {
    static CMConnSession_PGSQL s;
    s.nativeConnection = connection();
    s.serverVersion = PQserverVersion(connection());
    return s;
}

// Bytes of one row on the wire: the values, a length word per value and the message header.
double wireBytesPerRow(const PGresult* result) {
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    double bytes = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) bytes += PQgetlength(result, r, c);
    }
    return rows > 0 ? bytes / rows + 4.0 * columns + 7.0 : 0;
}

void wholeOurs(benchmark::State& state) {
    Memory memory;
    for (auto _ : state) {
        memory.start();
        const std::size_t before = heapInUse();
        PGresult* native = PQexec(connection(), kSelect);
        const std::size_t withResult = heapInUse();
        const double wire = wireBytesPerRow(native);
        auto result = std::make_unique<CMSQLResult>(&session(), new CMDataset_PGSQL(session().serverVersion), native);
        CSDataset_PGSQL dataset(CSAppFactory::instance(), result->dataset);
        std::int64_t fetched = 0;
        dataset.fetchRows(result.get(), 0, fetched);
        PQclear(native);
        result->nativeResult = nullptr;
        const std::size_t withDataset = heapInUse();
        benchmark::DoNotOptimize(fetched);
        state.counters["dataset_bytes_per_row"] = static_cast<double>(withDataset - before) / kRows;
        state.counters["pgresult_bytes_per_row"] = static_cast<double>(withResult - before) / kRows;
        state.counters["wire_bytes_per_row"] = wire;
        memory.report(state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Streams in batches of 1000; with `keep` the rows stay in the dataset, without it each batch is dropped.
void streamOurs(benchmark::State& state, bool keep) {
    Memory memory;
    for (auto _ : state) {
        memory.start();
        PQsendQuery(connection(), kSelect);
        PQsetSingleRowMode(connection());
        auto result = std::make_unique<CMSQLResult>(&session(), new CMDataset_PGSQL(session().serverVersion),
                                                    PQgetResult(connection()));
        CSDataset_PGSQL dataset(CSAppFactory::instance(), result->dataset, 0);
        std::int64_t fetched = 0;
        std::int64_t total = 0;
        do {
            dataset.fetchRows(result.get(), 1000, fetched);
            total += fetched;
            if (!keep) {
                CMDataset::RowList& rows = result->dataset->getRows();
                for (std::uint64_t i = 0; i < rows.count(); ++i) delete rows.at(i);
                rows.clear();
            }
        } while (fetched > 0);
        PQclear(static_cast<PGresult*>(result->nativeResult));
        while (PGresult* rest = PQgetResult(connection())) PQclear(rest);
        if (total != kRows) state.SkipWithError("not every row arrived");
        memory.report(state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void copyReference(benchmark::State& state) {
    const std::string command = std::string("psql -X -q \"$CORELLINE_TEST_PG\" -c \"COPY (") + kSelect +
                                ") TO STDOUT\" > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("psql failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Every value touched once, as a reader of the result would.
std::size_t touch(const PGresult* result, int row) {
    std::size_t sum = 0;
    for (int c = 0; c < PQnfields(result); ++c) {
        sum += PQgetisnull(result, row, c) ? 0 : static_cast<std::size_t>(PQgetvalue(result, row, c)[0]);
    }
    return sum;
}

void libpqWholeReference(benchmark::State& state) {
    Memory memory;
    for (auto _ : state) {
        memory.start();
        PGresult* result = PQexec(connection(), kSelect);
        std::size_t sum = 0;
        for (int r = 0; r < PQntuples(result); ++r) sum += touch(result, r);
        benchmark::DoNotOptimize(sum);
        PQclear(result);
        memory.report(state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void libpqStreamReference(benchmark::State& state) {
    Memory memory;
    for (auto _ : state) {
        memory.start();
        PQsendQuery(connection(), kSelect);
        PQsetSingleRowMode(connection());
        std::size_t sum = 0;
        while (PGresult* result = PQgetResult(connection())) {
            if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) sum += touch(result, 0);
            PQclear(result);
        }
        benchmark::DoNotOptimize(sum);
        memory.report(state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

constexpr int kRuns = 3;

}  // namespace

BENCHMARK(wholeOurs)->Name("whole_vs_copy/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyReference)->Name("whole_vs_copy/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(wholeOurs)->Name("whole_vs_libpq/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(libpqWholeReference)->Name("whole_vs_libpq/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(streamOurs, kept, true)->Name("stream_vs_copy/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyReference)->Name("stream_vs_copy/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(streamOurs, kept, true)->Name("stream_vs_libpq/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(libpqStreamReference)->Name("stream_vs_libpq/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(streamOurs, dropped, false)->Name("stream_dropped_vs_libpq/ours")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(libpqStreamReference)->Name("stream_dropped_vs_libpq/reference")->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table is made (once per sandbox) before any run is timed.
int main(int argc, char** argv) {
    connection();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
