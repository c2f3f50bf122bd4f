// Reading a large schema's tables into the model: 5,000 tables of ten columns, each with a primary key, a foreign
// key to the table before it and an index, read by the schema-wide table and column passes and, for a sample of
// 50 tables, at the highest detail level (columns, rules, triggers, constraints, indexes); against
// pg_dump --schema-only of the same schema. Each run counts its round trips (statements sent).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/SandboxLogin.h"

namespace {

constexpr int kTables = 5000;
constexpr int kSampleEvery = 100;  // every hundredth table is read completely
constexpr const char* kDatabase = "table_fetch_bench";
constexpr const char* kSchema = "bench";

[[noreturn]] void die(const char* what, PGconn* conn) {
    std::fprintf(stderr, "table_fetch_bench: %s: %s", what, conn != nullptr ? PQerrorMessage(conn) : "");
    std::exit(1);
}

std::string baseConnInfo() {
    const char* info = std::getenv("CORELLINE_TEST_PG");
    if (info == nullptr) die("CORELLINE_TEST_PG is not set", nullptr);
    return info;
}

// Makes the database and its schema once; a database left by an earlier run is kept when it is complete.
void buildFixture() {
    PGconn* admin = PQconnectdb(baseConnInfo().c_str());
    if (PQstatus(admin) != CONNECTION_OK) die("cannot connect", admin);
    PQclear(PQexec(admin, (std::string("CREATE DATABASE ") + kDatabase).c_str()));
    PQfinish(admin);
    PGconn* conn = PQconnectdb((baseConnInfo() + " dbname=" + kDatabase).c_str());
    if (PQstatus(conn) != CONNECTION_OK) die("cannot connect to the fixture", conn);
    PGresult* count = PQexec(conn, "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = 'bench' AND c.relkind = 'r'");
    const bool ready = PQresultStatus(count) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(count, 0, 0)) == kTables;
    PQclear(count);
    if (!ready) {
        // Committed every 250 tables: one transaction would need a lock per relation, beyond the server's table.
        PQclear(PQexec(conn, "DROP SCHEMA IF EXISTS bench CASCADE"));
        PQclear(PQexec(conn, "CREATE SCHEMA bench"));
        // Sent alone: a DO block commits only outside a multi-statement query's transaction.
        const std::string build =
            "DO $$ BEGIN FOR i IN 1.." + std::to_string(kTables) + " LOOP "
            "EXECUTE format('CREATE TABLE bench.t%s (id integer PRIMARY KEY, ref integer %s, c1 integer NOT NULL "
            "DEFAULT 0, c2 text, c3 varchar(40), c4 numeric(12,2), c5 timestamptz DEFAULT now(), c6 boolean, "
            "c7 bigint, c8 text[])', lpad(i::text, 4, '0'), CASE WHEN i > 1 THEN format('REFERENCES bench.t%s', "
            "lpad((i - 1)::text, 4, '0')) ELSE '' END); "
            "EXECUTE format('CREATE INDEX ON bench.t%s (c2, c3)', lpad(i::text, 4, '0')); "
            "IF i % 250 = 0 THEN COMMIT; END IF; END LOOP; END $$";
        PGresult* made = PQexec(conn, build.c_str());
        if (PQresultStatus(made) != PGRES_COMMAND_OK) die("cannot build the fixture", conn);
        PQclear(made);
        PQclear(PQexec(conn, "ANALYZE"));
    }
    PQfinish(conn);
}

// The engine's model of the sandbox server, logged in as the sandbox's own user.
struct Model {
    CSAppFactory app;
    CMContext context;
    CMServer_PGSQL* server = nullptr;

    Model() {
        const corelline::test::SandboxLogin login = corelline::test::sandboxLogin();
        server = new CMServer_PGSQL;
        server->name = "sandbox";
        CMServerSettings_PGSQL* settings = server->getSettings();
        settings->setHost(login.host);
        settings->setPort(login.port);
        settings->setUserName(login.user);
        settings->setDefaultDatabase(login.database);
        settings->setPassword(app.getSecurityCenterFactory()->getShared()->encryptText(login.password));
        context.getLocalProject()->addObject(server);
        server->incrementActiveSessions();
        if (fetch(418, server, CMFetchScope::Direct, CMFetchDetailLevel::Detail) != 0) die("server fetch", nullptr);
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container, int scope, int detail) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app.getObjectFetcherFactory()->createFetcher(kind, &context));
        return fetcher != nullptr ? fetcher->fetchObjects(container, scope, detail) : 0;
    }
    CSHistoryLogRecorder* statements() {
        return dynamic_cast<CSHistoryLogRecorder*>(app.getHistoryLogCenterFactory()->getCenter(&context));
    }
};

Model& model() {
    static Model* made = [] {
        buildFixture();
        return new Model;
    }();
    return *made;
}

void schema_ours(benchmark::State& state) {
    Model& m = model();
    double roundTrips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A database of the model read from scratch each time, as a newly opened connection reads it.
        auto* database = new CMCatalog_PGSQL;
        database->name = kDatabase;
        m.server->addCatalog(database);
        auto* schema = new CMSchema_PGSQL;
        schema->name = kSchema;
        database->addSchema(schema);
        if (CSHistoryLogRecorder* log = m.statements()) log->clear();
        state.ResumeTiming();

        if (m.fetch(476, schema, CMFetchScope::Direct, CMFetchDetailLevel::Detail) != 0 ||
            m.fetch(487, schema, CMFetchScope::WholeCatalog, CMFetchDetailLevel::Detail) != 0) {
            state.SkipWithError("schema-wide pass failed");
            break;
        }
        int at = 0;
        for (CMTable_PGSQL* table : schema->getTables()->items()) {
            if (at++ % kSampleEvery != 0) continue;
            if (m.fetch(table->getObjectType(), table, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren)) {
                state.SkipWithError("table read failed");
                break;
            }
        }

        state.PauseTiming();
        if (schema->getTables()->count() != static_cast<std::uint64_t>(kTables)) state.SkipWithError("tables missing");
        if (CSHistoryLogRecorder* log = m.statements()) roundTrips = static_cast<double>(log->entries().size());
        m.server->removeCatalog(database);
        delete database;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTables);
    state.counters["round_trips"] = roundTrips;
}

void schema_reference(benchmark::State& state) {
    model();
    const std::string command = "pg_dump --schema-only -n " + std::string(kSchema) + " -f /dev/null \"" +
                                baseConnInfo() + " dbname=" + kDatabase + "\"";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pg_dump failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTables);
}

}  // namespace

BENCHMARK(schema_ours)->Name("schema/ours")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(schema_reference)->Name("schema/reference")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
