// The backup service factory of the application factory.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMContext.h"
#include "engine/runtime/CSAppFactory.h"
#include "tools/backup/CSBackup.h"

TEST(BackupFactory, EachCreateMakesANewServiceOverTheContext) {
    CSAppFactory appFactory;
    CMContext context;
    ICSBackupFactory* factory = appFactory.getBackupFactory();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<ICSBackup> first(factory->create(&context));
    std::unique_ptr<ICSBackup> second(factory->create(&context));
    EXPECT_NE(first, second);
    auto* backup = dynamic_cast<CSBackup*>(first.get());
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->context(), &context);
    EXPECT_EQ(backup->appFactory(), &appFactory);
}
