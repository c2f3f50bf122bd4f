// Resolving path keys back into the holders of a context: projects by kind and identifier or by name and owner,
// servers with and without regard to case, and the walk down to database and schema with its failures.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMHolderPath.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSContextPathConstructor.h"
#include "engine/runtime/ICSErrorCenter.h"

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

}  // namespace
}  // namespace corelline::test
