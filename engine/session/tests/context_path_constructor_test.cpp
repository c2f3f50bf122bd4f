// Resolving path keys back into the holders of a context: projects by kind and identifier or by name and owner,
// servers with and without regard to case, the walk down to database and schema with its failures, missing levels
// created on request, and the fetches the walk asks for level by level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMHolderPath.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/session/CSContextPathConstructor.h"

namespace corelline::test {
namespace {

class ContextPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        cloud = newCloudProject("Team", "acct", "p-1");
        context.insertProject(cloud, -1);
        server = new TestServer("Prod");
        cloud->addObject(server);
        catalog = new TestCatalog("sales");
        server->addObject(catalog);
        schema = new TestSchema("public");
        catalog->addObject(schema);
        local = new TestServer("shop", 1);
        context.getLocalProject()->addObject(local);
        direct = new TestSchema("orders", ObjectType::CMSchema_MYSQL);
        local->addObject(direct);
    }

    // The message stored under an error number (taken out of the centre).
    std::string message(std::int32_t number) {
        std::string code;
        std::string text;
        factory.getErrorCenterFactory()->getShared()->takeError(number, code, text);
        return text;
    }

    CSAppFactory factory;
    CMContext context;
    CSContextPathConstructor paths{&factory, &context};
    CountedProject* cloud = nullptr;
    TestServer* server = nullptr;
    TestCatalog* catalog = nullptr;
    TestSchema* schema = nullptr;
    TestServer* local = nullptr;
    TestSchema* direct = nullptr;
};

TEST_F(ContextPathTest, ProjectsByKindOrByNameAndOwner) {
    CMProject* project = nullptr;
    EXPECT_EQ(paths.findProjectOfType(1, "p-1", project), 0);
    EXPECT_EQ(project, cloud);
    EXPECT_EQ(paths.findProjectOfType(0, "p-1", project), 0);
    EXPECT_EQ(project, context.getLocalProject());
    EXPECT_EQ(paths.findProject("", "", project), 0);
    EXPECT_EQ(project, context.getLocalProject());
    EXPECT_EQ(paths.findProject("Team", "acct", project), 0);
    EXPECT_EQ(project, cloud);

    for (auto attempt :
         {+[](ICSContextPathConstructor&p, CMProject*&out) { return p.findProjectOfType(2, "", out); },
          +[](ICSContextPathConstructor&p, CMProject*&out) { return p.findProjectOfType(1, "P-1", out); },
          +[](ICSContextPathConstructor&p, CMProject*&out) { return p.findProject("Team", "", out); }}) {
        project = cloud;
        const std::int32_t number = attempt(paths, project);
        EXPECT_NE(number, 0);
        EXPECT_EQ(project, nullptr);
        EXPECT_EQ(message(number), "Failed to locate project");
    }
}

TEST_F(ContextPathTest, ServerLookupIgnoresCaseButTheWalkDoesNot) {
    CMServer* found = nullptr;
    EXPECT_EQ(paths.findServerOfKind(cloud, "prod", 2, found), 0);
    EXPECT_EQ(found, server);
    EXPECT_EQ(paths.findServerByName(cloud, "PROD", found), 0);
    EXPECT_EQ(found, server);
    EXPECT_EQ(message(paths.findServerOfKind(cloud, "prod", 1, found)), "Failed to locate server");
    EXPECT_EQ(found, nullptr);

    CMHolder* object = nullptr;
    EXPECT_EQ(paths.locateInHolder(cloud, "Prod", 2, "", "", object, false, false), 0);
    EXPECT_EQ(object, server);
    EXPECT_EQ(message(paths.locateInHolder(cloud, "prod", 2, "", "", object, false, false)), "Failed to locate server");
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(paths.locateInHolder(cloud, "", 2, "sales", "public", object, false, false),
              0);  // no server name: the holder
    EXPECT_EQ(object, cloud);
}

TEST_F(ContextPathTest, WalkDownToDatabaseAndSchema) {
    struct Case {
        std::string database;
        std::string schemaName;
        CMHolder* expected;
        std::string failure;
    };
    const Case cases[] = {
        {"sales", "public", schema, ""},
        {"sales", "", catalog, ""},
        {"", "public", server, ""},  // a schema without a database ends at the server
        {"SALES", "public", server, "Failed to locate holder"},
        {"sales", "Public", catalog, "Failed to locate holder"},  // keeps the deepest level found
        {"other", "", server, "Failed to locate holder"},
    };
    for (const Case& c : cases) {
        CMHolder* object = nullptr;
        const std::int32_t number = paths.locateInProjectOfType(1, "p-1", "Prod", 2, c.database, c.schemaName, object);
        EXPECT_EQ(object, c.expected) << c.database << "/" << c.schemaName;
        EXPECT_EQ(number == 0 ? std::string() : message(number), c.failure) << c.database << "/" << c.schemaName;
    }
}

TEST_F(ContextPathTest, KindsWithoutDatabasesHoldTheirSchemas) {
    CMHolder* object = nullptr;
    EXPECT_EQ(paths.locateInProject("", "", "shop", 1, "ignored", "orders", object), 0);
    EXPECT_EQ(object, direct);
    EXPECT_EQ(message(paths.locateInProject("", "", "shop", 1, "", "missing", object)), "Failed to locate holder");
    EXPECT_EQ(object, local);
}

TEST_F(ContextPathTest, FindByTemplateChecksThatTheParentKeepsThatKind) {
    TestCatalog wanted("sales");
    CMHolder* holder = nullptr;
    EXPECT_EQ(paths.findHolder(server, &wanted, holder, false), 0);
    EXPECT_EQ(holder, catalog);
    // A PostgreSQL database keeps no databases, and a schema keeps no schedules.
    EXPECT_EQ(message(paths.findHolder(catalog, &wanted, holder, false)), "Invalid holder");
    CountedSchedule job("job");
    CMBase* object = nullptr;
    EXPECT_EQ(message(paths.findObject(schema, &job, object, false)), "Invalid object");
    EXPECT_EQ(message(paths.findObject(&context, &job, object, false)), "Failed to locate object");
    context.insertSchedule(new CountedSchedule("job"), -1);
    EXPECT_EQ(paths.findObject(&context, &job, object, false), 0);
    EXPECT_EQ(object->name, "job");
}

TEST_F(ContextPathTest, PathMadeFromAnObjectResolvesBackToItsHolder) {
    for (CMHolder* start : {static_cast<CMHolder*>(schema), static_cast<CMHolder*>(catalog),
                            static_cast<CMHolder*>(server), static_cast<CMHolder*>(direct)}) {
        CMHolderPath path;
        path.makeFromObject(start);
        CMHolder* object = nullptr;
        EXPECT_EQ(paths.locateInProjectOfType(path.projectKind, path.projectId, path.serverName, path.serverType,
                                              path.catalogName, path.schemaName, object),
                  0);
        EXPECT_EQ(object, start) << start->name;
    }
}

TEST_F(ContextPathTest, CreatingAddsMissingDatabasesAndSchemasOnce) {
    CMHolder* object = nullptr;
    ASSERT_EQ(paths.locateInProjectOfTypeCreating(1, "p-1", "Prod", 2, "sales", "audit", object), 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getObjectType(), ObjectType::CMSchema_PGSQL);
    EXPECT_EQ(object->name, "audit");
    EXPECT_EQ(object->getParent(), catalog);
    CMHolder* again = nullptr;
    EXPECT_EQ(paths.locateInProjectOfTypeCreating(1, "p-1", "Prod", 2, "sales", "audit", again), 0);
    EXPECT_EQ(again, object);
    EXPECT_EQ(catalog->getHolders()->count(), 2u);

    // Names compare exactly: another letter case is another database.
    ASSERT_EQ(paths.locateInProjectCreating("Team", "acct", "Prod", 2, "SALES", "", object), 0);
    EXPECT_NE(object, catalog);
    EXPECT_EQ(object->getParent(), server);

    ASSERT_EQ(paths.locateInProjectOfTypeCreating(1, "p-1", "Prod", 2, "fresh", "s1", object), 0);
    EXPECT_EQ(object->name, "s1");
    EXPECT_EQ(object->getParent()->name, "fresh");
    EXPECT_EQ(object->getParent()->getObjectType(), ObjectType::CMCatalog_PGSQL);
    EXPECT_EQ(server->getHolders()->count(), 3u);

    // A schema without a database still ends at the server, and servers are never made.
    const std::uint64_t before = server->getHolders()->count();
    EXPECT_EQ(paths.locateInProjectOfTypeCreating(1, "p-1", "Prod", 2, "", "loose", object), 0);
    EXPECT_EQ(object, server);
    EXPECT_EQ(server->getHolders()->count(), before);
    EXPECT_EQ(message(paths.locateInProjectOfTypeCreating(1, "p-1", "Nope", 2, "sales", "", object)),
              "Failed to locate server");
    EXPECT_EQ(message(paths.locateInProjectOfTypeCreating(7, "p-1", "Prod", 2, "sales", "", object)),
              "Failed to locate project");

    // Without creating nothing is added.
    EXPECT_EQ(message(paths.locateInProjectOfType(1, "p-1", "Prod", 2, "sales", "other", object)),
              "Failed to locate holder");
    EXPECT_EQ(catalog->getHolders()->count(), 2u);
}

TEST_F(ContextPathTest, FindOrAddObjectCopiesTheTemplate) {
    CMCatalog_PGSQL wanted;
    wanted.name = "reports";
    CMBase* object = nullptr;
    ASSERT_EQ(paths.findOrAddObject(server, &wanted, object), 0);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object, &wanted);
    EXPECT_EQ(object->name, "reports");
    EXPECT_EQ(object->getParent(), server);
    CMBase* same = nullptr;
    EXPECT_EQ(paths.findOrAddObject(server, &wanted, same), 0);
    EXPECT_EQ(same, object);
}

// Fetchers that record what the walk asks of them; the database list brings "fetched" and the schema list of a
// database brings "public", as a server would.
struct FetchLog {
    static std::vector<std::string>& calls() {
        static std::vector<std::string> log;
        return log;
    }
    static int& failingKind() {
        static int kind = -1;
        return kind;
    }
};

template <int Kind>
class RecordingFetcher final : public ICSObjectFetcher {
public:
    static ICSObjectFetcher* make(ICSAppFactory*, CMContext*) { return new RecordingFetcher; }
    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override {
        FetchLog::calls().push_back(std::to_string(Kind) + ":" + container->name + ":" + std::to_string(scope) + ":" +
                                    std::to_string(detail));
        if (Kind == FetchLog::failingKind()) return 77;
        auto* holder = dynamic_cast<CMHolder*>(container);
        if (Kind == ObjectType::CMCatalog_PGSQL && container->getObjectType() == ObjectType::CMServer_PGSQL &&
            holder->findObject(Kind, "fetched") == nullptr) {
            holder->addObject(new TestCatalog("fetched"));
        }
        if (Kind == ObjectType::CMSchema_PGSQL && container->getObjectType() == ObjectType::CMCatalog_PGSQL &&
            holder->findObject(Kind, "public") == nullptr) {
            holder->addObject(new TestSchema("public"));
        }
        return 0;
    }
};

class FetchingPathTest : public ContextPathTest {
protected:
    void SetUp() override {
        ContextPathTest::SetUp();
        FetchLog::calls().clear();
        FetchLog::failingKind() = -1;
        ICSObjectFetcherFactory* fetchers = factory.getObjectFetcherFactory();
        fetchers->registerFetcher(ObjectType::CMServer_PGSQL, &RecordingFetcher<ObjectType::CMServer_PGSQL>::make);
        fetchers->registerFetcher(ObjectType::CMCatalog_PGSQL, &RecordingFetcher<ObjectType::CMCatalog_PGSQL>::make);
        fetchers->registerFetcher(ObjectType::CMSchema_PGSQL, &RecordingFetcher<ObjectType::CMSchema_PGSQL>::make);
    }
};

TEST_F(FetchingPathTest, EachLevelIsFetchedBeforeItIsSearched) {
    CMHolder* object = nullptr;
    ASSERT_EQ(paths.locateInProjectOfTypeFetching(1, "p-1", "Prod", 2, "fetched", "public", object), 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "public");
    EXPECT_EQ(object->getParent()->name, "fetched");
    EXPECT_EQ(FetchLog::calls(), (std::vector<std::string>{"418:Prod:0:2", "21:Prod:0:0", "21:fetched:0:2",
                                                           "406:fetched:0:0", "406:public:0:2"}));
}

TEST_F(FetchingPathTest, FetchFailureEndsTheWalkWithItsCode) {
    FetchLog::failingKind() = ObjectType::CMSchema_PGSQL;
    CMHolder* object = nullptr;
    EXPECT_EQ(paths.locateInProjectFetching("Team", "acct", "Prod", 2, "sales", "public", object), 77);
    EXPECT_EQ(object, catalog);
}

TEST_F(FetchingPathTest, FetchAndFindObject) {
    CMCatalog_PGSQL database;
    database.name = "fetched";
    CMBase* object = nullptr;
    EXPECT_EQ(paths.fetchAndFindObject(server, &database, object), 0);
    EXPECT_EQ(object->name, "fetched");
    EXPECT_EQ(FetchLog::calls().back(), "21:Prod:0:3");

    CMSchema_PGSQL schemaTemplate;
    schemaTemplate.name = "public";
    EXPECT_EQ(message(paths.fetchAndFindObject(server, &schemaTemplate, object)), "Invalid Holder");
    EXPECT_EQ(object, nullptr);
    FetchLog::failingKind() = ObjectType::CMSchema_PGSQL;
    EXPECT_EQ(paths.fetchAndFindObject(catalog, &schemaTemplate, object), 77);
}

}  // namespace
}  // namespace corelline::test
