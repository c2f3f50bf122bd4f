// Prepare forms against the sandbox: the factory's kinds, where new objects of each kind hang, the preparation
// state machine (101 for a second preparation, a duplicate after its fetch, finding the saved object again after a
// rename, schemas found again after a successful save), users' duplicate names and grant reads, and the connection
// designer's custom database list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/connections/CSConnAction.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/designforms/prepare/CSPrepareFormConn.h"
#include "engine/designforms/prepare/CSPrepareFormDesign_PGSQL.h"
#include "engine/designforms/prepare/CSPrepareFormUserDesign_PGSQL.h"
#include "engine/designforms/tests/FormStub.h"
#include "engine/fetchers/ICSCatalogPrivilegeFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/model/ICSForm.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSDesignForm.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// The engine form a designer window would hold: only its model matters to a prepare form.
class ModelForm : public FormStub {
public:
    explicit ModelForm(CMDesignForm* model) : model_(model) {}
    CMForm* getModel() override { return model_.get(); }
    CMDesignForm* model() const { return model_.get(); }

private:
    std::unique_ptr<CMDesignForm> model_;
};

class PrepareFormTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        // Kept open, as a connected server is: its pool keeps the sessions the fetchers borrow.
        sandbox->server->incrementActiveSessions();
    }
    void TearDown() override {
        if (sandbox != nullptr) closeSessions();
        sandbox.reset();
        PgTest::TearDown();
    }

    std::unique_ptr<CSPrepareForm> prepareForm(std::int32_t code) {
        return std::unique_ptr<CSPrepareForm>(app.getPrepareFormFactory()->createPrepareForm(code, &context));
    }
    std::unique_ptr<ModelForm> form(CMDesignForm* model = nullptr) {
        auto made = std::make_unique<ModelForm>(model != nullptr ? model : new CMDesignForm(ObjectType::CMDesignForm));
        made->model()->objectChangedCallback = [this](ICSForm*, CMObject* edited) { callbacks.push_back(edited); };
        return made;
    }
    std::int32_t fetch(std::int32_t type, CMBase* holder) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app.getObjectFetcherFactory()->createFetcher(type, &context));
        return fetcher->fetchObjects(holder, CMFetchScope::Direct, CMFetchDetailLevel::Names);
    }
    CMTable_PGSQL* serverTable(const std::string& name) {
        exec("CREATE TABLE " + quote(schema()) + "." + quote(name) + " (id int)");
        EXPECT_LE(fetch(ObjectType::CMTable_PGSQL, sandbox->schema), 0);
        return dynamic_cast<CMTable_PGSQL*>(sandbox->schema->findObject(ObjectType::CMTable_PGSQL, name));
    }
    std::string quote(const std::string& name) { return "\"" + name + "\""; }
    // Users are listed as such by servers before release 8.1 only; the tests list them in the model themselves.
    CMUser_PGSQL* modelUser(const std::string& name) {
        auto* user = new CMUser_PGSQL;
        user->name = name;
        user->oldName = name;
        sandbox->server->addUser(user);
        return user;
    }
    // Disconnects and forgets every pooled session of the sandbox server.
    void closeSessions() {
        ICSConnPoolCenter* pool = app.getConnPoolCenterFactory()->getPoolCenter(2, &context);
        for (CMConnSession* session : pool->sessionsOf(sandbox->server)) {
            std::unique_ptr<ICSConnRDBMS> connection(app.getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
            connection->disconnect();
            pool->removeSession(sandbox->server, session);
        }
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::vector<CMObject*> callbacks;
};

TEST(PrepareFormFactoryTest, ServesEachKindWithItsForm) {
    CSAppFactory app;
    CMContext context;
    struct Row {
        std::int32_t code;
        const std::type_info* form;  // null: no prepare form
    };
    const Row rows[] = {
        {0, &typeid(CSPrepareFormAggregateDesign_PGSQL)},      {20, &typeid(CSPrepareFormCastDesign_PGSQL)},
        {21, &typeid(CSPrepareFormCatalogDesign_PGSQL)},       {48, &typeid(CSPrepareFormConversionDesign_PGSQL)},
        {103, &typeid(CSPrepareFormDomainDesign_PGSQL)},       {131, &typeid(CSPrepareFormForeignServerDesign_PGSQL)},
        {139, &typeid(CSPrepareFormFunctionDesign_PGSQL)},     {226, &typeid(CSPrepareFormIndexDesign_PGSQL)},
        {256, &typeid(CSPrepareFormLanguageDesign_PGSQL)},     {266, &typeid(CSPrepareFormMaterializedViewDesign_PGSQL)},
        {301, &typeid(CSPrepareFormOperatorDesign_PGSQL)},     {303, &typeid(CSPrepareFormOperatorclassDesign_PGSQL)},
        {406, &typeid(CSPrepareFormSchemaDesign_PGSQL)},       {412, &typeid(CSPrepareFormSequenceDesign_PGSQL)},
        {418, &typeid(CSPrepareFormConn)},                     {476, &typeid(CSPrepareFormTableNormalDesign_PGSQL)},
        {477, &typeid(CSPrepareFormTableNormalDesign_PGSQL)},  {478, &typeid(CSPrepareFormTableForeignDesign_PGSQL)},
        {479, &typeid(CSPrepareFormTablePartitionedDesign_PGSQL)}, {480, nullptr},
        {501, &typeid(CSPrepareFormTablespaceDesign_PGSQL)},   {506, &typeid(CSPrepareFormTriggerDesign_PGSQL)},
        {515, nullptr},                                        {516, &typeid(CSPrepareFormTypeBaseDesign_PGSQL)},
        {517, &typeid(CSPrepareFormTypeCompositeDesign_PGSQL)}, {519, &typeid(CSPrepareFormTypeEnumDesign_PGSQL)},
        {521, &typeid(CSPrepareFormTypeRangeDesign_PGSQL)},    {532, &typeid(CSPrepareFormUserDesign_PGSQL)},
        {544, &typeid(CSPrepareFormViewDesign_PGSQL)},         {7, nullptr},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CSPrepareForm> made(app.getPrepareFormFactory()->createPrepareForm(row.code, &context));
        if (row.form == nullptr) {
            EXPECT_EQ(made, nullptr) << row.code;
        } else {
            ASSERT_NE(made, nullptr) << row.code;
            EXPECT_EQ(typeid(*made), *row.form) << row.code;
        }
    }
    std::unique_ptr<CSPrepareForm> conn(app.getPrepareFormFactory()->createPrepareForm(418, &context));
    EXPECT_EQ(static_cast<CSPrepareFormConn*>(conn.get())->databaseKind(), 2);
}

// Where a new object of a kind hangs and which holder lists it; nothing is listed by its holder before a save.
TEST(PrepareFormKindTest, NewObjectsHangWhereTheirKindBelongs) {
    CSAppFactory app;
    CMContext context;
    CMProject project;
    auto* server = new CMServer_PGSQL;
    project.addObject(server);
    auto* catalog = new CMCatalog_PGSQL;
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    catalog->addSchema(schema);
    auto* table = new CMTableNormal_PGSQL;
    schema->addTable(table);
    struct Row {
        std::int32_t code;
        CMBase* parent;
        CMBase* expectedParent;
        CMBase* expectedHolder;
    };
    const Row rows[] = {
        {ObjectType::CMSchema_PGSQL, table, catalog, catalog},   {ObjectType::CMSchema_PGSQL, schema, catalog, catalog},
        {ObjectType::CMDomain_PGSQL, table, nullptr, nullptr},   {ObjectType::CMDomain_PGSQL, schema, schema, schema},
        {ObjectType::CMTrigger_PGSQL, table, table, table},      {ObjectType::CMTrigger_PGSQL, schema, schema, schema},
        {ObjectType::CMCast_PGSQL, catalog, catalog, catalog},   {ObjectType::CMTablespace_PGSQL, server, server, server},
        {ObjectType::CMIndex_PGSQL, table, table, schema},       {ObjectType::CMCatalog_PGSQL, server, server, server},
        {ObjectType::CMUser_PGSQL, server, server, server},      {ObjectType::CMTypeRange_PGSQL, schema, schema, schema},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CSPrepareForm> form(app.getPrepareFormFactory()->createPrepareForm(row.code, &context));
        ASSERT_NE(form, nullptr);
        std::unique_ptr<CMBase> made(form->newObject(row.parent));
        ASSERT_NE(made, nullptr) << row.code;
        EXPECT_EQ(made->getObjectType(), row.code == ObjectType::CMTrigger_PGSQL ? 506 : row.code);
        EXPECT_EQ(made->getParent(), row.expectedParent) << row.code;
        EXPECT_EQ(form->obtainParentHolder(made.get()), row.expectedHolder) << row.code;
    }
    EXPECT_EQ(catalog->getSchemas()->count(), 1u);

    // A trigger is sought in its table's own list: an empty list finds nothing.
    auto* kept = new CMTrigger_PGSQL;
    kept->name = "audit";
    schema->addTrigger(kept);
    std::unique_ptr<CSPrepareForm> triggers(app.getPrepareFormFactory()->createPrepareForm(ObjectType::CMTrigger_PGSQL, &context));
    CMDesignForm model(ObjectType::CMDesignForm);
    auto* edited = new CMTrigger_PGSQL;
    edited->name = "audit";
    model.editedObject = edited;
    model.ownsCopies = true;
    EXPECT_EQ(triggers->findDesignedObject(table, &model), nullptr);
    EXPECT_EQ(triggers->findDesignedObject(schema, &model), kept);
    EXPECT_EQ(triggers->findDesignedObject(catalog, &model), nullptr);
}

TEST_F(PrepareFormTest, ASecondPreparationIsRefusedWith101) {
    if (IsSkipped()) return;
    CMTable_PGSQL* table = serverTable("orders");
    ASSERT_NE(table, nullptr);
    auto designer = form();
    CMDesignForm* model = designer->model();
    ASSERT_EQ(prepareForm(476)->prepareExisting(designer.get(), table), 0);
    EXPECT_EQ(model->designMode, CMDesignForm::DesignExisting);
    EXPECT_EQ(model->designedObject, table);
    EXPECT_FALSE(model->prepared);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0], model->editedObject);
    ASSERT_EQ(prepareForm(476)->fetchDesignedObject(designer.get()), 0);
    EXPECT_TRUE(model->prepared);
    EXPECT_EQ(static_cast<CMBase*>(model->uneditedObject)->name, "orders");
    EXPECT_NE(model->editedObject, model->uneditedObject);

    CMObject* baseline = model->uneditedObject;
    CMObject* edited = model->editedObject;
    EXPECT_EQ(prepareForm(476)->prepareExisting(designer.get(), table), 101);
    EXPECT_EQ(prepareForm(476)->prepareDuplicate(designer.get(), table), 101);
    EXPECT_EQ(model->uneditedObject, baseline);
    EXPECT_EQ(model->editedObject, edited);

    // A blocked model refuses too, before anything changes.
    auto blocked = form();
    blocked->model()->blockPreparation();
    EXPECT_EQ(prepareForm(476)->prepareExisting(blocked.get(), table), 101);
    EXPECT_EQ(blocked->model()->designedObject, nullptr);
}

TEST_F(PrepareFormTest, ADuplicateBecomesAWholeNewObjectAfterItsFetch) {
    if (IsSkipped()) return;
    CMTable_PGSQL* table = serverTable("source");
    ASSERT_NE(table, nullptr);
    auto designer = form();
    CMDesignForm* model = designer->model();
    ASSERT_EQ(prepareForm(476)->prepareDuplicate(designer.get(), table), 0);
    CMObject* edited = model->editedObject;
    ASSERT_EQ(prepareForm(476)->fetchDesignedObject(designer.get()), 0);
    EXPECT_EQ(model->designMode, CMDesignForm::DesignDuplicate);
    EXPECT_EQ(model->designedObject, nullptr);
    EXPECT_TRUE(model->prepared);
    auto* baseline = dynamic_cast<CMTableNormal_PGSQL*>(model->uneditedObject);
    ASSERT_NE(baseline, nullptr);
    EXPECT_TRUE(baseline->name.empty());
    EXPECT_EQ(baseline->getParent(), sandbox->schema);
    EXPECT_EQ(model->editedObject, edited);
    EXPECT_EQ(static_cast<CMBase*>(edited)->name, "source") << "the duplicate keeps its source's name";
}

TEST_F(PrepareFormTest, TheSavedObjectIsFoundAgainUnderItsNewName) {
    if (IsSkipped()) return;
    auto designer = form();
    CMDesignForm* model = designer->model();
    ASSERT_EQ(prepareForm(476)->prepareNew(designer.get(), sandbox->schema), 0);
    EXPECT_EQ(model->designMode, CMDesignForm::DesignNew);
    EXPECT_TRUE(model->prepared);
    static_cast<CMBase*>(model->editedObject)->name = "created";

    // Not on the server yet: nothing changes.
    EXPECT_EQ(prepareForm(476)->reprepareAfterSave(designer.get(), true), 0);
    EXPECT_EQ(model->designMode, CMDesignForm::DesignNew);

    exec("CREATE TABLE " + quote(schema()) + ".created (id int)");
    callbacks.clear();
    ASSERT_EQ(prepareForm(476)->reprepareAfterSave(designer.get(), true), 0);
    auto* found = dynamic_cast<CMTable_PGSQL*>(model->designedObject);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getParent(), sandbox->schema);
    EXPECT_EQ(model->designMode, CMDesignForm::DesignExisting);
    EXPECT_EQ(static_cast<CMBase*>(model->uneditedObject)->name, "created");
    EXPECT_EQ(callbacks.size(), 1u);

    // Renamed by the next save: found by the editing object's new name; without rebuild the editing object stays.
    exec("ALTER TABLE " + quote(schema()) + ".created RENAME TO renamed");
    static_cast<CMBase*>(model->editedObject)->name = "renamed";
    CMObject* edited = model->editedObject;
    callbacks.clear();
    ASSERT_EQ(prepareForm(476)->reprepareAfterSave(designer.get(), false), 0);
    EXPECT_EQ(static_cast<CMBase*>(model->designedObject)->name, "renamed");
    EXPECT_EQ(static_cast<CMBase*>(model->uneditedObject)->name, "renamed");
    EXPECT_EQ(model->editedObject, edited);
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(PrepareFormTest, ASchemaIsFoundAgainAfterAFullySuccessfulSave) {
    if (IsSkipped()) return;
    for (bool rebuild : {true, false}) {
        auto designer = form();
        CMDesignForm* model = designer->model();
        ASSERT_EQ(prepareForm(406)->prepareNew(designer.get(), sandbox->schema), 0);
        const std::string name = schema() + (rebuild ? "_a" : "_b");
        static_cast<CMBase*>(model->editedObject)->name = name;
        exec("CREATE SCHEMA " + quote(name));
        CMObject* edited = model->editedObject;
        const std::int32_t result = prepareForm(406)->reprepareAfterSave(designer.get(), rebuild);
        exec("DROP SCHEMA " + quote(name));
        ASSERT_EQ(result, 0);
        // Existing mode, so the next save alters the schema instead of creating it again.
        EXPECT_EQ(model->designMode, CMDesignForm::DesignExisting) << rebuild;
        ASSERT_NE(model->designedObject, nullptr);
        EXPECT_EQ(static_cast<CMBase*>(model->designedObject)->name, name);
        EXPECT_EQ(static_cast<CMBase*>(model->designedObject)->getParent(), sandbox->catalog);
        EXPECT_EQ(model->editedObject == edited, !rebuild);
    }
}

TEST_F(PrepareFormTest, AHolderFetchThatFailsLeavesTheModelNew) {
    if (IsSkipped()) return;
    auto* unreachable = new CMServer_PGSQL;
    unreachable->name = "unreachable";
    unreachable->getSettings()->setHost("127.0.0.1");
    unreachable->getSettings()->setPort(1);
    context.getLocalProject()->addObject(unreachable);
    auto* catalog = new CMCatalog_PGSQL;
    catalog->name = "nowhere";
    unreachable->addCatalog(catalog);
    auto designer = form();
    ASSERT_EQ(prepareForm(406)->prepareNew(designer.get(), catalog), 0);
    static_cast<CMBase*>(designer->model()->editedObject)->name = "never";
    EXPECT_GT(prepareForm(406)->reprepareAfterSave(designer.get(), false), 0);
    EXPECT_EQ(designer->model()->designMode, CMDesignForm::DesignNew);
    EXPECT_EQ(designer->model()->designedObject, nullptr);
    app.getConnPoolCenterFactory()->getPoolCenter(2, &context)->closePool(unreachable);
}

// Records the server version a new object's starting values were given for.
std::vector<std::int64_t>* g_preparedVersions = nullptr;

class RecordingPreparator : public ICSObjectValuePreparator {
public:
    void prepareNewObject(CMBase*, std::int64_t serverVersion) override {
        g_preparedVersions->push_back(serverVersion);
    }
    void prepareDesignedObject(CMBase*, std::int64_t) override {}
    void prepareSyncObject(CMBase*, std::int32_t, const CMSQLGenParam::NameMappings&) override {}
};

TEST_F(PrepareFormTest, ANewObjectGetsTheStartingValuesOfItsServersVersion) {
    if (IsSkipped()) return;
    std::vector<std::int64_t> versions;
    g_preparedVersions = &versions;
    app.getObjectValuePreparatorFactory()->registerPreparator(
        ObjectType::CMDomain_PGSQL,
        [](ICSAppFactory*, std::int32_t) -> ICSObjectValuePreparator* { return new RecordingPreparator; });
    sandbox->server->serverVersion = 150004;
    auto inSchema = form();
    ASSERT_EQ(prepareForm(103)->prepareNew(inSchema.get(), sandbox->schema), 0);
    EXPECT_EQ(inSchema->model()->getServerVersion(), 150004);
    // A domain outside a schema has no server above it: version 0.
    auto outside = form();
    ASSERT_EQ(prepareForm(103)->prepareNew(outside.get(), sandbox->catalog), 0);
    EXPECT_EQ(outside->model()->getServerVersion(), 0);
    EXPECT_EQ(versions, (std::vector<std::int64_t>{150004, 0}));
    g_preparedVersions = nullptr;
}

TEST_F(PrepareFormTest, ANewFunctionNeedsASchema) {
    if (IsSkipped()) return;
    auto outside = form();
    const std::int32_t code = prepareForm(139)->prepareNew(outside.get(), sandbox->catalog);
    ASSERT_GT(code, 0);
    std::string kind;
    std::string message;
    EXPECT_TRUE(app.getErrorCenterFactory()->getShared()->takeError(code, kind, message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(outside->model()->prepared);
    EXPECT_EQ(outside->model()->editedObject, nullptr);

    auto inside = form();
    ASSERT_EQ(prepareForm(139)->prepareNew(inside.get(), sandbox->schema), 0);
    EXPECT_TRUE(inside->model()->prepared);
    EXPECT_NE(inside->model()->editedObject, nullptr);
}

// The whole designer chain on a new table: prepared under the schema, saved, found again in existing mode with the
// server's state as its baseline, and saved again as an alteration of the same table.
TEST_F(PrepareFormTest, ASavedNewTableIsFoundAgainAndItsNextSaveAlters) {
    if (IsSkipped()) return;
    std::unique_ptr<CSDesignForm> designer(dynamic_cast<CSDesignForm*>(app.getDesignFormFactory()->create(25, &context)));
    ASSERT_NE(designer, nullptr);
    CMDesignForm* model = designer->designModel();
    ASSERT_EQ(designer->prepareNew(sandbox->schema, ObjectType::CMTableNormal_PGSQL), 0);
    auto* edited = dynamic_cast<CMTable_PGSQL*>(model->getEditingObject());
    ASSERT_NE(edited, nullptr);
    edited->name = "orders";
    for (const char* column : {"id", "customer"}) {
        auto* field = new CMTableField_PGSQL;
        field->name = column;
        field->typeName = "int4";
        edited->insertField(field, -1);
    }
    auto* key = new CMPrimaryKey_PGSQL;
    key->name = "orders_pkey";
    key->addFieldName("id");
    edited->setPrimaryKey(key);
    auto* index = new CMIndex_PGSQL;
    index->name = "orders_by_customer";
    auto* part = new CMIndexField_PGSQL;
    part->name = "customer";
    index->addField(part);
    edited->insertIndex(index, -1);

    std::int32_t state = -1;
    std::int32_t refreshed = -1;
    ASSERT_EQ(designer->save(false, &state, &refreshed), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(model->getDesignMode(), CMDesignForm::DesignExisting);
    auto* found = dynamic_cast<CMTable_PGSQL*>(model->getDesignedObject());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, sandbox->schema->findObject(ObjectType::CMTable_PGSQL, "orders"));
    auto* baseline = dynamic_cast<CMTable_PGSQL*>(model->getBaselineObject());
    ASSERT_NE(baseline, nullptr);
    EXPECT_EQ(baseline->getFields()->count(), 2u);
    const std::string oid = queryValue(conn(), "SELECT ('" + schema() + ".orders')::regclass::oid::text");

    edited = dynamic_cast<CMTable_PGSQL*>(model->getEditingObject());
    ASSERT_NE(edited, nullptr);
    auto* note = new CMTableField_PGSQL;
    note->name = "note";
    note->typeName = "text";
    edited->insertField(note, -1);
    ASSERT_EQ(designer->save(false, &state, &refreshed), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(queryValue(conn(), "SELECT ('" + schema() + ".orders')::regclass::oid::text"), oid) << "never re-created";
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT attname FROM pg_attribute WHERE attrelid = ($1 || '.orders')::regclass "
                          "AND attnum > 0 ORDER BY attnum",
                          {schema()}),
              (std::vector<std::string>{"id", "customer", "note"}));
}

// Records the grant reads of a user; the real privilege fetchers come with the privilege tools.
std::vector<std::string>* g_grantReads = nullptr;

class RecordingGrantFetcher : public ICSObjectFetcher, public ICSCatalogPrivilegeFetcher {
public:
    explicit RecordingGrantFetcher(std::string kind) : kind_(std::move(kind)) {}
    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase*, int, int detail) override {
        g_grantReads->push_back(kind_ + ":" + std::to_string(detail));
        return 0;
    }
    std::int32_t fetchObjectsInCatalog(CMBase*, const std::string& database) override {
        g_grantReads->push_back(kind_ + ":in" + database);
        return kind_ == "language" ? 9 : 0;
    }

private:
    std::string kind_;
};

TEST_F(PrepareFormTest, UserGrantsAreReadKindByKind) {
    if (IsSkipped()) return;
    std::vector<std::string> reads;
    g_grantReads = &reads;
    ICSObjectFetcherFactory* fetchers = app.getObjectFetcherFactory();
    fetchers->registerFetcher(328, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingGrantFetcher("catalog");
    });
    fetchers->registerFetcher(357, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingGrantFetcher("tablespace");
    });
    fetchers->registerFetcher(349, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingGrantFetcher("schema");
    });
    fetchers->registerFetcher(344, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingGrantFetcher("language");
    });
    // No server before release 8.0 is at hand: the user's own read is stood in as well, the grant reads are the
    // subject here.
    fetchers->registerFetcher(ObjectType::CMUser_PGSQL, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new RecordingGrantFetcher("user");
    });
    CMUser_PGSQL* user = modelUser("bob");

    struct Case {
        std::int32_t serverVersion;
        std::vector<CMPrivilegeDesignForm_PGSQL::PrivilegeKindScope> kinds;
        std::vector<std::string> reads;
        std::int32_t result;
    };
    const std::string database = sandbox->catalog->name;
    const Case cases[] = {
        {150000, {}, {"user:3", "catalog:1", "tablespace:1", "schema:in", "language:in"}, 9},
        {79999, {}, {"user:3", "catalog:1", "schema:in", "language:in"}, 9},
        {79999,
         {{"tablespace", nullptr}, {"unknownKind", nullptr}, {"schema", sandbox->schema}, {"catalog", nullptr}},
         {"user:3", "tablespace:1", "schema:in" + database, "catalog:1"},
         0},
    };
    for (const Case& c : cases) {
        reads.clear();
        sandbox->server->serverVersion = c.serverVersion;
        auto* model = new CMPrivilegeDesignForm_PGSQL;
        model->privilegeKindsToFetch = c.kinds;
        auto designer = form(model);
        ASSERT_EQ(prepareForm(532)->prepareExisting(designer.get(), user), 0);
        EXPECT_EQ(prepareForm(532)->fetchDesignedObject(designer.get()), c.result);
        EXPECT_EQ(reads, c.reads) << c.serverVersion;
        EXPECT_TRUE(model->prepared);
    }
    g_grantReads = nullptr;
}

TEST_F(PrepareFormTest, ADuplicatedUserTakesTheFirstFreeCopyName) {
    if (IsSkipped()) return;
    CMUser_PGSQL* user = modelUser("bob");
    modelUser("bob_Copy1");
    modelUser("bob_Copy");
    user->setPassword("secret");
    auto designer = form(new CMPrivilegeDesignForm_PGSQL);
    ASSERT_EQ(prepareForm(532)->prepareDuplicate(designer.get(), user), 0);
    ASSERT_EQ(prepareForm(532)->fetchDesignedObject(designer.get()), 0);
    auto* edited = dynamic_cast<CMUser_PGSQL*>(designer->model()->editedObject);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->name, "bob_Copy2");
    EXPECT_EQ(edited->oldName, "bob_Copy2");
    EXPECT_TRUE(edited->password.empty());
    EXPECT_EQ(designer->model()->designedObject, nullptr);
}

TEST_F(PrepareFormTest, ASavedUserTakesTheEditedGrantsAndForgetsTheKindsToRead) {
    if (IsSkipped()) return;
    CMUser_PGSQL* stored = modelUser("alice");
    auto* stale = new CMPrivilege_PGSQL;
    stale->name = "stale";
    stored->addPrivilege(CMPrivilegeCollectionBase_PGSQL::PrivilegesOnDatabases, stale);
    auto* model = new CMPrivilegeDesignForm_PGSQL;
    auto designer = form(model);
    ASSERT_EQ(prepareForm(532)->prepareNew(designer.get(), sandbox->server), 0);
    auto* edited = dynamic_cast<CMUser_PGSQL*>(model->editedObject);
    ASSERT_NE(edited, nullptr);
    edited->name = "alice";
    for (const char* grant : {"sales", "stock"}) {
        auto* entry = new CMPrivilege_PGSQL;
        entry->name = grant;
        edited->addPrivilege(CMPrivilegeCollectionBase_PGSQL::PrivilegesOnDatabases, entry);
    }
    model->privilegeKindsToFetch = {{"catalog", nullptr}};

    ASSERT_EQ(prepareForm(532)->reprepareAfterSave(designer.get(), false), 0);
    EXPECT_EQ(model->designedObject, stored);
    EXPECT_EQ(model->designMode, CMDesignForm::DesignExisting);
    EXPECT_TRUE(model->privilegeKindsToFetch.empty());
    std::vector<std::string> grants;
    for (CMPrivilege_PGSQL* entry :
         stored->getPrivileges(CMPrivilegeCollectionBase_PGSQL::PrivilegesOnDatabases)->items()) {
        grants.push_back(entry->name);
        EXPECT_EQ(entry->getParent(), stored);
    }
    EXPECT_EQ(grants, (std::vector<std::string>{"sales", "stock"}));
    EXPECT_EQ(edited->getPrivileges(CMPrivilegeCollectionBase_PGSQL::PrivilegesOnDatabases)->count(), 2u)
        << "the editing user keeps its own entries";
}

// A connection of another database kind that shares a PostgreSQL connection's name.
class OtherKindServer : public CMServer {
public:
    OtherKindServer() : CMServer(ObjectType::CMServer_MYSQL) {}
    std::int32_t getServerType() const override { return 1; }
};

TEST_F(PrepareFormTest, ASavedConnectionIsFoundAgainWithItsOwnCustomDatabaseList) {
    if (IsSkipped()) return;
    CMProject* project = context.getLocalProject();
    auto* other = new OtherKindServer;
    other->name = "work";
    project->addObject(other);
    int posted = 0;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        "ProjectObjectListFetched", project, [&posted](std::string, void*, void* info) {
            EXPECT_EQ(*static_cast<std::int32_t*>(info), ObjectType::CMServer_PGSQL);
            ++posted;
        }));

    auto* model = new CMConnDesignFormCustomDbListSupport;
    auto designer = form(model);
    ASSERT_EQ(prepareForm(418)->prepareNew(designer.get(), project), 0);
    auto* edited = dynamic_cast<CMServer_PGSQL*>(model->editedObject);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->getParent(), project);
    edited->name = "work";
    for (const char* database : {"sales", "stock"}) {
        auto* entry = new CMServerSettingsCustomDbEntry;
        entry->name = database;
        edited->getSettings()->getCustomDbList()->add(entry);
    }
    // What the connection saver does: the project lists the saved connection after the other kind's namesake.
    auto* saved = static_cast<CMServer_PGSQL*>(edited->copy());
    project->addObject(saved);

    // Saved twice (the second save without rebuilding the editing object, as after a partial save).
    for (int save = 1; save <= 2; ++save) {
        ASSERT_EQ(prepareForm(418)->reprepareAfterSave(designer.get(), false), 0);
        EXPECT_EQ(posted, save);
        EXPECT_EQ(model->designedObject, saved);
        EXPECT_EQ(model->designMode, CMDesignForm::DesignExisting);
        std::vector<std::string> names;
        for (CMServerSettingsCustomDbEntry* entry : model->getCustomDbList().items()) {
            names.push_back(entry->name);
            for (CMServerSettingsCustomDbEntry* source : edited->getSettings()->getCustomDbList()->items()) {
                EXPECT_NE(entry, source) << "the model's list holds copies";
            }
        }
        EXPECT_EQ(names, (std::vector<std::string>{"sales", "stock"}));
        EXPECT_EQ(model->editedObject, edited);
    }
    // Rebuilt after a full save: the editing object is made anew from the baseline.
    ASSERT_EQ(prepareForm(418)->reprepareAfterSave(designer.get(), true), 0);
    EXPECT_NE(model->editedObject, edited);
    EXPECT_EQ(posted, 3);

    // A duplicate keeps its source's name; editing an existing connection brings its list along.
    auto copy = form(new CMConnDesignFormCustomDbListSupport);
    ASSERT_EQ(prepareForm(418)->prepareDuplicate(copy.get(), saved), 0);
    prepareForm(418)->_prepareDuplicateFromSource(copy.get(), saved);
    EXPECT_EQ(static_cast<CMBase*>(copy->model()->editedObject)->name, "work");
    auto* existing = new CMConnDesignFormCustomDbListSupport;
    auto editor = form(existing);
    ASSERT_EQ(prepareForm(418)->prepareExisting(editor.get(), saved), 0);
    EXPECT_EQ(existing->getCustomDbList().count(), 2u);
}

}  // namespace
}  // namespace corelline::test
