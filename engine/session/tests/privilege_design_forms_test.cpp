// The grant-aware designers over stand-in privilege fetchers that record what they are asked for and fill the entries
// the test gives them: the privilege manager's pages merged without duplicates, the role and group prepare forms'
// scopes, duplicates and saves, the role designer's database-by-database loading, and the aggregate designer's
// qualified input types.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/designforms/prepare/CSPrepareFormPrivilegeDesign_PGSQL.h"
#include "engine/fetchers/ICSCatalogPrivilegeFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFunctionDesignForm.h"
#include "engine/session/CSPrivilegeDesignForms_PGSQL.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

using Kind = CMPrivilegeCollectionBase_PGSQL;

// What the stand-in fetchers were asked ("<code>:<detail>" or "<code>:in<database>") and what they add.
struct FetchLog {
    std::vector<std::string> reads;
    std::function<void(std::int32_t code, CMBase* target, const std::string& database)> fill;
    std::int32_t failing = 0;
};
FetchLog* g_log = nullptr;

template <std::int32_t Code>
class StandInFetcher final : public ICSObjectFetcher, public ICSCatalogPrivilegeFetcher {
public:
    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* target, int, int detail) override {
        g_log->reads.push_back(std::to_string(Code) + ":" + std::to_string(detail));
        if (g_log->fill) g_log->fill(Code, target, "");
        return g_log->failing == Code ? 9 : 0;
    }
    std::int32_t fetchObjectsInCatalog(CMBase* target, const std::string& database) override {
        g_log->reads.push_back(std::to_string(Code) + ":in" + database);
        if (g_log->fill) g_log->fill(Code, target, database);
        return g_log->failing == Code ? 9 : 0;
    }
    static ICSObjectFetcher* make(ICSAppFactory*, CMContext*) { return new StandInFetcher<Code>; }
};

template <std::int32_t... Codes>
void registerStandIns(ICSObjectFetcherFactory* factory) {
    (factory->registerFetcher(Codes, &StandInFetcher<Codes>::make), ...);
}

CMPrivilege_PGSQL* grant(const std::string& kind, const std::string& database, const std::string& object,
                         const std::string& grantee) {
    auto* entry = new CMPrivilege_PGSQL;
    entry->objectKind = kind;
    entry->database = database;
    entry->schema = kind == "table" ? "s" : "";
    entry->object = object;
    entry->grantee = grantee;
    auto* state = new CMPrivilegeTypeState;
    state->type = 7;
    entry->addTypeState(state);
    return entry;
}

std::vector<std::string> identities(CMObject* object, int kind) {
    std::vector<std::string> ids;
    auto* collection = dynamic_cast<Kind*>(object);
    if (collection == nullptr) return ids;
    for (CMPrivilege_PGSQL* entry : collection->getPrivileges(kind)->items()) ids.push_back(entry->getUniqueIdentifier());
    return ids;
}

std::size_t entryCount(CMObject* object) {
    auto* collection = dynamic_cast<Kind*>(object);
    std::size_t count = 0;
    for (int kind = 0; kind < Kind::PrivilegeKindCount; ++kind) count += collection->getPrivileges(kind)->count();
    return count;
}

class GrantDesignersTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        sandbox = std::make_unique<SandboxServer>(&app, &context, "s");
        sandbox->server->serverVersion = 150000;
        // Nothing here connects: the database is named by the test.
        sandbox->catalog->name = "shop";
        registerStandIns<328, 357, 349, 350, 337, 343, 344, 339, 340, ObjectType::CMRole_PGSQL,
                         ObjectType::CMGroup_PGSQL, ObjectType::CMUser_PGSQL>(app.getObjectFetcherFactory());
    }
    void TearDown() override {
        sandbox.reset();
        g_log = nullptr;
    }
    template <class Form>
    std::unique_ptr<Form> designer(std::int32_t formKind) {
        return std::unique_ptr<Form>(dynamic_cast<Form*>(app.getDesignFormFactory()->create(formKind, &context)));
    }
    CMRole_PGSQL* treeRole(const std::string& name) {
        auto* role = new CMRole_PGSQL;
        role->name = name;
        role->oldName = name;
        sandbox->server->addRole(role);
        return role;
    }
    CMPrivilegeDesignForm_PGSQL* modelOf(ICSDesignForm* form) {
        return dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(form->getModel());
    }

    FetchLog log;
    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
};

TEST_F(GrantDesignersTest, ThePrivilegeManagerMergesEachPageOnceAndForgetsAllAfterASave) {
    auto form = designer<CSPrivilegeCollectionDesignForm_PGSQL>(52);
    ASSERT_NE(form, nullptr);
    CMPrivilegeCollection_PGSQL* collection = sandbox->server->getPrivilegeCollection();
    ASSERT_NE(collection, nullptr);
    collection->addPrivilege(Kind::PrivilegesOnTables, grant("table", "old", "stale", "x"));
    ASSERT_EQ(form->prepareWithExistingObject(collection), 0);
    EXPECT_EQ(collection->name, "@sandbox");
    EXPECT_EQ(entryCount(collection), 0u);
    EXPECT_EQ(form->fetch(), 0);
    EXPECT_TRUE(log.reads.empty());

    const std::string db = sandbox->catalog->name;
    // Each page's fetch adds the same grant again, as a server read twice would.
    log.fill = [](std::int32_t code, CMBase* target, const std::string& database) {
        auto* into = dynamic_cast<Kind*>(target);
        if (code == 350 && into != nullptr) into->addPrivilege(Kind::PrivilegesOnTables, grant("table", database, "t", "alice"));
    };
    auto owned = std::make_unique<CMTable_PGSQL>(ObjectType::CMTableNormal_PGSQL);
    CMTable_PGSQL* table = owned.get();
    table->name = "t";
    table->setParent(sandbox->schema);
    struct Case {
        CMBase* object;
        std::int32_t kind;
        std::vector<std::string> reads;
    };
    const std::vector<Case> cases = {
        {table, 412, {"395:2", "350:in" + db}},
        {sandbox->schema, 478, {"395:2", "350:in" + db}},
        {sandbox->schema, 303, {"395:2"}},
        {sandbox->server, 21, {"395:2", "328:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        log.reads.clear();
        EXPECT_EQ(form->loadPrivileges(c.object, "ignored", c.kind), 0);
        EXPECT_EQ(log.reads, c.reads);
        auto* model = form->designModel();
        EXPECT_EQ(identities(model->getEditingObject(), Kind::PrivilegesOnTables),
                  std::vector<std::string>{"alice.table." + db + ".s.t"});
        EXPECT_EQ(identities(model->getBaselineObject(), Kind::PrivilegesOnTables),
                  std::vector<std::string>{"alice.table." + db + ".s.t"});
        EXPECT_TRUE(model->isPrepared());
    }
    // The object that lies in no database goes to the prepare form itself: the fetch covers every database.
    log.reads.clear();
    EXPECT_EQ(form->loadPrivileges(sandbox->server, "", 406), 0);
    EXPECT_EQ(log.reads, (std::vector<std::string>{"395:2", "349:in"}));

    std::unique_ptr<CSPrepareForm> prepare(app.getPrepareFormFactory()->createPrepareForm(333, &context));
    ASSERT_EQ(prepare->reprepareAfterSave(form.get(), false), 0);
    auto* model = form->designModel();
    for (CMObject* object : {model->getBaselineObject(), model->getEditingObject(), model->getDesignedObject()})
        EXPECT_EQ(entryCount(object), 0u);
}

TEST_F(GrantDesignersTest, RoleAndGroupPreparationsReadTheScopesTheirKindKnows) {
    CMRole_PGSQL* role = treeRole("admin");
    role->addPrivilege(Kind::PrivilegesOnSchemas, grant("schema", "d", "s", "admin"));
    auto form = designer<CSRoleDesignForm_PGSQL>(81);
    ASSERT_NE(form, nullptr);
    modelOf(form.get())->privilegeKindsToFetch = {{"procedure", sandbox->catalog}, {"field", nullptr}, {"other", nullptr}};
    ASSERT_EQ(form->prepareWithExistingObject(role), 0);
    // The role opened starts without grants.
    EXPECT_EQ(entryCount(role), 0u);
    ASSERT_EQ(form->fetch(), 0);
    const std::string db = sandbox->catalog->name;
    EXPECT_EQ(log.reads, (std::vector<std::string>{"395:2", "343:in" + db, "337:in"}));

    // A group knows neither procedures nor columns; without scopes it reads a fixed set in every database.
    auto* group = new CMGroup_PGSQL;
    group->name = "staff";
    sandbox->server->addGroup(group);
    struct Case {
        std::vector<CMPrivilegeDesignForm_PGSQL::PrivilegeKindScope> scopes;
        std::int32_t version;
        std::vector<std::string> reads;
    };
    const std::vector<Case> cases = {
        {{{"procedure", sandbox->catalog}, {"field", nullptr}, {"language", sandbox->schema}}, 150000,
         {"149:3", "344:in" + db}},
        {{}, 150000, {"149:3", "328:1", "357:1", "349:in", "350:in", "343:in", "344:in"}},
        {{}, 70400, {"149:3", "328:1", "349:in", "350:in", "343:in", "344:in"}},
    };
    for (const Case& c : cases) {
        log.reads.clear();
        sandbox->server->serverVersion = c.version;
        auto groupForm = designer<CSDesignForm>(38);
        ASSERT_NE(groupForm, nullptr);
        modelOf(groupForm.get())->privilegeKindsToFetch = c.scopes;
        ASSERT_EQ(groupForm->prepareWithExistingObject(group), 0);
        ASSERT_EQ(groupForm->fetch(), 0);
        EXPECT_EQ(log.reads, c.reads) << c.version;
    }
}

TEST_F(GrantDesignersTest, DuplicatesTakeTheFirstFreeCopyNameAndSavesFindTheGranteeAgain) {
    CMRole_PGSQL* admin = treeRole("admin");
    admin->setPassword("secret");
    treeRole("admin_Copy");
    treeRole("admin_Copy1");
    auto form = designer<CSRoleDesignForm_PGSQL>(81);
    ASSERT_EQ(form->prepareWithDuplicateObject(admin), 0);
    ASSERT_EQ(form->fetch(), 0);
    auto* model = modelOf(form.get());
    auto* edited = dynamic_cast<CMRole_PGSQL*>(model->getEditingObject());
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->name, "admin_Copy2");
    EXPECT_EQ(edited->oldName, "admin_Copy2");
    EXPECT_TRUE(edited->password.empty());
    // The designed object stays; the baseline is a blank role.
    EXPECT_EQ(model->getDesignedObject(), admin);
    auto* baseline = dynamic_cast<CMRole_PGSQL*>(model->getBaselineObject());
    ASSERT_NE(baseline, nullptr);
    EXPECT_TRUE(baseline->name.empty());

    // After a save the role is found again with empty grant lists; what the saver recorded is forgotten.
    CMRole_PGSQL* saved = treeRole("admin_Copy2");
    saved->addPrivilege(Kind::PrivilegesOnTables, grant("table", "d", "t", "admin_Copy2"));
    model->privilegeKindsToFetch = {{"schema", sandbox->catalog}};
    model->loadedDatabaseNames = {"d"};
    std::unique_ptr<CSPrepareForm> rolePrepare(app.getPrepareFormFactory()->createPrepareForm(395, &context));
    log.reads.clear();
    ASSERT_EQ(rolePrepare->reprepareAfterSave(form.get(), true), 0);
    EXPECT_EQ(model->getDesignedObject(), saved);
    EXPECT_EQ(entryCount(saved), 0u);
    EXPECT_TRUE(model->privilegeKindsToFetch.empty());
    EXPECT_TRUE(model->loadedDatabaseNames.empty());
    EXPECT_EQ(log.reads, (std::vector<std::string>{"395:0", "395:2", "349:in" + sandbox->catalog->name}));

    // A saved group takes copies of the editing group's grants.
    auto* group = new CMGroup_PGSQL;
    group->name = "staff";
    sandbox->server->addGroup(group);
    auto groupForm = designer<CSDesignForm>(38);
    auto* groupModel = modelOf(groupForm.get());
    groupModel->privilegeKindsToFetch = {{"schema", sandbox->catalog}};
    ASSERT_EQ(groupForm->prepareWithExistingObject(group), 0);
    ASSERT_EQ(groupForm->fetch(), 0);
    dynamic_cast<Kind*>(groupModel->getEditingObject())
        ->addPrivilege(Kind::PrivilegesOnSchemas, grant("schema", "d", "s", "staff"));
    std::unique_ptr<CSPrepareForm> groupPrepare(app.getPrepareFormFactory()->createPrepareForm(149, &context));
    ASSERT_EQ(groupPrepare->reprepareAfterSave(groupForm.get(), false), 0);
    EXPECT_EQ(identities(group, Kind::PrivilegesOnSchemas), std::vector<std::string>{"staff.schema.d.s"});
    ASSERT_EQ(group->getPrivileges(Kind::PrivilegesOnSchemas)->count(), 1u);
    EXPECT_EQ(group->getPrivileges(Kind::PrivilegesOnSchemas)->at(0)->getParent(), group);
    EXPECT_TRUE(groupModel->privilegeKindsToFetch.empty());
}

TEST_F(GrantDesignersTest, TheRoleDesignerLoadsEachDatabaseOnce) {
    CMRole_PGSQL* role = treeRole("alice");
    auto form = designer<CSRoleDesignForm_PGSQL>(81);
    // A new role reads nothing.
    EXPECT_EQ(form->fetchPrivilegesOfCatalog("d1"), 0);
    EXPECT_TRUE(log.reads.empty());

    ASSERT_EQ(form->prepareWithExistingObject(role), 0);
    ASSERT_EQ(form->fetch(), 0);
    // The server answers a database grant and a schema grant in each database asked for.
    log.fill = [](std::int32_t code, CMBase* target, const std::string& database) {
        auto* into = dynamic_cast<Kind*>(target);
        if (code == 328) {
            // A read of the server-wide grants replaces them.
            const std::vector<CMPrivilege_PGSQL*> old = into->getPrivileges(Kind::PrivilegesOnDatabases)->items();
            into->clearPrivileges(Kind::PrivilegesOnDatabases);
            for (CMPrivilege_PGSQL* entry : old) delete entry;
            into->addPrivilege(Kind::PrivilegesOnDatabases, grant("catalog", "", "d1", "alice"));
        }
        if (code == 349) {
            for (const std::string name : {"d1", "d2"}) {
                if (database.empty() || database == name)
                    into->addPrivilege(Kind::PrivilegesOnSchemas, grant("schema", name, "s", "alice"));
            }
        }
    };
    struct Case {
        std::string database;
        std::int32_t version;
        std::vector<std::string> reads;
        std::vector<std::string> schemaGrants;
    };
    const std::vector<Case> cases = {
        {"d1", 150000,
         {"328:1", "357:1", "349:ind1", "350:ind1", "337:ind1", "343:ind1", "344:ind1", "339:ind1", "340:ind1"},
         {"alice.schema.d1.s"}},
        {"d1", 150000, {}, {"alice.schema.d1.s"}},
        {"d2", 90099, {"328:1", "357:1", "349:ind2", "350:ind2", "337:ind2", "343:ind2", "344:ind2"},
         {"alice.schema.d1.s", "alice.schema.d2.s"}},
        {"", 80399, {"328:1", "357:1", "349:in", "350:in", "343:in", "344:in"},
         {"alice.schema.d1.s", "alice.schema.d2.s"}},
    };
    auto* model = modelOf(form.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database + "/" + std::to_string(c.version));
        log.reads.clear();
        sandbox->server->serverVersion = c.version;
        EXPECT_EQ(form->fetchPrivilegesOfCatalog(c.database), 0);
        EXPECT_EQ(log.reads, c.reads);
        for (CMObject* object : {model->getEditingObject(), model->getBaselineObject()}) {
            EXPECT_EQ(identities(object, Kind::PrivilegesOnSchemas), c.schemaGrants);
            // Database grants are replaced on every load, never piled up.
            EXPECT_EQ(identities(object, Kind::PrivilegesOnDatabases), std::vector<std::string>{"alice.catalog.d1"});
        }
    }
    // A failing read answers its code and leaves the database to be loaded again.
    log.failing = 349;
    EXPECT_EQ(form->fetchPrivilegesOfCatalog("d3"), 9);
    EXPECT_EQ(model->loadedDatabaseNames.count("d3"), 0u);
}

TEST_F(GrantDesignersTest, TheAggregateDesignerWritesQualifiedInputTypesBeforeSaving) {
    auto form = designer<CSAggregateDesignForm_PGSQL>(2);
    ASSERT_NE(form, nullptr);
    auto* aggregate = new CMAggregate_PGSQL;
    aggregate->name = "agg";
    aggregate->setParent(sandbox->schema);
    struct Input {
        const char* name;
        const char* schema;
        const char* expected;
    };
    const std::vector<Input> inputs = {
        {"integer", "pg_catalog", "\"pg_catalog\".\"int4\""},
        {"t", "s", "\"s\".\"t\""},
        {"char", "pg_catalog", "\"pg_catalog\".\"char\""},
        {"double precision", "", "\"float8\""},
        {"My Type", "", "\"My Type\""},
    };
    for (const Input& input : inputs) {
        auto* type = new CMAggregateInputType_PGSQL;
        type->name = input.name;
        type->typeSchema = input.schema;
        aggregate->getInputTypes()->add(type);
    }
    auto* model = form->designModel();
    model->ownsCopies = true;
    model->editedObject = aggregate;
    model->uneditedObject = aggregate->copy();
    std::int32_t status = -1, refreshed = -1;
    form->save(false, &status, &refreshed);
    std::vector<std::string> written, expected;
    for (CMAggregateInputType_PGSQL* type : aggregate->getInputTypes()->items()) written.push_back(type->formattedType);
    for (const Input& input : inputs) expected.push_back(input.expected);
    EXPECT_EQ(written, expected);
}

// The role designer end to end on the server: a new role with a grant is created, found again, and its next save
// alters it.
class RoleDesignerSaveTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        role = schema() + "_designed";
        exec("CREATE TABLE " + schema() + ".t (id int PRIMARY KEY)");
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        sandbox->server->setServerVersionNumber(150000);
    }
    void TearDown() override {
        sandbox.reset();
        if (!role.empty()) {
            queryColumn(conn(), "DROP OWNED BY " + role);
            queryColumn(conn(), "DROP ROLE IF EXISTS " + role);
        }
        PgTest::TearDown();
    }
    void grantOnTable(ICSDesignForm* form, std::int32_t type) {
        auto* edited = dynamic_cast<Kind*>(form->getEditingObject());
        auto* entry = new CMPrivilege_PGSQL;
        entry->objectKind = "table";
        entry->database = sandbox->catalog->name;
        entry->schema = schema();
        entry->object = "t";
        entry->grantee = role;
        auto* state = new CMPrivilegeTypeState;
        state->type = type;
        entry->addTypeState(state);
        edited->addPrivilege(Kind::PrivilegesOnTables, entry);
    }
    std::string has(const std::string& privilege) {
        return queryValue(conn(), "SELECT has_table_privilege($1, '" + schema() + ".t', '" + privilege + "')", {role});
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::string role;
};

TEST_F(RoleDesignerSaveTest, ASavedRoleIsFoundAgainAndItsNextSaveAltersIt) {
    std::unique_ptr<CSRoleDesignForm_PGSQL> form(
        dynamic_cast<CSRoleDesignForm_PGSQL*>(app.getDesignFormFactory()->create(81, &context)));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->prepareNew(sandbox->server, ObjectType::CMRole_PGSQL), 0);
    dynamic_cast<CMBase*>(form->getEditingObject())->name = role;
    grantOnTable(form.get(), 7);
    std::int32_t status = -1, refreshed = -1;
    std::int32_t code = form->save(false, &status, &refreshed);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(has("SELECT"), "t");
    auto* model = dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(form->getModel());
    EXPECT_FALSE(model->isNew());
    ASSERT_NE(model->getDesignedObject(), nullptr);
    EXPECT_EQ(dynamic_cast<CMBase*>(model->getDesignedObject())->name, role);
    EXPECT_TRUE(model->privilegeKindsToFetch.empty());

    grantOnTable(form.get(), 5);
    code = form->save(false, &status, &refreshed);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(has("INSERT"), "t");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_roles WHERE rolname = $1", {role}), "1");
}

TEST(DesignFormKindsTest, TheRoutineAggregateAndGrantDesignersGetTheirFormsAndModels) {
    CSAppFactory app;
    CMContext context;
    struct Case {
        std::int32_t kind;
        std::function<bool(ICSDesignForm*)> isExpected;
    };
    auto grantModel = [](ICSDesignForm* form) {
        return dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(form->getModel()) != nullptr &&
               form->getModel()->getObjectType() == ObjectType::CMDesignForm;
    };
    const std::vector<Case> cases = {
        {2, [](ICSDesignForm* f) { return dynamic_cast<CSAggregateDesignForm_PGSQL*>(f) != nullptr; }},
        {29,
         [](ICSDesignForm* f) {
             return dynamic_cast<CSFunctionDesignForm_PGSQL*>(f) != nullptr &&
                    dynamic_cast<CMDesignFormRecoverable*>(f->getModel()) != nullptr &&
                    f->getModel()->getObjectType() == ObjectType::CMDesignFormRecoverable;
         }},
        {52, [&](ICSDesignForm* f) { return dynamic_cast<CSPrivilegeCollectionDesignForm_PGSQL*>(f) && grantModel(f); }},
        {81, [&](ICSDesignForm* f) { return dynamic_cast<CSRoleDesignForm_PGSQL*>(f) && grantModel(f); }},
        {38, [&](ICSDesignForm* f) { return typeid(*f) == typeid(CSDesignForm) && grantModel(f); }},
        {82, [&](ICSDesignForm* f) { return typeid(*f) == typeid(CSDesignForm) && grantModel(f); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ICSDesignForm> form(app.getDesignFormFactory()->create(c.kind, &context));
        ASSERT_NE(form, nullptr) << c.kind;
        EXPECT_TRUE(c.isExpected(form.get())) << c.kind;
    }
}

}  // namespace
}  // namespace corelline::test
