// The saved context: projects, servers and jump lists written into the connection data and the information
// sections (real files of a temporary folder) and loaded again into a fresh context.
#include "engine/session/CSSaveLoadContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/ICSServerInfoReadWrite.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/tests/BridgeFiles.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// A reader and writer of PostgreSQL connections that keeps, per connection, its identifier under the levels the
// connection data uses (account, project, database-type name, connection name).
class RecordReadWrite final : public ICSServerInfoReadWrite, public IServerInfoReadWriteSupportBatching {
public:
    void loadInfos(CMProject* project, const std::string& accountKey) override {
        COPlistValue data = read();
        const COPlistValue* records = recordsIn(data, accountKey, project->cloudProjectId);
        if (records == nullptr || records->asDictionary() == nullptr) return;
        for (const auto& [name, record] : *records->asDictionary()) {
            auto* server = new CMServer_PGSQL;
            server->name = name;
            server->connectionId = record.member("id") != nullptr ? record.member("id")->getString() : "";
            project->addObject(server);
        }
    }
    void saveInfo(CMServer* server, const std::string& accountKey) override {
        change([&](COPlistValue& data) {
            COPlistValue record = COPlistValue::dictionary();
            record.setMember("id", server->connectionId);
            pathOf(data, accountKey, server).setMember(server->name, record);
        });
    }
    void saveVersionInfo(CMServer* server, const std::string& accountKey) override {
        change([&](COPlistValue& data) {
            pathOf(data, accountKey, server).memberDictionary(server->name).setMember("version", 160000);
        });
    }
    void renameInfo(CMServer* server, const std::string& accountKey, const std::string& newName) override {
        change([&](COPlistValue& data) {
            auto& records = *pathOf(data, accountKey, server).asDictionary();
            auto node = records.extract(server->name);
            if (!node.empty()) records.insert_or_assign(newName, std::move(node.mapped()));
        });
    }
    void deleteInfo(CMServer* server, const std::string& accountKey) override {
        change([&](COPlistValue& data) { pathOf(data, accountKey, server).asDictionary()->erase(server->name); });
    }
    void startBatch(COPlistValue* batch) override { batch_ = batch; }
    void endBatch() override { batch_ = nullptr; }

    static ICSServerInfoReadWrite* make(ICSAppFactory*) { return new RecordReadWrite; }

private:
    static std::string projectKey(const std::string& id) { return id.empty() ? "0" : id; }
    static const COPlistValue* recordsIn(const COPlistValue& data, const std::string& account, const std::string& id) {
        const COPlistValue* level = data.member(account);
        level = level != nullptr ? level->member(projectKey(id)) : nullptr;
        return level != nullptr ? level->member("PostgreSQL") : nullptr;
    }
    static COPlistValue& pathOf(COPlistValue& data, const std::string& account, CMServer* server) {
        const CMProject* project = findAncestorOfType<CMProject>(server);
        return data.memberDictionary(account)
            .memberDictionary(projectKey(project != nullptr ? project->cloudProjectId : ""))
            .memberDictionary("PostgreSQL");
    }
    static COPlistValue read() {
        COPlistValue data = COPlistValue::dictionary();
        const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
        if (callbacks.readConnectionData) callbacks.readConnectionData(data);
        return data;
    }
    template <class Change>
    void change(Change&& apply) {
        if (batch_ != nullptr) {
            apply(*batch_);
            return;
        }
        COPlistValue data = read();
        apply(data);
        CSBridgeCallbacks::current().writeConnectionData(data);
    }

    COPlistValue* batch_ = nullptr;
};

class SavedContextTest : public TempDirTest {
protected:
    void SetUp() override {
        files.install("acct-7");
        factory.getServerInfoReadWriteFactory()->registerReadWrite(2, &RecordReadWrite::make);
        cloud = newCloudProject("Team", "owner-1", "p-1");
        cloud->ownerUserId = "user-9";
        cloud->memberCount = 4;
        cloud->initial = true;
        cloud->role = "Admin";
        context.insertProject(cloud, -1);
    }

    std::unique_ptr<ICSSaveLoadContext> saved() {
        return std::unique_ptr<ICSSaveLoadContext>(factory.getSaveLoadContextFactory()->create());
    }
    COPlistValue connectionData() {
        COPlistValue data;
        files.load("conn", data);
        return data;
    }
    TestServer* addServer(CMProject* project, const std::string& name) {
        auto* server = new TestServer(name);
        server->connectionId = "id-" + name;
        project->addObject(server);
        return server;
    }

    CSAppFactory factory;
    BridgeFiles files{tmp.path()};
    CMContext context;
    CountedProject* cloud = nullptr;
};

TEST_F(SavedContextTest, ServersAreSavedUnderTheAccountOfTheirProject) {
    auto service = saved();
    service->saveServer(addServer(context.getLocalProject(), "dev"));
    service->saveServer(addServer(cloud, "prod"));
    COPlistValue data = connectionData();
    const COPlistValue* local = data.member("0");
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local->member("0")->member("PostgreSQL")->member("dev"), nullptr);
    const COPlistValue* shared = data.member("acct-7");
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared->member("p-1")->member("PostgreSQL")->member("prod"), nullptr);
    EXPECT_EQ(shared->member("p-1")->member("PostgreSQL")->member("dev"), nullptr);
}

TEST_F(SavedContextTest, ProjectsServersAndJumpListsComeBackIntoAFreshContext) {
    auto service = saved();
    service->saveProject(cloud);
    service->saveServer(addServer(cloud, "prod"));
    service->saveServer(addServer(context.getLocalProject(), "dev"));
    context.getLocalProject()->name = "left over";
    auto recents = std::unique_ptr<ICSJumpManager>(factory.getJumpManagerFactory()->create(1, &context));
    auto startups = std::unique_ptr<ICSJumpManager>(factory.getJumpManagerFactory()->create(3, &context));
    for (const char* name : {"first", "second"}) {
        auto* jump = new CMJump;
        jump->name = name;
        jump->getHolderPath()->serverName = "prod";
        jump->getHolderPath()->serverType = 2;
        recents->addJump(jump);
        startups->addJump(jump->clone());
    }
    startups->storeJumps();

    CMContext reloaded;
    reloaded.getLocalProject()->name = "stale";
    saved()->loadContext(&reloaded);
    ASSERT_EQ(reloaded.getProjects()->count(), 1u);
    CMProject* project = reloaded.getProjects()->at(0);
    EXPECT_EQ(project->name, "Team");
    EXPECT_EQ(project->kind, CMProject::KindCloud);
    EXPECT_EQ(project->cloudProjectId, "p-1");
    EXPECT_EQ(project->ownerAccountId, "owner-1");
    EXPECT_EQ(project->ownerUserId, "user-9");
    EXPECT_EQ(project->memberCount, 4);
    EXPECT_TRUE(project->initial);
    EXPECT_EQ(project->role, "Admin");
    ASSERT_EQ(project->getHolders()->count(), 1u);
    EXPECT_EQ(project->getHolders()->at(0)->name, "prod");
    EXPECT_EQ(static_cast<CMServer*>(project->getHolders()->at(0))->connectionId, "id-prod");
    CMProject* local = reloaded.getLocalProject();
    EXPECT_EQ(local->name, "");
    ASSERT_EQ(local->getHolders()->count(), 1u);
    EXPECT_EQ(local->getHolders()->at(0)->name, "dev");

    ASSERT_EQ(reloaded.getRecentJumps()->count(), 2u);
    EXPECT_EQ(reloaded.getRecentJumps()->at(0)->name, "second");
    EXPECT_TRUE(reloaded.getRecentJumps()->at(0)->isEqual(*context.getRecentJumps()->at(0)));
    ASSERT_EQ(reloaded.getStartupJumps()->count(), 2u);
    EXPECT_EQ(reloaded.getStartupJumps()->at(0)->name, "first");
}

TEST_F(SavedContextTest, WithoutASignedInAccountOnlyLocalConnectionsLoad) {
    auto service = saved();
    service->saveProject(cloud);
    service->saveServer(addServer(cloud, "prod"));
    service->saveServer(addServer(context.getLocalProject(), "dev"));

    files.install("");
    CMContext reloaded;
    saved()->loadContext(&reloaded);
    EXPECT_EQ(reloaded.getProjects()->count(), 0u);
    ASSERT_EQ(reloaded.getLocalProject()->getHolders()->count(), 1u);
    EXPECT_EQ(reloaded.getLocalProject()->getHolders()->at(0)->name, "dev");

    // No connection data at all: nothing to load, and nothing fails.
    CSBridgeCallbacks::install({});
    CMContext bare;
    saved()->loadContext(&bare);
    EXPECT_EQ(bare.getProjects()->count(), 0u);
}

TEST_F(SavedContextTest, ProjectEntriesAreWrittenRenamedAndRemoved) {
    auto service = saved();
    service->saveProject(context.getLocalProject());  // the local project is never written
    EXPECT_FALSE(files.exists("conn"));

    service->saveProjectName(cloud);  // no entry yet: the data keeps no project entry
    COPlistValue data = connectionData();
    EXPECT_EQ(data.member("acct-7")->member("p-1"), nullptr);

    service->saveProject(cloud);
    data = connectionData();
    const COPlistValue* info = data.member("acct-7")->member("p-1")->member("projinfo");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->asDictionary(), nullptr);
    EXPECT_EQ(info->asDictionary()->size(), 6u);
    EXPECT_EQ(info->member("ksyProjectMembersCount")->getInteger(), 4);
    EXPECT_TRUE(info->member("ksyProjectIsInitial")->getBool());

    cloud->name = "Renamed";
    cloud->role = "Member";
    service->saveProjectName(cloud);
    data = connectionData();
    info = data.member("acct-7")->member("p-1")->member("projinfo");
    EXPECT_EQ(info->member("name")->getString(), "Renamed");
    EXPECT_EQ(info->member("ksyRole")->getString(), "Admin");

    service->removeProject(cloud);
    data = connectionData();
    EXPECT_EQ(data.member("acct-7")->member("p-1"), nullptr);
}

TEST_F(SavedContextTest, ServerRenameVersionAndRemoval) {
    auto service = saved();
    TestServer* server = addServer(context.getLocalProject(), "dev");
    service->saveServer(server);
    service->saveServerVersion(server);
    service->renameServer(server, "staging");
    COPlistValue data = connectionData();
    const COPlistValue* records = data.member("0")->member("0")->member("PostgreSQL");
    EXPECT_EQ(records->member("dev"), nullptr);
    ASSERT_NE(records->member("staging"), nullptr);
    EXPECT_EQ(records->member("staging")->member("version")->getInteger(), 160000);
    server->name = "staging";
    service->removeServer(server);
    data = connectionData();
    EXPECT_EQ(data.member("0")->member("0")->member("PostgreSQL")->member("staging"), nullptr);
}

TEST_F(SavedContextTest, BatchWritesTheConnectionDataOnce) {
    auto service = saved();
    service->saveServer(addServer(context.getLocalProject(), "before"));
    const int writes = files.saveCount("conn");
    service->startBatch();
    for (const char* name : {"a", "b", "c"}) service->saveServer(addServer(cloud, name));
    service->saveServer(addServer(context.getLocalProject(), "d"));
    EXPECT_EQ(files.saveCount("conn"), writes);
    service->finishBatch();
    EXPECT_EQ(files.saveCount("conn"), writes + 1);
    COPlistValue data = connectionData();
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_NE(data.member("acct-7")->member("p-1")->member("PostgreSQL")->member(name), nullptr) << name;
    }
    EXPECT_NE(data.member("0")->member("0")->member("PostgreSQL")->member("before"), nullptr);
    EXPECT_NE(data.member("0")->member("0")->member("PostgreSQL")->member("d"), nullptr);
}

// Project saves read, change and write the whole connection data; services on several threads must not write
// back each other's stale copies.
TEST_F(SavedContextTest, ConcurrentProjectSavesLoseNoEntry) {
    std::vector<std::unique_ptr<CMProject>> projects;
    for (int i = 0; i < 8; ++i) {
        projects.emplace_back(newCloudProject("P" + std::to_string(i), "o", "uuid-" + std::to_string(i)));
    }
    std::vector<std::thread> threads;
    for (auto& project : projects) {
        threads.emplace_back([this, p = project.get()] { saved()->saveProject(p); });
    }
    for (auto& thread : threads) thread.join();
    const COPlistValue data = connectionData();
    const COPlistValue* account = data.member("acct-7");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->asDictionary()->size(), 8u);
}

TEST_F(SavedContextTest, EditionNameAndKinds) {
    auto service = saved();
    EXPECT_EQ(service->productName(), "Divurur for PostgreSQL");
    EXPECT_EQ(service->serverKinds(), (std::set<std::int32_t>{2}));
    EXPECT_EQ(&service->serverKinds(), &saved()->serverKinds());
}

}  // namespace
}  // namespace corelline::test
