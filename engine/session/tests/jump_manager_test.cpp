// Jump managers: names and captions of jumps, which windows can become jumps, jumps made from objects in the tree,
// and the lists stored through the bridge into files and loaded again into a fresh context.
#include "engine/session/CSJumpManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/tests/BridgeFiles.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class JumpManagerTest : public TempDirTest {
protected:
    void SetUp() override { files.install(); }

    std::unique_ptr<ICSJumpManager> manager(int kind, CMContext& on) {
        return std::unique_ptr<ICSJumpManager>(factory.getJumpManagerFactory()->create(kind, &on));
    }

    // A table "orders" in Team/Prod/sales/public, a cloud project of the context.
    CMTableNormal_PGSQL* placeTable() {
        auto* cloud = newCloudProject("Team", "acct", "p-1");
        context.insertProject(cloud, -1);
        auto* server = new TestServer("Prod");
        server->connectionId = "srv-1";
        cloud->addObject(server);
        auto* catalog = new TestCatalog("sales");
        server->addObject(catalog);
        auto* schema = new TestSchema("public");
        catalog->addObject(schema);
        table = std::make_unique<CMTableNormal_PGSQL>();
        table->name = "orders";
        table->setParent(schema);
        return table.get();
    }

    CSAppFactory factory;
    BridgeFiles files{tmp.path()};
    CMContext context;
    std::unique_ptr<CMTableNormal_PGSQL> table;
};

TEST_F(JumpManagerTest, JumpNamesByFormKind) {
    auto names = manager(5, context);
    CMTableNormal_PGSQL unnamed;
    CMTableNormal_PGSQL orders;
    orders.name = "orders";
    CMQuery saved;
    saved.setPath("/q/monthly.sql");
    CMQuery unsaved;
    CMQuery named;
    named.name = "monthly";
    struct Case {
        int formType;
        CMBase* object;
        std::string expected;
    };
    for (const Case& c : {
             Case{FormType::DesignForm, &unnamed, "New Table"},
             Case{FormType::DesignForm, &orders, "Design Table orders"},
             Case{FormType::TableView, &orders, "Open Table orders"},
             Case{FormType::QueryView, &saved, "Open /q/monthly.sql"},
             Case{FormType::QueryView, &unsaved, "New Query"},
             Case{FormType::QueryView, &named, "Design Query monthly"},
             Case{FormType::PackageBodyDesign_ORA, &orders, "Design Package Body orders"},
             Case{FormType::Unknown, &orders, ""},
             Case{FormType::TableView, nullptr, ""},
         }) {
        EXPECT_EQ(names->buildJumpName(c.formType, c.object), c.expected) << c.formType;
    }
    EXPECT_EQ(names->modelJumpName(nullptr), "");
    EXPECT_EQ(names->queryJumpName(nullptr), "");
}

TEST_F(JumpManagerTest, CaptionsFollowTheKindTable) {
    auto names = manager(5, context);
    struct Case {
        const char* kind;
        std::string newCaption, designCaption, openCaption;
    };
    for (const Case& c : {
             Case{"Catalog_PGSQL", "New Catalog", "Edit Catalog", ""},
             Case{"DatabaseLink_ORA", "New Database link", "Design Database link", ""},
             Case{"TableRedshiftExternal_PGSQL", "", "", "Open Table"},
             Case{"GridFS_MONGODB", "", "", "Open Bucket"},
             Case{"PrivilegeCollection_PGSQL", "", "Privilege Manager", ""},
             Case{"Role_MSSQL", "", "Edit Server Role", ""},
             Case{"Schema_MYSQL", "New Database", "Edit Database", ""},
             Case{"View_PGSQL", "New View", "Design View", "Open View"},
             Case{"Index_MYSQL", "", "", ""},
             Case{"Server_PGSQL", "", "", ""},
         }) {
        const int code = objectTypeFromName(c.kind);
        EXPECT_EQ(names->newObjectCaption(code), c.newCaption) << c.kind;
        EXPECT_EQ(names->designObjectCaption(code), c.designCaption) << c.kind;
        EXPECT_EQ(names->openObjectCaption(code), c.openCaption) << c.kind;
    }
}

TEST_F(JumpManagerTest, WhichWindowsBecomeJumps) {
    auto names = manager(5, context);
    auto object = [](const char* kind) { return std::make_unique<CMBase>(objectTypeFromName(kind)); };
    EXPECT_TRUE(names->isJumpable(FormType::TableView, nullptr));
    EXPECT_TRUE(names->isJumpable(FormType::QueryView, nullptr));
    EXPECT_TRUE(names->isJumpable(FormType::DesignForm, object("TableNormal_PGSQL").get()));
    EXPECT_TRUE(names->isJumpable(FormType::DesignForm, object("TypeCompositeMember_PGSQL").get()));
    EXPECT_TRUE(names->isJumpable(FormType::DesignForm, std::make_unique<CMBase>(12).get()));
    EXPECT_FALSE(names->isJumpable(FormType::DesignForm, object("Trigger_MYSQL").get()));
    EXPECT_FALSE(names->isJumpable(FormType::DesignForm, object("Catalog_PGSQL").get()));
    EXPECT_FALSE(names->isJumpable(FormType::DesignForm, object("Schema_PGSQL").get()));
    EXPECT_FALSE(names->isJumpable(FormType::DesignForm, nullptr));
    EXPECT_FALSE(names->isJumpable(FormType::Unknown, object("TableNormal_PGSQL").get()));
}

TEST_F(JumpManagerTest, JumpOfAnObjectCarriesItsPlaceAndDescription) {
    CMTableNormal_PGSQL* orders = placeTable();
    auto* followUp = new CMProfileJumpFollowUpInfo;
    std::unique_ptr<CMJump> jump(manager(5, context)->createJump(orders, "", FormType::DesignForm, 2, followUp));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->name, "Design Table orders");
    const CMHolderPath* path = jump->getHolderPath();
    EXPECT_EQ(path->projectName, "Team");
    EXPECT_EQ(path->projectOwnerId, "acct");
    EXPECT_EQ(path->projectKind, 1);
    EXPECT_EQ(path->projectId, "p-1");
    EXPECT_EQ(path->connectionId, "srv-1");
    EXPECT_EQ(path->serverType, 2);
    EXPECT_EQ(path->serverName, "Prod");
    EXPECT_EQ(path->catalogName, "sales");
    EXPECT_EQ(path->schemaName, "public");
    EXPECT_EQ(jump->formType, FormType::DesignForm);
    EXPECT_EQ(jump->windowLevel, 2);
    EXPECT_EQ(jump->formObjectType, ObjectType::CMTableNormal_PGSQL);
    EXPECT_EQ(jump->formObjectText(), R"({"Name":"orders","ObjectType":"TableNormal_PGSQL"})");
    EXPECT_EQ(jump->getFollowUpInfo(), followUp);

    // A given name wins; with a given path the path is copied and nothing is worked out from the object.
    CMHolderPath elsewhere;
    elsewhere.serverName = "Other";
    std::unique_ptr<CMJump> named(
        manager(5, context)->createJumpWithPath(&elsewhere, orders, "Mine", FormType::TableView, 0, nullptr));
    EXPECT_EQ(named->name, "Mine");
    EXPECT_TRUE(named->getHolderPath()->isEqual(elsewhere));
    EXPECT_EQ(named->formObjectType, ObjectType::CMTableNormal_PGSQL);
}

TEST_F(JumpManagerTest, BodyDesignerJumpStoresTheHoldingPackage) {
    ICSSerializerFactory* serializers = factory.getSerializerFactory();
    serializers->registerSerializer(ObjectType::CMPackage_ORA, [](ICSAppFactory* app, std::int32_t) -> ICSSerializer* {
        return new CSSerializer(app);
    });
    CMBase package(ObjectType::CMPackage_ORA);
    package.name = "billing";
    CMBase body(ObjectType::CMPackageBody_ORA);
    body.name = "billing";
    body.setParent(&package);
    std::unique_ptr<CMJump> jump(
        manager(5, context)->createJump(&body, "", FormType::PackageBodyDesign_ORA, 0, nullptr));
    EXPECT_EQ(jump->name, "Design Package Body billing");
    EXPECT_EQ(jump->formObjectType, ObjectType::CMPackage_ORA);
    EXPECT_EQ(jump->formObjectText(), R"({"Name":"billing","ObjectType":"Package_ORA"})");

    // Without a holding object the jump keeps no form object.
    CMBase orphan(ObjectType::CMPackageBody_ORA);
    std::unique_ptr<CMJump> bare(
        manager(5, context)->createJump(&orphan, "", FormType::PackageBodyDesign_ORA, 0, nullptr));
    EXPECT_EQ(bare->getFormObjectJson(), nullptr);
    EXPECT_EQ(bare->formObjectType, 249);
    serializers->registerSerializer(ObjectType::CMPackage_ORA, nullptr);
}

TEST_F(JumpManagerTest, FavoritesKeepTheirSlotsAcrossReload) {
    std::vector<int> posted;
    std::unique_ptr<ICSObserver> observer(factory.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ContextObjectListFetched, &context,
        [&](std::string, void*, void* info) { posted.push_back(*static_cast<std::int32_t*>(info)); }));

    auto favorites = manager(0, context);
    favorites->loadJumps();  // nothing stored yet: ten empty slots
    ASSERT_EQ(context.getFavoriteJumps()->count(), 10u);
    placeTable();
    std::unique_ptr<CMJump> jump(manager(5, context)->createJump(table.get(), "", FormType::TableView, 0, nullptr));
    favorites->setJumpAt(3, jump.get());
    favorites->setJumpAt(5, jump.get());
    favorites->clearJumpAt(5);
    EXPECT_EQ(context.getFavoriteJumps()->count(), 10u);
    favorites->setJumpAt(3, context.getFavoriteJumps()->at(3));  // a slot set to itself keeps its content
    EXPECT_TRUE(context.getFavoriteJumps()->at(3)->isEqual(*jump));
    EXPECT_THROW(favorites->setJumpAt(10, jump.get()), std::out_of_range);
    EXPECT_EQ(posted, (std::vector<int>{251, 251, 251, 251, 251}));

    CMContext reloaded;
    manager(0, reloaded)->loadJumps();
    ASSERT_EQ(reloaded.getFavoriteJumps()->count(), 10u);
    EXPECT_TRUE(reloaded.getFavoriteJumps()->at(3)->isEqual(*jump));
    EXPECT_TRUE(reloaded.getFavoriteJumps()->at(5)->isEqual(CMJump()));

    favorites->clearAllJumps();
    CMContext cleared;
    manager(0, cleared)->loadJumps();
    EXPECT_TRUE(cleared.getFavoriteJumps()->at(3)->isEqual(CMJump()));
}

TEST_F(JumpManagerTest, RecentItemsNewestFirstWithoutDuplicatesAndAtMostTen) {
    int posted = 0;
    std::unique_ptr<ICSObserver> observer(factory.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ContextObjectListFetched, &context, [&](std::string, void*, void* info) {
            EXPECT_EQ(*static_cast<std::int32_t*>(info), 252);
            ++posted;
        }));
    auto recents = manager(1, context);
    auto make = [&](const std::string& name) {
        auto* jump = new CMJump;
        jump->name = name;
        jump->formType = FormType::QueryView;
        return jump;
    };
    for (int i = 0; i < 12; ++i) recents->addJump(make("q" + std::to_string(i)));
    recents->addJump(make("q5"));  // moves to the front instead of appearing twice
    COList<CMJump*>* list = context.getRecentJumps();
    ASSERT_EQ(list->count(), 10u);
    EXPECT_EQ(list->at(0)->name, "q5");
    EXPECT_EQ(list->at(1)->name, "q11");
    EXPECT_EQ(list->at(9)->name, "q2");

    CMContext reloaded;
    manager(1, reloaded)->loadJumps();
    ASSERT_EQ(reloaded.getRecentJumps()->count(), 10u);
    for (std::uint64_t i = 0; i < 10; ++i) EXPECT_TRUE(reloaded.getRecentJumps()->at(i)->isEqual(*list->at(i))) << i;

    // The same jump added again moves to the front and stays listed once.
    CMJump* again = list->at(4);
    recents->addJump(again);
    EXPECT_EQ(list->at(0), again);
    EXPECT_EQ(std::count(list->items().begin(), list->items().end(), again), 1);
    EXPECT_EQ(list->count(), 10u);
    EXPECT_EQ(posted, 14);
    recents->removeAllJumps();
    EXPECT_EQ(posted, 15);
    EXPECT_EQ(list->count(), 0u);
    manager(1, reloaded)->loadJumps();  // the stored list is empty now: the loaded jumps leave again
    EXPECT_EQ(reloaded.getRecentJumps()->count(), 0u);
}

TEST_F(JumpManagerTest, ContinuesAndStartupsAreStoredOnlyWhenAsked) {
    auto continues = manager(2, context);
    auto startups = manager(3, context);
    for (const char* name : {"a", "b"}) {
        auto* jump = new CMJump;
        jump->name = name;
        continues->addJump(jump);
        continues->addJump(jump);  // listed once: the list owns it
        startups->addJump(jump->clone());
    }
    EXPECT_EQ(context.getContinueJumps()->count(), 2u);
    CMContext reloaded;
    manager(2, reloaded)->loadJumps();
    EXPECT_EQ(reloaded.getContinueJumps()->count(), 0u);

    continues->storeJumps();
    startups->removeJumpAt(0);
    EXPECT_THROW(startups->removeJumpAt(5), std::out_of_range);
    startups->storeJumps();
    manager(2, reloaded)->loadJumps();
    manager(3, reloaded)->loadJumps();
    ASSERT_EQ(reloaded.getContinueJumps()->count(), 2u);
    EXPECT_EQ(reloaded.getContinueJumps()->at(1)->name, "b");
    ASSERT_EQ(reloaded.getStartupJumps()->count(), 1u);
    EXPECT_EQ(reloaded.getStartupJumps()->at(0)->name, "b");
    continues->removeAllJumps();
    EXPECT_EQ(context.getContinueJumps()->count(), 0u);
}

TEST_F(JumpManagerTest, AutoSavesAreStoredPerEntryAndReloadedSorted) {
    auto autoSaves = manager(4, context);
    auto make = [](const std::string& name, const std::string& location) {
        auto* jump = new CMJump;
        jump->name = name;
        jump->formType = FormType::QueryView;
        auto* followUp = new CMAutoSaveJumpFollowUpInfo;
        followUp->setLocations({{location, "/autosave/" + location + ".sql"}});
        followUp->setOwningJump(jump);
        jump->setFollowUpInfo(followUp);
        return jump;
    };
    CMJump* second = make("second", "k2");
    CMJump* first = make("first", "k1");
    autoSaves->addJump(second);
    autoSaves->addJump(first);
    for (CMJump* jump : {second, first}) {
        std::unique_ptr<CMJump> source(jump->clone());
        static_cast<CMAutoSaveJumpFollowUpInfo*>(source->getFollowUpInfo())->complete = true;
        autoSaves->updateJump(jump, source.get());
    }
    CMJump stranger;
    std::unique_ptr<CMJump> unchanged(stranger.clone());
    autoSaves->updateJump(&stranger, unchanged.get());  // not in the list: nothing stored

    CMContext reloaded;
    manager(4, reloaded)->loadJumps();
    CMAutoSaveJumps* loaded = reloaded.getAutoSaveJumps();
    ASSERT_EQ(loaded->jumpCount(), 2u);
    EXPECT_EQ(loaded->jumpAt(0)->name, "first");
    auto* followUp = static_cast<CMAutoSaveJumpFollowUpInfo*>(loaded->jumpAt(0)->getFollowUpInfo());
    ASSERT_NE(followUp, nullptr);
    EXPECT_TRUE(followUp->complete);
    EXPECT_EQ(followUp->getOwningJump(), loaded->jumpAt(0));
    EXPECT_EQ(followUp->getLocations().at("k1"), "/autosave/k1.sql");

    autoSaves->removeJump(second);
    EXPECT_EQ(context.getAutoSaveJumps()->jumpCount(), 1u);
    CMContext afterRemoval;
    manager(4, afterRemoval)->loadJumps();
    ASSERT_EQ(afterRemoval.getAutoSaveJumps()->jumpCount(), 1u);
    EXPECT_EQ(afterRemoval.getAutoSaveJumps()->jumpAt(0)->name, "first");

    autoSaves->removeAllJumps();
    CMContext empty;
    manager(4, empty)->loadJumps();
    EXPECT_EQ(empty.getAutoSaveJumps()->jumpCount(), 0u);
}

// The lists are shared between the window thread and engine threads: managers made on several threads at once
// must not lose or corrupt entries.
TEST_F(JumpManagerTest, ListChangesFromSeveralThreadsAreSerialised) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                auto continues = manager(2, context);
                auto* jump = new CMJump;
                jump->name = std::to_string(t) + "-" + std::to_string(i);
                continues->addJump(jump);
                if (i % 10 == 0) continues->storeJumps();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(context.getContinueJumps()->count(), 200u);
}

TEST_F(JumpManagerTest, FactoryMakesTheSixKindsOnly) {
    for (int kind = 0; kind <= 5; ++kind) EXPECT_NE(manager(kind, context), nullptr) << kind;
    EXPECT_EQ(manager(6, context), nullptr);
    EXPECT_EQ(manager(-1, context), nullptr);
}

}  // namespace
}  // namespace corelline::test
