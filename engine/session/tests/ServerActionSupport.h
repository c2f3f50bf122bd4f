// Shared pieces of the server-action tests: the engine's server and database fetchers counted, and stand-ins for
// the collaborators later parts bring (the connection records, a signed-in cloud), each recording its calls.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/connections/ICSServerInfoReadWrite.h"
#include "engine/fetchers/CSCatalogFetcher_PGSQL.h"
#include "engine/fetchers/CSServerFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "tests/support/ServerLogin.h"

namespace corelline::test {

// Calls made to the stand-ins, reset by each test.
struct StandInCalls {
    static inline std::atomic<int> infoFetches{0};
    static inline std::atomic<int> listFetches{0};
    static inline std::atomic<int> savedRecords{0};
    static inline std::atomic<int> savedVersions{0};
    static inline std::atomic<int> removedRecords{0};
    static void reset() {
        infoFetches = 0;
        listFetches = 0;
        savedRecords = 0;
        savedVersions = 0;
        removedRecords = 0;
    }
};

// The engine's database and server fetchers, counting their calls.
class CountingFetcher final : public ICSObjectFetcher {
public:
    CountingFetcher(ICSObjectFetcher* fetcher, std::atomic<int>* calls) : m_fetcher(fetcher), m_calls(calls) {}
    static ICSObjectFetcher* makeDatabases(ICSAppFactory* app, CMContext* context) {
        return new CountingFetcher(CSCatalogFetcher_PGSQL::make(app, context), &StandInCalls::listFetches);
    }
    static ICSObjectFetcher* makeServerInfo(ICSAppFactory* app, CMContext* context) {
        return new CountingFetcher(CSServerFetcher_PGSQL::make(app, context), &StandInCalls::infoFetches);
    }

    void setFetchOption(bool notify) override { m_fetcher->setFetchOption(notify); }
    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return m_fetcher->fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override {
        ++*m_calls;
        return m_fetcher->fetchObjects(container, scope, detail);
    }

private:
    std::unique_ptr<ICSObjectFetcher> m_fetcher;
    std::atomic<int>* m_calls;
};

// Counts what the saved context asks of the connection records.
class RecordingRecords final : public ICSServerInfoReadWrite {
public:
    static ICSServerInfoReadWrite* make(ICSAppFactory*) { return new RecordingRecords; }
    void loadInfos(CMProject*, const std::string&) override {}
    void saveInfo(CMServer*, const std::string&) override { ++StandInCalls::savedRecords; }
    void saveVersionInfo(CMServer*, const std::string&) override { ++StandInCalls::savedVersions; }
    void renameInfo(CMServer*, const std::string&, const std::string&) override {}
    void deleteInfo(CMServer*, const std::string&) override { ++StandInCalls::removedRecords; }
};

// A signed-in cloud whose copy and move put a copy of the connection into the target project, or fail.
class RecordingCloud final : public ICSDivururCloudCenter, public ICSDivururCloudAction {
public:
    explicit RecordingCloud(ICSAppFactory* app) : m_app(app) {}
    bool isSignedIn() override { return true; }
    std::string accountIdentifier() override { return "account-1"; }
    ICSDivururCloudAction* cloudAction() override { return this; }
    std::int32_t deleteServer(CMServer*) override {
        ++deletes;
        return fail ? refuse() : 0;
    }
    std::int32_t copyServer(CMServer* server, CMProject* target, CMServer** made) override {
        ++copies;
        return place(server, target, made);
    }
    std::int32_t moveServer(CMServer* server, CMProject* target, CMServer** made) override {
        ++moves;
        return place(server, target, made);
    }

    bool fail = false;
    int deletes = 0;
    int copies = 0;
    int moves = 0;

private:
    std::int32_t refuse() { return static_cast<std::int32_t>(reportEngineError(m_app, "", "cloud refused")); }
    std::int32_t place(CMServer* server, CMProject* target, CMServer** made) {
        *made = nullptr;
        if (fail) return refuse();
        CMServer* copy = server->copy();
        target->addObject(copy);
        *made = copy;
        return 0;
    }
    ICSAppFactory* m_app;
};

}  // namespace corelline::test
