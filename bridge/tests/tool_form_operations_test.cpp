// The controller's tool-form operations: profile load and save answers and reports, the connection test's four
// results against real peers (the sandbox, a throw-away sshd, the HTTP tunnel script under PHP) with no error
// entry left behind, and the maintenance tab's run on the sandbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/designforms/tests/FormStub.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/designforms/maintain/CSMaintainForm.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMMaintainForm.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/model/ICSFormProfile.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/session/CSConnDesignForm.h"
#include "tests/support/PgFixture.h"
#include "tests/support/PhpServer.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SshdServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// One delivered event: its subject and its message text.
struct Posted {
    void* subject;
    std::string message;
};

// Records the events of one name posted through the application factory's centre.
class EventLog {
public:
    EventLog(ICSAppFactory* app, const char* name)
        : m_observer(app->getNotificationCenterFactory()->getShared()->addObserver(
              name, nullptr, [this](std::string, void* subject, void* info) {
                  events.push_back({subject, info != nullptr ? static_cast<const char*>(info) : ""});
              })) {}
    std::vector<Posted> events;

private:
    std::unique_ptr<ICSObserver> m_observer;
};

// Whether the error centre holds an entry numbered between two fresh numbers taken before and after a call: the
// call left an error behind.
class ErrorWindow {
public:
    explicit ErrorWindow(ICSAppFactory* app) : m_errors(app->getErrorCenterFactory()->getShared()) {
        m_first = probe();
    }
    bool leftEntries() {
        const std::int32_t last = probe();
        std::string code;
        std::string message;
        for (std::int32_t number = m_first + 1; number < last; ++number) {
            if (m_errors->getError(number, code, message)) return true;
        }
        return false;
    }

private:
    std::int32_t probe() {
        const std::int32_t number = m_errors->addError("", "probe");
        m_errors->removeError(number);
        return number;
    }
    ICSErrorCenter* m_errors;
    std::int32_t m_first;
};

// A tool form that keeps profiles, answering the codes the test sets; a code above 0 is registered first.
class ProfileForm final : public ICSFormProfile, public FormStub {
public:
    explicit ProfileForm(ICSAppFactory* app) : m_app(app) {}
    CMForm* getModel() override { return nullptr; }

    std::int32_t loadProfile(CMProfile* profile, const std::string& path) override {
        calls.push_back("load " + std::string(profile != nullptr ? "record " : "") + path);
        return answer();
    }
    std::int32_t saveProfile() override {
        calls.push_back("save");
        return answer();
    }
    std::int32_t saveProfileAs(const std::string& name) override {
        calls.push_back("save as " + name);
        return answer();
    }

    std::int32_t nextAnswer = 0;
    std::vector<std::string> calls;

private:
    std::int32_t answer() {
        return nextAnswer > 0 ? m_app->getErrorCenterFactory()->getShared()->addError("", "The profile is damaged.")
                              : nextAnswer;
    }
    ICSAppFactory* m_app;
};

class ToolFormProfileTest : public ::testing::Test {
protected:
    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    EventLog errors{&app, CSNotificationName::UIPopError};
};

TEST_F(ToolFormProfileTest, AnswersTrueOnlyForZeroAndReportsOnlyRegisteredFailuresWithTheFormAsSubject) {
    ProfileForm form(&app);
    CMProfile record;
    struct Case {
        const char* what;
        std::int32_t answer;
        std::function<bool()> call;
        bool result;
        std::size_t reports;
        const char* formCall;  // null: the form is not asked
    };
    const std::vector<Case> cases{
        {"load by path", 0, [&] { return controller.formProfileLoad(&form, nullptr, "/p/a.ndt"); }, true, 0,
         "load /p/a.ndt"},
        {"load by record", 0, [&] { return controller.formProfileLoad(&form, &record, ""); }, true, 0, "load record "},
        {"load with neither", 0, [&] { return controller.formProfileLoad(&form, nullptr, ""); }, false, 0, nullptr},
        {"save refused", -1, [&] { return controller.formProfileSave(&form); }, false, 0, "save"},
        {"save failed", 1, [&] { return controller.formProfileSave(&form); }, false, 1, "save"},
        {"save as failed", 1, [&] { return controller.formProfileSaveAs(&form, "nightly"); }, false, 1,
         "save as nightly"},
        {"save as", 0, [&] { return controller.formProfileSaveAs(&form, "nightly"); }, true, 0, "save as nightly"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        form.calls.clear();
        errors.events.clear();
        form.nextAnswer = each.answer;
        ErrorWindow window(&app);
        EXPECT_EQ(each.call(), each.result);
        EXPECT_EQ(form.calls, each.formCall != nullptr ? std::vector<std::string>{each.formCall}
                                                       : std::vector<std::string>{});
        ASSERT_EQ(errors.events.size(), each.reports);
        if (each.reports == 1) {
            EXPECT_EQ(errors.events[0].subject, static_cast<void*>(static_cast<ICSForm*>(&form)));
            EXPECT_EQ(errors.events[0].message, "The profile is damaged.");
        }
        EXPECT_FALSE(window.leftEntries());
    }

    // Forms without profiles, and no form at all.
    ICSForm* console = controller.formCreate(14);
    EXPECT_FALSE(controller.formProfileSave(console));
    EXPECT_FALSE(controller.formProfileLoad(nullptr, &record, "/p/a.ndt"));
    EXPECT_FALSE(controller.formProfileSaveAs(nullptr, "x"));
    controller.formClose(console);
    controller.formUnregister(console);
}

// The connection form's test through the application's server action, against the sandbox directly, through a
// throw-away sshd and through the tunnel script under PHP's web server.
class ConnFormTestConnectionTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login = sandboxLogin();
        std::unique_ptr<CMServerSettings_PGSQL> sandbox(sandboxSettings(&app, login));
        CMServerSettings_PGSQL* settings = saved.getSettings();
        settings->setHost(sandbox->getHost());
        settings->setPort(sandbox->getPort());
        settings->setUserName(sandbox->getUserName());
        settings->setPassword(sandbox->getPassword());
        settings->setDefaultDatabase(login.database);
        saved.name = "saved";
        auto* model = new CMConnDesignFormCustomDbListSupport;
        model->designedObject = &saved;
        form = std::make_unique<CSConnDesignForm>(&app, &context, model);
    }
    void TearDown() override {
        app.getSSHTunnelPoolCenterFactory()->getCenter()->closeAll();
        forgetTestSshd();
        PgTest::TearDown();
    }
    ICSForm* windowForm() { return form.get(); }

    void startSshd() {
        sshd = std::make_unique<SshdServer>(folder.file("sshd"));
        std::filesystem::create_directories(folder.file("sshd"));
        ASSERT_TRUE(sshd->start()) << sshd->failure();
    }
    void startTunnelScripts() {
        const std::string root = folder.file("www");
        std::filesystem::create_directories(root);
        std::filesystem::copy_file(std::string(CORELLINE_SOURCE_DIR) + "/engine/connections/tunnel/ktunnel_pgsql.php",
                                   root + "/ktunnel_pgsql.php");
        std::ofstream(root + "/broken.php") << "<?php http_response_code(500); echo '<html>Internal Server Error</html>';";
        php = std::make_unique<PhpServer>(root);
        ASSERT_TRUE(php->start());
    }

    ScopedEnvironment noAgent{"SSH_AUTH_SOCK", nullptr};
    TempDir folder;
    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    SandboxLogin login;
    CMServer_PGSQL saved;
    std::unique_ptr<CSConnDesignForm> form;
    std::unique_ptr<SshdServer> sshd;
    std::unique_ptr<PhpServer> php;
    EventLog failures{&app, CSNotificationName::CCConnFormTestConnectionFailed};
    EventLog errors{&app, CSNotificationName::UIPopError};
};

TEST_F(ConnFormTestConnectionTest, ResultsOneToFourWithTheMessageAsAnEventAndNoErrorLeft) {
    ASSERT_NO_FATAL_FAILURE(startSshd());
    ASSERT_NO_FATAL_FAILURE(startTunnelScripts());
    CMServerSettings_PGSQL* settings = saved.getSettings();
    const std::string password = settings->getPassword();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::int32_t result;
    };
    const std::vector<Case> cases{
        {"direct", [] {}, 1},
        {"wrong password",
         [&] { settings->setPassword(app.getSecurityCenterFactory()->getShared()->encryptText("wrong")); }, 2},
        {"sshd refuses the key",
         [&] {
             settings->setPassword(password);
             useTestSshd(settings, *sshd, true);
             CMBookmarkedPath stranger;
             stranger.setPath(sshd->strangerKey());
             settings->getSshTunnel()->setPrivateKeyFile(stranger);
         },
         3},
        {"through sshd", [&] { useTestSshd(settings, *sshd, true); }, 1},
        {"through the tunnel script",
         [&] {
             settings->useSshTunnel = false;
             settings->useHttpTunnel = true;
             settings->getHttpTunnel()->url = php->url("ktunnel_pgsql.php");
         },
         1},
        {"the tunnel script fails", [&] { settings->getHttpTunnel()->url = php->url("broken.php"); }, 4},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.arrange();
        failures.events.clear();
        ErrorWindow window(&app);
        EXPECT_EQ(controller.connFormTestConnection(windowForm()), each.result)
            << (failures.events.empty() ? "" : failures.events[0].message);
        if (each.result == 1) {
            EXPECT_TRUE(failures.events.empty());
        } else {
            ASSERT_EQ(failures.events.size(), 1U);
            EXPECT_EQ(failures.events[0].subject, static_cast<void*>(windowForm()));
            EXPECT_FALSE(failures.events[0].message.empty());
        }
        EXPECT_FALSE(window.leftEntries());
        // The working server is given back on every path: a second test does not wait for the first one's lock.
        EXPECT_EQ(saved.activeSessionCountRef()->load(), 0);
    }
    EXPECT_TRUE(errors.events.empty()) << "a failed test is never shown as an error alert";
}

TEST_F(ConnFormTestConnectionTest, OtherFormsAreNotTestedAndTheProjectBecomesTheServersParent) {
    ICSForm* console = controller.formCreate(14);
    EXPECT_EQ(controller.connFormTestConnection(console), 0);
    EXPECT_EQ(controller.connFormTestConnection(nullptr), 0);
    controller.formClose(console);
    controller.formUnregister(console);
    EXPECT_TRUE(failures.events.empty());

    CCDivurur::connFormSetProject(windowForm(), context.getLocalProject());
    EXPECT_EQ(saved.getParent(), context.getLocalProject());
    CCDivurur::connFormSetProject(nullptr, context.getLocalProject());
    saved.setParent(nullptr);
}

// The maintenance tab's form, as the controller makes it for form kind 43, on a table of the sandbox.
class MaintainFormBridgeTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        form = controller.formCreate(43);
        ASSERT_NE(dynamic_cast<ICSMaintainForm*>(form), nullptr);
    }
    void TearDown() override {
        if (form != nullptr) {
            controller.formClose(form);
            controller.formUnregister(form);
        }
        sandbox.reset();
        PgTest::TearDown();
    }
    // The table's object as the object list has it: fetched into the schema, which owns it.
    CMBase* fetchTable(const std::string& name) {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            app.getObjectFetcherFactory()->createFetcher(ObjectType::CMTable_PGSQL, &context));
        EXPECT_EQ(fetcher->fetchObjects(sandbox->schema, 0, 1), 0);
        CSPropertyAccessorScope tables(&app, sandbox->schema, CSPropertyAccessorScope::Lock::Read);
        for (std::int32_t i = 0; i < tables->getCount(CMSchema_PGSQL::PropTables); ++i) {
            auto* table = dynamic_cast<CMBase*>(tables->getObject(CMSchema_PGSQL::PropTables, i));
            if (table != nullptr && table->name == name) return table;
        }
        return nullptr;
    }
    void choose(CMBase* object, std::int32_t action) {
        CSPropertyAccessorScope model(&app, CCDivurur::maintainFormModel(form), CSPropertyAccessorScope::Lock::Write);
        model->insertObject(CMMaintainForm::PropObjects, object, -1);
        model->setInt(CMMaintainForm::PropAction, action, -1);
    }

    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    ICSForm* form = nullptr;
    EventLog errors{&app, CSNotificationName::UIPopError};
};

TEST_F(MaintainFormBridgeTest, ARunSucceedsSilentlyAndAFailedRunIsReportedOnceWithTheModelAsSubject) {
    EXPECT_EQ(CCDivurur::maintainFormModel(form), form->getModel());
    controller.maintainFormExecute(form);
    ASSERT_EQ(errors.events.size(), 1U) << "no object chosen";
    EXPECT_EQ(errors.events[0].subject, static_cast<void*>(form->getModel()));

    exec("CREATE TABLE \"" + schema() + "\".analysed (id int)");
    CMBase* table = fetchTable("analysed");
    ASSERT_NE(table, nullptr);
    choose(table, 19);  // ANALYZE
    errors.events.clear();
    controller.maintainFormExecute(form);
    EXPECT_TRUE(errors.events.empty()) << (errors.events.empty() ? "" : errors.events[0].message);

    exec("DROP TABLE \"" + schema() + "\".analysed");
    ErrorWindow window(&app);
    controller.maintainFormExecute(form);
    ASSERT_EQ(errors.events.size(), 1U);
    EXPECT_NE(errors.events[0].message.find("analysed"), std::string::npos) << errors.events[0].message;
    EXPECT_FALSE(window.leftEntries());

    // Row counts report nothing; other forms are left alone.
    errors.events.clear();
    CCDivurur::maintainFormExecuteWithRowCounts(form);
    ICSForm* console = controller.formCreate(14);
    controller.maintainFormExecute(console);
    CCDivurur::maintainFormExecuteWithRowCounts(console);
    EXPECT_EQ(CCDivurur::maintainFormModel(console), nullptr);
    controller.formClose(console);
    controller.formUnregister(console);
    EXPECT_TRUE(errors.events.empty());
}

}  // namespace
}  // namespace corelline::test
