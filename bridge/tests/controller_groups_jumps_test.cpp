// The controller's virtual-group, jump-list and SQL-text operations: groups made and filled on a model tree with
// "vgroup.json" in a temporary profiles folder, the four jump lists through the real information property list,
// jumps reopened (and refused) by the jumper, and literal escaping that no earlier connection's settings change.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/CCDivurur.h"
#include "bridge/tests/EventRecorder.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/CSJumpReadWrite.h"
#include "platform/plist/PlistFile.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

class ControllerGroupsJumpsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CCCore::initializeCallback();
        {
            CSPropertyAccessorScope options(app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
            options->setString(CMOptions::PropProfileFolder, tmp.file("Profiles"), -1);
        }
        server = new CMServer_PGSQL;
        server->name = "srv";
        server->connectionId = "srv-1";
        context.getLocalProject()->addObject(server);
        auto* catalog = new CMCatalog_PGSQL;
        catalog->name = "shop";
        server->addCatalog(catalog);
        schema = new CMSchema_PGSQL;
        schema->name = "public";
        catalog->addSchema(schema);
        for (const char* name : {"t", "u"}) {
            auto* table = new CMTable_PGSQL;
            table->name = name;
            schema->addTable(table);
            tables.push_back(table);
        }
        view = new CMView_PGSQL;
        view->name = "v";
        schema->addView(view);
    }
    void TearDown() override {
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }
    COPlistValue section(const char* key) {
        COPlistValue info;
        readPlistFile(productLine() + "/info.plist", info);
        return info.member(key) != nullptr ? *info.member(key) : COPlistValue();
    }
    static std::vector<std::string> names(const COList<CMJump*>* jumps) {
        std::vector<std::string> result;
        for (CMJump* jump : jumps->items()) result.push_back(jump->name);
        return result;
    }
    // The ten favourite slots, read from the (empty) information list as start-up does.
    void loadFavorites() {
        std::unique_ptr<ICSJumpManager> favorites(app->getJumpManagerFactory()->create(0, &context));
        favorites->loadJumps();
        ASSERT_EQ(context.getFavoriteJumps()->count(), 10u);
    }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
    CMServer_PGSQL* server = nullptr;
    CMSchema_PGSQL* schema = nullptr;
    std::vector<CMTable_PGSQL*> tables;
    CMView_PGSQL* view = nullptr;
};

TEST_F(ControllerGroupsJumpsTest, GroupsAreMadeUnderHoldersAndFilledWithTheFirstObjectsType) {
    EventRecorder errors(app, CSNotificationName::UIPopError);
    EXPECT_EQ(controller.virtualGroupCreate(tables[0], CMVirtualGroupType::Table), nullptr);  // no holder
    EXPECT_EQ(controller.virtualGroupCreate(nullptr, CMVirtualGroupType::Table), nullptr);
    CMVirtualGroup* group = controller.virtualGroupCreate(schema, CMVirtualGroupType::Table);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "New Group");
    EXPECT_EQ(group->getParent(), schema);

    // A first element that is null fails and changes nothing, although the later ones are valid.
    EXPECT_FALSE(controller.virtualGroupAddObjects({nullptr, tables[0], tables[1]}, group));
    // Something that is no group: done, nothing changed.
    EXPECT_TRUE(controller.virtualGroupAddObjects({tables[0]}, schema));
    EXPECT_TRUE(controller.virtualGroupAddObjects({}, group));
    for (CMTable_PGSQL* table : tables) EXPECT_EQ(CCDivurur::objectVirtualGroup(table), nullptr);

    // A mixed list: only the tables join, in order; the view and the null are passed over.
    EXPECT_TRUE(controller.virtualGroupAddObjects({tables[0], view, nullptr, tables[1]}, group));
    EXPECT_EQ(CCDivurur::objectVirtualGroup(tables[0]), group);
    EXPECT_EQ(CCDivurur::objectVirtualGroup(tables[1]), group);
    EXPECT_EQ(CCDivurur::objectVirtualGroup(view), nullptr);
    EXPECT_NE(TempDir::read(tmp.file("Profiles") + "/vgroup.json")
                  .find(R"("items":[{"name":"t","type":"TABLE"},{"name":"u","type":"TABLE"}])"),
              std::string::npos);

    // Taking out: the same rules; a view first acts on views only.
    EXPECT_FALSE(controller.virtualGroupRemoveObjects({nullptr, tables[0]}));
    EXPECT_TRUE(controller.virtualGroupRemoveObjects({view, tables[0]}));
    EXPECT_EQ(CCDivurur::objectVirtualGroup(tables[0]), group);
    EXPECT_TRUE(controller.virtualGroupRemoveObjects({tables[1]}));
    EXPECT_EQ(CCDivurur::objectVirtualGroup(tables[1]), nullptr);
    EXPECT_EQ(CCDivurur::objectVirtualGroup(tables[0]), group);
    EXPECT_TRUE(controller.virtualGroupRemoveObjects({}));
    EXPECT_TRUE(errors.subjects.empty());
}

TEST_F(ControllerGroupsJumpsTest, FavouriteSlotsAreSetAndClearedAndStaleIndexesRefused) {
    loadFavorites();
    controller.favoriteSet(0, "Orders", tables[0], FormType::DesignForm, 1);
    controller.favoriteSet(3, "Users", tables[1], FormType::DesignForm, 2);
    controller.favoriteSet(9, "Shop", schema, FormType::QueryView, 0);
    COList<CMJump*>* favorites = context.getFavoriteJumps();
    EXPECT_EQ(favorites->at(0)->name, "Orders");
    EXPECT_EQ(favorites->at(3)->windowLevel, 2);
    EXPECT_EQ(section("favorites").member("3")->member("name")->getString(), "Users");

    // Outside the ten slots, by either end: refused, nothing changes (and nothing is thrown at the window).
    for (const std::int32_t stale : {10, 42, -2}) {
        SCOPED_TRACE(stale);
        controller.favoriteSet(stale, "x", tables[0], FormType::DesignForm, 0);
        controller.favoriteClear(stale);
        EXPECT_EQ(names(favorites), (std::vector<std::string>{"Orders", "", "", "Users", "", "", "", "", "", "Shop"}));
    }

    controller.favoriteClear(3);  // only the fourth
    EXPECT_EQ(names(favorites), (std::vector<std::string>{"Orders", "", "", "", "", "", "", "", "", "Shop"}));
    EXPECT_EQ(section("favorites").member("3")->member("name")->getString(), "");
    controller.favoriteClear(-1);  // every slot, the ten slots stay
    EXPECT_EQ(names(favorites), std::vector<std::string>(10, ""));
    EXPECT_EQ(section("favorites").member("0")->member("name")->getString(), "");
}

TEST_F(ControllerGroupsJumpsTest, ContinueAndStartUpListsAreAddedToStoredAndCleared) {
    controller.continueAdd("Orders", tables[0], FormType::DesignForm, 1);
    controller.continueAdd("Tool", nullptr, FormType::DataTransfer, 0);  // tool windows open on no object
    EXPECT_EQ(names(context.getContinueJumps()), (std::vector<std::string>{"Orders", "Tool"}));
    EXPECT_EQ(section("continues").asDictionary(), nullptr);  // not stored until asked
    controller.continuesStore();
    EXPECT_EQ(section("continues").asDictionary()->size(), 2u);
    controller.continuesClear();
    EXPECT_TRUE(context.getContinueJumps()->items().empty());

    controller.startupAdd("a", tables[0], FormType::DesignForm, 0);
    controller.startupAdd("b", tables[1], FormType::DesignForm, 0);
    CMJump* first = context.getStartupJumps()->at(0);
    controller.startupAddJump(first);      // a copy, never the listed jump twice
    controller.startupAddJump(tables[0]);  // no jump: the list is as it was
    controller.startupAddJump(nullptr);
    ASSERT_EQ(names(context.getStartupJumps()), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_NE(context.getStartupJumps()->at(2), first);
    controller.startupRemoveAt(1);
    controller.startupRemoveAt(7);  // refused
    controller.startupRemoveAt(-5);
    EXPECT_EQ(names(context.getStartupJumps()), (std::vector<std::string>{"a", "a"}));
    controller.startupJumpsStore();

    // A second run loads what the first stored.
    CMContext next;
    CCDivurur restarted{app, &next};
    restarted.startupJumpsLoad();
    EXPECT_EQ(names(next.getStartupJumps()), (std::vector<std::string>{"a", "a"}));
    restarted.startupRemoveAt(-1);
    EXPECT_TRUE(next.getStartupJumps()->items().empty());
}

TEST_F(ControllerGroupsJumpsTest, RecentItemsAreClearedInTheListAndTheStore) {
    std::unique_ptr<ICSJumpManager> recents(app->getJumpManagerFactory()->create(1, &context));
    std::unique_ptr<ICSJumpManager> maker(app->getJumpManagerFactory()->create(5, &context));
    recents->addJump(maker->createJump(tables[0], "Orders", FormType::DesignForm, 0, nullptr));
    ASSERT_EQ(section("recents").asDictionary()->size(), 1u);
    EventRecorder lists(app, CSNotificationName::ContextObjectListFetched);
    controller.recentsClear();
    EXPECT_TRUE(context.getRecentJumps()->items().empty());
    EXPECT_TRUE(section("recents").asDictionary() == nullptr || section("recents").asDictionary()->empty());
    EXPECT_EQ(lists.subjects, std::vector<void*>{&context});
}

TEST_F(ControllerGroupsJumpsTest, JumpsReopenTheirFormOrReportOneErrorWithoutAnObject) {
    EventRecorder errors(app, CSNotificationName::UIPopError);
    std::vector<JumpOpenFormInfo> opened;
    std::unique_ptr<ICSObserver> windows(app->getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::JumpOpenFormForObject, nullptr, [&](std::string, void*, void* info) {
            auto* request = static_cast<JumpOpenFormInfo*>(info);
            opened.push_back(*request);
            // The window takes the follow-up over and gives it back when done with it.
            controller.releaseJumpFollowUpInfo(request->followUpInfo);
            request->followUpInfo = nullptr;
        }));
    loadFavorites();
    controller.favoriteSet(0, "Orders", tables[0], FormType::DesignForm, 2);
    controller.jumpPerform(context.getFavoriteJumps()->at(0));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].holder, schema);
    EXPECT_EQ(opened[0].object, tables[0]);
    EXPECT_EQ(opened[0].formType, FormType::DesignForm);
    EXPECT_EQ(opened[0].windowLevel, 2);
    EXPECT_TRUE(errors.subjects.empty());

    // The server is gone, an empty favourite slot, and what is no jump: each one error, with no object.
    controller.favoriteSet(1, "Gone", tables[1], FormType::DesignForm, 0);
    context.getLocalProject()->removeObject(server);
    delete server;  // with its database, schema, tables and view
    server = nullptr;
    schema = nullptr;
    tables.clear();
    view = nullptr;
    CMProject* project = context.getLocalProject();
    for (CMObject* target : {static_cast<CMObject*>(context.getFavoriteJumps()->at(1)), static_cast<CMObject*>(project),
                             static_cast<CMObject*>(nullptr)}) {
        controller.jumpPerform(target);
    }
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(errors.subjects, (std::vector<void*>(3, nullptr)));
    for (const std::string& text : errors.texts) {
        EXPECT_EQ(text, "Some of the object information was missed or corrupted, could not open the target form");
    }
    // Anything that is no follow-up is ignored (the project stays the context's).
    controller.releaseJumpFollowUpInfo(nullptr);
    controller.releaseJumpFollowUpInfo(project);
}

// Escaping for a literal never follows the string settings of whatever connection the client library saw last: a
// session with standard_conforming_strings off must not make backslashes doubled for the next caller.
class ControllerSQLTextTest : public PgTest {
protected:
    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
};

TEST_F(ControllerSQLTextTest, LiteralTextIsEscapedTheSameWhateverTheLastConnectionSaid) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"O'Brien", "O''Brien"},      {"''", "''''"}, {R"(C:\dir\O'x\)", R"(C:\dir\O''x\)"}, {"", ""},
        {"größer → ✓", "größer → ✓"},
    };
    for (const char* setting : {"on", "off", "on"}) {
        SCOPED_TRACE(setting);
        exec(std::string("SET standard_conforming_strings = ") + setting);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(controller.sqlHelperFormatText(c.text, 2), c.escaped);
            EXPECT_EQ(controller.sqlHelperPassText(c.text, 2), c.text);
        }
    }
    // Between the quotes of a literal on a session that reads strings standard-conforming, the text comes back
    // exactly.
    for (const Case& c : cases) {
        PgResult back = exec("SELECT '" + controller.sqlHelperFormatText(c.text, 2) + "'");
        EXPECT_EQ(PQgetvalue(back.get(), 0, 0), c.text);
    }
    // A kind without an SQL helper passes the text through.
    EXPECT_EQ(controller.sqlHelperFormatText("O'Brien", 1), "O'Brien");
    EXPECT_EQ(controller.sqlHelperPassText("O'Brien", 6), "O'Brien");
}

}  // namespace
}  // namespace corelline::test
