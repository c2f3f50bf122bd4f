// The plain design form: the form made for each designer kind, the save state handed to the prepare form that finds
// the saved object again, a save without a saver, name checks among the holder's children and version-supported
// properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSConnDesignForm.h"
#include "engine/session/CSDesignForm.h"
#include "engine/session/CSQueryDesignForm.h"
#include "engine/session/CSSnippetDesignForm.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/FixedSQLService.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

TEST(DesignFormFactoryTest, EachFormKindGetsItsFormAndModel) {
    CSAppFactory app;
    CMContext context;
    struct Case {
        std::int32_t kind;
        std::int32_t modelType;
        const char* form;
    };
    const std::vector<Case> cases = {
        {25, 99, "plain"}, {1000, 99, "plain"}, {4, 99, "plain"},     {5, 31, "connection"},
        {8, 31, "connection"}, {10, 31, "connection"}, {77, 378, "query"}, {68, 436, "snippet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<ICSDesignForm> form(app.getDesignFormFactory()->create(c.kind, &context));
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->getModel(), nullptr);
        EXPECT_EQ(form->getModel()->getObjectType(), c.modelType);
        const std::string made = dynamic_cast<CSConnDesignForm*>(form.get()) != nullptr    ? "connection"
                                 : dynamic_cast<CSQueryDesignForm*>(form.get()) != nullptr  ? "query"
                                 : dynamic_cast<CSSnippetDesignForm*>(form.get()) != nullptr ? "snippet"
                                 : dynamic_cast<CSDesignForm*>(form.get()) != nullptr        ? "plain"
                                                                                             : "other";
        EXPECT_EQ(made, c.form);
    }
    for (std::int32_t kind : {25, 29, 1000}) EXPECT_EQ(app.getDesignFormRecoverableFactory()->create(kind, &context), nullptr);
}

TEST(DesignFormModelTest, BlockingClearsPreparedAndNewObjectsHaveNoServer) {
    CMDesignForm model(ObjectType::CMDesignForm);
    EXPECT_TRUE(model.isNew());
    EXPECT_EQ(model.serverAttribute(), 0);
    EXPECT_EQ(model.serverVersion(), 0u);
    model.prepared = true;
    EXPECT_EQ(model.blockPreparation(), 0);
    EXPECT_FALSE(model.isPrepared());
    EXPECT_TRUE(model.isPreparationBlocked());
}

// What the form hands the prepare form of tables after a save: one record per call.
struct AfterSaveCall {
    bool rebuild;
};
std::vector<AfterSaveCall>& afterSaveCalls() {
    static std::vector<AfterSaveCall> calls;
    return calls;
}

class RecordingTablePrepareForm final : public CSPrepareForm {
public:
    using CSPrepareForm::CSPrepareForm;
    static CSPrepareForm* make(ICSAppFactory* app, CMContext* context) { return new RecordingTablePrepareForm(app, context); }
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override {
        afterSaveCalls().push_back({rebuild});
        auto* model = dynamic_cast<CMDesignForm*>(form->getModel());
        model->designMode = CMDesignForm::DesignExisting;
        return 0;
    }
};

class DesignFormSaveTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        app.getPrepareFormFactory()->registerPrepareForm(ObjectType::CMTableNormal_PGSQL,
                                                         &RecordingTablePrepareForm::make);
        afterSaveCalls().clear();
    }
    void TearDown() override {
        sandbox.reset();
        PgTest::TearDown();
    }
    std::unique_ptr<CSDesignForm> newTableForm() {
        std::unique_ptr<CSDesignForm> form(dynamic_cast<CSDesignForm*>(app.getDesignFormFactory()->create(25, &context)));
        auto* model = form->designModel();
        model->ownsCopies = true;
        for (CMObject** slot : {&model->editedObject, &model->uneditedObject}) {
            auto* table = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
            table->name = "a";
            table->setParent(sandbox->schema);
            *slot = table;
        }
        return form;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
};

// Whatever reached the server is found again; only a complete save rebuilds the editing copy.
TEST_F(DesignFormSaveTest, ServerIsReadAgainAfterEverySaveThatChangedIt) {
    struct Case {
        const char* what;
        std::vector<std::string> creates;
        std::vector<std::string> alters;
        std::int32_t status;
        std::vector<AfterSaveCall> calls;
        std::int32_t modeAfter;
    };
    // Sessions keep the server's search path: every statement names the test's schema.
    const std::string a = schema() + ".a";
    const std::string bad = "ALTER TABLE " + schema() + ".nowhere ADD x int";
    const std::vector<Case> cases = {
        {"complete", {"CREATE TABLE " + a + " (x int)"}, {}, 0, {{true}}, CMDesignForm::DesignExisting},
        {"partial", {"CREATE TABLE " + a + " (x int)"}, {bad}, 1, {{false}}, CMDesignForm::DesignExisting},
        {"nothing", {"CREATE TABLE " + a + " (x no_such_type)"}, {}, 2, {}, CMDesignForm::DesignNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runStatement(conn(), "DROP TABLE IF EXISTS " + schema() + ".a");
        afterSaveCalls().clear();
        CMSQLs statements;
        for (const std::string& s : c.creates) statements.addCreateSQL(s);
        for (const std::string& s : c.alters) statements.addAlterSQL(s);
        FixedSQLService fixed(&app, statements);
        auto form = newTableForm();
        std::int32_t status = -1;
        std::int32_t refresh = -1;
        const std::int32_t code = form->save(false, &status, &refresh);
        EXPECT_EQ(code == 0, c.status == 0);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(refresh, 0);
        ASSERT_EQ(afterSaveCalls().size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(afterSaveCalls()[i].rebuild, c.calls[i].rebuild);
        EXPECT_EQ(form->designModel()->getDesignMode(), c.modeAfter);
    }
}

TEST_F(DesignFormSaveTest, KindWithoutSaverAnswersAnErrorAndNothingSaved) {
    std::unique_ptr<CSDesignForm> form(dynamic_cast<CSDesignForm*>(app.getDesignFormFactory()->create(25, &context)));
    auto* model = form->designModel();
    model->ownsCopies = true;
    model->editedObject = new CMBase(ObjectType::CMServer_MYSQL);
    model->uneditedObject = new CMBase(ObjectType::CMServer_MYSQL);
    std::int32_t status = -1;
    std::int32_t refresh = -1;
    EXPECT_NE(form->save(false, &status, &refresh), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(refresh, 0);
    EXPECT_TRUE(afterSaveCalls().empty());
}

TEST_F(DesignFormSaveTest, NamesAreCheckedAmongTheHoldersTablesAndPropertiesByVersion) {
    auto* existing = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
    existing->name = "taken";
    sandbox->schema->addTable(existing);
    auto form = newTableForm();
    EXPECT_FALSE(form->isNameAvailable("taken"));
    EXPECT_TRUE(form->isNameAvailable("free"));
    // Names compare exactly, as the server's identifiers do.
    EXPECT_TRUE(form->isNameAvailable("Taken"));

    form->designModel()->preparedServerVersion = 150000;
    const std::set<std::int32_t> table = form->obtainVersionSupportedProperties(ObjectType::CMTableNormal_PGSQL);
    EXPECT_TRUE(table.count(CMTable_PGSQL::PropPrimaryKey));
    EXPECT_TRUE(form->obtainVersionSupportedProperties(ObjectType::CMDesignForm).empty());
}

// The table designer through the real chain on the sandbox: prepared for a new table, saved, found again, altered.
class TableDesignTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        // The designer opens on a connected server, as the connection tree leaves it.
        ASSERT_EQ(sandbox->connectOnce(), 0);
    }
    void TearDown() override {
        sandbox.reset();
        PgTest::TearDown();
    }
    std::unique_ptr<CSDesignForm> newTable(const std::string& name) {
        std::unique_ptr<CSDesignForm> form(dynamic_cast<CSDesignForm*>(app.getDesignFormFactory()->create(25, &context)));
        EXPECT_EQ(form->prepareNew(sandbox->schema, ObjectType::CMTableNormal_PGSQL), 0);
        auto* table = dynamic_cast<CMTable_PGSQL*>(form->getEditingObject());
        EXPECT_NE(table, nullptr);
        if (table == nullptr) return form;
        table->name = name;
        addField(table, "id", "int4");
        return form;
    }
    static void addField(CMTable_PGSQL* table, const std::string& name, const std::string& type) {
        auto* field = new CMTableField_PGSQL;
        field->name = name;
        field->typeName = type;
        table->insertField(field, -1);
    }
    std::string oidOf(const std::string& table) {
        return queryValue(conn(), "SELECT ('" + schema() + "." + table + "')::regclass::oid::text");
    }
    std::vector<std::string> columnsOf(const std::string& table) {
        return queryColumn(conn(),
                           "SELECT attname FROM pg_attribute WHERE attrelid = ($1 || '.' || $2)::regclass "
                           "AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                           {schema(), table});
    }
    CMBase* listed(const std::string& table) {
        auto* tables = sandbox->schema->getTables();
        for (std::uint64_t i = 0; i < tables->count(); ++i)
            if (tables->at(i)->name == table) return tables->at(i);
        return nullptr;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
};

TEST_F(TableDesignTest, NewTableIsSavedFoundAgainAndThenAltered) {
    auto form = newTable("orders");
    auto* table = dynamic_cast<CMTable_PGSQL*>(form->getEditingObject());
    ASSERT_NE(table, nullptr);
    addField(table, "customer", "text");
    auto* key = new CMPrimaryKey_PGSQL;
    key->name = "orders_pkey";
    key->addFieldName("id");
    table->setPrimaryKey(key);
    auto* index = new CMIndex_PGSQL;
    index->name = "orders_by_customer";
    auto* part = new CMIndexField_PGSQL;
    part->name = "customer";
    index->addField(part);
    table->insertIndex(index, -1);

    std::int32_t status = -1;
    std::int32_t refresh = -1;
    ASSERT_EQ(form->save(false, &status, &refresh), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(refresh, 0);
    EXPECT_EQ(form->designModel()->getDesignMode(), CMDesignForm::DesignExisting);
    ASSERT_NE(listed("orders"), nullptr);
    EXPECT_EQ(form->getDesignedObject(), listed("orders"));
    const std::string oid = oidOf("orders");

    // The second save of the same designer alters the table it found.
    auto* again = dynamic_cast<CMTable_PGSQL*>(form->getEditingObject());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, table);
    addField(again, "note", "text");
    ASSERT_EQ(form->save(false, &status, &refresh), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(oidOf("orders"), oid);
    EXPECT_EQ(columnsOf("orders"), (std::vector<std::string>{"id", "customer", "note"}));
    EXPECT_EQ(queryColumn(conn(), "SELECT indexname FROM pg_indexes WHERE schemaname = $1 ORDER BY 1", {schema()}),
              (std::vector<std::string>{"orders_by_customer", "orders_pkey"}));
}

TEST_F(TableDesignTest, PartialSaveIsFoundAgainAndKeepsTheUnsavedChange) {
    auto form = newTable("owned");
    auto* table = dynamic_cast<CMTable_PGSQL*>(form->getEditingObject());
    ASSERT_NE(table, nullptr);
    table->owner = "no_such_role_for_designer";
    std::int32_t status = -1;
    std::int32_t refresh = -1;
    const std::int32_t code = form->save(false, &status, &refresh);
    EXPECT_NE(code, 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(refresh, 0);
    // The designer now edits the table the server holds; the change that failed is still there to be saved again.
    EXPECT_EQ(form->designModel()->getDesignMode(), CMDesignForm::DesignExisting);
    ASSERT_NE(listed("owned"), nullptr);
    EXPECT_EQ(form->getDesignedObject(), listed("owned"));
    auto* baseline = dynamic_cast<CMTable_PGSQL*>(form->designModel()->getBaselineObject());
    ASSERT_NE(baseline, nullptr);
    EXPECT_EQ(baseline->owner, queryValue(conn(), "SELECT tableowner FROM pg_tables WHERE schemaname = $1 AND "
                                                  "tablename = 'owned'", {schema()}));
    EXPECT_EQ(dynamic_cast<CMTable_PGSQL*>(form->getEditingObject())->owner, "no_such_role_for_designer");
}

}  // namespace
}  // namespace corelline::test
