// The controller's tool-window operations: each reaches its one operation of the tool's form, a null form or a
// form of another tool gets the empty answer and reaches nothing, profile-list failures are reported with the
// form, and a backup file opened for a restore takes its format from its extension and its description from its
// "meta.json".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "bridge/tests/EventRecorder.h"
#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/designforms/tests/FormStub.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataSyncCompareResult.h"
#include "engine/model/CMDataSyncForm.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMStructureSyncForm.h"
#include "engine/model/tools/CMBackupFile.h"
#include "engine/model/tools/CMRestoreMeta.h"
#include "engine/model/tools/CMToolJobs.h"
#include "engine/model/tools/ICSBackupForm.h"
#include "engine/model/tools/ICSDataSyncForm.h"
#include "engine/model/tools/ICSDataTransferForm.h"
#include "engine/model/tools/ICSDeploymentForm.h"
#include "engine/model/tools/ICSFindInDBForm.h"
#include "engine/model/tools/ICSStructureSyncForm.h"
#include "engine/objects/CSToolFormFactories.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// Every call any tool form below receives, in order.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}
void record(const std::string& call) { calls().push_back(call); }

// A form of no tool, with a flow controller of its own for the tool forms below.
class PlainForm : public FormStub {
public:
    CMForm* getModel() override { return nullptr; }

    std::unique_ptr<ICSFlowController> flow{CSAppFactory::instance()->getFlowControllerFactory()->create()};
};

class DeploymentForm final : public PlainForm, public ICSDeploymentForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    std::string scriptText() override { return "DELETE FROM t WHERE id = 3;"; }
    void beginEdit() override { record("deployment begin edit"); }
    void endEdit(bool accept) override { record(accept ? "deployment accept edit" : "deployment cancel edit"); }
    void openInQuery() override { record("deployment open in query"); }
};

class DataSyncForm final : public PlainForm, public ICSDataSyncForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    ICSDeploymentForm* getDeploymentForm() override { return &deployment; }
    void prepareMapping() override { record("data sync prepare mapping"); }
    void compare() override { record("data sync compare"); }
    void prepareDeployment() override { record("data sync prepare deployment"); }
    std::set<std::int32_t> supportedOptionIds() override { return {3, 8}; }
    void setMappingTarget(CMDataSyncTableMapping* mapping, const std::string& target) override {
        record("data sync target " + mapping->sourceTable + " " + target);
    }
    void prepareTableMapping(CMDataSyncTableMapping* mapping, bool fields, bool keys) override {
        record("data sync table mapping " + mapping->sourceTable + (fields ? " fields" : "") + (keys ? " keys" : ""));
    }
    void setRowsSelected(CMDataSyncCompareResult*, std::int32_t state, bool selected) override {
        record("data sync select " + std::to_string(state) + (selected ? " on" : " off"));
    }
    DeploymentForm deployment;
};

class StructureSyncForm final : public PlainForm, public ICSStructureSyncForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    ICSDeploymentForm* getDeploymentForm() override { return &deployment; }
    std::set<std::int32_t> supportedOptionIds(std::int32_t kind) override { return {kind, 40}; }
    void compare() override { record("structure sync compare"); }
    void setGrouping(bool grouped) override { record(grouped ? "structure sync grouped" : "structure sync flat"); }
    void setItemSelected(CMStructureSyncDisplayInfo*, bool selected) override {
        record(selected ? "structure sync select" : "structure sync deselect");
    }
    void prepareDeployment() override { record("structure sync prepare deployment"); }
    DeploymentForm deployment;
};

class DataTransferForm final : public PlainForm, public ICSDataTransferForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    CMDataTransfer* getDataTransfer() override { return &model; }
    std::set<std::int32_t> supportedObjectKindIds() override { return {476, 544}; }
    std::set<std::int32_t> supportedOptionIds() override { return {1}; }
    void clearObjects() override { record("transfer clear"); }
    void resolveObjects() override { record("transfer resolve"); }
    CMDataTransfer model;
};

class FindInDBForm final : public PlainForm, public ICSFindInDBForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    std::set<std::int32_t> supportedOptionIds(std::int32_t kind) override { return {kind}; }
    void openResult(std::int32_t group, std::int32_t item) override {
        record("find open " + std::to_string(group) + " " + std::to_string(item));
    }
};

class BackupForm final : public PlainForm, public ICSBackupForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    CMBackup* getBackup() override { return &model; }
    void setSchema(CMSchema* schema) override { record("backup schema " + schema->name); }
    std::set<std::int32_t> supportedObjectKindIds() override { return {476}; }
    std::set<std::int32_t> supportedOptionIds() override { return {2, 9}; }
    CMBackup model;
};

class RestoreForm final : public PlainForm, public ICSRestoreForm {
public:
    ICSFlowController* getFlowController() override { return flow.get(); }
    void prepare() override { record("restore prepare"); }
};

// A profile list whose load and deletion answer the code the test sets.
class ProfileListForm final : public PlainForm, public ICSProfileManagerForm {
public:
    std::int32_t fetchProfiles() override {
        record("profiles load");
        return code;
    }
    std::int32_t deleteProfileAt(std::int32_t row) override {
        record("profiles delete " + std::to_string(row));
        return code;
    }
    std::int32_t code = 0;
};

class ToolWindowBridgeTest : public ::testing::Test {
protected:
    ToolWindowBridgeTest() { calls().clear(); }

    // What an answer shows: the name of the form's object it is, the ids of a set, or a text; "" for null, an
    // empty set or text, and false.
    std::string shown(const void* answer) const {
        for (const auto& [name, object] : std::vector<std::pair<std::string, const void*>>{
                 {"data sync flow", dataSync.flow.get()}, {"structure sync flow", structureSync.flow.get()},
                 {"transfer flow", transfer.flow.get()}, {"find flow", find.flow.get()},
                 {"backup flow", backup.flow.get()}, {"restore flow", restore.flow.get()},
                 {"data sync deployment", static_cast<const ICSForm*>(&dataSync.deployment)},
                 {"structure sync deployment", static_cast<const ICSForm*>(&structureSync.deployment)},
                 {"deployment flow", dataSync.deployment.flow.get()}, {"transfer model", &transfer.model},
                 {"backup model", &backup.model}}) {
            if (answer == object) return name;
        }
        return answer == nullptr ? "" : "an unknown object";
    }
    static std::string shown(const std::set<std::int32_t>& ids) {
        std::string text;
        for (std::int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }

    DataSyncForm dataSync;
    StructureSyncForm structureSync;
    DataTransferForm transfer;
    FindInDBForm find;
    BackupForm backup;
    RestoreForm restore;
    CMDataSyncTableMapping mapping;
    CMDataSyncCompareResult compareResult;
    CMStructureSyncDisplayInfo displayItem;
    CMSchema_PGSQL schema;
};

TEST_F(ToolWindowBridgeTest, EachOperationReachesOnlyItsToolsForm) {
    mapping.sourceTable = "orders";
    schema.name = "sales";
    struct Case {
        std::string operation;
        ICSForm* form;
        std::function<std::string(ICSForm*)> call;
        std::string answer;
        std::vector<std::string> calls;
    };
    using C = CCDivurur;
    auto none = [](ICSForm*) { return std::string(); };
    const std::vector<Case> cases{
        {"dataSyncFormFlowController", &dataSync, [&](ICSForm* f) { return shown(C::dataSyncFormFlowController(f)); },
         "data sync flow", {}},
        {"dataSyncFormDeploymentForm", &dataSync, [&](ICSForm* f) { return shown(C::dataSyncFormDeploymentForm(f)); },
         "data sync deployment", {}},
        {"dataSyncFormPrepareMapping", &dataSync, [&](ICSForm* f) { return C::dataSyncFormPrepareMapping(f), none(f); },
         "", {"data sync prepare mapping"}},
        {"dataSyncFormCompare", &dataSync, [&](ICSForm* f) { return C::dataSyncFormCompare(f), none(f); }, "",
         {"data sync compare"}},
        {"dataSyncFormPrepareDeployment", &dataSync,
         [&](ICSForm* f) { return C::dataSyncFormPrepareDeployment(f), none(f); }, "", {"data sync prepare deployment"}},
        {"dataSyncFormAvailableOptions", &dataSync, [&](ICSForm* f) { return shown(C::dataSyncFormAvailableOptions(f)); },
         "3,8", {}},
        {"dataSyncFormSetMappingTarget", &dataSync,
         [&](ICSForm* f) { return C::dataSyncFormSetMappingTarget(f, &mapping, "orders_copy"), none(f); }, "",
         {"data sync target orders orders_copy"}},
        {"dataSyncFormPrepareTableMapping", &dataSync,
         [&](ICSForm* f) { return C::dataSyncFormPrepareTableMapping(f, &mapping, true, false), none(f); }, "",
         {"data sync table mapping orders fields"}},
        {"dataSyncFormSelectRowsOfKind", &dataSync,
         [&](ICSForm* f) {
             for (std::int32_t kind : {0, 1, 3, 4, 5}) C::dataSyncFormSelectRowsOfKind(f, &compareResult, kind, false);
             return none(f);
         },
         "", {"data sync select 1 off", "data sync select 3 off"}},
        {"structureSyncFormFlowController", &structureSync,
         [&](ICSForm* f) { return shown(C::structureSyncFormFlowController(f)); }, "structure sync flow", {}},
        {"structureSyncFormDeploymentForm", &structureSync,
         [&](ICSForm* f) { return shown(C::structureSyncFormDeploymentForm(f)); }, "structure sync deployment", {}},
        {"structureSyncFormAvailableOptions", &structureSync,
         [&](ICSForm* f) { return shown(C::structureSyncFormAvailableOptions(f, 2)); }, "2,40", {}},
        {"structureSyncFormCompare", &structureSync, [&](ICSForm* f) { return C::structureSyncFormCompare(f), none(f); },
         "", {"structure sync compare"}},
        {"structureSyncFormSetGrouping", &structureSync,
         [&](ICSForm* f) { return C::structureSyncFormSetGrouping(f, false), none(f); }, "", {"structure sync flat"}},
        {"structureSyncFormSetItemSelected", &structureSync,
         [&](ICSForm* f) { return C::structureSyncFormSetItemSelected(f, &displayItem, true), none(f); }, "",
         {"structure sync select"}},
        {"structureSyncFormPrepareDeployment", &structureSync,
         [&](ICSForm* f) { return C::structureSyncFormPrepareDeployment(f), none(f); }, "",
         {"structure sync prepare deployment"}},
        {"dataTransferFormFlowController", &transfer,
         [&](ICSForm* f) { return shown(C::dataTransferFormFlowController(f)); }, "transfer flow", {}},
        {"dataTransferFormModel", &transfer, [&](ICSForm* f) { return shown(C::dataTransferFormModel(f)); },
         "transfer model", {}},
        {"dataTransferFormAvailableObjectKinds", &transfer,
         [&](ICSForm* f) { return shown(C::dataTransferFormAvailableObjectKinds(f)); }, "476,544", {}},
        {"dataTransferFormAvailableOptions", &transfer,
         [&](ICSForm* f) { return shown(C::dataTransferFormAvailableOptions(f)); }, "1", {}},
        {"dataTransferFormClearObjects", &transfer,
         [&](ICSForm* f) { return C::dataTransferFormClearObjects(f), none(f); }, "", {"transfer clear"}},
        {"dataTransferFormResolveObjects", &transfer,
         [&](ICSForm* f) { return C::dataTransferFormResolveObjects(f), none(f); }, "", {"transfer resolve"}},
        {"deploymentFormObject", &dataSync.deployment, [&](ICSForm* f) { return shown(C::deploymentFormObject(f)); },
         "deployment flow", {}},
        {"deploymentFormScript", &dataSync.deployment, [&](ICSForm* f) { return C::deploymentFormScript(f); },
         "DELETE FROM t WHERE id = 3;", {}},
        {"deploymentFormBeginEdit", &dataSync.deployment,
         [&](ICSForm* f) { return C::deploymentFormBeginEdit(f), none(f); }, "", {"deployment begin edit"}},
        {"deploymentFormAcceptEdit", &dataSync.deployment,
         [&](ICSForm* f) { return C::deploymentFormAcceptEdit(f), none(f); }, "", {"deployment accept edit"}},
        {"deploymentFormCancelEdit", &dataSync.deployment,
         [&](ICSForm* f) { return C::deploymentFormCancelEdit(f), none(f); }, "", {"deployment cancel edit"}},
        {"deploymentFormOpenInQuery", &dataSync.deployment,
         [&](ICSForm* f) { return C::deploymentFormOpenInQuery(f), none(f); }, "", {"deployment open in query"}},
        {"findInDBFormFlowController", &find, [&](ICSForm* f) { return shown(C::findInDBFormFlowController(f)); },
         "find flow", {}},
        {"findInDBFormAvailableOptions", &find, [&](ICSForm* f) { return shown(C::findInDBFormAvailableOptions(f, 2)); },
         "2", {}},
        {"findInDBFormOpenResult", &find, [&](ICSForm* f) { return C::findInDBFormOpenResult(f, 1, 4), none(f); }, "",
         {"find open 1 4"}},
        {"backupFormFlowController", &backup, [&](ICSForm* f) { return shown(C::backupFormFlowController(f)); },
         "backup flow", {}},
        {"backupFormModel", &backup, [&](ICSForm* f) { return shown(C::backupFormModel(f)); }, "backup model", {}},
        {"backupFormSetSchema", &backup,
         [&](ICSForm* f) {
             C::backupFormSetSchema(f, &mapping);  // not a schema: nothing
             return C::backupFormSetSchema(f, &schema), none(f);
         },
         "", {"backup schema sales"}},
        {"backupFormAvailableObjectKinds", &backup,
         [&](ICSForm* f) { return shown(C::backupFormAvailableObjectKinds(f)); }, "476", {}},
        {"backupFormAvailableOptions", &backup, [&](ICSForm* f) { return shown(C::backupFormAvailableOptions(f)); },
         "2,9", {}},
        {"restoreFormFlowController", &restore, [&](ICSForm* f) { return shown(C::restoreFormFlowController(f)); },
         "restore flow", {}},
        {"restoreFormPrepare", &restore, [&](ICSForm* f) { return C::restoreFormPrepare(f), none(f); }, "",
         {"restore prepare"}},
    };
    const std::vector<ICSForm*> forms{nullptr,   &dataSync, &structureSync,          &transfer,
                                      &find,     &backup,   &restore,                &dataSync.deployment};
    for (const Case& c : cases) {
        for (ICSForm* form : forms) {
            SCOPED_TRACE(c.operation + (form == c.form ? " on its form" : " on another form"));
            calls().clear();
            const std::string answer = c.call(form);
            EXPECT_EQ(answer, form == c.form ? c.answer : "");
            EXPECT_EQ(calls(), form == c.form ? c.calls : std::vector<std::string>{});
        }
    }
    // Objects of the wrong class for a mapping, a compare result or a display item reach nothing either.
    calls().clear();
    CCDivurur::dataSyncFormSetMappingTarget(&dataSync, &compareResult, "x");
    CCDivurur::dataSyncFormPrepareTableMapping(&dataSync, nullptr, true, true);
    CCDivurur::dataSyncFormSelectRowsOfKind(&dataSync, &mapping, 1, true);
    CCDivurur::structureSyncFormSetItemSelected(&structureSync, &schema, true);
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(ToolWindowBridgeTest, ProfileListFailuresAreReportedWithTheForm) {
    CMContext context;
    CCDivurur controller{CSAppFactory::instance(), &context};
    ICSErrorCenter* errors = CSAppFactory::instance()->getErrorCenterFactory()->getShared();
    ProfileListForm profiles;
    ICSForm* form = &profiles;
    struct Case {
        std::string name;
        bool failsWithEntry;
        std::int32_t code;  // when it does not fail with an entry
        bool succeeds;
    };
    for (const Case& c : std::vector<Case>{{"success", false, 0, true},
                                           {"registered failure", true, 0, false},
                                           {"silent negative code", false, -3, false}}) {
        for (bool load : {true, false}) {
            SCOPED_TRACE(c.name + (load ? " loading" : " deleting"));
            EventRecorder popped(CSAppFactory::instance(), CSNotificationName::UIPopError);
            calls().clear();
            profiles.code = c.failsWithEntry ? errors->addError("E", "Cannot delete the profile file.") : c.code;
            const bool done = load ? controller.profileManagerFormLoad(form) : controller.profileManagerFormDeleteAt(form, 2);
            EXPECT_EQ(done, c.succeeds);
            EXPECT_EQ(calls(), std::vector<std::string>{load ? "profiles load" : "profiles delete 2"});
            if (c.failsWithEntry) {
                EXPECT_EQ(popped.subjects, std::vector<void*>{form});
                EXPECT_EQ(popped.texts, std::vector<std::string>{"Cannot delete the profile file."});
                std::string code;
                std::string message;
                EXPECT_FALSE(errors->getError(profiles.code, code, message));
            } else {
                EXPECT_TRUE(popped.subjects.empty());
            }
        }
    }
    // A form that keeps no profile list: false, nothing posted, nothing called.
    EventRecorder popped(CSAppFactory::instance(), CSNotificationName::UIPopError);
    calls().clear();
    EXPECT_FALSE(controller.profileManagerFormLoad(&backup));
    EXPECT_FALSE(controller.profileManagerFormDeleteAt(nullptr, 0));
    EXPECT_TRUE(popped.subjects.empty());
    EXPECT_TRUE(calls().empty());
}

// Until the backup tool lands: a restore service that reads the "meta.json" lying beside the backup file, as the
// real one reads it out of the archive, and keeps the code of its last failure.
class FixtureRestore final : public ICSRestore {
public:
    static ICSRestore* make(ICSAppFactory*, std::int32_t kind) { return kind == 0 ? new FixtureRestore : nullptr; }

    std::int32_t readMeta(CMBackupFile* backupFile, CMRestoreMeta* meta, bool headerOnly) override {
        record(std::string("read meta") + (headerOnly ? " header" : ""));
        std::unique_ptr<ICSJsonService> json(CSAppFactory::instance()->getJsonServiceFactory()->create());
        COJson* document = nullptr;
        const std::string path = (std::filesystem::path(backupFile->getPath()).parent_path() / "meta.json").string();
        const auto code = static_cast<std::int32_t>(json->readFile(path, &document));
        std::unique_ptr<COJson> owned(document);
        if (code != 0) return lastFailure = code;
        auto text = [&](const char* key) {
            ICOJsonValue* value = owned->getChild(key);
            return value != nullptr ? value->getString() : std::string();
        };
        meta->metaVersion = std::atoi(text("MetaVersion").c_str());
        meta->databaseType = text("DatabaseType") == "PGSQL" ? 2 : 0;
        meta->catalog = text("Catalog");
        meta->schema = text("Schema");
        meta->startTime = std::atoi(text("StartTime").c_str());
        meta->endTime = std::atoi(text("EndTime").c_str());
        meta->encryption = text("Encryption");
        meta->comment = text("Comment");
        return 0;
    }

    static inline std::int32_t lastFailure = 0;
};

class BackupFileOpenTest : public TempDirTest {
protected:
    BackupFileOpenTest() {
        calls().clear();
        CSAppFactory::instance()->getRestoreFactory()->registerMaker(&FixtureRestore::make);
    }
    ~BackupFileOpenTest() override { CSAppFactory::instance()->getRestoreFactory()->registerMaker(nullptr); }

    // A backup file in a folder of its own, with the "meta.json" text beside it when one is given.
    std::string backupFile(const std::string& folder, const std::string& name, const char* metaJson) {
        std::filesystem::create_directories(tmp.path() / folder);
        if (metaJson != nullptr) tmp.write(folder + "/meta.json", metaJson);
        return tmp.write(folder + "/" + name, "archive");
    }

    CMContext context;
    CCDivurur controller{CSAppFactory::instance(), &context};
};

TEST_F(BackupFileOpenTest, TheExtensionGivesTheFormatAndOnlyTheOwnFormatIsRead) {
    const char* meta = R"({"MetaVersion": "30102", "DatabaseType": "PGSQL", "Catalog": "shop", "Schema": "sales",
                           "StartTime": "1700000000", "EndTime": "1700000042", "Encryption": "",
                           "Comment": "before the upgrade", "Objects": []})";
    struct Case {
        std::string name;
        std::int32_t kind;
        bool read;
    };
    for (const Case& c : std::vector<Case>{{"a.pmb", 0, false},
                                           {"nightly.PSB", 1, false},
                                           {"b.Psc", 2, false},
                                           {"c.kb3", 3, true},
                                           {"d.KB3", 3, true},
                                           {"e.bak", -1, false},
                                           {"noextension", -1, false},
                                           {"f.kb3.old", -1, false}}) {
        SCOPED_TRACE(c.name);
        calls().clear();
        const std::string path = backupFile(c.name + ".d", c.name, meta);
        std::unique_ptr<CMObject> opened(controller.backupFileOpen(nullptr, path));
        auto* file = dynamic_cast<CMBackupFile*>(opened.get());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->kind, c.kind);
        EXPECT_EQ(file->getPath(), path);
        EXPECT_EQ(calls(), c.read ? std::vector<std::string>{"read meta header"} : std::vector<std::string>{});
        EXPECT_EQ(file->schemaName, c.read ? "sales" : "");
        if (!c.read) continue;
        EXPECT_EQ(file->metaVersion, 30102);
        EXPECT_EQ(file->databaseType, 2);
        EXPECT_EQ(file->catalogName, "shop");
        EXPECT_EQ(file->startTime, 1700000000);
        EXPECT_EQ(file->endTime, 1700000042);
        EXPECT_EQ(file->encryption, "");
        EXPECT_EQ(file->comment, "before the upgrade");
    }
}

TEST_F(BackupFileOpenTest, AnUnreadableDescriptionGivesNullWithoutAnAlertOrAnErrorEntry) {
    ICSErrorCenter* errors = CSAppFactory::instance()->getErrorCenterFactory()->getShared();
    for (const auto& [folder, metaJson] : std::vector<std::pair<std::string, const char*>>{
             {"broken", R"({"MetaVersion": "30102", "Catalog": )"}, {"missing", nullptr}}) {
        SCOPED_TRACE(folder);
        EventRecorder popped(CSAppFactory::instance(), CSNotificationName::UIPopError);
        FixtureRestore::lastFailure = 0;
        EXPECT_EQ(controller.backupFileOpen(nullptr, backupFile(folder, "nightly.kb3", metaJson)), nullptr);
        ASSERT_GT(FixtureRestore::lastFailure, 0);
        std::string code;
        std::string message;
        EXPECT_FALSE(errors->getError(FixtureRestore::lastFailure, code, message));
        EXPECT_TRUE(popped.subjects.empty());
    }
    // Without a restore service (the backup tool not built in) no description can be read either.
    CSAppFactory::instance()->getRestoreFactory()->registerMaker(nullptr);
    EXPECT_EQ(controller.backupFileOpen(nullptr, backupFile("good", "nightly.kb3", R"({"Schema": "s"})")), nullptr);
    std::unique_ptr<CMObject> other(controller.backupFileOpen(nullptr, backupFile("good", "nightly.psc", nullptr)));
    ASSERT_NE(other, nullptr);
}

TEST_F(BackupFileOpenTest, ReleaseDeletesOnlyBackupFiles) {
    CMObject* opened = controller.backupFileOpen(nullptr, backupFile("x", "a.pmb", nullptr));
    ASSERT_NE(opened, nullptr);
    CCDivurur::backupFileRelease(opened);  // the sanitizer sees a leak when it is not deleted
    CMDataTransfer notABackupFile;
    CCDivurur::backupFileRelease(&notABackupFile);  // and a bad free when a stack object is
    CCDivurur::backupFileRelease(nullptr);
}

}  // namespace
}  // namespace corelline::test
