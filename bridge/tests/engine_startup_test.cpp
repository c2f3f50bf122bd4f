// Engine start-up and shut-down through the controller: the order of the steps seen through recording stand-ins of
// the outside centres (accounts, SSH-tunnel pool, identifier cache) and the bridge's data callbacks, signed in and
// out; the start-up steps that reopen windows through the jumper; the cloud refresh after a sign-in; stopping
// identifier-cache fills; and a started engine that exits cleanly under the leak checker.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/CCDivurur.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/tests/BridgeFiles.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// What the engine did, in order, as the stand-ins and callbacks saw it.
class StepLog {
public:
    void add(const std::string& step) {
        std::lock_guard guard(lock_);
        // Repeated reads of one step (the saved context reads its data once per server kind) count once.
        if (steps_.empty() || steps_.back() != step) steps_.push_back(step);
    }
    std::vector<std::string> steps() {
        std::lock_guard guard(lock_);
        return steps_;
    }
    void clear() {
        std::lock_guard guard(lock_);
        steps_.clear();
    }

private:
    std::mutex lock_;
    std::vector<std::string> steps_;
};

// The account centre of the cloud service: signed in or out, with or without an expired login.
class RecordingAccounts final : public ICSDivururCloudCenter, public ICSDivururCloudAction {
public:
    RecordingAccounts(StepLog& log, std::string groupsFolder) : log_(log), groupsFolder_(std::move(groupsFolder)) {}
    bool isSignedIn() override { return signedIn; }
    std::string accountIdentifier() override { return signedIn ? "acct" : ""; }
    ICSDivururCloudAction* cloudAction() override { return this; }
    std::string vgroupJsonDirectory() override { return groupsFolder_; }
    void setUpAccounts() override { log_.add("accounts set up"); }
    void shutDownAccounts() override { log_.add("accounts shut down"); }
    bool loginHasExpired() override { return expired; }
    std::int32_t fetchProjectsServersVirtualGroupsAsync() override {
        log_.add("cloud refresh");
        return 0;
    }
    std::int32_t deleteServer(CMServer*) override { return 0; }
    std::int32_t copyServer(CMServer*, CMProject*, CMServer**) override { return 0; }
    std::int32_t moveServer(CMServer*, CMProject*, CMServer**) override { return 0; }

    bool signedIn = false;
    bool expired = false;

private:
    StepLog& log_;
    std::string groupsFolder_;
};

class RecordingTunnels final : public ICSSSHTunnelPoolCenter {
public:
    explicit RecordingTunnels(StepLog& log) : log_(log) {}
    void start() override { log_.add("tunnels started"); }
    void closeAll() override { log_.add("tunnels closed"); }
    std::int32_t acquireTunnel(CMServer*, std::int32_t&) override { return 0; }
    std::int32_t acquireTunnels(CMServer*, const std::vector<CMForwardEndpoint>&, std::vector<std::int32_t>&) override {
        return 0;
    }
    void releaseTunnels(CMServer*) override {}
    void closeIdleTunnels(CMServer*) override {}
    std::int32_t localPort(CMServer*) override { return 0; }
    void closeTunnels(CMServer*) override {}

private:
    StepLog& log_;
};

// Notes whether the identifier-cache fill it watches was already flagged when the databases close.
class RecordingCache final : public ICSIdentifierCacheCenter {
public:
    RecordingCache(StepLog& log, ICSAppFactory& app) : log_(log), app_(app) {}
    void replaceIdentifiers(CMServer*, const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::vector<std::string>&, const std::vector<std::string>&) override {}
    void setUpdateTime(CMServer*, const std::string&, const std::string&, std::int64_t) override {}
    void closeAllDatabases() override {
        const bool flagged =
            watched < 0 || app_.getOperationCenterFactory()->getShared()->isOperationCancelled(watched);
        log_.add(flagged ? "cache closed after fills stopped" : "cache closed while a fill runs");
    }
    std::int32_t watched = -1;

private:
    StepLog& log_;
    ICSAppFactory& app_;
};

// A server whose end shows when the context's tree is deleted.
class RecordingServer final : public CMServer_PGSQL {
public:
    explicit RecordingServer(StepLog& log) : log_(log) { name = "recorded"; }
    ~RecordingServer() override { log_.add("context deleted"); }

private:
    StepLog& log_;
};

class EngineStartupTest : public TempDirTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(tmp.path() / "profiles");
        std::filesystem::create_directories(tmp.path() / "cloud");
        tmp.write("profiles/vgroup.json", R"({"version":"1.1","vgroups":[],"connections":[]})");
        tmp.write("cloud/vgroup.json", R"({"project_connections":[],"project_vgroups":[]})");
        files.install("acct");
        // Two cloud projects of the account in the saved connections, listed in identifier order.
        using Dict = COPlistValue::Dictionary;
        files.save(
            "conn",
            COPlistValue(
                Dict{{"acct",
                      COPlistValue(Dict{
                          {"p-1", COPlistValue(Dict{{"projinfo", COPlistValue(Dict{{"name", COPlistValue("One")}})}})},
                          {"p-2", COPlistValue(Dict{{"projinfo", COPlistValue(Dict{{"name", COPlistValue("Two")}})}})},
                      })}}));
        STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
        auto readConnections = callbacks.readConnectionData;
        callbacks.readConnectionData = [this, readConnections](COPlistValue& data) {
            log.add("saved context");
            return readConnections(data);
        };
        auto readInfo = callbacks.readInfoData;
        callbacks.readInfoData = [this, readInfo](const std::string& key, COPlistValue& value) {
            log.add("list " + key);
            return readInfo(key, value);
        };
        CSBridgeCallbacks::install(std::move(callbacks));

        app.getDivururIDCenterFactory()->registerCloudCenter(&accounts);
        ASSERT_TRUE(app.getSSHTunnelPoolCenterFactory()->adoptCenter(new RecordingTunnels(log)));
        app.getIdentifierCacheCenterFactory()->registerCenter(&cache);
        groupsObserver.reset(app.getNotificationCenterFactory()->getShared()->addObserver(
            CSNotificationName::ProjectObjectListFetched, nullptr, [this](std::string, void* subject, void*) {
                const std::string& name = static_cast<CMProject*>(subject)->name;
                log.add("groups " + (name.empty() ? std::string("local") : name));
            }));

        controller = std::make_unique<CCDivurur>(&app);
        ICSPropertyAccessor* options = controller->propertyAccessorCreateForWrite(controller->contextObject());
        CCDivurur::propertyAccessorWriteString(options, CMOptions::PropProfileFolder, tmp.file("profiles"), -1);
        CCDivurur::propertyAccessorRelease(options);
    }

    void TearDown() override {
        controller.reset();
        groupsObserver.reset();
        app.getIdentifierCacheCenterFactory()->registerCenter(nullptr);
        app.getDivururIDCenterFactory()->registerCloudCenter(nullptr);
    }

    // Records the events of one name while it lives.
    struct Events {
        Events(ICSAppFactory& app, const char* name, std::function<void(void*)> seen)
            : observer(app.getNotificationCenterFactory()->getShared()->addObserver(
                  name, nullptr, [seen = std::move(seen)](std::string, void*, void* info) { seen(info); })) {}
        std::unique_ptr<ICSObserver> observer;
    };

    StepLog log;
    RecordingAccounts accounts{log, tmp.file("cloud")};
    BridgeFiles files{tmp.path()};
    CSAppFactory app;
    RecordingCache cache{log, app};
    std::unique_ptr<ICSObserver> groupsObserver;
    std::unique_ptr<CCDivurur> controller;
};

class EngineStartupOrderTest : public EngineStartupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineStartupOrderTest, StepsRunInOrderAndCloudGroupsOnlyWhenSignedIn) {
    accounts.signedIn = GetParam();
    EXPECT_TRUE(controller->startEngine());

    std::vector<std::string> expected = {"accounts set up", "tunnels started", "saved context",
                                         "list recents",    "list startups",   "groups local"};
    if (GetParam()) {
        for (const char* project : {"groups One", "groups Two"}) expected.emplace_back(project);
    }
    for (const char* list : {"list favorites", "list recents", "list continues", "list startups", "list autosaves"}) {
        expected.emplace_back(list);
    }
    EXPECT_EQ(log.steps(), expected);

    // The shared path provider was made for this controller's context: its profiles folder is the context's.
    EXPECT_EQ(app.getAppPathProviderFactory()->getSharedDefault()->obtainPath(12), tmp.file("profiles"));
    EXPECT_EQ(controller->getContext()->getFavoriteJumps()->count(), 10u) << "the favourites were loaded";
}

INSTANTIATE_TEST_SUITE_P(SignedOutAndIn, EngineStartupOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "SignedOut";
                         });

TEST_F(EngineStartupTest, ShutDownStopsFillsClosesCentresJoinsThreadsAndFreesTheContext) {
    ASSERT_TRUE(controller->startEngine());
    controller->getContext()->getLocalProject()->addObject(new RecordingServer(log));

    ICSOperationCenter* operations = app.getOperationCenterFactory()->getShared();
    std::atomic<bool> handlerCalled{false};
    CMCatalog_PGSQL holder;
    cache.watched = operations->startOperation(CSOperationName::IDCacheFetch, &holder, [&] { handlerCalled = true; });
    std::atomic<bool> running{false};
    ASSERT_TRUE(app.getThreadCenterFactory()->getShared()->startThread([&](std::atomic<bool>* stop) {
        running = true;
        while (!stop->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        log.add("thread stopped");
    }));
    while (!running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log.clear();

    controller.reset();
    EXPECT_EQ(log.steps(), (std::vector<std::string>{"cache closed after fills stopped", "tunnels closed",
                                                     "thread stopped", "accounts shut down", "context deleted"}));
    EXPECT_FALSE(handlerCalled) << "the fills are only flagged";
    operations->endOperation(cache.watched);
    cache.watched = -1;
}

TEST_F(EngineStartupTest, AControllerThatNeverStartedTheEngineOnlyLetsItsContextGo) {
    controller->getContext()->getLocalProject()->addObject(new RecordingServer(log));
    controller.reset();
    EXPECT_EQ(log.steps(), std::vector<std::string>{"context deleted"});
}

TEST_F(EngineStartupTest, RestoreReopensStartupWindowsThroughTheJumperAndReportsWhatIsGone) {
    ASSERT_TRUE(controller->startEngine());
    CMContext* context = controller->getContext();
    auto* server = new CMServer_PGSQL;
    server->name = "Local PG";
    server->connectionId = "srv-local";
    context->getLocalProject()->addObject(server);
    auto* database = new CMCatalog_PGSQL;
    database->name = "shop";
    server->addCatalog(database);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "public";
    database->addSchema(schema);
    auto* table = new CMTableNormal_PGSQL;
    table->name = "orders";
    schema->addTable(table);

    std::unique_ptr<ICSJumpManager> maker(app.getJumpManagerFactory()->create(5, context));
    CMJump* reopened = maker->createJump(table, "", FormType::DesignForm, 0, nullptr);
    CMJump* gone = maker->createJump(table, "", FormType::DesignForm, 0, nullptr);
    gone->getHolderPath()->catalogName = "dropped";
    context->getStartupJumps()->add(reopened);
    context->getStartupJumps()->add(gone);
    ICSPropertyAccessor* options = controller->propertyAccessorCreateForWrite(controller->contextObject());
    CCDivurur::propertyAccessorWriteInteger(options, CMOptions::PropStartUpOption, 2, -1);
    CCDivurur::propertyAccessorRelease(options);

    std::vector<CMBase*> openedObjects;
    Events opened(app, CSNotificationName::JumpOpenFormForObject,
                  [&](void* info) { openedObjects.push_back(static_cast<JumpOpenFormInfo*>(info)->object); });
    std::vector<std::string> errors;
    Events popped(app, CSNotificationName::UIPopError,
                  [&](void* info) { errors.emplace_back(static_cast<const char*>(info)); });

    EXPECT_FALSE(controller->contextRestoreStartup());
    EXPECT_EQ(openedObjects, std::vector<CMBase*>{table});
    EXPECT_EQ(errors, std::vector<std::string>{
                          "There are errors occured when recovering forms, some of the forms are not able to recover"});

    errors.clear();
    openedObjects.clear();
    EXPECT_TRUE(controller->contextOpenStartupServers());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EngineStartupTest, CloudRefreshAfterSignInOnlyForStatusZeroAndALiveLogin) {
    struct Case {
        std::int32_t status;
        bool signedIn;
        bool expired;
        bool refreshes;
    };
    for (const Case& c : {Case{0, true, false, true}, Case{1, true, false, false}, Case{0, true, true, false},
                          Case{0, false, false, false}, Case{-1, true, false, false}}) {
        log.clear();
        accounts.signedIn = c.signedIn;
        accounts.expired = c.expired;
        EXPECT_TRUE(controller->divururCloudRefreshAfterSignIn(c.status));
        EXPECT_EQ(log.steps(), c.refreshes ? std::vector<std::string>{"cloud refresh"} : std::vector<std::string>{})
            << c.status << c.signedIn << c.expired;
    }
}

TEST_F(EngineStartupTest, StoppingIdentifierFillsOfOneServerOrOfAll) {
    CMServer_PGSQL first;
    auto* sales = new CMCatalog_PGSQL;
    auto* stock = new CMCatalog_PGSQL;
    first.addCatalog(sales);
    first.addCatalog(stock);
    CMServer_PGSQL second;
    auto* other = new CMCatalog_PGSQL;
    second.addCatalog(other);

    ICSOperationCenter* operations = app.getOperationCenterFactory()->getShared();
    std::vector<std::string> handlers;
    auto start = [&](CMCatalog_PGSQL* holder, const char* name) {
        return operations->startOperation(CSOperationName::IDCacheFetch, holder,
                                          [&handlers, name] { handlers.emplace_back(name); });
    };
    const std::int32_t onSales = start(sales, "sales");
    const std::int32_t onStock = start(stock, "stock");
    const std::int32_t onOther = start(other, "other");

    controller->stopIdentifierCacheFetches(&first);
    EXPECT_EQ(handlers, (std::vector<std::string>{"sales", "stock"}));
    EXPECT_TRUE(operations->isOperationCancelled(onSales));
    EXPECT_TRUE(operations->isOperationCancelled(onStock));
    EXPECT_FALSE(operations->isOperationCancelled(onOther)) << "another server's fill runs on";

    handlers.clear();
    controller->stopIdentifierCacheFetches(sales);  // not a server: every fill is flagged, no handler runs
    EXPECT_TRUE(operations->isOperationCancelled(onOther));
    EXPECT_TRUE(handlers.empty());
    for (std::int32_t number : {onSales, onStock, onOther}) operations->endOperation(number);
}

// Runs only as the child of the test below: a started engine with a running engine thread and a running fill,
// taken down through the process's controller at exit; the leak checker looks at the process when it ends.
TEST(EngineExitChild, StartsAndShutsDownTheProcessController) {
    if (std::getenv("CORELLINE_ENGINE_EXIT_CHILD") == nullptr) GTEST_SKIP() << "runs only in its own process";
    TempDir folder;
    ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
    ::setenv("CORELLINE_SETTINGS_DIR", folder.file("settings").c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    CCCore::initialize();
    CCDivurur* controller = CCCore::backend();
    ASSERT_TRUE(controller->startEngine());
    ICSAppFactory* app = controller->getAppFactory();
    std::atomic<bool> ended{false};
    ASSERT_TRUE(app->getThreadCenterFactory()->getShared()->startThread([&](std::atomic<bool>* stop) {
        while (!stop->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ended = true;
    }));
    controller->getContext()->getLocalProject()->addObject(new CMServer_PGSQL);
    ICSOperationCenter* operations = app->getOperationCenterFactory()->getShared();
    const std::int32_t fill = operations->startOperation(CSOperationName::IDCacheFetch, controller->getContext());

    CCCore::shutDownBackend();
    EXPECT_TRUE(ended) << "the engine thread was stopped and joined";
    EXPECT_TRUE(operations->isOperationCancelled(fill));
    EXPECT_EQ(CCCore::backend(), nullptr);
    operations->endOperation(fill);
}

TEST(EngineExitTest, AStartedEngineExitsCleanlyUnderTheLeakChecker) {
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    // Everything the child needs is made before the fork: between fork and exec it only calls exec.
    std::vector<std::string> environment{"CORELLINE_ENGINE_EXIT_CHILD=1"};
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=EngineExitChild.*";
    char* argv[] = {self, filter.data(), nullptr};

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execve(self, argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child failed or the leak checker found something left behind";
}

}  // namespace
}  // namespace corelline::test
