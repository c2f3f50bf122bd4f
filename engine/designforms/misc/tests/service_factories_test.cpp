// The small factories of the design-form core: which requests each serves, and that a product comes only from the
// maker registered for it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/designforms/misc/CSDesignFormServiceFactories.h"
#include "engine/model/CMContext.h"
#include "engine/objects/CSFunctionAction_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

// Stand-ins for products that are only ever compared, never used.
int maintainerSample = 0;
int postgresActionSample = 0;
int odbcActionSample = 0;

ICSObjectMaintainer* makeMaintainer(ICSAppFactory*, CMBase*) {
    return reinterpret_cast<ICSObjectMaintainer*>(&maintainerSample);
}
ICSFunctionAction* makePostgresAction(ICSAppFactory*, CMContext*) {
    return reinterpret_cast<ICSFunctionAction*>(&postgresActionSample);
}
ICSFunctionAction* makeODBCAction(ICSAppFactory*, CMContext*) {
    return reinterpret_cast<ICSFunctionAction*>(&odbcActionSample);
}

TEST(DesignFormServiceFactoriesTest, EachFactoryServesOnlyItsKinds) {
    CSAppFactory app;
    EXPECT_EQ(app.getDataPumpImportFormFactory()->create(), nullptr);
    EXPECT_EQ(app.getFirewallRuleFormFactory()->create(), nullptr);

    ICSObjectMaintainerFactory* maintainers = app.getObjectMaintainerFactory();
    EXPECT_EQ(maintainers->create(nullptr, 2), nullptr);
    maintainers->registerMaker(&makeMaintainer);
    EXPECT_EQ(maintainers->create(nullptr, 2), reinterpret_cast<ICSObjectMaintainer*>(&maintainerSample));
    for (std::int32_t kind : {1, 3, 7}) EXPECT_EQ(maintainers->create(nullptr, kind), nullptr) << kind;

    ICSFunctionActionFactory* actions = app.getFunctionActionFactory();
    actions->registerMaker(2, &makePostgresAction);
    actions->registerMaker(7, &makeODBCAction);
    // A maker for a kind the factory does not serve is not taken.
    actions->registerMaker(5, &makePostgresAction);
    EXPECT_EQ(actions->create(2, nullptr), reinterpret_cast<ICSFunctionAction*>(&postgresActionSample));
    EXPECT_EQ(actions->create(7, nullptr), reinterpret_cast<ICSFunctionAction*>(&odbcActionSample));
    EXPECT_EQ(actions->create(5, nullptr), nullptr);

    EXPECT_EQ(app.getDivururCloudCenterFactory()->create(nullptr), nullptr);
    EXPECT_EQ(app.getArchiveServiceFactory()->create(), nullptr);
}

// The engine's own function actions: deleting one through the interface the factory answers frees all of it.
TEST(DesignFormServiceFactoriesTest, FunctionActionsOfTheEngine) {
    CSAppFactory app;
    CMContext context;
    std::unique_ptr<ICSFunctionAction> postgres(app.getFunctionActionFactory()->create(2, &context));
    EXPECT_NE(dynamic_cast<CSFunctionAction_PGSQL*>(postgres.get()), nullptr);
    std::unique_ptr<ICSFunctionAction> plain(app.getFunctionActionFactory()->create(7, &context));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CSFunctionAction_PGSQL*>(plain.get()), nullptr);
    EXPECT_EQ(app.getFunctionActionFactory()->create(1, &context), nullptr);
}

}  // namespace
}  // namespace corelline::test
