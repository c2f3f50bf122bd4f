// The identifier-cache fill of the schema fixture's database (5,000 tables of ten columns with their keys and
// indexes): the whole fill (tables, columns and
// functions handed to a counting cache centre) with the names it stores per second and the statements it sends,
// and the count that guards it, each beside a bare libpq run of the same statements that reads every value.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/fetchers/CSIdentifierCacheFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "bench/SchemaFetchFixture.h"

namespace {

using corelline::bench::SchemaFetchFixture;

constexpr const char* kRole = "idcache_bench";
constexpr const char* kPassword = "bench-only-password";

[[noreturn]] void fail(const char* what, PGconn* conn) {
    std::fprintf(stderr, "identifier_cache_bench: %s: %s", what, PQerrorMessage(conn));
    std::exit(1);
}

void run(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(sql.c_str(), conn);
}

std::string adminInfo() {
    const char* info = std::getenv("CORELLINE_TEST_PG");
    return info != nullptr ? info : "";
}

// A connection to the shared schema fixture (built on first use), and the login the engine side uses.
PGconn* fixture() {
    static PGconn* conn = [] {
        SchemaFetchFixture::ensure();
        PGconn* db = PQconnectdb(SchemaFetchFixture::connInfo(SchemaFetchFixture::kDatabase).c_str());
        if (PQstatus(db) != CONNECTION_OK) fail("cannot connect to the fixture", db);
        run(db, "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + std::string(kRole) +
                    "') THEN CREATE ROLE " + kRole + " LOGIN PASSWORD '" + kPassword + "'; END IF; END $$");
        return db;
    }();
    return conn;
}

// Counts what the fill hands over instead of keeping it.
class CountingCache : public ICSIdentifierCacheCenter {
public:
    void replaceIdentifiers(CMServer*, const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::vector<std::string>& names, const std::vector<std::string>&) override {
        stored += static_cast<std::int64_t>(names.size());
    }
    void setUpdateTime(CMServer*, const std::string&, const std::string&, std::int64_t) override {}
    std::atomic<std::int64_t> stored{0};
};

// The engine side: a connection of the model to the fixture database, with the cache centre registered.
struct Engine {
    Engine() {
        fixture();
        const std::string info = adminInfo();
        auto setting = [&](const char* key) {
            const std::size_t at = info.find(std::string(key) + "=");
            if (at == std::string::npos) return std::string();
            const std::size_t from = at + std::string(key).size() + 1;
            return info.substr(from, info.find(' ', from) - from);
        };
        server = new CMServer_PGSQL;
        server->name = "bench";
        CMServerSettings_PGSQL* settings = server->getSettings();
        settings->setHost(setting("host"));
        settings->setPort(std::atoi(setting("port").c_str()));
        settings->setUserName(kRole);
        settings->setDefaultDatabase(SchemaFetchFixture::kDatabase);
        settings->setPassword(app.getSecurityCenterFactory()->getShared()->encryptText(kPassword));
        context.getLocalProject()->addObject(server);
        server->incrementActiveSessions();
        app.getIdentifierCacheCenterFactory()->registerCenter(&cache);
        std::unique_ptr<ICSObjectFetcher> databases(app.getObjectFetcherFactory()->createFetcher(21, &context));
        if (databases->fetchObjects(server, CMFetchScope::Direct, CMFetchDetailLevel::Names) != 0) {
            std::fprintf(stderr, "identifier_cache_bench: cannot list the databases\n");
            std::exit(1);
        }
        database = server->findCatalog(SchemaFetchFixture::kDatabase);
        history = app.getHistoryLogCenterFactory()->sharedCenter(nullptr);
    }
    ~Engine() { app.getIdentifierCacheCenterFactory()->registerCenter(nullptr); }

    CSAppFactory app;
    CMContext context;
    CMServer_PGSQL* server = nullptr;  // owned by the context's project
    CMCatalog_PGSQL* database = nullptr;
    CountingCache cache;
    ICSHistoryLogCenter* history = nullptr;
};

Engine& engine() {
    static Engine* shared = new Engine;  // kept to the end: its pool holds the sessions
    return *shared;
}

void BM_Fill_Ours(benchmark::State& state) {
    Engine& e = engine();
    ICSOperationCenter* operations = e.app.getOperationCenterFactory()->getShared();
    std::int64_t statements = 0;
    for (auto _ : state) {
        // The history's entry count before and after the fill; a filter that matches no line reads only the count.
        STHistoryLogFilter none;
        none.text = "\x01";
        std::uint64_t before = 0;
        if (e.history != nullptr) e.history->readLines(0, &none, &before);
        const std::int32_t operation = operations->startOperation("IDCacheFetch", e.database);
        CSIdentifierCacheFetcher_PGSQL fetcher(&e.app, &e.context, operation);
        fetcher.fetchCatalogIdentifiers(e.database);
        operations->endOperation(operation);
        std::uint64_t after = 0;
        if (e.history != nullptr) e.history->readLines(0, &none, &after);
        statements += static_cast<std::int64_t>(after - before);
    }
    state.counters["names"] = static_cast<double>(e.cache.stored.exchange(0)) / static_cast<double>(state.iterations());
    state.counters["round_trips"] = static_cast<double>(statements) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.counters["names"]) * state.iterations());
}

void BM_Fill_Reference(benchmark::State& state) {
    PGconn* conn = fixture();
    std::int64_t names = 0;
    const std::vector<std::string> statements = {CSIdentifierCacheFetcher_PGSQL::tableViewsSQL("", 150000),
                                                 CSIdentifierCacheFetcher_PGSQL::fieldsSQL("", "", 150000),
                                                 CSIdentifierCacheFetcher_PGSQL::functionsSQL("", 150000)};
    for (auto _ : state) {
        for (const std::string& sql : statements) {
            PGresult* result = PQexec(conn, sql.c_str());
            const int rows = PQntuples(result);
            const int columns = PQnfields(result);
            std::size_t bytes = 0;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) bytes += std::string(PQgetvalue(result, row, column)).size();
            }
            benchmark::DoNotOptimize(bytes);
            names += rows;
            PQclear(result);
        }
    }
    state.counters["names"] = static_cast<double>(names) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(names);
}

void BM_Count_Ours(benchmark::State& state) {
    Engine& e = engine();
    for (auto _ : state) {
        CSIdentifierCacheFetcher_PGSQL fetcher(&e.app, &e.context, 0);
        benchmark::DoNotOptimize(fetcher.holderHasTooManyIdentifiers(e.database));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Count_Reference(benchmark::State& state) {
    PGconn* conn = fixture();
    const std::string sql = CSIdentifierCacheFetcher_PGSQL::countSQL("", 150000);
    for (auto _ : state) {
        PGresult* result = PQexec(conn, sql.c_str());
        benchmark::DoNotOptimize(PQntuples(result));
        PQclear(result);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Fill_Ours)->Name("fill/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fill_Reference)->Name("fill/reference")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Count_Ours)->Name("count/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Count_Reference)->Name("count/reference")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
