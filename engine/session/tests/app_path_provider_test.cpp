// The application-path provider: folders by path type from the context's options, and per-object settings folders.
#include "engine/session/CSAppPathProvider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMOptions.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"

namespace corelline::test {
namespace {

class AppPathProviderTest : public ::testing::Test {
protected:
    AppPathProviderTest() {
        CSPropertyAccessorScope options(app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setString(CMOptions::PropLogFolder, "/logs", -1);
        options->setString(CMOptions::PropProfileFolder, "/line/Profiles", -1);
        options->setString(CMOptions::PropPostgreSQLProfileFolder, "/common/Profiles", -1);
        options->setString(CMOptions::PropSnippetFolder, "/common/Snippet", -1);
    }
    ~AppPathProviderTest() override { CSBridgeCallbacks::install({}); }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    std::unique_ptr<ICSAppPathProvider> provider{app->getAppPathProviderFactory()->create(&context)};
};

TEST_F(AppPathProviderTest, FoldersByTypeAndKind) {
    struct Case {
        std::int32_t type;
        std::int32_t kind;
        const char* path;
    };
    for (const Case& c : {Case{0, 0, ""}, Case{0, 2, "/common/Profiles"}, Case{1, 0, "/line/Profiles"},
                          Case{1, 2, "/common/Profiles"}, Case{1, 1, ""}, Case{2, 0, "/logs"},
                          Case{3, 0, "/line/Profiles"}, Case{4, 1, ""}, Case{4, 2, "/common/Profiles"},
                          Case{7, 2, "/common/Profiles"}, Case{8, 2, "/line/Profiles"}, Case{9, 0, "/line/Profiles"},
                          Case{10, 0, "/common/Snippet"}, Case{11, 0, ""}, Case{11, 2, "/common/Profiles"},
                          Case{12, 0, "/line/Profiles"}, Case{13, 0, "/line/Profiles"}, Case{15, 2, ""},
                          Case{16, 0, ""}, Case{17, 0, ""}, Case{-1, 2, ""}})
        EXPECT_EQ(provider->obtainPath(c.type, c.kind), c.path) << "type " << c.type << ", kind " << c.kind;
    EXPECT_EQ(provider->obtainPath(1), "/line/Profiles");
    EXPECT_EQ(provider->obtainPath(14), applicationBundleFolder());
}

TEST_F(AppPathProviderTest, NoContextMeansNoFolder) {
    std::unique_ptr<ICSAppPathProvider> bare(app->getAppPathProviderFactory()->create(nullptr));
    for (std::int32_t type = 0; type <= 16; ++type) EXPECT_EQ(bare->obtainPath(type, 2), "") << type;
}

TEST_F(AppPathProviderTest, ObjectSettingsFolders) {
    STBridgeCallbacks callbacks;
    callbacks.cloudAccount = [](std::string& account) { account = "acc-7"; };
    callbacks.applicationSupportFolder = [] { return std::string("/support/Common"); };
    CSBridgeCallbacks::install(callbacks);
    auto* local = new TestServer("local db");
    context.getLocalProject()->addObject(local);
    CountedProject* cloud = newCloudProject("Team", "owner-1", "proj-9");
    context.insertProject(cloud, -1);
    auto* shared = new TestServer("shared db");
    cloud->addObject(shared);
    CountedHolder unowned("no project", 0);

    EXPECT_EQ(provider->obtainPath(15, local), "/support/Common/Settings/0/0/PostgreSQL");
    EXPECT_EQ(provider->objectSettingsPath(shared), "/support/Common/Settings/acc-7/proj-9/PostgreSQL");
    EXPECT_EQ(provider->obtainPath(4, local), "/common/Profiles");
    EXPECT_EQ(provider->objectSettingsPath(&unowned).rfind("/support/Common/Settings/0/0", 0), 0u);
}

TEST_F(AppPathProviderTest, SharedProviderKeepsTheFirstContext) {
    CSAppPathProviderFactory factory(app);
    ICSAppPathProvider* first = factory.getShared(&context);
    CMContext other;
    EXPECT_EQ(factory.getShared(&other), first);
    EXPECT_EQ(factory.getSharedDefault(), first);
    EXPECT_EQ(first->obtainPath(2), "/logs");

    CSAppPathProviderFactory defaultFirst(app);
    ICSAppPathProvider* bare = defaultFirst.getSharedDefault();
    EXPECT_EQ(defaultFirst.getShared(&context), bare);
    EXPECT_EQ(bare->obtainPath(2), "");
    std::unique_ptr<ICSAppPathProvider> own(factory.create(&context));
    EXPECT_NE(own.get(), first);
}

}  // namespace
}  // namespace corelline::test
