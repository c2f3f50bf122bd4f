// The controller's design-form operations on the sandbox with the table designer's form: the guard that keeps
// prepare, fetch and save of one form apart (asked from inside a running operation, as a second window thread
// would), save results with their one or two error reports, and the light operations (new objects under the
// context, save SQL, names, recovery information, part-list texts).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bridge/CCDivurur.h"
#include "bridge/tests/EventRecorder.h"
#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/designforms/prepare/CSPrepareFormDesign_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/ICSDesignForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// The table kind's own prepare form, except that reading the saved table again fails as a lost connection would
// make it fail: the save itself reaches the server as usual.
class RereadFailsTablePrepareForm final
    : public CSPrepareFormKindDesign<CMTableNormal_PGSQL, CMSchema_PGSQL, ObjectType::CMTable_PGSQL, Key::Name,
                                     CMTable_PGSQL> {
public:
    using CSPrepareFormKindDesign::CSPrepareFormKindDesign;
    static CSPrepareForm* make(ICSAppFactory* app, CMContext* context) {
        return new RereadFailsTablePrepareForm(app, context);
    }
    std::int32_t reprepareAfterSave(ICSForm*, bool) override {
        return m_appFactory->getErrorCenterFactory()->getShared()->addError("CSErrorConnection",
                                                                             "the saved table could not be read again");
    }
};

class ControllerDesignFormsTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        // The designer opens on a connected server, as the connection tree leaves it.
        ASSERT_EQ(sandbox->connectOnce(), 0);
    }
    void TearDown() override {
        forms.clear();
        sandbox.reset();
        PgTest::TearDown();
    }
    // A table designer's form (the designers' default kind), prepared for a new table "name" with one column.
    ICSForm* newTableForm(const std::string& name) {
        forms.emplace_back(app.getDesignFormFactory()->create(25, &context));
        ICSForm* form = forms.back().get();
        controller.designFormPrepareNew(form, sandbox->schema, ObjectType::CMTableNormal_PGSQL);
        auto* table = dynamic_cast<CMTable_PGSQL*>(CCDivurur::designFormParentObject(form));
        EXPECT_NE(table, nullptr);
        if (table != nullptr) {
            table->name = name;
            auto* field = new CMTableField_PGSQL;
            field->name = "id";
            field->typeName = "int4";
            table->insertField(field, -1);
        }
        return form;
    }
    static CMTable_PGSQL* editing(ICSForm* form) {
        return dynamic_cast<CMTable_PGSQL*>(CCDivurur::designFormParentObject(form));
    }
    bool tableExists(const std::string& name) {
        return queryValue(conn(), "SELECT count(*) FROM pg_tables WHERE schemaname = $1 AND tablename = $2",
                          {schema(), name}) == "1";
    }

    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    std::vector<std::unique_ptr<ICSDesignForm>> forms;
};

// A call made while a guarded operation runs on the form: its answer, as text.
struct GuardCase {
    const char* title;
    // "prepare": asked while the form prepares a new table; "save": while it saves one (the form is prepared again
    // on the saved table before the save ends).
    const char* during;
    std::function<std::string(CCDivurur&, ICSForm* busy, ICSForm* other, CMObject* table)> call;
    std::string answer;
};

std::string yesNo(bool value) { return value ? "true" : "false"; }

TEST_F(ControllerDesignFormsTest, GuardedCallsOnABusyFormAreRefusedQuietlyAndOtherFormsRun) {
    auto mode = [](ICSForm* form) { return "mode " + std::to_string(CCDivurur::designFormDesignMode(form)); };
    const std::vector<GuardCase> cases{
        {"save during prepare", "prepare",
         [](CCDivurur& c, ICSForm* busy, ICSForm*, CMObject*) { return std::to_string(c.designFormSave(busy, false)); },
         "2"},
        {"fetch during prepare", "prepare",
         [](CCDivurur& c, ICSForm* busy, ICSForm*, CMObject*) { return yesNo(c.designFormFetch(busy)); }, "false"},
        {"second prepare during prepare", "prepare",
         [mode](CCDivurur& c, ICSForm* busy, ICSForm*, CMObject* table) {
             c.designFormPrepareWithExisting(busy, table);
             return mode(busy);
         },
         "mode 0"},
        {"fetch during save", "save",
         [](CCDivurur& c, ICSForm* busy, ICSForm*, CMObject*) { return yesNo(c.designFormFetch(busy)); }, "false"},
        {"second save during save", "save",
         [](CCDivurur& c, ICSForm* busy, ICSForm*, CMObject*) { return std::to_string(c.designFormSave(busy, true)); },
         "2"},
        {"duplicate during save", "save",
         [mode](CCDivurur& c, ICSForm* busy, ICSForm*, CMObject* table) {
             c.designFormPrepareWithDuplicate(busy, table);
             return mode(busy);
         },
         "mode 1"},
        {"fetch of another form during save", "save",
         [](CCDivurur& c, ICSForm*, ICSForm* other, CMObject*) { return yesNo(c.designFormFetch(other)); }, "true"},
        {"prepare of another form during prepare", "prepare",
         [mode](CCDivurur& c, ICSForm*, ICSForm* other, CMObject* table) {
             c.designFormPrepareWithExisting(other, table);
             return mode(other);
         },
         "mode 1"},
    };
    exec("CREATE TABLE listed (id int)");
    ASSERT_TRUE(controller.refreshTables(sandbox->schema, false));
    CMObject* listed = nullptr;
    for (CMTable_PGSQL* table : *sandbox->schema->getTables())
        if (table->name == "listed") listed = table;
    ASSERT_NE(listed, nullptr);

    int made = 0;
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string name = "guarded_" + std::to_string(made++);
        const bool duringSave = std::string(c.during) == "save";
        ICSForm* busy = nullptr;
        if (duringSave) {
            busy = newTableForm(name);
        } else {
            forms.emplace_back(app.getDesignFormFactory()->create(25, &context));
            busy = forms.back().get();
        }
        forms.emplace_back(app.getDesignFormFactory()->create(25, &context));
        ICSForm* other = forms.back().get();

        std::vector<std::string> answers;
        CCDivurur::designFormSetCallback(busy, [&](ICSForm* form, CMObject*) {
            if (answers.empty()) answers.push_back(c.call(controller, form, other, listed));
        });
        EventRecorder errors(&app, CSNotificationName::UIPopError);
        EventRecorder begins(&app, CSNotificationName::CSOperationBegin);
        if (duringSave) {
            EXPECT_EQ(controller.designFormSave(busy, false), 0);
            EXPECT_TRUE(tableExists(name));
        } else {
            controller.designFormPrepareNew(busy, sandbox->schema, ObjectType::CMTableNormal_PGSQL);
        }
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers[0], c.answer);
        EXPECT_TRUE(errors.subjects.empty());
        // The refused call began nothing on the busy form: the one begin there is the running operation's.
        std::vector<std::string> beganOnBusy;
        for (std::size_t i = 0; i < begins.subjects.size(); ++i)
            if (begins.subjects[i] == busy) beganOnBusy.push_back(begins.texts[i]);
        EXPECT_EQ(beganOnBusy, (std::vector<std::string>{duringSave ? CSOperationName::SaveDesignForm
                                                                    : CSOperationName::PrepareDesignForm}));
        // Once the operation has ended the form takes guarded calls again.
        CCDivurur::designFormSetCallback(busy, {});
        EXPECT_EQ(app.getOperationCenterFactory()->getShared()->findOperation(CSOperationName::SaveDesignForm, busy),
                  -1);
        EXPECT_TRUE(controller.designFormFetch(busy));
    }
}

struct SaveCase {
    const char* title;
    std::function<void(CMTable_PGSQL*)> change;
    bool rereadFails;
    std::int32_t status;
    std::vector<std::string> errors;  // the start of each reported message, in order
    bool created;
};

TEST_F(ControllerDesignFormsTest, SaveAnswersItsResultAndReportsTheSaveThenTheReread) {
    const std::vector<SaveCase> cases{
        {"complete", [](CMTable_PGSQL*) {}, false, 0, {}, true},
        {"the owner does not exist: created, then the owner fails",
         [](CMTable_PGSQL* table) { table->owner = "no_such_role_for_designer"; }, false, 1, {"ERROR:"}, true},
        {"in part, and the saved table cannot be read again",
         [](CMTable_PGSQL* table) { table->owner = "no_such_role_for_designer"; }, true, 1,
         {"ERROR:", "the saved table could not be read again"}, true},
        {"nothing reaches the server",
         [](CMTable_PGSQL* table) { table->getFields()->at(0)->typeName = "no_such_type_for_designer"; }, false, 2,
         {"ERROR:"}, false},
    };
    int made = 0;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string name = "saved_" + std::to_string(made++);
        ICSForm* form = newTableForm(name);
        ASSERT_NE(editing(form), nullptr);
        c.change(editing(form));
        app.getPrepareFormFactory()->registerPrepareForm(
            ObjectType::CMTableNormal_PGSQL,
            c.rereadFails ? &RereadFailsTablePrepareForm::make : &CSPrepareFormTableNormalDesign_PGSQL::make);
        EventRecorder errors(&app, CSNotificationName::UIPopError);
        EXPECT_EQ(controller.designFormSave(form, false), c.status);
        EXPECT_EQ(tableExists(name), c.created);
        ASSERT_EQ(errors.texts.size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(errors.texts[i].rfind(c.errors[i], 0), 0U) << errors.texts[i];
            EXPECT_EQ(errors.subjects[i], form->getModel());
        }
    }
    app.getPrepareFormFactory()->registerPrepareForm(ObjectType::CMTableNormal_PGSQL,
                                                     &CSPrepareFormTableNormalDesign_PGSQL::make);
}

TEST_F(ControllerDesignFormsTest, PreparationsQuestionsAndTheSaveScript) {
    // No parent: the new object stands under the context.
    forms.emplace_back(app.getDesignFormFactory()->create(25, &context));
    ICSForm* orphan = forms.back().get();
    controller.designFormPrepareNew(orphan, nullptr, ObjectType::CMTableNormal_PGSQL);
    ASSERT_NE(editing(orphan), nullptr);
    EXPECT_EQ(editing(orphan)->getParent(), static_cast<CMBase*>(&context));
    EXPECT_TRUE(CCDivurur::designFormIsNew(orphan));

    // A kind no prepare form serves: one report with the form's model, nothing prepared.
    forms.emplace_back(app.getDesignFormFactory()->create(25, &context));
    ICSForm* unserved = forms.back().get();
    {
        EventRecorder errors(&app, CSNotificationName::UIPopError);
        controller.designFormPrepareNew(unserved, sandbox->schema, ObjectType::CMDesignForm);
        ASSERT_EQ(errors.subjects.size(), 1U);
        EXPECT_EQ(errors.subjects[0], unserved->getModel());
        EXPECT_EQ(CCDivurur::designFormParentObject(unserved), nullptr);
    }

    ICSForm* form = newTableForm("scripted");
    EventRecorder errors(&app, CSNotificationName::UIPopError);
    const std::string sql = controller.designFormObtainSaveSQL(form, false, "scripted");
    EXPECT_NE(sql.find("CREATE TABLE"), std::string::npos) << sql;
    EXPECT_NE(sql.find("\"scripted\""), std::string::npos) << sql;
    EXPECT_NE(controller.designFormObtainSaveSQL(form, false, "").find("\"Untitled\""), std::string::npos);
    EXPECT_FALSE(tableExists("scripted"));
    EXPECT_EQ(CCDivurur::designFormObject(form), nullptr);

    ASSERT_EQ(controller.designFormSave(form, false), 0);
    EXPECT_EQ(CCDivurur::designFormDesignMode(form), CMDesignForm::DesignExisting);
    EXPECT_FALSE(CCDivurur::designFormIsNew(form));
    ASSERT_NE(CCDivurur::designFormObject(form), nullptr);
    EXPECT_EQ(dynamic_cast<CMBase*>(CCDivurur::designFormObject(form))->name, "scripted");
    // The name check looks among the schema's tables as the server holds them now.
    ICSForm* second = newTableForm("another");
    EXPECT_FALSE(CCDivurur::designFormIsNameAvailable(second, "scripted"));
    EXPECT_TRUE(CCDivurur::designFormIsNameAvailable(second, "free_name"));
    EXPECT_FALSE(CCDivurur::designFormVersionSupportedProperties(form, ObjectType::CMTableNormal_PGSQL).empty());
    EXPECT_TRUE(errors.subjects.empty());

    // Forms of another kind, and none, get the quiet answers.
    for (ICSForm* wrong : {static_cast<ICSForm*>(nullptr)}) {
        EXPECT_EQ(controller.designFormSave(wrong, false), 2);
        EXPECT_FALSE(controller.designFormFetch(wrong));
        EXPECT_FALSE(controller.privilegeCollectionFormFetch(wrong, nullptr, "", 0));
        EXPECT_FALSE(controller.roleFormFetchDatabasePrivileges(wrong, ""));
        EXPECT_EQ(controller.designFormObtainSaveSQL(wrong, false, "x"), "");
        EXPECT_EQ(CCDivurur::designFormObject(wrong), nullptr);
    }
    // A table designer's form is neither a privilege nor a role form.
    EXPECT_FALSE(controller.privilegeCollectionFormFetch(form, sandbox->catalog, "public", ObjectType::CMTable_PGSQL));
    EXPECT_FALSE(controller.roleFormFetchDatabasePrivileges(form, ""));
}

// The privilege manager's and the role designer's fetches through the controller on the sandbox (the per-kind
// grant readers come with the privilege tools, so nothing is read yet): answers, no reports, and a fetch asked for
// while the form prepares is refused.
TEST_F(ControllerDesignFormsTest, GrantFetchesAnswerAndAreGuarded) {
    const std::string role = "r_" + schema();
    exec("CREATE TABLE granted (id int)");
    exec("CREATE ROLE " + role);
    struct DropRole {
        std::function<void()> drop;
        ~DropRole() { drop(); }
    } dropRole{[&] { exec("DROP ROLE " + role); }};
    ASSERT_TRUE(controller.refreshTables(sandbox->schema, false));
    ASSERT_TRUE(controller.refreshRoles(sandbox->server));
    CMObject* table = nullptr;
    for (CMTable_PGSQL* each : *sandbox->schema->getTables())
        if (each->name == "granted") table = each;
    CMObject* listedRole = nullptr;
    for (CMRole_PGSQL* each : *sandbox->server->getRoles())
        if (each->name == role) listedRole = each;
    ASSERT_NE(table, nullptr);
    ASSERT_NE(listedRole, nullptr);
    EventRecorder errors(&app, CSNotificationName::UIPopError);

    forms.emplace_back(app.getDesignFormFactory()->create(52, &context));
    ICSForm* manager = forms.back().get();
    std::vector<std::string> duringPrepare;
    CCDivurur::designFormSetCallback(manager, [&](ICSForm* form, CMObject*) {
        if (duringPrepare.empty())
            duringPrepare.push_back(yesNo(controller.privilegeCollectionFormFetch(form, table, "", ObjectType::CMTable_PGSQL)));
    });
    controller.designFormPrepareWithExisting(manager, sandbox->server->getPrivilegeCollection());
    EXPECT_EQ(duringPrepare, (std::vector<std::string>{"false"}));
    CCDivurur::designFormSetCallback(manager, {});
    EXPECT_TRUE(controller.privilegeCollectionFormFetch(manager, table, "", ObjectType::CMTable_PGSQL));
    EXPECT_EQ(CCDivurur::designFormDesignMode(manager), CMDesignForm::DesignExisting);

    forms.emplace_back(app.getDesignFormFactory()->create(81, &context));
    ICSForm* designer = forms.back().get();
    controller.designFormPrepareWithExisting(designer, listedRole);
    EXPECT_EQ(CCDivurur::designFormObject(designer), listedRole);
    EXPECT_TRUE(controller.roleFormFetchDatabasePrivileges(designer, sandbox->catalog->name));
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

// An index of a server kind that has no part-list texts.
class OtherKindIndex final : public CMIndex_PGSQL {
public:
    std::int32_t getServerType() const override { return 1; }
};

TEST_F(ControllerDesignFormsTest, PartListTextsOnlyForPostgreSQLObjects) {
    auto* table = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
    table->name = "t";
    sandbox->schema->getTables()->add(table);
    table->setParent(sandbox->schema);
    ASSERT_GT(CCDivurur::objectServerVersion(table), 80300U);
    auto* index = new CMIndex_PGSQL;
    index->name = "i";
    table->insertIndex(index, -1);
    CCDivurur::designFormSetFieldsText(index, "a DESC, lower(b) text_ops", CMIndex_PGSQL::PropFields);
    EXPECT_EQ(CCDivurur::designFormGetFieldsText(index, CMIndex_PGSQL::PropFields), "a DESC, lower(b) \"text_ops\"");
    // A property the kind has no text for.
    EXPECT_EQ(CCDivurur::designFormGetFieldsText(index, 3), "");

    OtherKindIndex other;
    CCDivurur::designFormSetFieldsText(&other, "a", CMIndex_PGSQL::PropFields);
    EXPECT_EQ(other.getFields()->count(), 0U);
    EXPECT_EQ(CCDivurur::designFormGetFieldsText(&other, CMIndex_PGSQL::PropFields), "");
    EXPECT_EQ(CCDivurur::designFormGetFieldsText(nullptr, CMIndex_PGSQL::PropFields), "");
}

// The auto-save jump a recoverable model holds, whether the model keeps it as a member or hands it out.
template <class Model>
CMObject* recoveryJumpOf(Model* model) {
    if constexpr (requires { model->recoveryJump(); }) {
        return model->recoveryJump();
    } else {
        return model->recoveryJump;
    }
}

// Whether the form's text callbacks carry a message back (else the window's message cannot reach the form).
constexpr bool kCallbacksCarryMessage =
    std::is_invocable_v<CSRecoveryItemHandler, const std::string&, const std::string&, std::string&>;

TEST_F(ControllerDesignFormsTest, RecoveryInformationReachesARecoverableFormOnly) {
    TempDir dir;
    forms.emplace_back(app.getDesignFormFactory()->create(77, &context));
    ICSForm* form = forms.back().get();
    auto* recoverable = dynamic_cast<ICSDesignFormRecoverable*>(form);
    auto* model = dynamic_cast<CMQueryDesignForm*>(form->getModel());
    ASSERT_NE(recoverable, nullptr);
    ASSERT_NE(model, nullptr);

    std::vector<std::string> written;
    std::vector<std::string> read;
    CMJump jump;
    auto* autoSave = new CMAutoSaveJumpFollowUpInfo;
    jump.setFollowUpInfo(autoSave);
    autoSave->setOwningJump(&jump);
    CCDivurur::designFormRecoverableSetRecoveryInfo(
        form, [&](const std::string& path, std::string&) { written.push_back(path); return true; },
        [&](const std::string& path, std::string& message) {
            read.push_back(path);
            message = "the editor could not read the file";
            return false;
        },
        autoSave);
    EXPECT_EQ(recoveryJumpOf(model), &jump);
    const std::string path = (dir.path() / "item.bak").string();
    std::string message;
    // The window's functions see the path only, never the form's key of the text.
    EXPECT_TRUE(recoverable->saveRecoveryItem("sql", path, &message));
    EXPECT_FALSE(recoverable->loadRecoveryItem("sql", path, &message));
    EXPECT_EQ(written, (std::vector<std::string>{path}));
    EXPECT_EQ(read, (std::vector<std::string>{path}));
    if constexpr (kCallbacksCarryMessage) {
        EXPECT_EQ(message, "the editor could not read the file");
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    // Another follow-up clears the jump; empty functions clear the window's functions, and the form writes its own
    // text again.
    CMQueryJumpFollowUpInfo query;
    CCDivurur::designFormRecoverableSetRecoveryInfo(form, {}, {}, &query);
    EXPECT_EQ(recoveryJumpOf(model), nullptr);
    EXPECT_TRUE(recoverable->saveRecoveryItem("sql", path, &message));
    EXPECT_EQ(written.size(), 1U);
    EXPECT_TRUE(std::filesystem::exists(path));

    // A form that is not recoverable is left alone.
    ICSForm* table = newTableForm("unrecovered");
    CCDivurur::designFormRecoverableSetRecoveryInfo(
        table, [](const std::string&, std::string&) { return true; }, {}, autoSave);
    EXPECT_EQ(dynamic_cast<CMDesignFormRecoverable*>(table->getModel()), nullptr);
}

}  // namespace
}  // namespace corelline::test
