// Jump lists through the real information property list: every key of an entry, favourites padded to ten,
// positions written and cleared one at a time, auto-save entries by location digest with the older single
// location, and the recent list's one-out-per-addition rule.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/CCCore.h"
#include "engine/session/CSJumpReadWrite.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/formats/COJson.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/session/CSJumpManager.h"
#include "engine/runtime/FormTypes.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

class JumpStorageTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CCCore::initializeCallback();
    }
    void TearDown() override {
        for (CMJump* jump : list.items()) delete jump;
        list.clear();
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }
    COPlistValue section(const char* key) {
        COPlistValue info;
        EXPECT_FALSE(readPlistFile(productLine() + "/info.plist", info));
        return info.member(key) != nullptr ? *info.member(key) : COPlistValue();
    }
    static CMJump* fullJump() {
        auto* jump = new CMJump;
        jump->name = "Design orders";
        jump->selectHolder = true;
        CMHolderPath* path = jump->getHolderPath();
        path->projectOwnerId = "acct";
        path->projectName = "Team";
        path->projectKind = 1;
        path->projectId = "p-1";
        path->connectionId = "srv-1";
        path->serverName = "Prod";
        path->serverType = 2;
        path->catalogName = "sales";
        path->schemaName = "public";
        jump->formType = FormType::QueryView;
        jump->formObjectType = ObjectType::CMQuery;
        jump->setFormObjectJson(new COJson(R"({"Name":"q"})"));
        jump->windowLevel = 3;
        return jump;
    }
    CSAppFactory factory;
    COList<CMJump*> list;
};

TEST_F(JumpStorageTest, EveryKeyRoundTripsAndFavouritesHaveTenSlots) {
    list.add(fullJump());
    auto* plain = new CMJump;
    plain->selectHolder = true;  // level 0 and the flag set
    list.add(plain);
    CSJumpReadWrite_MAC store(&factory);
    store.writeJumps(&list, CMJumpListType::Favorites, -1);

    const COPlistValue written = section("favorites");
    ASSERT_EQ(written.asDictionary()->size(), 2u);
    const COPlistValue& entry = *written.member("0");
    EXPECT_EQ(entry.asDictionary()->size(), 15u);
    EXPECT_EQ(entry.member("conntype")->getString(), "PGSQL");
    EXPECT_EQ(entry.member("projecttype")->getString(), "Cloud");
    EXPECT_EQ(written.member("1")->member("formobjectjson")->getString(), "");

    COList<CMJump*> read;
    store.readJumps(&read, CMJumpListType::Favorites, -1);
    ASSERT_EQ(read.count(), 10u);
    EXPECT_TRUE(read.at(0)->isEqual(*list.at(0)));
    EXPECT_TRUE(read.at(1)->selectHolder);
    EXPECT_EQ(read.at(1)->windowLevel, 0);
    EXPECT_EQ(read.at(1)->getFormObjectJson(), nullptr);
    EXPECT_EQ(read.at(7)->name, "");
    EXPECT_EQ(read.at(7)->formObjectType, 249);
    for (CMJump* jump : read.items()) delete jump;
}

TEST_F(JumpStorageTest, WordsReadIgnoringCaseAndUnknownOnesGiveZero) {
    COPlistValue favorites = COPlistValue::dictionary();
    favorites.setMember("0", COPlistValue(COPlistValue::Dictionary{{"conntype", COPlistValue("pgsql")},
                                                                   {"projecttype", COPlistValue("cLoUd")},
                                                                   {"formtype", COPlistValue("nonsense")},
                                                                   {"formobjecttype", COPlistValue("nonsense")}}));
    favorites.setMember("1", COPlistValue(COPlistValue::Dictionary{{"conntype", COPlistValue("XYZ")},
                                                                   {"projecttype", COPlistValue("")}}));
    CSBridgeCallbacks::current().writeInfoData("continues", favorites);
    CSJumpReadWrite_MAC store(&factory);
    store.readJumps(&list, CMJumpListType::Continues, -1);
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.at(0)->getHolderPath()->serverType, 2);
    EXPECT_EQ(list.at(0)->getHolderPath()->projectKind, 1);
    EXPECT_EQ(list.at(0)->formType, 0);
    EXPECT_EQ(list.at(0)->formObjectType, 527);
    EXPECT_EQ(list.at(1)->getHolderPath()->serverType, 0);

    // A project kind without a word is written empty and reads back as a local project.
    list.at(1)->getHolderPath()->projectKind = 5;
    store.writeJumps(&list, CMJumpListType::Continues, -1);
    EXPECT_EQ(section("continues").member("1")->member("projecttype")->getString(), "");
    store.readJumps(&list, CMJumpListType::Continues, -1);
    EXPECT_EQ(list.at(1)->getHolderPath()->projectKind, 0);
}

TEST_F(JumpStorageTest, OnePositionIsWrittenOrClearedAndTheOthersStay) {
    for (const char* name : {"a", "b", "c", "d"}) {
        auto* jump = new CMJump;
        jump->name = name;
        list.add(jump);
    }
    CSJumpReadWrite_MAC store(&factory);
    store.writeJumps(&list, CMJumpListType::Startups, -1);
    list.at(3)->name = "D";
    list.at(0)->name = "A";
    store.writeJumps(&list, CMJumpListType::Startups, 3);
    EXPECT_EQ(section("startups").member("3")->member("name")->getString(), "D");
    EXPECT_EQ(section("startups").member("0")->member("name")->getString(), "a");
    store.clearJumps(&list, CMJumpListType::Startups, 2);
    EXPECT_EQ(*section("startups").member("2"), COPlistValue::dictionary());
    store.readJumps(&list, CMJumpListType::Startups, -1);
    EXPECT_EQ(list.at(2)->name, "");
    EXPECT_EQ(list.at(3)->name, "D");
    // Writing the whole list rebuilds the section: entries above the count go.
    delete list.at(3);
    list.removeAt(3);
    store.writeJumps(&list, CMJumpListType::Startups, -1);
    EXPECT_EQ(section("startups").member("3"), nullptr);
}

TEST_F(JumpStorageTest, AutoSaveEntriesByLocationDigestAndTheOlderSingleLocation) {
    CMJump* jump = fullJump();
    auto* followUp = new CMAutoSaveJumpFollowUpInfo;
    followUp->setLocations({{"b", "/as/b.bak"}, {"a", "/as/a.bak"}});
    followUp->complete = true;
    followUp->externalQueryPath = "/q.sql";
    jump->setFollowUpInfo(followUp);
    list.add(jump);
    CSAutoSaveJumpReadWrite_MAC store(&factory);
    store.writeJumps(&list, CMJumpListType::AutoSaves, -1);
    const std::string key = store.entryKey(jump);
    EXPECT_EQ(key, "F2AAE123A9445CD6D26F92C248D3A7C0");  // MD5 of "/as/a.bak", the first location's file
    const COPlistValue written = section("autosaves");
    EXPECT_EQ(written.member(key)->asDictionary()->size(), 18u);

    COList<CMJump*> read;
    store.readJumps(&read, CMJumpListType::AutoSaves, -1);
    ASSERT_EQ(read.count(), 1u);
    EXPECT_TRUE(read.at(0)->isEqual(*jump));
    auto* readFollowUp = static_cast<CMAutoSaveJumpFollowUpInfo*>(read.at(0)->getFollowUpInfo());
    EXPECT_TRUE(readFollowUp->complete);
    EXPECT_EQ(readFollowUp->getOwningJump(), read.at(0));
    for (CMJump* each : read.items()) delete each;
    read.clear();

    COPlistValue older = COPlistValue::dictionary();
    older.setMember("K", COPlistValue(COPlistValue::Dictionary{{"name", COPlistValue("old")},
                                                               {"autosavelocation", COPlistValue("/as/old.bak")}}));
    CSBridgeCallbacks::current().writeInfoData("autosaves", older);
    store.readJumps(&read, CMJumpListType::AutoSaves, -1);
    ASSERT_EQ(read.count(), 1u);
    const auto* single = static_cast<CMAutoSaveJumpFollowUpInfo*>(read.at(0)->getFollowUpInfo());
    EXPECT_EQ(single->getLocations(), (CMAutoSaveJumpFollowUpInfo::Locations{{"", "/as/old.bak"}}));
    for (CMJump* each : read.items()) delete each;
    read.clear();

    // Two windows whose texts have the same keys keep an entry each.
    auto* other = new CMJump;
    auto* otherFollowUp = new CMAutoSaveJumpFollowUpInfo;
    otherFollowUp->setLocations({{"a", "/as/other-a.bak"}});
    other->setFollowUpInfo(otherFollowUp);
    list.add(other);
    store.writeJumps(&list, CMJumpListType::AutoSaves, -1);
    EXPECT_EQ(section("autosaves").asDictionary()->size(), 2u);

    store.clearJumps(&list, CMJumpListType::AutoSaves, 5);  // past the end: the whole section
    EXPECT_EQ(section("autosaves"), COPlistValue::dictionary());
}

TEST_F(JumpStorageTest, ARecentListLoadedLongerKeepsItsLengthOnAnAddition) {
    COPlistValue recents = COPlistValue::dictionary();
    for (int i = 0; i < 12; ++i) {
        recents.setMember(std::to_string(i),
                          COPlistValue(COPlistValue::Dictionary{{"name", COPlistValue("r" + std::to_string(i))}}));
    }
    CSBridgeCallbacks::current().writeInfoData("recents", recents);
    CMContext context;
    std::unique_ptr<ICSJumpManager> manager(factory.getJumpManagerFactory()->create(1, &context));
    manager->loadJumps();
    ASSERT_EQ(context.getRecentJumps()->count(), 12u);
    auto* added = new CMJump;
    added->name = "new";
    manager->addJump(added);
    EXPECT_EQ(context.getRecentJumps()->count(), 12u);
    EXPECT_EQ(context.getRecentJumps()->at(0)->name, "new");
    EXPECT_EQ(context.getRecentJumps()->at(11)->name, "r10");
    EXPECT_EQ(factory.getJumpManagerFactory()->create(6, &context), nullptr);
    EXPECT_EQ(factory.getJumpManagerFactory()->create(-1, &context), nullptr);
}

}  // namespace
}  // namespace corelline::test
