// The server action on the sandbox: opening with and without prompts (save choices applied once, after a
// successful connect), cancelled prompts, opening and closing twice, databases opened with their server, a stop
// while connecting to a server that never answers, testing, and deleting, copying and moving connections.
#include "engine/session/CSServerAction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSGarbageCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/session/tests/ServerActionSupport.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

constexpr char kPassword[] = "known-pw-1";

// One answer of the scripted password prompt.
struct Answer {
    bool confirm;
    std::string password;
    bool save;
};

struct Prompt {
    std::string connection;
    std::string message;
    CMInputPasswordType kind;
};

struct JumpRequest {
    CMBase* holder;
    bool first;
    bool isNew;
    std::int32_t formObjectType;
    // How many database lists had been announced when the request came.
    std::size_t listsBefore;
};

class ServerActionTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StandInCalls::reset();
        login_ = sandboxLogin();
        role_ = std::make_unique<TestRole>(conn(), kPassword);
        server_ = new CMServer_PGSQL;
        server_->name = "sandbox";
        CMServerSettings_PGSQL* settings = server_->getSettings();
        settings->setHost(login_.host);
        settings->setPort(login_.port);
        settings->setUserName(role_->name);
        settings->setDefaultDatabase(login_.database);
        settings->setPassword(encrypt(kPassword));
        context_.getLocalProject()->addObject(server_);

        app_.getObjectFetcherFactory()->registerFetcher(21, &CountingFetcher::makeDatabases);
        app_.getObjectFetcherFactory()->registerFetcher(418, &CountingFetcher::makeServerInfo);
        app_.getServerInfoReadWriteFactory()->registerReadWrite(2, &RecordingRecords::make);
        ICSNotificationCenter* centre = app_.getNotificationCenterFactory()->getShared();
        observers_.emplace_back(centre->addObserver(CSNotificationName::CMServerConnected, nullptr,
                                                    [this](std::string, void*, void*) { ++connectedEvents_; }));
        observers_.emplace_back(centre->addObserver(CSNotificationName::ServerObjectListFetched, nullptr,
                                                    [this](std::string, void*, void* info) {
                                                        listEvents_.push_back(*static_cast<std::int32_t*>(info));
                                                    }));
        observers_.emplace_back(centre->addObserver(CSNotificationName::ProjectObjectListFetched, nullptr,
                                                    [this](std::string, void* subject, void* info) {
                                                        projectEvents_.emplace_back(
                                                            subject, *static_cast<std::int32_t*>(info));
                                                    }));
        observers_.emplace_back(centre->addObserver(
            CSNotificationName::JumpOpenFormForObject, &context_, [this](std::string, void*, void* info) {
                const auto* request = static_cast<JumpOpenFormInfo*>(info);
                jumps_.push_back({request->holder, request->shouldSelectHolder, request->isNewObject,
                                  request->formObjectType, listEvents_.size()});
            }));
        action_.reset(app_.getServerActionFactory()->create(2, &context_));
    }

    void TearDown() override {
        if (server_ != nullptr && action_ != nullptr) {
            while (server_->activeSessionCountRef()->load() > 0) action_->closeServer(server_);
        }
        role_.reset();
        PgTest::TearDown();
    }

    std::string encrypt(const std::string& text) {
        return app_.getSecurityCenterFactory()->getShared()->encryptText(text);
    }
    std::string decrypt(const std::string& text) {
        return app_.getSecurityCenterFactory()->getShared()->decryptText(text);
    }
    ICSOperationCenter* operations() { return app_.getOperationCenterFactory()->getShared(); }
    std::size_t pooledSessions() {
        return app_.getConnPoolCenterFactory()->getPoolCenter(2, &context_)->sessionsOf(server_).size();
    }
    std::int32_t useCount() { return server_->activeSessionCountRef()->load(); }

    // The prompt answers from the script in order and records what it was asked.
    ICSServerAction::PasswordCallback scripted(std::vector<Answer> answers) {
        auto script = std::make_shared<std::vector<Answer>>(std::move(answers));
        return [this, script](const std::string& connection, const std::string& message, CMInputPasswordType kind,
                              std::string& password, std::string&, bool& save) {
            prompts_.push_back({connection, message, kind});
            if (prompts_.size() > script->size()) return false;
            const Answer& answer = script->at(prompts_.size() - 1);
            password = answer.password;
            save = answer.save;
            return answer.confirm;
        };
    }

    // Opens as the connection tree does: inside an "OpenConnection" operation whose stop wakes the action.
    std::int32_t open(const ICSServerAction::PasswordCallback& prompt, bool* cancelled = nullptr) {
        ICSServerAction* action = action_.get();
        const std::int32_t operation = operations()->startOperation(CSOperationName::OpenConnection, server_,
                                                                    [action] { action->interruptWait(); });
        bool wasCancelled = false;
        const std::int32_t result = action_->openServer(server_, operation, prompt, &wasCancelled);
        operations()->endOperation(operation);
        if (cancelled != nullptr) *cancelled = wasCancelled;
        return result;
    }

    // Destroyed last: a stopped worker may still use the server while the factory waits for it.
    CMContext context_;
    CSAppFactory app_;
    SandboxLogin login_;
    CMServer_PGSQL* server_ = nullptr;  // owned by the local project
    std::unique_ptr<TestRole> role_;
    std::unique_ptr<ICSServerAction> action_;
    std::vector<std::unique_ptr<ICSObserver>> observers_;
    std::vector<Prompt> prompts_;
    int connectedEvents_ = 0;
    std::vector<std::int32_t> listEvents_;
    std::vector<std::pair<void*, std::int32_t>> projectEvents_;
    std::vector<JumpRequest> jumps_;
};

TEST_F(ServerActionTest, ASavedConnectionOpensWithoutPromptTwiceAndClosesEveryPooledSessionAtTheLastClose) {
    ASSERT_EQ(open(scripted({})), 0);
    EXPECT_TRUE(prompts_.empty());
    EXPECT_EQ(connectedEvents_, 1);
    // The database fetcher's merge announces the new list, then the action announces the finished step.
    EXPECT_EQ(listEvents_, (std::vector<std::int32_t>{21, 21}));
    EXPECT_NE(server_->findCatalog(login_.database), nullptr);
    EXPECT_EQ(server_->dateStyle, "ISO, MDY");
    EXPECT_EQ(StandInCalls::infoFetches.load(), 1);
    EXPECT_EQ(StandInCalls::savedVersions.load(), 1);
    EXPECT_EQ(StandInCalls::savedRecords.load(), 0) << "nothing to save without prompts";
    EXPECT_EQ(useCount(), 1);
    EXPECT_GE(pooledSessions(), 1u);

    ASSERT_EQ(open(scripted({})), 0);
    EXPECT_EQ(StandInCalls::infoFetches.load(), 1) << "the information is read by the first user only";
    EXPECT_EQ(StandInCalls::listFetches.load(), 2);
    EXPECT_EQ(listEvents_, (std::vector<std::int32_t>{21, 21, 21, 21}));
    EXPECT_EQ(useCount(), 2);

    EXPECT_EQ(action_->closeServer(server_), 0);
    EXPECT_GE(pooledSessions(), 1u);
    EXPECT_EQ(action_->closeServer(server_), 0);
    EXPECT_EQ(useCount(), 0);
    EXPECT_EQ(pooledSessions(), 0u);
    EXPECT_FALSE(server_->isOpenedRef()->load());
}

TEST_F(ServerActionTest, PromptedPasswordsAreSavedOnlyAfterASuccessfulConnectAndStoredOnce) {
    CMServerSettings_PGSQL* settings = server_->getSettings();
    settings->setSavePassword(false);
    settings->setPassword("");

    EXPECT_GT(open(scripted({{true, "wrong", true}})), 0);
    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_EQ(prompts_[0].connection, "sandbox");
    EXPECT_EQ(prompts_[0].message, "Enter database user password for \"" + role_->name + "\" (" + login_.host + ")");
    EXPECT_EQ(prompts_[0].kind, 0);
    EXPECT_FALSE(settings->isSavePassword());
    EXPECT_EQ(StandInCalls::savedRecords.load(), 0);
    EXPECT_EQ(connectedEvents_, 0);
    action_->closeServer(server_);

    prompts_.clear();
    ASSERT_EQ(open(scripted({{true, kPassword, true}})), 0);
    EXPECT_EQ(prompts_.size(), 1u);
    EXPECT_TRUE(settings->isSavePassword());
    EXPECT_EQ(decrypt(settings->getPassword()), kPassword);
    EXPECT_EQ(StandInCalls::savedRecords.load(), 1);

    // While the server has pooled sessions nothing is asked, saved or not.
    settings->setSavePassword(false);
    prompts_.clear();
    ASSERT_EQ(open(scripted({{true, "ignored", true}})), 0);
    EXPECT_TRUE(prompts_.empty());
    EXPECT_EQ(StandInCalls::savedRecords.load(), 1);
}

TEST_F(ServerActionTest, CancellingTheSshPromptKeepsTheTypedPasswordUnsavedAndConnectsNothing) {
    CMServerSettings_PGSQL* settings = server_->getSettings();
    settings->setSavePassword(false);
    settings->setPassword("");
    settings->useSshTunnel = true;
    CMConnSSHTunnel* ssh = settings->getSshTunnel();
    ssh->host = "127.0.0.1";
    ssh->userName = "tunnel";
    ssh->savePassword = false;

    bool cancelled = false;
    EXPECT_EQ(open(scripted({{true, kPassword, true}, {false, "", true}}), &cancelled), 0);
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(prompts_.size(), 2u);
    EXPECT_EQ(prompts_[1].message, "Enter SSH password for \"tunnel\" (127.0.0.1)");
    EXPECT_EQ(decrypt(settings->getPassword()), kPassword);
    EXPECT_FALSE(settings->isSavePassword());
    EXPECT_TRUE(ssh->password.empty());
    EXPECT_EQ(StandInCalls::savedRecords.load(), 0);
    EXPECT_EQ(connectedEvents_, 0);
    EXPECT_EQ(pooledSessions(), 0u);
}

TEST_F(ServerActionTest, DatabasesMarkedToOpenAreAskedForAfterTheListWasFetched) {
    CMServerSettings_PGSQL* settings = server_->getSettings();
    settings->setUseCustomDbList(true);
    for (auto [name, autoOpen] : {std::pair<std::string, bool>{"postgres", true}, {"missing", true},
                                  {login_.database, true}, {"template1", false}}) {
        auto* entry = new CMServerSettingsCustomDbEntry;
        entry->name = name;
        entry->autoOpen = autoOpen;
        settings->getCustomDbList()->add(entry);
    }
    ASSERT_EQ(open(scripted({})), 0);
    // The custom list is the database list as it stands, so the database the server lacks is listed and asked for.
    ASSERT_EQ(jumps_.size(), 3u);
    EXPECT_EQ(jumps_[0].holder, server_->findCatalog("postgres"));
    EXPECT_TRUE(jumps_[0].first);
    ASSERT_NE(server_->findCatalog("missing"), nullptr);
    EXPECT_EQ(jumps_[1].holder, server_->findCatalog("missing"));
    EXPECT_EQ(jumps_[2].holder, server_->findCatalog(login_.database));
    EXPECT_FALSE(jumps_[2].first);
    for (const JumpRequest& jump : jumps_) {
        EXPECT_TRUE(jump.isNew);
        EXPECT_EQ(jump.formObjectType, 21);
        EXPECT_EQ(jump.listsBefore, 1u);  // a custom list is taken without a merge announcement
    }
}

TEST_F(ServerActionTest, AStopWhileConnectingReturnsAtOnceAndTheLateErrorIsDiscarded) {
    auto listener = std::make_unique<SilentListener>();
    server_->getSettings()->setHost("127.0.0.1");
    server_->getSettings()->setPort(listener->port());
    ICSServerAction* action = app_.getServerActionFactory()->create(2, &context_);
    const std::int32_t operation = operations()->startOperation(CSOperationName::OpenConnection, server_,
                                                                [action] { action->interruptWait(); });
    std::atomic<bool> returned{false};
    std::int32_t result = -1;
    std::thread opener([&] {
        bool cancelled = false;
        result = action->openServer(server_, operation, {}, &cancelled);
        returned = true;
    });
    ASSERT_TRUE(eventually([&] { return listener->accepted() >= 1; }));
    EXPECT_FALSE(returned.load());
    operations()->cancelOperation(operation);
    opener.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(connectedEvents_, 0);
    operations()->endOperation(operation);
    action->closeServer(server_);
    // The action goes while its worker still waits for the silent server.
    delete action;
    EXPECT_EQ(useCount(), 1) << "the worker's session keeps the server in use";
    EXPECT_GT(dynamic_cast<ICSObjectDeleter*>(action_.get())->deleteObject(server_), 0)
        << "a server whose connect still runs is not deleted";

    listener->close();
    ASSERT_TRUE(eventually([&] { return useCount() == 0; }));
    // The worker's failure was the last error reported; it leaves the centre once the worker, which gave its session
    // back first, has ended.
    ICSErrorCenter* errors = app_.getErrorCenterFactory()->getShared();
    const std::int32_t probe = errors->addError("", "probe");
    std::string code;
    std::string message;
    EXPECT_TRUE(eventually([&] { return !errors->getError(probe - 1, code, message); })) << message;
    errors->removeError(probe);
}

TEST_F(ServerActionTest, AnOpenMarkedStoppedWithoutItsHandlerEndsWhenTheWorkerEnds) {
    auto listener = std::make_unique<SilentListener>();
    server_->getSettings()->setPort(listener->port());
    const std::int32_t operation = operations()->startOperation(CSOperationName::OpenConnection, server_);
    std::atomic<bool> returned{false};
    std::int32_t result = -1;
    std::thread opener([&] {
        result = action_->openServer(server_, operation, {}, nullptr);
        returned = true;
    });
    ASSERT_TRUE(eventually([&] { return listener->accepted() >= 1; }));
    operations()->cancelOperationsOf(server_);
    listener->close();
    EXPECT_TRUE(eventually([&] { return returned.load(); }));
    opener.join();
    EXPECT_EQ(result, 0);
    operations()->endOperation(operation);
}

TEST_F(ServerActionTest, TestingUsesTheSettingsAsTheyStandAndLeavesNothingOpen) {
    const std::int32_t operation = operations()->startOperation(CSOperationName::TestConnection, server_);
    EXPECT_EQ(action_->testConnection(server_, operation), 0);
    EXPECT_EQ(useCount(), 0);
    EXPECT_EQ(pooledSessions(), 0u);

    server_->getSettings()->setPassword(encrypt("wrong"));
    const std::int32_t code = action_->testConnection(server_, operation);
    ASSERT_GT(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("password authentication failed"), std::string::npos);
    EXPECT_EQ(useCount(), 0);
    operations()->endOperation(operation);

    COList<CMBase*> servers;
    servers.add(server_);
    EXPECT_EQ(action_->flushServer(server_, 3), 0);
    EXPECT_EQ(dynamic_cast<ICSObjectDeleter*>(action_.get())->emptyObjects(servers), 0);
    EXPECT_EQ(dynamic_cast<ICSObjectDeleter*>(action_.get())->truncateObjects(servers), 0);
}

TEST_F(ServerActionTest, ToolsUseTheServerReadingItsInformationOnceAndWaitForARunningOpen) {
    bool cancelled = true;
    ASSERT_EQ(action_->beginUseServer(server_, true, scripted({}), &cancelled), 0);
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(server_->isOpenedRef()->load());
    ASSERT_EQ(action_->beginUseServer(server_, true, scripted({}), &cancelled), 0);
    EXPECT_EQ(StandInCalls::infoFetches.load(), 1);
    EXPECT_EQ(StandInCalls::listFetches.load(), 0) << "tools do not fetch the databases";
    EXPECT_EQ(useCount(), 2);

    // While an open of the server runs, a tool only counts itself in.
    const std::int32_t running = operations()->startOperation(CSOperationName::OpenConnection, server_);
    ASSERT_EQ(action_->beginUseServer(server_, true, scripted({}), &cancelled), 0);
    operations()->endOperation(running);
    EXPECT_EQ(useCount(), 3);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(action_->endUseServer(server_), 0);
    EXPECT_EQ(pooledSessions(), 0u);
    EXPECT_FALSE(server_->isOpenedRef()->load());
}

TEST_F(ServerActionTest, AnOpenServerIsNotDeletedAndAClosedOneLeavesProjectRecordAndGroups) {
    auto* deleter = dynamic_cast<ICSObjectDeleter*>(action_.get());
    auto* group = new CMVirtualGroup;
    group->setParent(context_.getLocalProject());
    context_.getLocalProject()->getVirtualGroups()->add(group);
    group->getMembers()->add(server_);

    ASSERT_EQ(open(scripted({})), 0);
    const std::int32_t refused = deleter->deleteObject(server_);
    ASSERT_GT(refused, 0);
    EXPECT_EQ(takeMessage(&app_, refused), "Server is in use and cannot be deleted.");
    EXPECT_EQ(context_.getLocalProject()->getObjects()->count(), 1u);
    EXPECT_EQ(StandInCalls::removedRecords.load(), 0);
    EXPECT_EQ(group->getMembers()->count(), 1u);
    action_->closeServer(server_);

    ASSERT_EQ(deleter->deleteObject(server_), 0);
    EXPECT_EQ(context_.getLocalProject()->getObjects()->count(), 0u);
    EXPECT_EQ(StandInCalls::removedRecords.load(), 1);
    EXPECT_EQ(group->getMembers()->count(), 0u);
    auto* garbage = static_cast<CSGarbageCenter*>(app_.getGarbageCenterFactory()->getShared());
    EXPECT_TRUE(garbage->containsGarbage(server_));
    ASSERT_EQ(projectEvents_.size(), 1u);
    EXPECT_EQ(projectEvents_[0], (std::pair<void*, std::int32_t>{context_.getLocalProject(), 418}));
    server_ = nullptr;
}

TEST_F(ServerActionTest, MovesAndCopiesChangeRecordsOnlyWhenTheCloudMadeANewConnection) {
    auto* copier = dynamic_cast<ICSObjectCopier*>(action_.get());
    auto* otherLocal = new CMProject;
    context_.insertProject(otherLocal, -1);
    auto* cloudProject = new CMProject;
    cloudProject->kind = CMProject::KindCloud;
    context_.insertProject(cloudProject, -1);

    CMBase* made = reinterpret_cast<CMBase*>(1);
    EXPECT_EQ(copier->moveObject(server_, otherLocal, false, &made), 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(copier->pasteObject(server_, otherLocal, false, &made), 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(StandInCalls::removedRecords.load(), 0) << "a move between local projects keeps the record";
    EXPECT_EQ(server_->getParent(), context_.getLocalProject());

    // Signed out, the cloud refuses and the record stays.
    const std::int32_t refused = copier->moveObject(server_, cloudProject, false, &made);
    ASSERT_GT(refused, 0);
    EXPECT_EQ(takeMessage(&app_, refused), "Not signed in.");
    EXPECT_EQ(StandInCalls::removedRecords.load(), 0);

    RecordingCloud cloud(&app_);
    app_.getDivururIDCenterFactory()->registerCloudCenter(&cloud);
    cloud.fail = true;
    EXPECT_GT(copier->moveObject(server_, cloudProject, false, &made), 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(StandInCalls::removedRecords.load(), 0);

    cloud.fail = false;
    ASSERT_EQ(copier->pasteObject(server_, cloudProject, false, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), cloudProject);
    EXPECT_EQ(StandInCalls::savedRecords.load(), 1);
    EXPECT_EQ(StandInCalls::removedRecords.load(), 0);

    // Pasted onto a virtual group of the cloud project, the copy joins that group.
    auto* group = new CMVirtualGroup;
    group->setParent(cloudProject);
    cloudProject->getVirtualGroups()->add(group);
    ASSERT_EQ(copier->pasteObject(server_, group, false, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(group->getMembers()->count(), 1u);
    EXPECT_EQ(group->getMembers()->at(0), made);

    ASSERT_EQ(copier->moveObject(server_, cloudProject, false, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(StandInCalls::removedRecords.load(), 1);
    EXPECT_EQ(StandInCalls::savedRecords.load(), 3);
    EXPECT_EQ(cloud.moves, 2);
    EXPECT_EQ(cloud.copies, 2);
    app_.getDivururIDCenterFactory()->registerCloudCenter(nullptr);
}

}  // namespace
}  // namespace corelline::test
