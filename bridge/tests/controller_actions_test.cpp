// The controller's object actions on the sandbox (mixed deletion lists, a failed deletion that reads the list
// again, empty, truncate and rename, the run and debug questions of routines) and its small services (name lists,
// interface operations, role words, JSON files).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/formats/COJson.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/HeldSession.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// The events of one name posted while it lives: subject and, for texts, the user information.
struct Recorder {
    Recorder(ICSAppFactory* app, const std::string& name, bool textInfo = true)
        : observer(app->getNotificationCenterFactory()->getShared()->addObserver(
              name, nullptr, [this, textInfo](std::string, void* subject, void* info) {
                  subjects.push_back(subject);
                  texts.emplace_back(textInfo && info != nullptr ? static_cast<const char*>(info) : "");
              })) {}
    std::vector<void*> subjects;
    std::vector<std::string> texts;
    std::unique_ptr<ICSObserver> observer;
};

class MySQLKindServer : public CMServer {
public:
    MySQLKindServer() : CMServer(413) {}
    std::int32_t getServerType() const override { return 1; }
};

class ControllerActionsTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(app, &context, schema());
        held = std::make_unique<HeldSession>(app, &context, sandbox->catalog);
    }
    void TearDown() override {
        held.reset();
        sandbox.reset();
        PgTest::TearDown();
    }
    void fetch(std::int32_t objectType) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app->getObjectFetcherFactory()->createFetcher(objectType, &context));
        ASSERT_NE(fetcher, nullptr);
        ASSERT_LT(fetcher->fetchObjects(sandbox->schema, CMFetchScope::Direct, CMFetchDetailLevel::Names), 1);
    }
    CMTable_PGSQL* table(const std::string& name) {
        for (CMTable_PGSQL* table : *sandbox->schema->getTables()) {
            if (table->name == name) return table;
        }
        return nullptr;
    }
    CMView_PGSQL* view(const std::string& name) {
        for (CMView_PGSQL* view : *sandbox->schema->getViews()) {
            if (view->name == name) return view;
        }
        return nullptr;
    }
    std::string scalar(const std::string& sql) {
        PgResult result = exec(sql);
        return PQgetvalue(result.get(), 0, 0);
    }
    bool relationExists(const std::string& name) {
        return scalar("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
                      "n.nspname = '" + schema() + "' AND c.relname = '" + name + "'") == "1";
    }
    bool errorCentreHolds(std::int32_t number) {
        std::string code, message;
        return app->getErrorCenterFactory()->getShared()->getError(number, code, message);
    }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<HeldSession> held;
};

TEST_F(ControllerActionsTest, MixedDeletionListDropsOnlyTheFirstElementsType) {
    exec("CREATE TABLE a (id int)");
    exec("CREATE TABLE b (id int)");
    exec("CREATE VIEW v AS SELECT 1 AS one");
    fetch(ObjectType::CMTable_PGSQL);
    fetch(ObjectType::CMView_PGSQL);
    CMTable_PGSQL* a = table("a");
    CMTable_PGSQL* b = table("b");
    CMView_PGSQL* v = view("v");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(v, nullptr);
    Recorder errors(app, CSNotificationName::UIPopError);

    EXPECT_TRUE(controller.deleteObjects({a, v, b}, false));
    EXPECT_FALSE(relationExists("a"));
    EXPECT_FALSE(relationExists("b"));
    EXPECT_TRUE(relationExists("v"));
    EXPECT_EQ(table("a"), nullptr);
    EXPECT_EQ(table("b"), nullptr);
    EXPECT_EQ(view("v"), v);
    // Taken out of the tree but kept alive by the garbage centre: a window still holding them may read them.
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(b->name, "b");
    EXPECT_TRUE(errors.subjects.empty());
}

TEST_F(ControllerActionsTest, EmptyListsAreDoneAndAListWithoutAFirstObjectFails) {
    Recorder errors(app, CSNotificationName::UIPopError);
    Recorder begins(app, CSNotificationName::CSOperationBegin);
    const std::vector<CMObject*> none;
    const std::vector<CMObject*> nullFirst{nullptr, sandbox->schema};
    EXPECT_TRUE(controller.deleteObjects(none, false));
    EXPECT_TRUE(controller.emptyObjects(none));
    EXPECT_TRUE(controller.truncateObjects(none));
    EXPECT_FALSE(controller.deleteObjects(nullFirst, false));
    EXPECT_FALSE(controller.emptyObjects(nullFirst));
    EXPECT_FALSE(controller.truncateObjects(nullFirst));
    EXPECT_FALSE(controller.deleteObject(nullptr, false));
    EXPECT_FALSE(controller.renameObject(nullptr, "x"));
    // No recycle bin in any server kind served here: nothing to purge or restore, nothing posted.
    EXPECT_TRUE(controller.purgeObjects({sandbox->schema}));
    EXPECT_TRUE(controller.purgeAllObjectsInSchema(sandbox->schema, false));
    EXPECT_TRUE(controller.flashbackObjects({sandbox->schema}));
    EXPECT_TRUE(errors.subjects.empty());
    EXPECT_TRUE(begins.subjects.empty());
}

TEST_F(ControllerActionsTest, FailedDeletionReportsWithoutSubjectAndReadsTheListAgain) {
    exec("CREATE TABLE kept (id int)");
    fetch(ObjectType::CMTable_PGSQL);
    // Gone behind the model's back, and a table the model does not know yet.
    exec("DROP TABLE kept");
    exec("CREATE TABLE late (id int)");
    CMTable_PGSQL* kept = table("kept");
    ASSERT_NE(kept, nullptr);
    Recorder errors(app, CSNotificationName::UIPopError);
    Recorder refreshed(app, CSNotificationName::SchemaObjectListFetched, false);

    EXPECT_FALSE(controller.deleteObjects({kept}, false));
    ASSERT_EQ(errors.subjects.size(), 1U);
    EXPECT_EQ(errors.subjects[0], nullptr);
    EXPECT_NE(errors.texts[0].find("kept"), std::string::npos) << errors.texts[0];
    EXPECT_NE(table("late"), nullptr);
    EXPECT_EQ(table("kept"), nullptr);
    EXPECT_EQ(refreshed.subjects, std::vector<void*>{sandbox->schema});
}

TEST_F(ControllerActionsTest, EmptyTruncateAndRenameOneTable) {
    exec("CREATE TABLE t (id int)");
    exec("CREATE TABLE other (id int)");
    exec("INSERT INTO t SELECT generate_series(1, 4)");
    fetch(ObjectType::CMTable_PGSQL);
    CMTable_PGSQL* t = table("t");
    ASSERT_NE(t, nullptr);
    Recorder errors(app, CSNotificationName::UIPopError);

    EXPECT_TRUE(controller.emptyObject(t));
    EXPECT_EQ(scalar("SELECT count(*) FROM t"), "0");
    exec("INSERT INTO t VALUES (1)");
    EXPECT_TRUE(controller.truncateObjects({t, sandbox->schema}));
    EXPECT_EQ(scalar("SELECT count(*) FROM t"), "0");

    EXPECT_TRUE(controller.renameObject(t, "renamed"));
    EXPECT_EQ(t->name, "renamed");
    EXPECT_TRUE(relationExists("renamed"));
    // A name that is taken: the server refuses, the model keeps the name, the object is the error's subject.
    EXPECT_FALSE(controller.renameObject(t, "other"));
    EXPECT_EQ(t->name, "renamed");
    ASSERT_EQ(errors.subjects.size(), 1U);
    EXPECT_EQ(errors.subjects[0], t);
}

TEST_F(ControllerActionsTest, RunStatementAndDebugQuestionsOfRoutines) {
    exec("CREATE FUNCTION add_one(x int) RETURNS int LANGUAGE sql AS 'SELECT x + 1'");
    exec("CREATE VIEW v AS SELECT 1 AS one");
    fetch(ObjectType::CMFunction_PGSQL);
    fetch(ObjectType::CMView_PGSQL);
    ASSERT_EQ(sandbox->schema->getFunctions()->count(), 1U);
    CMFunction_PGSQL* function = sandbox->schema->getFunctions()->at(0);
    Recorder errors(app, CSNotificationName::UIPopError);

    const std::string statement = controller.objectRunStatement(function);
    EXPECT_EQ(statement.rfind("SELECT ", 0), 0U) << statement;
    EXPECT_NE(statement.find("add_one"), std::string::npos) << statement;
    EXPECT_EQ(controller.objectRunStatement(view("v")), "");
    EXPECT_EQ(controller.objectRunStatement(nullptr), "");

    // Only PL/pgSQL routines are debugged: asked quietly, the answer is no and nothing is left behind.
    const std::int32_t probe = app->getErrorCenterFactory()->getShared()->addError("probe", "probe");
    EXPECT_FALSE(controller.debugObjectPrepare(function, true));
    EXPECT_TRUE(errors.subjects.empty());
    EXPECT_FALSE(errorCentreHolds(probe + 1));
    EXPECT_FALSE(controller.debugObjectPrepare(view("v"), false));
    EXPECT_TRUE(errors.subjects.empty());
    EXPECT_FALSE(controller.debugObjectPrepare(function, false));
    ASSERT_EQ(errors.subjects.size(), 1U);
    EXPECT_EQ(errors.subjects[0], function);
    app->getErrorCenterFactory()->getShared()->removeError(probe);
}

TEST_F(ControllerActionsTest, SavedConnectionsArePastedMovedAndFlushed) {
    Recorder errors(app, CSNotificationName::UIPopError);
    CMProject* project = context.getLocalProject();
    const std::uint64_t before = project->getObjects()->count();
    // Only the cloud copies or moves connections: within the local space the paste succeeds and changes nothing.
    EXPECT_TRUE(controller.copyServer(sandbox->server, project, false));
    EXPECT_TRUE(controller.copyServer(sandbox->server, project, true));
    EXPECT_EQ(project->getObjects()->count(), before);
    EXPECT_EQ(sandbox->server->getParent(), project);
    EXPECT_TRUE(controller.flushServer(sandbox->server, 0));
    EXPECT_FALSE(controller.copyServer(sandbox->schema, project, false));  // not a connection
    EXPECT_FALSE(controller.flushServer(nullptr, 0));
    EXPECT_TRUE(errors.subjects.empty());
}

TEST_F(ControllerActionsTest, NameListsThroughTheMiscFetchers) {
    Recorder errors(app, CSNotificationName::UIPopError);
    bool success = false;
    const std::vector<std::string> databases =
        controller.fetchMiscList(sandbox->server, miPGCatalogs, nullptr, true, false, &success);
    EXPECT_TRUE(success);
    EXPECT_NE(std::find(databases.begin(), databases.end(), sandbox->catalog->name), databases.end());

    // The generic kind of databases turned into the PostgreSQL list.
    const std::vector<std::string> generic =
        controller.fetchMiscListOfObject(sandbox->catalog, NameListKind::Databases, true, nullptr);
    EXPECT_EQ(generic, databases);
    // Types are listed for PostgreSQL only: elsewhere nothing is asked and nothing posted.
    MySQLKindServer mysql;
    success = true;
    EXPECT_TRUE(controller.fetchMiscListWithStatus(&mysql, NameListKind::Types, nullptr, true, false, &success).empty());
    EXPECT_FALSE(success);

    // No fetcher for the kind: empty, unsuccessful, silent.
    success = true;
    EXPECT_TRUE(controller.fetchMiscList(sandbox->server, -1, nullptr, true, false, &success).empty());
    EXPECT_FALSE(success);
    EXPECT_TRUE(errors.subjects.empty());

    // A server that cannot be reached: quietly, only the flag tells; loudly, the server is the subject.
    CMServer_PGSQL unreachable;
    unreachable.name = "unreachable";
    unreachable.getSettings()->setHost("127.0.0.1");
    unreachable.getSettings()->setPort(1);
    unreachable.getSettings()->setUserName("nobody");
    const std::int32_t before = app->getErrorCenterFactory()->getShared()->addError("probe", "probe");
    success = true;
    controller.fetchMiscListWithStatus(&unreachable, NameListKind::Databases, nullptr, true, true, &success);
    EXPECT_FALSE(success);
    EXPECT_TRUE(errors.subjects.empty());
    const std::int32_t after = app->getErrorCenterFactory()->getShared()->addError("probe", "probe");
    for (std::int32_t number = before + 1; number < after; ++number) EXPECT_FALSE(errorCentreHolds(number));
    controller.fetchMiscListByKind(&unreachable, miPGCatalogs, true, nullptr);
    ASSERT_EQ(errors.subjects.size(), 1U);
    EXPECT_EQ(errors.subjects[0], &unreachable);
    app->getErrorCenterFactory()->getShared()->removeError(before);
    app->getErrorCenterFactory()->getShared()->removeError(after);
}

TEST(ControllerServices, InterfaceWorkAsRunningOperations) {
    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    CMServer_PGSQL subject;
    Recorder begins(app, CSNotificationName::CSOperationBegin);
    Recorder ends(app, CSNotificationName::CSOperationEnd);

    const std::int32_t id = controller.operationBegin("fetchDDL", &subject);
    EXPECT_EQ(controller.runningOperationId("fetchDDL", &subject), id);
    EXPECT_FALSE(controller.operationIsStopped(id));
    controller.operationEnd(id);
    EXPECT_EQ(begins.subjects, std::vector<void*>{&subject});
    EXPECT_EQ(begins.texts, std::vector<std::string>{"fetchDDL"});
    EXPECT_EQ(ends.subjects, std::vector<void*>{&subject});
    EXPECT_EQ(ends.texts, std::vector<std::string>{"fetchDDL"});
    EXPECT_TRUE(controller.operationIsStopped(id));
    controller.operationStop(id);  // ended already: nothing happens
    EXPECT_EQ(controller.runningOperationId("fetchDDL", &subject), -1);

    const std::int32_t first = controller.operationBegin("a", &subject);
    const std::int32_t second = controller.operationBegin("b", &subject);
    const std::int32_t unnamed = controller.operationBeginUnnamed();
    controller.operationStopAllOfObject(&subject);
    EXPECT_TRUE(controller.operationIsStopped(first));
    EXPECT_TRUE(controller.operationIsStopped(second));
    EXPECT_FALSE(controller.operationIsStopped(unnamed));
    controller.operationStop(unnamed);
    EXPECT_TRUE(controller.operationIsStopped(unnamed));
    for (std::int32_t each : {first, second, unnamed}) controller.operationEnd(each);
}

TEST(ControllerServices, RoleWordsAreExact) {
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"guest", 0}, {"member", 1}, {"owner", 2}, {"admin", 3}, {"Owner", 0}, {"", 0}, {"admin ", 0}, {"root", 0}};
    for (const auto& [word, code] : cases) EXPECT_EQ(projectMemberRoleFromString(word), code) << word;
}

TEST(ControllerServices, JsonFilesWithoutReports) {
    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    TempDir dir;
    const std::string path = (dir.path() / "a.json").string();
    const std::int32_t before = app->getErrorCenterFactory()->getShared()->addError("probe", "probe");
    EXPECT_EQ(controller.jsonReadFile(path), nullptr);
    EXPECT_EQ(controller.jsonReadFileSafely(path), nullptr);
    EXPECT_FALSE(controller.jsonWriteFile(nullptr, path));
    EXPECT_FALSE(controller.jsonWriteFile(controller.jsonReadFile(path), (dir.path() / "missing" / "b.json").string()));

    auto document = std::make_unique<COJson>(std::string(R"({"k":[1,"two"]})"));
    EXPECT_TRUE(controller.jsonWriteFileSafely(document.get(), path));
    COJson* back = controller.jsonReadFile(path);
    ASSERT_NE(back, nullptr);
    CCDivurur::jsonRelease(back);
    back = controller.jsonReadFileSafely(path);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(controller.jsonWriteFile(back, (dir.path() / "c.json").string()));
    CCDivurur::jsonRelease(back);
    const std::int32_t after = app->getErrorCenterFactory()->getShared()->addError("probe", "probe");
    std::string code, message;
    for (std::int32_t number = before + 1; number < after; ++number) {
        EXPECT_FALSE(app->getErrorCenterFactory()->getShared()->getError(number, code, message)) << number;
    }
    app->getErrorCenterFactory()->getShared()->removeError(before);
    app->getErrorCenterFactory()->getShared()->removeError(after);
}

}  // namespace
}  // namespace corelline::test
