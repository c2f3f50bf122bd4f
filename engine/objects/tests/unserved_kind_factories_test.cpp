// The small factories whose products this system does not make answer null, the factories of tool products answer
// through the maker a tool registers, and the follow-up record base.
#include "engine/objects/CSUnservedKindFactories.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMContext.h"
#include "engine/model/CMJumpFollowUpInfo.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/objects/CSToolProductFactories.h"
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

// What the registered makers were asked for; the makers make nothing, the tools' products come with the tools.
struct MakerCalls {
    int providers = 0;
    std::int32_t codePage = -1;
    CMBase* formContext = nullptr;
};
MakerCalls calls;

TEST(UnservedKindFactoriesTest, ToolProductsComeFromTheRegisteredMakers) {
    CSAppFactory app;
    CMContext context;
    calls = {};
    EXPECT_EQ(app.getObjectListProviderFactory()->create(2), nullptr);
    EXPECT_EQ(app.getDbfServiceFactory()->create(), nullptr);
    EXPECT_EQ(app.getBackupFormFactory()->create(&context, nullptr), nullptr);
    EXPECT_EQ(calls.providers, 0);

    app.getObjectListProviderFactory()->registerProvider(2, [](ICSAppFactory*) -> ICSObjectListProvider* {
        ++calls.providers;
        return nullptr;
    });
    app.getDbfServiceFactory()->registerService([](ICSAppFactory*, std::int32_t codePage) -> CSDbfService* {
        calls.codePage = codePage;
        return nullptr;
    });
    app.getBackupFormFactory()->registerForm([](ICSAppFactory*, CMBase* formContext, CMBase*) -> ICSForm* {
        calls.formContext = formContext;
        return nullptr;
    });
    app.getObjectListProviderFactory()->create(2);
    app.getObjectListProviderFactory()->create(7);  // no provider for ODBC sources
    app.getObjectListProviderFactory()->create();   // none without a kind
    EXPECT_EQ(calls.providers, 1);
    app.getDbfServiceFactory()->create();
    EXPECT_EQ(calls.codePage, 0);
    app.getDbfServiceFactory()->create(1252);
    EXPECT_EQ(calls.codePage, 1252);
    app.getBackupFormFactory()->create(&context, nullptr);
    EXPECT_EQ(calls.formContext, &context);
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
