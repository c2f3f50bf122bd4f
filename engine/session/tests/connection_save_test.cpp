// Saving a connection from the connection window into the context: the name checks in their order, adding and
// updating with the record in the real connection property list of a temporary settings folder, a connection in
// use, and the cloud branches through a recording cloud centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ICSDivururCloudServerSave.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/session/CSObjectSave.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

// A signed-in cloud that records the saves it is asked for and answers with the scripted results.
class RecordingCloud final : public ICSDivururCloudCenter,
                             public ICSDivururCloudAction,
                             public ICSDivururCloudServerSave {
public:
    bool isSignedIn() override { return true; }
    std::string accountIdentifier() override { return "acct"; }
    ICSDivururCloudAction* cloudAction() override { return this; }
    std::int32_t deleteServer(CMServer*) override { return 0; }
    std::int32_t copyServer(CMServer*, CMProject*, CMServer**) override { return 0; }
    std::int32_t moveServer(CMServer*, CMProject*, CMServer**) override { return 0; }
    std::int32_t addServer(const std::string& name, CMServer*, std::int32_t objectType) override {
        calls.push_back("add " + name + " " + std::to_string(objectType));
        return addResult;
    }
    bool isServerChanged(CMServer*, CMServer*) override { return true; }
    std::int32_t updateServer(CMServer* unedited, CMServer* edited) override {
        calls.push_back("update " + unedited->name + " " + edited->name);
        return updateResult;
    }

    std::vector<std::string> calls;
    std::int32_t addResult = 0;
    std::int32_t updateResult = 0;
};

class ConnectionSaveTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CCCore::initializeCallback();
        CSBridgeCallbacks::current();
        factory = CSAppFactory::instance();
        cloudProject = new CMProject;
        cloudProject->kind = CMProject::KindCloud;
        cloudProject->cloudProjectId = "p-1";
        context.insertProject(cloudProject, -1);
    }
    void TearDown() override {
        factory->getDivururIDCenterFactory()->registerCloudCenter(nullptr);
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }

    std::unique_ptr<CSServerSaveInContext> saver() {
        return std::unique_ptr<CSServerSaveInContext>(
            static_cast<CSServerSaveInContext*>(factory->getObjectSaveFactory()->createObjectSave(418, nullptr)));
    }
    // A stored connection of the project, with its record in the connection data.
    CMServer_PGSQL* stored(CMProject* project, const std::string& name) {
        auto* server = new CMServer_PGSQL;
        server->name = name;
        server->getSettings()->setSavePath("/folders/" + name);
        project->addObject(server);
        std::int32_t status = 0;
        CMDesignForm form(0);
        std::unique_ptr<CMServer_PGSQL> edited(server->copy());
        form.designMode = CMDesignForm::DesignExisting;
        form.editedObject = edited.get();
        form.uneditedObject = server;
        EXPECT_EQ(saver()->save(&form, false, status), 0);
        return server;
    }
    // The working copy a connection window edits.
    std::unique_ptr<CMServer_PGSQL> editedCopy(CMServer_PGSQL* of) { return std::unique_ptr<CMServer_PGSQL>(of->copy()); }
    std::unique_ptr<CMServer_PGSQL> newConnection(CMProject* project, const std::string& name) {
        auto server = std::make_unique<CMServer_PGSQL>();
        server->name = name;
        server->setParent(project);
        return server;
    }
    const COPlistValue* records(const std::string& account, const std::string& projectKey) {
        data = COPlistValue();
        readPlistFile(common() + "/conn.plist", data);
        const COPlistValue* level = data.member(account);
        level = level != nullptr ? level->member(projectKey) : nullptr;
        return level != nullptr ? level->member("PostgreSQL") : nullptr;
    }
    bool hasRecord(const std::string& name, const std::string& account = "0", const std::string& project = "0") {
        const COPlistValue* all = records(account, project);
        return all != nullptr && all->member(name) != nullptr;
    }
    std::string errorCode(std::int32_t number) {
        std::string code, message;
        factory->getErrorCenterFactory()->getShared()->getError(number, code, message);
        return code;
    }
    std::int32_t saveForm(std::int32_t mode, CMServer* edited, CMServer* unedited, bool addAsNew,
                          std::int32_t& status, CMObject* designed = nullptr) {
        CMDesignForm form(0);
        form.designMode = mode;
        form.editedObject = edited;
        form.uneditedObject = unedited;
        form.designedObject = designed;
        return saver()->save(&form, addAsNew, status);
    }

    ICSAppFactory* factory = nullptr;
    CMContext context;
    CMProject* cloudProject = nullptr;
    COPlistValue data;
};

TEST_F(ConnectionSaveTest, NameChecksApplyInTheirOrder) {
    stored(context.getLocalProject(), "dup");
    auto orphan = std::make_unique<CMServer_PGSQL>();
    auto inProject = newConnection(context.getLocalProject(), "x");
    struct Row {
        CMServer* connection;
        const char* name;
        const char* code;
    };
    const std::vector<Row> rows = {
        {orphan.get(), "", "ConnNameErr0101"},
        {orphan.get(), "a/b", "ConnNameErr0102"},
        {inProject.get(), "a\\b", "ConnNameErr0102"},
        {inProject.get(), "what?", "ConnNameErr0102"},
        {orphan.get(), "fine", "ConnNameAssert0001"},
        {inProject.get(), "dup", "ConnNameErr0001"},
        {inProject.get(), "Dup", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int32_t status = 7;
        const std::int32_t result = saver()->checkConnectionName(row.connection, true, row.name, status);
        if (row.code == nullptr) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(status, 7);
        } else {
            EXPECT_EQ(errorCode(result), row.code);
            EXPECT_EQ(status, 2);
        }
    }
}

TEST_F(ConnectionSaveTest, ANewConnectionIsTrimmedGivenAFolderAddedAndStored) {
    auto edited = newConnection(context.getLocalProject(), "  dev \t");
    std::int32_t status = 7;
    ASSERT_EQ(saveForm(CMDesignForm::DesignNew, edited.get(), nullptr, false, status), 0);
    EXPECT_EQ(status, 0);
    auto* added = dynamic_cast<CMServer_PGSQL*>(context.getLocalProject()->findHolder("dev", 2));
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, edited.get());
    EXPECT_EQ(edited->name, "dev");
    EXPECT_FALSE(added->getSettings()->getSavePath().empty());
    EXPECT_TRUE(hasRecord("dev"));

    for (auto [host, expected] : {std::pair{"db1", "db1_5432"}, std::pair{"", "_5432"}}) {
        auto blank = newConnection(context.getLocalProject(), "   ");
        blank->getSettings()->setHost(host);
        ASSERT_EQ(saveForm(CMDesignForm::DesignNew, blank.get(), nullptr, true, status), 0);
        EXPECT_NE(context.getLocalProject()->findHolder(expected, 2), nullptr) << expected;
    }
}

TEST_F(ConnectionSaveTest, TheSameNameIsRefusedInOneProjectAndAcceptedInAnother) {
    stored(context.getLocalProject(), "dev");
    auto again = newConnection(context.getLocalProject(), "dev");
    std::int32_t status = 0;
    EXPECT_EQ(errorCode(saveForm(CMDesignForm::DesignNew, again.get(), nullptr, true, status)), "ConnNameErr0001");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(context.getLocalProject()->getHolders()->count(), 1u);

    RecordingCloud cloud;
    factory->getDivururIDCenterFactory()->registerCloudCenter(&cloud);
    auto elsewhere = newConnection(cloudProject, "dev");
    ASSERT_EQ(saveForm(CMDesignForm::DesignNew, elsewhere.get(), nullptr, true, status), 0);
    EXPECT_EQ(cloud.calls, (std::vector<std::string>{"add dev 418"}));
}

TEST_F(ConnectionSaveTest, AnUpdateThatRenamesMovesTheRecordAndCopiesTheSettings) {
    CMServer_PGSQL* a = stored(context.getLocalProject(), "a");
    auto edited = editedCopy(a);
    edited->name = "b";
    edited->getSettings()->setHost("db9");
    edited->getSettings()->setPassword("AAAA");
    edited->getSettings()->setSavePassword(false);
    edited->getSettings()->serviceProvider = 4;
    edited->connectionId = "cid";
    std::int32_t status = 7;
    ASSERT_EQ(saveForm(CMDesignForm::DesignExisting, edited.get(), a, false, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a->name, "b");
    EXPECT_EQ(a->getSettings()->getHost(), "db9");
    EXPECT_EQ(a->getSettings()->getPassword(), "");
    EXPECT_FALSE(a->getSettings()->isSavePassword());
    EXPECT_EQ(a->getSettings()->serviceProvider, 0);
    EXPECT_EQ(a->connectionId, "cid");
    EXPECT_TRUE(hasRecord("b"));
    EXPECT_FALSE(hasRecord("a"));
    EXPECT_EQ(*records("0", "0")->member("b")->member("host"), COPlistValue("db9"));
}

TEST_F(ConnectionSaveTest, AnUpdateMayKeepItsNameButNotTakeAnotherOne) {
    CMServer_PGSQL* a = stored(context.getLocalProject(), "a");
    stored(context.getLocalProject(), "b");
    auto same = editedCopy(a);
    same->getSettings()->setPort(6000);
    std::int32_t status = 0;
    ASSERT_EQ(saveForm(CMDesignForm::DesignExisting, same.get(), a, false, status), 0);
    EXPECT_EQ(a->getSettings()->getPort(), 6000);

    auto taken = editedCopy(a);
    taken->name = "b";
    EXPECT_EQ(errorCode(saveForm(CMDesignForm::DesignExisting, taken.get(), a, false, status)), "ConnNameErr0001");
    EXPECT_EQ(a->name, "a");
}

TEST_F(ConnectionSaveTest, AConnectionInUseIsNotChangedNorStored) {
    CMServer_PGSQL* a = stored(context.getLocalProject(), "a");
    const COPlistValue before = *records("0", "0");
    a->incrementActiveSessions();
    auto edited = editedCopy(a);
    edited->name = "renamed";
    edited->getSettings()->setHost("other");
    std::int32_t status = 0;
    EXPECT_EQ(errorCode(saveForm(CMDesignForm::DesignExisting, edited.get(), a, false, status)), "ConnNameErr0103");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->getSettings()->getHost(), "localhost");
    EXPECT_EQ(*records("0", "0"), before);
    a->decrementActiveSessions();
}

TEST_F(ConnectionSaveTest, ADuplicateWithoutDesignedObjectIsAdded) {
    CMServer_PGSQL* a = stored(context.getLocalProject(), "a");
    auto duplicate = editedCopy(a);
    duplicate->name = "a copy";
    std::int32_t status = 0;
    ASSERT_EQ(saveForm(CMDesignForm::DesignDuplicate, duplicate.get(), a, false, status), 0);
    EXPECT_EQ(context.getLocalProject()->getHolders()->count(), 2u);
    EXPECT_EQ(a->name, "a");
    EXPECT_TRUE(hasRecord("a copy"));
}

TEST_F(ConnectionSaveTest, AFailedCloudAddLeavesNothingBehind) {
    RecordingCloud cloud;
    cloud.addResult = static_cast<std::int32_t>(
        factory->getErrorCenterFactory()->getShared()->addError("CloudErr", "The cloud refused."));
    factory->getDivururIDCenterFactory()->registerCloudCenter(&cloud);
    auto edited = newConnection(cloudProject, "shared");
    std::int32_t status = 0;
    EXPECT_EQ(saveForm(CMDesignForm::DesignNew, edited.get(), nullptr, true, status), cloud.addResult);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(cloudProject->getHolders()->count(), 0u);
    EXPECT_FALSE(hasRecord("shared", "acct", "p-1"));
    EXPECT_FALSE(hasRecord("shared", "0", "p-1"));
}

TEST_F(ConnectionSaveTest, ACloudUpdateThatFailsChangesNothing) {
    CMServer_PGSQL* shared = stored(cloudProject, "shared");
    RecordingCloud cloud;
    factory->getDivururIDCenterFactory()->registerCloudCenter(&cloud);
    cloud.updateResult = static_cast<std::int32_t>(
        factory->getErrorCenterFactory()->getShared()->addError("CloudErr", "The cloud refused."));
    auto edited = editedCopy(shared);
    edited->name = "renamed";
    std::int32_t status = 0;
    EXPECT_EQ(saveForm(CMDesignForm::DesignExisting, edited.get(), shared, false, status), cloud.updateResult);
    EXPECT_EQ(shared->name, "shared");
    EXPECT_EQ(cloud.calls, (std::vector<std::string>{"update shared renamed"}));

    cloud.updateResult = 0;
    ASSERT_EQ(saveForm(CMDesignForm::DesignExisting, edited.get(), shared, false, status), 0);
    EXPECT_EQ(shared->name, "renamed");
}

}  // namespace
}  // namespace corelline::test
