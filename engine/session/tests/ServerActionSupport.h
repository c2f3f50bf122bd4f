// Shared pieces of the server-action tests: stand-ins for the collaborators later parts bring (the fetchers of
// the server's information and databases, the connection records, a signed-in cloud), each recording its calls.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/connections/ICSServerInfoReadWrite.h"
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

// Lists the server's databases from pg_database (detail 0) or reads its DateStyle (the server itself, detail 2),
// over a session of the object connection action, as the catalog fetchers will.
class SandboxFetcher final : public ICSObjectFetcher {
public:
    SandboxFetcher(ICSAppFactory* app, CMContext* context, bool databases)
        : m_app(app), m_context(context), m_databases(databases) {}
    static ICSObjectFetcher* makeDatabases(ICSAppFactory* app, CMContext* context) {
        return new SandboxFetcher(app, context, true);
    }
    static ICSObjectFetcher* makeServerInfo(ICSAppFactory* app, CMContext* context) {
        return new SandboxFetcher(app, context, false);
    }

    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int, int) override {
        ++(m_databases ? StandInCalls::listFetches : StandInCalls::infoFetches);
        auto* server = dynamic_cast<CMServer_PGSQL*>(container);
        std::unique_ptr<ICSObjectConnAction> action(m_app->getObjectConnActionFactory()->create(2, m_context));
        CMConnSession* session = nullptr;
        std::int32_t code = action->acquireSession(server, &session);
        if (code == 0 && session == nullptr) {
            code = static_cast<std::int32_t>(reportEngineError(m_app, "", kNoSessionForObject));
        }
        if (code == 0) {
            const std::vector<std::string> values = queryColumn(
                m_app, session,
                m_databases ? "SELECT datname FROM pg_database WHERE datallowconn ORDER BY datname" : "SHOW DateStyle");
            CSPropertyAccessorScope lock(m_app, server, CSPropertyAccessorScope::Lock::Write);
            if (!m_databases && !values.empty()) server->dateStyle = values.front();
            for (const std::string& name : m_databases ? values : std::vector<std::string>{}) {
                if (server->findCatalog(name) != nullptr) continue;
                auto* catalog = new CMCatalog_PGSQL;
                catalog->name = name;
                server->addCatalog(catalog);
            }
        }
        action->releaseSession(server, session, false);
        return code;
    }

private:
    ICSAppFactory* m_app;
    CMContext* m_context;
    bool m_databases;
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
