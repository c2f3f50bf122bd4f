// Generic server, database and schema holders: server identifiers by kind, saved-query look-up with the holder's
// case rule, connection use counts, the walks to server, database and project, and what each level owns.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/tests/ModelTree.h"

namespace corelline::test {
namespace {

using ServerHoldersTest = LiveObjectTest;

TEST_F(ServerHoldersTest, UniqueIdentifierCarriesTheKindSuffix) {
    struct Case {
        std::int32_t kind;
        std::string name;
        std::string identifier;
    };
    const Case cases[] = {
        {0, "main", "main"},         {1, "main", "main_MYSQL"}, {2, "main", "main_PGSQL"},   {3, "main", "main_ORA"},
        {4, "main", "main_SQLITE"},  {5, "main", "main_MSSQL"}, {6, "main", "main_MARIADB"}, {7, "main", "main"},
        {8, "main", "main_MONGODB"}, {9, "main", "main"},       {2, "", "_PGSQL"},
    };
    for (const Case& c : cases) {
        TestServer server(c.name, c.kind);
        EXPECT_EQ(server.getUniqueIdentifier(), c.identifier) << "kind " << c.kind;
        EXPECT_EQ(server.getName(), c.name);
    }
}

TEST_F(ServerHoldersTest, ServersOfTwoKindsWithOneNameLiveSideBySide) {
    CountedProject project("local");
    auto* pg = new TestServer("prod", 2);
    auto* my = new TestServer("prod", 1);
    project.addObject(pg);
    project.addObject(my);
    EXPECT_NE(pg->getUniqueIdentifier(), my->getUniqueIdentifier());
    EXPECT_EQ(project.findHolder("prod", 2), pg);
    EXPECT_EQ(project.findHolder("prod", 1), my);
    EXPECT_EQ(pg->getProject(), &project);
}

TEST_F(ServerHoldersTest, FindQueryFollowsTheHolderCaseRule) {
    // A schema whose children compare without regard to case.
    class CaseBlindSchema : public TestSchema {
    public:
        bool isCaseSensitive() const override { return false; }
    };
    for (bool caseSensitive : {true, false}) {
        std::unique_ptr<TestSchema> schema(caseSensitive ? new TestSchema("s") : new CaseBlindSchema);
        EXPECT_EQ(schema->findQuery("report"), nullptr);  // no queries yet
        auto* lower = new CountedQuery("report");
        auto* upper = new CountedQuery("REPORT");
        schema->addQuery(lower);
        schema->addQuery(upper);
        EXPECT_EQ(schema->findQuery("REPORT"), caseSensitive ? upper : lower);
        EXPECT_EQ(schema->findQuery("report"), lower);
        EXPECT_EQ(schema->findQuery("Report"), caseSensitive ? nullptr : lower);
        EXPECT_EQ(schema->findObject(ObjectType::CMQuery, "REPORT"), caseSensitive ? upper : lower);
        EXPECT_EQ(lower->getParent(), schema.get());
    }
}

TEST_F(ServerHoldersTest, ConnectionUseCounts) {
    TestServer server("s");
    EXPECT_EQ(server.activeSessionCountRef()->load(), 0);
    EXPECT_FALSE(server.isOpenedRef()->load());
    server.incrementActiveSessions();
    server.incrementActiveSessions();
    server.decrementActiveSessions();
    EXPECT_EQ(server.activeSessionCountRef()->load(), 1);
    server.setOpened(true);
    EXPECT_TRUE(server.isOpenedRef()->load());
    EXPECT_EQ(server.getServerVersion(), 0u);
    EXPECT_EQ(server.getServerSettings(), nullptr);
    EXPECT_EQ(server.copy(), nullptr);
    EXPECT_TRUE(server.syncUserName && server.syncSSHUserName && server.syncHTTPUserName && server.flag33);
}

TEST_F(ServerHoldersTest, WalksUpToServerDatabaseAndProject) {
    CountedProject project;
    auto* server = new TestServer("srv");
    auto* catalog = new TestCatalog("db");
    auto* schema = new TestSchema("public");
    auto* direct = new TestSchema("flat");  // a schema held by the server itself
    project.addObject(server);
    server->addObject(catalog);
    server->addObject(direct);
    catalog->addObject(schema);
    EXPECT_EQ(schema->getServer(), server);
    EXPECT_EQ(schema->getCatalog(), catalog);
    EXPECT_EQ(schema->getProject(), &project);
    EXPECT_EQ(catalog->getServer(), server);
    EXPECT_EQ(direct->getCatalog(), nullptr);
    EXPECT_EQ(direct->getServer(), server);
    EXPECT_EQ(catalog->copy(), nullptr);
    EXPECT_EQ(schema->copy(), nullptr);
    TestCatalog loose;
    EXPECT_EQ(loose.getServer(), nullptr);
    EXPECT_EQ(loose.getProject(), nullptr);
}

TEST_F(ServerHoldersTest, ListChangesAndOwnership) {
    auto* keptProfile = new CountedQueryExportProfile("kept");
    auto* keptReport = new CountedReport("kept");
    {
        TestCatalog catalog("db");
        auto* first = new CountedQueryExportProfile("first");
        catalog.insertQueryExportProfile(first, -1);
        catalog.insertQueryExportProfile(keptProfile, 0);
        catalog.insertQueryExportProfile(new CountedQueryExportProfile("last"), 7);
        EXPECT_EQ(catalog.getQueryExportProfiles()->at(0), keptProfile);
        EXPECT_EQ(catalog.getQueryExportProfiles()->at(2)->name, "last");
        EXPECT_EQ(first->getParent(), &catalog);
        catalog.removeQueryExportProfile(keptProfile);
        EXPECT_EQ(catalog.getQueryExportProfiles()->count(), 2u);

        TestSchema schema("s");
        schema.addReport(keptReport);
        auto* group = new CountedGroup("g");
        schema.insertReportGroup(group, -1);
        schema.removeReport(keptReport);
        schema.removeReportGroup(group);
        schema.removeBackupGroup(group);  // not in that list: nothing changes
        EXPECT_EQ(schema.getReports()->count(), 0u);
        EXPECT_EQ(keptReport->getParent(), &schema);
        delete group;
    }
    // The catalog deleted its two remaining profiles; the removed ones are the caller's.
    EXPECT_EQ(LiveObjects::count, 2);
    delete keptProfile;
    delete keptReport;
}

}  // namespace
}  // namespace corelline::test
