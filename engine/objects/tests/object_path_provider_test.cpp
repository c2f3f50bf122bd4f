// Object paths and settings folders: unique new settings folders, the database and schema levels, names that
// would leave their folder, project file folders and the paths of names.
#include "engine/objects/CSObjectPathProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

// A signed-in cloud centre with a fixed account.
class SignedInCloud final : public ICSDivururCloudCenter {
public:
    bool isSignedIn() override { return true; }
    std::string accountIdentifier() override { return "account-7"; }
    ICSDivururCloudAction* cloudAction() override { return nullptr; }
};

class ObjectPathTest : public ::testing::Test {
protected:
    ObjectPathTest() {
        STBridgeCallbacks callbacks;
        callbacks.applicationSupportFolder = [] { return std::string("/support"); };
        CSBridgeCallbacks::install(callbacks);
        CSPropertyAccessorScope options(&app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setString(CMOptions::PropSnippetFolder, "/support/Snippet", -1);
    }
    ~ObjectPathTest() override { CSBridgeCallbacks::install({}); }

    CMServer_PGSQL* addServer(CMProject* project, const std::string& name, const std::string& folder) {
        auto* server = new CMServer_PGSQL;
        server->name = name;
        server->getSettings()->setSavePath(folder);
        project->addObject(server);
        return server;
    }
    std::unique_ptr<ICSObjectPathProvider> provider(std::int32_t code) {
        return std::unique_ptr<ICSObjectPathProvider>(app.getObjectPathProviderFactory()->create(code));
    }

    CSAppFactory app;
    CMContext context;
    const std::string settingsBase = "/support/Settings/0/0/PostgreSQL";
};

TEST_F(ObjectPathTest, ANewSettingsFolderSkipsFoldersTakenIgnoringCase) {
    addServer(context.getLocalProject(), "Sales", settingsBase + "/sales");
    auto* cloud = new CMProject;
    cloud->kind = CMProject::KindCloud;
    context.insertProject(cloud, -1);
    addServer(cloud, "other", settingsBase + "/SALES 2");
    CMServer_PGSQL* fresh = addServer(context.getLocalProject(), "Sales", "");

    EXPECT_EQ(provider(ObjectType::CMServer_PGSQL)->obtainNewSettingsPath(fresh), settingsBase + "/Sales 3");
    auto* unique = addServer(context.getLocalProject(), "Stock", "");
    EXPECT_EQ(provider(ObjectType::CMServer_PGSQL)->obtainNewSettingsPath(unique), settingsBase + "/Stock");
}

struct NameCase {
    const char* name;
    const char* component;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class PathComponentTest : public ObjectPathTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PathComponentTest, EveryNameIsOneFolderLevelUnderItsBase) {
    const NameCase& c = GetParam();
    CMServer_PGSQL* server = addServer(context.getLocalProject(), c.name, "");
    const std::string fresh = provider(ObjectType::CMServer_PGSQL)->obtainNewSettingsPath(server);
    EXPECT_EQ(fresh, settingsBase + "/" + c.component);

    server->getSettings()->setSavePath("/conn");
    auto* catalog = new CMCatalog_PGSQL;
    catalog->name = c.name;
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    schema->name = c.name;
    catalog->addSchema(schema);
    EXPECT_EQ(provider(ObjectType::CMSchema_PGSQL)->obtainSettingsPath(schema),
              std::string("/conn/") + c.component + "/" + c.component);
}

INSTANTIATE_TEST_SUITE_P(Names, PathComponentTest,
                         ::testing::Values(NameCase{"plain name", "plain name"}, NameCase{"50%", "50%"},
                                           NameCase{"..", "%2E%2E"}, NameCase{".", "%2E"},
                                           NameCase{"../../etc", "%2E%2E%2F%2E%2E%2Fetc"},
                                           NameCase{"a/b", "a%2Fb"}, NameCase{"5%/x", "5%25%2Fx"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ObjectPathTest, NulInsideANameIsEncoded) {
    EXPECT_EQ(encodePathComponent(std::string("a\0b", 3)), "a%00b");
}

TEST_F(ObjectPathTest, SettingsPathOfASchemaAndOfAServerWithoutFolder) {
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "main", "/folders/main");
    auto* catalog = new CMCatalog_PGSQL;
    catalog->name = "shop";
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "public";
    catalog->addSchema(schema);
    EXPECT_EQ(provider(ObjectType::CMSchema_PGSQL)->obtainSettingsPath(schema), "/folders/main/shop/public");
    EXPECT_EQ(provider(ObjectType::CMCatalog_PGSQL)->obtainSettingsPath(catalog), "/folders/main/shop");

    server->getSettings()->setSavePath("");
    EXPECT_EQ(provider(ObjectType::CMSchema_PGSQL)->obtainSettingsPath(schema), "shop/public");
}

TEST_F(ObjectPathTest, FileFoldersOfLocalAndCloudProjects) {
    CMBase snippet(ObjectType::CMSnippet);
    snippet.setParent(context.getLocalProject());
    EXPECT_EQ(provider(ObjectType::CMProject)->obtainFileFolderPath(&snippet), "/support/Snippet/0/0/General");

    CMServer_PGSQL* local = addServer(context.getLocalProject(), "main", "");
    EXPECT_EQ(provider(ObjectType::CMServer_PGSQL)->obtainFileFolderPath(local), "/support/Snippet/0/0/PostgreSQL");

    auto* cloud = new CMProject;
    cloud->kind = CMProject::KindCloud;
    cloud->cloudProjectId = "../escape";
    context.insertProject(cloud, -1);
    CMServer_PGSQL* shared = addServer(cloud, "shared", "");
    SignedInCloud signedIn;
    app.getDivururIDCenterFactory()->registerCloudCenter(&signedIn);
    EXPECT_EQ(provider(ObjectType::CMServer_PGSQL)->obtainFileFolderPath(shared),
              "/support/Snippet/account-7/%2E%2E%2Fescape/PostgreSQL");
    app.getDivururIDCenterFactory()->registerCloudCenter(nullptr);
}

TEST_F(ObjectPathTest, ObjectPathsJoinTheNamesOfTheParents) {
    context.getLocalProject()->name = "Local";
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "main", "");
    auto* catalog = new CMCatalog_PGSQL;
    catalog->name = "shop";
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "public";
    catalog->addSchema(schema);

    const std::string root = "do not return empty string, it is very dangerous";
    EXPECT_EQ(provider(ObjectType::CMContext)->obtainObjectPath(&context), root);
    EXPECT_EQ(provider(ObjectType::CMProject)->obtainObjectPath(context.getLocalProject()), root + "\\Local");
    // A PostgreSQL server has no key of its own, whatever object it is asked for; the levels below join to it.
    for (CMBase* object : std::initializer_list<CMBase*>{server, catalog, &context}) {
        EXPECT_EQ(provider(ObjectType::CMServer_PGSQL)->obtainObjectPath(object), "No key available");
    }
    EXPECT_EQ(provider(ObjectType::CMSchema_PGSQL)->obtainObjectPath(schema), "No key available\\shop\\public");
}

TEST_F(ObjectPathTest, OnlyTheKindsWithPathsGetAProvider) {
    for (std::int32_t code : {21, 47, 270, 372, 377, 406, 416, 418}) EXPECT_NE(provider(code), nullptr) << code;
    for (std::int32_t code : {0, 22, 139, 547}) EXPECT_EQ(provider(code), nullptr) << code;
}

}  // namespace
}  // namespace corelline::test
