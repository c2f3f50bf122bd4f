// Handing out pooled sessions: 8 threads borrow and give back connected sessions of one server through the pool
// centre (session limit 0 and 4), side by side with a plain free list of the same sessions under a mutex and a
// condition variable.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/CSConnRDBMS_PGSQL.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/SandboxLogin.h"

namespace {

constexpr int kThreads = 8;

// One server with connected pooled sessions: as many as the limit allows, one per thread without a limit.
struct Setup {
    explicit Setup(std::int32_t limit) {
        const corelline::test::SandboxLogin login = corelline::test::sandboxLogin();
        CMServerSettings_PGSQL* settings = server.getSettings();
        settings->setHost(login.host);
        settings->setPort(login.port);
        settings->setUserName(login.user);
        settings->setPassword(factory.getSecurityCenterFactory()->getShared()->encryptText(login.password));
        settings->setSessionLimit(static_cast<std::uint32_t>(limit));
        pool = factory.getConnPoolCenterFactory()->getPoolCenter(2, nullptr);
        const int count = limit > 0 ? limit : kThreads;
        for (int i = 0; i < count; ++i) {
            CMConnSession* session = pool->acquireSession(&server, settings);
            session->databaseName = login.database;
            CSConnRDBMS_PGSQL connection(&factory, static_cast<CMConnSession_PGSQL*>(session), nullptr, nullptr, false);
            if (connection.connect() != 0) std::fprintf(stderr, "pool_handout: cannot connect to the sandbox\n");
            sessions.push_back(session);
        }
        for (CMConnSession* session : sessions) pool->releaseSession(&server, session);
    }
    ~Setup() {
        for (CMConnSession* session : sessions) {
            CSConnRDBMS_PGSQL connection(&factory, static_cast<CMConnSession_PGSQL*>(session), nullptr, nullptr, false);
            connection.disconnect();
        }
        pool->closePool(&server);
    }

    CSAppFactory factory;
    CMServer_PGSQL server;
    ICSConnPoolCenter* pool = nullptr;
    std::vector<CMConnSession*> sessions;
};

// The reference: the same sessions in a free list; a borrower waits while it is empty.
struct FreeList {
    explicit FreeList(const std::vector<CMConnSession*>& sessions) : free(sessions) {}
    CMConnSession* take() {
        std::unique_lock lock(mutex);
        available.wait(lock, [this] { return !free.empty(); });
        CMConnSession* session = free.back();
        free.pop_back();
        return session;
    }
    void give(CMConnSession* session) {
        {
            std::lock_guard lock(mutex);
            free.push_back(session);
        }
        available.notify_one();
    }
    std::mutex mutex;
    std::condition_variable available;
    std::vector<CMConnSession*> free;
};

std::unique_ptr<Setup> g_setup;
std::unique_ptr<FreeList> g_freeList;

// Setup and teardown run once per benchmark run, before and after its threads.
void prepare(std::int32_t limit) {
    g_setup = std::make_unique<Setup>(limit);
    g_freeList = std::make_unique<FreeList>(g_setup->sessions);
}
void prepareWithoutLimit(const benchmark::State&) { prepare(0); }
void prepareWithLimit4(const benchmark::State&) { prepare(4); }
void finish(const benchmark::State&) {
    g_freeList.reset();
    g_setup.reset();
}

void handoutOurs(benchmark::State& state) {
    for (auto _ : state) {
        CMConnSession* session = g_setup->pool->acquireSession(&g_setup->server, g_setup->server.getSettings());
        benchmark::DoNotOptimize(session);
        g_setup->pool->releaseSession(&g_setup->server, session);
    }
    state.SetItemsProcessed(state.iterations());
}

void handoutReference(benchmark::State& state) {
    for (auto _ : state) {
        CMConnSession* session = g_freeList->take();
        benchmark::DoNotOptimize(session);
        g_freeList->give(session);
    }
    state.SetItemsProcessed(state.iterations());
}

void registerAll() {
    for (std::int32_t limit : {0, 4}) {
        const std::string suffix = "/limit:" + std::to_string(limit);
        void (*setUp)(const benchmark::State&) = limit == 0 ? &prepareWithoutLimit : &prepareWithLimit4;
        benchmark::RegisterBenchmark(("handout/ours" + suffix).c_str(), handoutOurs)
            ->Threads(kThreads)
            ->UseRealTime()
            ->Setup(setUp)
            ->Teardown(&finish);
        benchmark::RegisterBenchmark(("handout/reference" + suffix).c_str(), handoutReference)
            ->Threads(kThreads)
            ->UseRealTime()
            ->Setup(setUp)
            ->Teardown(&finish);
    }
}

const bool g_registered = (registerAll(), true);

}  // namespace

BENCHMARK_MAIN();
