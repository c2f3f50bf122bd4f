// The controller's navigation of the model tree, the identifier-cache holder, definition texts with their
// one-request-per-object guard, SQL text services and identifier-cache operations.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/CCDivurur.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSQLParser.h"
#include "engine/model/CMSQLSplitterResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMSnippet.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/SQLite3Library.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"

namespace corelline::test {
namespace {

// A server and a schema of another database kind (MySQL), whose identifier holder is the schema.
class OtherKindServer : public CMServer {
public:
    OtherKindServer() : CMServer(413) {}
    ~OtherKindServer() override = default;
    std::int32_t getServerType() const override { return 1; }
};

class OtherKindSchema : public CMSchema {
public:
    OtherKindSchema() : CMSchema(402) {}
    ~OtherKindSchema() override = default;
};

// A PostgreSQL tree: server "srv" > database "shop" > schema "public" > table "orders", and a role under the server.
class ControllerNavigationTest : public ::testing::Test {
protected:
    ControllerNavigationTest() {
        server.name = "srv";
        catalog = new CMCatalog_PGSQL;
        catalog->name = "shop";
        server.addObject(catalog);
        schema = new CMSchema_PGSQL;
        schema->name = "public";
        catalog->addObject(schema);
        table.name = "orders";
        table.setParent(schema);
        role.name = "reader";
        role.setParent(&server);
    }

    // Records the events of one name posted while it lives.
    struct Recorder {
        Recorder(ICSAppFactory* app, const char* name)
            : observer(app->getNotificationCenterFactory()->getShared()->addObserver(
                  name, nullptr, [this](std::string, void* subject, void*) { subjects.push_back(subject); })) {}
        std::vector<void*> subjects;
        std::unique_ptr<ICSObserver> observer;
    };

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    CMServer_PGSQL server;
    CMCatalog_PGSQL* catalog;
    CMSchema_PGSQL* schema;
    CMTable_PGSQL table;
    CMRole_PGSQL role;
};

TEST_F(ControllerNavigationTest, WalksFindTheNearestHolderOfEachClass) {
    EXPECT_EQ(CCDivurur::objectType(&table), table.getObjectType());
    EXPECT_EQ(CCDivurur::objectType(nullptr), 0);
    EXPECT_EQ(CCDivurur::objectServerType(&table), 2);
    EXPECT_EQ(CCDivurur::objectServer(&table), &server);
    EXPECT_EQ(CCDivurur::objectCatalog(&table), catalog);
    EXPECT_EQ(CCDivurur::objectSchema(&table), schema);
    EXPECT_EQ(CCDivurur::objectHolder(&table), schema);
    EXPECT_EQ(CCDivurur::objectHolder(schema), schema);
    EXPECT_EQ(CCDivurur::objectCatalog(&role), nullptr);
    EXPECT_EQ(CCDivurur::objectParent(&table), schema);
    EXPECT_EQ(CCDivurur::objectVirtualGroup(&table), nullptr);
    EXPECT_TRUE(CCDivurur::objectIsDescendantOf(&table, &server));
    EXPECT_TRUE(CCDivurur::objectIsDescendantOf(&table, &table));
    EXPECT_FALSE(CCDivurur::objectIsDescendantOf(&server, &table));
    EXPECT_FALSE(CCDivurur::objectIsDescendantOf(nullptr, &server));
    // Objects under no server, and objects that are no named objects.
    CMProject project;
    CMSnippet snippet;
    snippet.setParent(schema);  // a snippet's project is its parent, whatever that is
    EXPECT_EQ(CCDivurur::objectServerType(&project), 0);
    EXPECT_EQ(CCDivurur::objectServerVersion(&project), 0u);
    EXPECT_EQ(CCDivurur::objectProject(&snippet), schema);
    EXPECT_EQ(CCDivurur::objectProject(&project), &project);
    EXPECT_EQ(CCDivurur::objectServer(controller.contextObject()), nullptr);
    EXPECT_EQ(CCDivurur::objectParent(controller.contextObject()), nullptr);
}

TEST_F(ControllerNavigationTest, IdentifierCacheHolderByServerKind) {
    // The plain server does not own the holders added to it.
    auto otherSchemaOwner = std::make_unique<OtherKindSchema>();
    OtherKindServer otherServer;
    OtherKindSchema* otherSchema = otherSchemaOwner.get();
    otherServer.addObject(otherSchema);
    CMTable_PGSQL otherTable;
    otherTable.setParent(otherSchema);

    auto* postgres = new CMCatalog_PGSQL;  // the database the connection settings name ("postgres")
    postgres->name = "postgres";
    struct Case {
        const char* label;
        CMObject* object;
        bool accept;
        CMObject* expected;
    };
    const std::vector<Case> before = {
        {"table", &table, false, catalog},
        {"server without its settings' database", &server, true, &server},
        {"server without its settings' database, no server", &server, false, nullptr},
        {"role", &role, true, &server},
        {"role, no server", &role, false, nullptr},
        {"other kind's table", &otherTable, false, otherSchema},
        {"null", nullptr, true, nullptr},
    };
    for (const Case& c : before) EXPECT_EQ(CCCore::idCacheObtainFetchHolder(c.object, c.accept), c.expected) << c.label;
    server.addObject(postgres);
    EXPECT_EQ(CCCore::idCacheObtainFetchHolder(&server, false), postgres);
    // A role lies under the server, not under a database; the settings' database is looked for only for the server.
    EXPECT_EQ(CCCore::idCacheObtainFetchHolder(&role, false), nullptr);
    EXPECT_EQ(CCCore::idCacheObtainFetchHolder(&role, true), &server);
    EXPECT_EQ(controller.serverInitialCatalog(&table), nullptr);
}

// A fetcher for a test kind: counts its calls and answers a definition with surrounding blanks, or fails.
std::atomic<int> gDDLCalls{0};
std::atomic<std::int32_t> gDDLFailure{0};
constexpr std::int32_t kTestKind = 9817;

class DefinitionFetcher : public ICSObjectFetcher {
public:
    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string& ddl, bool) override {
        ++gDDLCalls;
        ddl = "\n\t CREATE THING x;\r\n";
        return gDDLFailure.load();
    }
    std::int32_t fetchObjects(CMBase*, int, int) override { return 0; }
};

class TestKindObject : public CMBase {
public:
    TestKindObject() : CMBase(kTestKind) {}
};

TEST_F(ControllerNavigationTest, DefinitionTextIsTrimmedGuardedAndReportsFailures) {
    ICSObjectFetcherFactory* fetchers = app->getObjectFetcherFactory();
    fetchers->registerFetcher(kTestKind, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
        return new DefinitionFetcher;
    });
    TestKindObject object;
    gDDLCalls = 0;
    EXPECT_EQ(controller.objectDDL(&object), "CREATE THING x;");
    EXPECT_EQ(gDDLCalls.load(), 1);

    // While a request for the object runs, another returns at once without fetching.
    ICSOperationCenter* operations = app->getOperationCenterFactory()->getShared();
    const std::int32_t running = operations->startOperation(CSOperationName::ObtainDDL, &object);
    EXPECT_EQ(controller.objectDDL(&object), "");
    EXPECT_EQ(gDDLCalls.load(), 1);
    operations->endOperation(running);

    // A failure is reported with the object and gives the empty text; the operation ends.
    Recorder errors(app, CSNotificationName::UIPopError);
    gDDLFailure = app->getErrorCenterFactory()->getShared()->addError("", "no definition");
    EXPECT_EQ(controller.objectDDL(&object), "");
    gDDLFailure = 0;
    EXPECT_EQ(errors.subjects, std::vector<void*>{&object});
    EXPECT_EQ(operations->findOperation(CSOperationName::ObtainDDL, &object), -1);
    // A kind without a fetcher, and objects that are no named objects, give the empty text.
    EXPECT_EQ(controller.objectDDL(controller.contextObject()), "");
    fetchers->registerFetcher(kTestKind, nullptr);
    EXPECT_EQ(controller.objectDDL(&object), "");
}

TEST_F(ControllerNavigationTest, QuotingByDatabaseKind) {
    struct Case {
        const char* operation;
        std::string text;
        std::int32_t kind;
        std::string expected;
    };
    const Case cases[] = {
        {"format", "a\"b", 2, "\"a\"\"b\""},
        {"format", "Orders", 2, "\"Orders\""},
        {"format", "a\"b", 1, "a\"b"},  // no helper for the kind: unchanged
        {"unquote", "\"", 2, "\""},
        {"unquote", "\"a\"\"b\"", 2, "a\"b"},
        {"unquote", "plain", 2, "plain"},
        {"if needed", "orders", 2, "orders"},
        {"if needed", "Orders", 2, "\"Orders\""},
        {"if needed", "Orders", 3, "Orders"},
    };
    for (const Case& c : cases) {
        const std::string op = c.operation;
        const std::string got = op == "format"     ? controller.sqlHelperFormat(c.text, c.kind)
                                : op == "unquote" ? controller.sqlHelperUnquote(c.text, c.kind)
                                                  : controller.sqlHelperQuoteIfNeeded(c.text, c.kind);
        EXPECT_EQ(got, c.expected) << c.operation << " " << c.text << " kind " << c.kind;
    }
    EXPECT_FALSE(CCDivurur::javaScriptUtilityComplete("db.", 3, nullptr));
}

TEST_F(ControllerNavigationTest, FieldTypeGuessesByDatabaseKind) {
    EXPECT_EQ(controller.fieldTypeGuess("customer_id", 2), "int4");
    EXPECT_EQ(controller.fieldTypeGuessNumber("varchar", 2), 255);
    EXPECT_EQ(controller.fieldTypeGuessNumber2("decimal", 2), 2);
    // MySQL has no guesser here.
    EXPECT_EQ(controller.fieldTypeGuess("customer_id", 1), "");
    EXPECT_EQ(controller.fieldTypeGuessNumber("varchar", 1), -1);
    EXPECT_EQ(controller.fieldTypeGuessNumber2("decimal", 1), -1);
}

TEST_F(ControllerNavigationTest, SplittingAndParserCaches) {
    CMSQLSplitterResult* none = controller.sqlSplit(2, nullptr, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->ranges->empty());
    EXPECT_EQ(controller.sqlSplitterResultStatementAt(none, 0, true), (std::pair<std::uint64_t, std::uint64_t>{0, 0}));
    CCDivurur::sqlSplitterResultRelease(none);

    const std::string text = "SELECT 1; SELECT 2;";
    CMSQLSplitterResult* result = controller.sqlSplit(2, text.data(), static_cast<std::int64_t>(text.size()));
    ASSERT_EQ(result->ranges->size(), 2u);
    const auto second = controller.sqlSplitterResultStatementAt(result, 12, false);
    const std::string statement = text.substr(second.first, second.second);
    EXPECT_NE(statement.find("SELECT 2"), std::string::npos);
    EXPECT_EQ(statement.find("SELECT 1"), std::string::npos);
    CCDivurur::sqlSplitterResultRelease(result);
    CCDivurur::sqlSplitterResultRelease(nullptr);

    const std::string query = "SELECT a FROM emp WHERE b";
    CMSQLParserCache* cache = CCDivurur::sqlParserCacheCreate(2);
    controller.sqlParserCacheParse(cache, query.data(), static_cast<std::int64_t>(query.size()));
    ASSERT_EQ(cache->entries.size(), 1u);  // one statement parsed into the cache
    EXPECT_EQ(cache->entries[0].length, static_cast<std::int64_t>(query.size()));
    EXPECT_EQ(controller.sqlParserCacheLookup(cache, -1), nullptr);
    EXPECT_EQ(controller.sqlParserCacheLookup(nullptr, 7), nullptr);
    controller.sqlParserCacheParse(cache, nullptr, 0);  // unchanged
    CCDivurur::sqlParserCacheRelease(cache);
    CCDivurur::sqlParserCacheRelease(nullptr);
}

TEST_F(ControllerNavigationTest, IdentifierCacheIsOffWithoutSQLiteAndGuardsFills) {
    ICSOperationCenter* operations = app->getOperationCenterFactory()->getShared();
    Recorder fetched(app, CSNotificationName::IDCacheFetched);
    Recorder begun(app, CSNotificationName::CSOperationBegin);
    if (!isSQLite3LibraryLoaded()) {
        EXPECT_EQ(controller.identifierCacheStateOfHolder(catalog), -1);
        EXPECT_EQ(controller.identifierCacheQuery(catalog, ~0u, [](STIdentifier&) {}), -1);
        controller.identifierCacheFetchHolder(schema);
        EXPECT_TRUE(fetched.subjects.empty());
        EXPECT_TRUE(begun.subjects.empty());
    }
    if (!loadSQLite3Library(kSQLite3DefaultLibrary)) GTEST_SKIP() << "no SQLite library on this system";

    // A fill of the catalog is running: a second one is dropped without posting.
    const std::int32_t running = operations->startOperation(CSOperationName::IDCacheFetch, catalog);
    controller.identifierCacheFetchHolder(schema);
    EXPECT_TRUE(fetched.subjects.empty());
    // Stopping the fills under the server stops that one.
    controller.stopIdentifierCacheFetchesOfChildren(&server);
    EXPECT_TRUE(operations->isOperationCancelled(running));
    operations->endOperation(running);

    // An empty schema name begins nothing.
    begun.subjects.clear();
    controller.identifierCacheFetchSchema(catalog, "");
    EXPECT_TRUE(begun.subjects.empty());
}

// A whole fill on the sandbox: a schema's fill goes to its database, which is the event's subject.
class ControllerIdentifierCacheServerTest : public PgTest {};

TEST_F(ControllerIdentifierCacheServerTest, FillOfASchemaPostsForItsDatabaseAndEnds) {
    if (!loadSQLite3Library(kSQLite3DefaultLibrary)) GTEST_SKIP() << "no SQLite library on this system";
    exec("CREATE TABLE " + schema() + ".orders (id int, placed date)");
    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    SandboxServer sandbox(app, &context, schema());
    std::vector<void*> subjects;
    std::unique_ptr<ICSObserver> observer(app->getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::IDCacheFetched, nullptr, [&](std::string, void* subject, void*) { subjects.push_back(subject); }));
    EXPECT_FALSE(controller.identifierCacheHasTooManyIdentifiers(sandbox.catalog));
    controller.identifierCacheFetchHolder(sandbox.schema);
    EXPECT_EQ(subjects, std::vector<void*>{sandbox.catalog});
    EXPECT_EQ(app->getOperationCenterFactory()->getShared()->findOperation(CSOperationName::IDCacheFetch, sandbox.catalog),
              -1);
}

TEST_F(ControllerIdentifierCacheServerTest, DefinitionOfASandboxTable) {
    exec("CREATE TABLE " + schema() + ".orders (id int PRIMARY KEY, placed date)");
    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    SandboxServer sandbox(app, &context, schema());
    CMTable_PGSQL table;
    table.name = "orders";
    table.setParent(sandbox.schema);
    const std::string ddl = controller.objectDDL(&table);
    EXPECT_NE(ddl.find("CREATE TABLE"), std::string::npos) << ddl;
    EXPECT_NE(ddl.find("\"" + schema() + "\".\"orders\""), std::string::npos) << ddl;
    ASSERT_FALSE(ddl.empty());
    EXPECT_NE(ddl.back(), '\n');
}

}  // namespace
}  // namespace corelline::test
