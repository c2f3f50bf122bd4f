// The small factories whose products this system does not make answer null, and the follow-up record base.
#include "engine/objects/CSUnservedKindFactories.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMContext.h"
#include "engine/model/CMJumpFollowUpInfo.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(UnservedKindFactoriesTest, EveryProductIsNull) {
    CSAppFactory app;
    CMContext context;
    for (std::int32_t code : {ObjectType::CMTable_PGSQL, ObjectType::CMView_PGSQL, ObjectType::Unknown}) {
        EXPECT_EQ(app.getRecycleBinObjectActionFactory()->create(code, &context), nullptr);
        EXPECT_EQ(app.getPackageActionFactory()->create(code, &context), nullptr);
        EXPECT_EQ(app.getMaterializedViewLogActionFactory()->create(code, &context), nullptr);
    }
    for (ICSUnservedFormFactory* forms : {static_cast<ICSUnservedFormFactory*>(app.getSQLServerBackupFormFactory()),
                                          static_cast<ICSUnservedFormFactory*>(app.getSQLServerRestoreFormFactory()),
                                          static_cast<ICSUnservedFormFactory*>(app.getServerFileBrowserFormFactory()),
                                          static_cast<ICSUnservedFormFactory*>(app.getAggregateBuilderFormFactory())}) {
        EXPECT_EQ(forms->create(&context, nullptr), nullptr);
    }
}

TEST(UnservedKindFactoriesTest, PathProvidersOnlyForKindsWithPaths) {
    CSAppFactory app;
    for (std::int32_t code : {ObjectType::CMTable_PGSQL, ObjectType::CMTableNormal_PGSQL, ObjectType::CMView_PGSQL}) {
        EXPECT_EQ(app.getObjectPathProviderFactory()->create(code), nullptr);
    }
    for (std::int32_t code :
         {ObjectType::CMCatalog_PGSQL, ObjectType::CMContext, ObjectType::CMModel, ObjectType::CMProject,
          ObjectType::CMQuery, ObjectType::CMSchema_PGSQL, ObjectType::CMServer_ODBC, ObjectType::CMServer_PGSQL}) {
        std::unique_ptr<ICSObjectPathProvider> provider(app.getObjectPathProviderFactory()->create(code));
        EXPECT_NE(provider, nullptr) << code;
    }
}

TEST(UnservedKindFactoriesTest, BaseFollowUpRecord) {
    CMJumpFollowUpInfo base;
    EXPECT_EQ(base.getObjectType(), 254);
    EXPECT_EQ(base.clone(), nullptr);
    CMJumpFollowUpInfo carried(ObjectType::CMQueryJumpFollowUpInfo);
    EXPECT_EQ(carried.getObjectType(), ObjectType::CMQueryJumpFollowUpInfo);
    EXPECT_TRUE(base.isSameAs(CMJumpFollowUpInfo()));
    base.assignFrom(carried);
    EXPECT_EQ(base.getObjectType(), 254);
}

}  // namespace
}  // namespace corelline::test
