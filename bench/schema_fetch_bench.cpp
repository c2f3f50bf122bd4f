// Reading a large schema: the fixture database of 5,000 tables (bench/SchemaFetchFixture.h) dumped by
// pg_dump --schema-only beside our catalog fetch of it, whose statements are counted at the connection (the
// "round_trips" counter); the kinds whose fetchers are registered take part (databases and schemas so far; the
// table, field, constraint and index fetchers add their passes here). Then the list merge alone, without a server,
// at 1k, 5k, 20k and 50k children: a first fetch into an empty list, an identical re-fetch, a re-fetch with 10 %
// of the names changed, and a reversed one; the rate per row should not fall as the list grows.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/SchemaFetchFixture.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSObjectFetcher_RDBMS.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/SandboxLogin.h"

namespace {

using corelline::bench::SchemaFetchFixture;

// ---- Statements counted at the connection

std::atomic<long> g_statements{0};

// Forwards every call to the engine's connection and counts the statements sent.
class CountingConnection final : public ICSConnRDBMS {
public:
    explicit CountingConnection(ICSConnRDBMS* inner) : inner_(inner) {}
    std::int32_t connect() override { return inner_->connect(); }
    std::int32_t disconnect() override { return inner_->disconnect(); }
    std::int32_t useDatabase(const std::string& name) override { return inner_->useDatabase(name); }
    std::int32_t cancel() override { return inner_->cancel(); }
    std::int32_t stop() override { return inner_->stop(); }
    std::int32_t executeAndDiscard(const std::string& sql) override {
        ++g_statements;
        return inner_->executeAndDiscard(sql);
    }
    std::int32_t execute(const std::string& sql, CMSQLResult** result) override {
        ++g_statements;
        return inner_->execute(sql, result);
    }
    std::int32_t nextResult(CMSQLResult* current, CMSQLResult** next) override {
        return inner_->nextResult(current, next);
    }
    void releaseResult(CMSQLResult* result) override { inner_->releaseResult(result); }
    std::int32_t executeQuery(const std::string& sql, CMSQLResult** result) override {
        ++g_statements;
        return inner_->executeQuery(sql, result);
    }
    void freeResult(CMSQLResult* result) override { inner_->freeResult(result); }
    std::int32_t beginTransaction() override { return inner_->beginTransaction(); }
    std::int32_t commit() override { return inner_->commit(); }
    std::int32_t rollback() override { return inner_->rollback(); }

private:
    std::unique_ptr<ICSConnRDBMS> inner_;
};

class CountingConnFactory final : public ICSConnFactory {
public:
    explicit CountingConnFactory(ICSConnFactory* inner) : inner_(inner) {}
    ICSConn* createConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                        CMObject* owner) override {
        return inner_->createConn(kind, session, config, owner);
    }
    ICSConnRDBMS* createConnRDBMSNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) override {
        return wrap(inner_->createConnRDBMSNoConfig(kind, session, owner));
    }
    ICSConnRDBMS* createConnRDBMS(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                  CMObject* owner) override {
        return wrap(inner_->createConnRDBMS(kind, session, config, owner));
    }
    ICSConnRDBMS* createConnRDBMSForTarget(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                           CMObject* owner) override {
        return wrap(inner_->createConnRDBMSForTarget(kind, session, config, owner));
    }
    ICSConnRDBMS* createRowStreamingConnNoConfig(std::int32_t kind, CMConnSession* session,
                                                 CMObject* owner) override {
        return wrap(inner_->createRowStreamingConnNoConfig(kind, session, owner));
    }
    ICSConnRDBMS* createRowStreamingConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                         CMObject* owner) override {
        return wrap(inner_->createRowStreamingConn(kind, session, config, owner));
    }
    ICSConnRDBMS* createRowStreamingConnRDBMS(std::int32_t kind, CMConnSession* session,
                                              CMConnSessionConfig* config, CMObject* owner) override {
        return wrap(inner_->createRowStreamingConnRDBMS(kind, session, config, owner));
    }
    ICSConnRDBMS* createODBCConnNoConfig(CMConnSession* session, CMObject* owner) override {
        return inner_->createODBCConnNoConfig(session, owner);
    }
    ICSConnRDBMS* createODBCConn(CMConnSession* session, CMConnSessionConfig* config, CMObject* owner) override {
        return inner_->createODBCConn(session, config, owner);
    }
    ICSConnRDBMS* createSelfOwnedODBCConnNoConfig(CMServerSettings* settings, CMObject* owner) override {
        return inner_->createSelfOwnedODBCConnNoConfig(settings, owner);
    }
    ICSConnRDBMS* createSelfOwnedODBCConn(CMServerSettings* settings, CMConnSessionConfig* config,
                                          CMObject* owner) override {
        return inner_->createSelfOwnedODBCConn(settings, config, owner);
    }
    ICSConn* createDocumentConnNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) override {
        return inner_->createDocumentConnNoConfig(kind, session, owner);
    }
    ICSConn* createDocumentConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                CMObject* owner) override {
        return inner_->createDocumentConn(kind, session, config, owner);
    }

private:
    static ICSConnRDBMS* wrap(ICSConnRDBMS* connection) {
        return connection != nullptr ? new CountingConnection(connection) : nullptr;
    }
    ICSConnFactory* inner_;
};

// The engine's services with the connection factory replaced by the counting one. Services made by the engine's
// own sub-factories keep the engine's connections; the fetchers made here go through this one.
class CountingAppFactory final : public ICSAppFactory {
public:
    explicit CountingAppFactory(CSAppFactory* engine) : engine_(engine), connections_(engine->getConnFactory()) {}
#define CORELLINE_SUB_FACTORY(X) \
    ICS##X##Factory* get##X##Factory() override { return pick(engine_->get##X##Factory()); }
#define CORELLINE_RESERVED_FACTORY() \
    ICSFactory* getReservedFactory() override { return nullptr; }
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY

private:
    template <class F>
    F* pick(F* engine) { return engine; }
    ICSConnFactory* pick(ICSConnFactory*) { return &connections_; }

    CSAppFactory* engine_;
    CountingConnFactory connections_;
};

// A server of the model on the fixture database, its sessions kept in the pool between fetches.
struct FixtureServer {
    FixtureServer() {
        const corelline::test::SandboxLogin login = corelline::test::sandboxLogin();
        server = new CMServer_PGSQL;
        server->name = "bench";
        CMServerSettings_PGSQL* settings = server->getSettings();
        settings->setHost(login.host);
        settings->setPort(login.port);
        settings->setUserName(login.user);
        settings->setDefaultDatabase(SchemaFetchFixture::kDatabase);
        settings->setPassword(engine.getSecurityCenterFactory()->getShared()->encryptText(login.password));
        context.getLocalProject()->addObject(server);
        server->incrementActiveSessions();
    }
    CSAppFactory engine;
    CMContext context;
    CMServer_PGSQL* server = nullptr;  // owned by the context's project
};

// The kinds registered so far: the server's databases, then the fixture database's schemas.
void schemaOurs(benchmark::State& state) {
    SchemaFetchFixture::ensure();
    FixtureServer fixture;
    CountingAppFactory counting(&fixture.engine);
    // The registered fetchers are made with the engine's factory; the counting factory makes the same kinds so
    // that their statements pass the counting connection.
    auto run = [&](std::int32_t kind, CMBase* container) -> std::int32_t {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            CSObjectFetcherFactory(&counting).createFetcher(kind, &fixture.context));
        return fetcher != nullptr ? fetcher->fetchObjects(container, CMFetchScope::Direct, CMFetchDetailLevel::Detail)
                                  : 0;
    };
    long statements = 0;
    for (auto _ : state) {
        const long before = g_statements.load();
        if (run(21, fixture.server) != 0) {
            state.SkipWithError("the database list could not be read");
            break;
        }
        CMCatalog_PGSQL* database = fixture.server->findCatalog(SchemaFetchFixture::kDatabase);
        if (database == nullptr || run(406, database) != 0) {
            state.SkipWithError("the schema list could not be read");
            break;
        }
        statements = g_statements.load() - before;
    }
    state.counters["round_trips"] = static_cast<double>(statements);
    state.SetItemsProcessed(state.iterations() * SchemaFetchFixture::kTables);
}

void schemaReference(benchmark::State& state) {
    SchemaFetchFixture::ensure();
    const std::string dump = std::getenv("CORELLINE_PG_DUMP") != nullptr ? std::getenv("CORELLINE_PG_DUMP")
                                                                           : "/usr/lib/postgresql/15/bin/pg_dump";
    const std::string command = dump + " --schema-only -d \"$CORELLINE_TEST_PG dbname=" +
                                SchemaFetchFixture::kDatabase + "\" > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("pg_dump failed");
    }
    state.SetItemsProcessed(state.iterations() * SchemaFetchFixture::kTables);
}

// ---- The merge alone

// Exposes the merge over rows made in memory; rows carry their name in their first cell.
class MergeOnly final : public CSObjectFetcher_RDBMS {
public:
    using CSObjectFetcher_RDBMS::CSObjectFetcher_RDBMS;
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase*, int, int) override { return 0; }
    void merge(CMDataset& rows, CMServer_PGSQL* server) {
        std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(2, &rows, nullptr));
        _assignDatasetToObjectLists(
            dataset.get(), rows.getRows(), server, CMFetchScope::Direct,
            CMFetchDetailLevel::ListColumns, 1, [](int) { return std::vector<std::int32_t>{14}; },
            [](CMBase* object) { return object->name; },
            [](ICSDataset*, CMDatasetRow* row, int) {
                return STObjectsIdentifierKey{row->value(0).toString(), 14, 21};
            },
            [](std::string& name, std::vector<std::int32_t>& types) {
                name.clear();
                types.clear();
            },
            true);
    }
};

void fillRows(CMDataset& dataset, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto* row = new CMDatasetRow(&dataset);
        row->appendValue(name.data(), name.size());
        dataset.addRow(row);
    }
}

enum Shape { kFirst, kIdentical, kChanged, kReversed };

void mergeOurs(benchmark::State& state, Shape shape) {
    const int n = static_cast<int>(state.range(0));
    CSAppFactory app;  // its garbage centre frees the dropped objects at the end of the run
    CMContext context;
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("object_" + std::to_string(i));
    std::vector<std::string> other = names;
    if (shape == kChanged) {
        for (int i = 0; i < n; i += 10) other[static_cast<std::size_t>(i)] = "changed_" + std::to_string(i);
    } else if (shape == kReversed) {
        std::reverse(other.begin(), other.end());
    }
    CMDataset first(0), second(0);
    fillRows(first, names);
    fillRows(second, other);
    MergeOnly fetcher(&app, &context);

    auto* server = new CMServer_PGSQL;
    context.getLocalProject()->addObject(server);
    if (shape != kFirst) fetcher.merge(first, server);
    bool flip = false;
    for (auto _ : state) {
        if (shape == kFirst) {
            fetcher.merge(first, server);
            state.PauseTiming();
            CMDataset none(0);
            fetcher.merge(none, server);  // empties the list again
            state.ResumeTiming();
        } else if (shape == kIdentical) {
            fetcher.merge(first, server);
        } else {
            fetcher.merge(flip ? first : second, server);
            flip = !flip;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void registerAll() {
    benchmark::RegisterBenchmark("schema/ours", schemaOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("schema/reference", schemaReference)->Unit(benchmark::kMillisecond)->Iterations(3);
    const std::pair<const char*, Shape> shapes[] = {
        {"first", kFirst}, {"identical", kIdentical}, {"changed10", kChanged}, {"reversed", kReversed}};
    for (const auto& [name, shape] : shapes) {
        auto* b = benchmark::RegisterBenchmark((std::string("merge/") + name + "/ours").c_str(),
                                               [shape](benchmark::State& state) { mergeOurs(state, shape); });
        b->Unit(benchmark::kMillisecond);
        for (int n : {1000, 5000, 20000, 50000}) b->Arg(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
