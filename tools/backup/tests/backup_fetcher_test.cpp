// The backup files of a schema, listed from the schema's folder below the connection's settings folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/tools/CMBackupFile.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/TempDir.h"
#include "tools/backup/CSBackupFetcher.h"

namespace {

TEST(BackupFetcher, TheFourBackupKindsInByteOrder) {
    CSAppFactory app;
    CSBackupFetcher_MAC fetcher(&app);
    std::unique_ptr<std::set<std::string>> first(fetcher.availableExtensions());
    std::unique_ptr<std::set<std::string>> second(fetcher.availableExtensions());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(std::vector<std::string>(first->begin(), first->end()),
              (std::vector<std::string>{"kb3", "pmb", "psb", "psc"}));
}

TEST(BackupFetcher, ListsTheBackupsOfTheSchemaFolder) {
    corelline::test::TempDir root;
    CSAppFactory app;
    CMContext context;
    auto* server = new CMServer_PGSQL;
    server->name = "local";
    server->getSettings()->setSavePath(root.path().string());
    context.getLocalProject()->addObject(server);
    auto* database = new CMCatalog_PGSQL;
    database->name = "shop";
    server->addCatalog(database);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "public";
    database->addSchema(schema);

    const std::filesystem::path folder = root.path() / "shop" / "public";
    std::filesystem::create_directories(folder / "d.pmb");
    for (const char* name : {"a.pmb", "b.kb3", "c.txt", "e.PSC", "x.y.pmb"}) std::ofstream(folder / name) << "x";

    int posted = 0;
    std::int32_t postedType = 0;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::SchemaObjectListFetched, schema, [&](std::string, void*, void* info) {
            ++posted;
            postedType = *static_cast<std::int32_t*>(info);
        }));
    std::unique_ptr<ICSFileFetcher> fetcher(app.getFileFetcherFactory()->create(ObjectType::CMBackupFile));
    ASSERT_NE(fetcher, nullptr);
    EXPECT_EQ(app.getFileFetcherFactory()->create(0), nullptr);
    ASSERT_EQ(fetcher->fetchFiles(schema), 0);
    std::vector<std::string> names;
    for (CMBackupFile* file : schema->getBackupFiles()->items()) names.push_back(file->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "e", "x.y"}));
    EXPECT_EQ(schema->getBackupFiles()->at(0)->getPath(), (folder / "a.pmb").string());
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(postedType, ObjectType::CMBackupFile);

    fetcher->setFetchOption(0);
    std::filesystem::remove(folder / "b.kb3");
    ASSERT_EQ(fetcher->fetchFiles(schema), 0);
    EXPECT_EQ(schema->getBackupFiles()->count(), 3u);
    EXPECT_EQ(posted, 1);
}

}  // namespace
