// Jump records: what a new and a reset jump hold, which differences make two jumps unequal, copies that share
// nothing, the follow-up records, and the order of the auto-save list.
#include "engine/model/CMJump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/model/CMAutoSaveJumps.h"

namespace corelline::test {
namespace {

std::unique_ptr<CMJump> fullJump() {
    auto jump = std::make_unique<CMJump>();
    jump->name = "Design Table orders";
    jump->selectHolder = true;
    CMHolderPath* path = jump->getHolderPath();
    path->projectName = "Team";
    path->projectKind = 1;
    path->serverName = "Prod";
    path->serverType = 2;
    path->catalogName = "sales";
    path->schemaName = "public";
    jump->formType = 25;
    jump->formObjectType = 477;
    jump->setFormObjectJson(new COJson(R"({"Name":"orders","ObjectType":"TableNormal_PGSQL"})"));
    jump->windowLevel = 1;
    auto* followUp = new CMProfileJumpFollowUpInfo;
    followUp->filePath = "/p/a.kbj";
    jump->setFollowUpInfo(followUp);
    return jump;
}

void expectEmpty(const CMJump& jump) {
    EXPECT_EQ(jump.name, "");
    EXPECT_FALSE(jump.selectHolder);
    ASSERT_NE(jump.getHolderPath(), nullptr);
    EXPECT_TRUE(jump.getHolderPath()->isEqual(CMHolderPath()));
    EXPECT_EQ(jump.formType, 0);
    EXPECT_EQ(jump.formObjectType, 249);
    EXPECT_EQ(jump.getFormObjectJson(), nullptr);
    EXPECT_EQ(jump.getFollowUpInfo(), nullptr);
    EXPECT_EQ(jump.windowLevel, 0);
}

TEST(JumpTest, NewAndResetJumpsAreEmpty) {
    expectEmpty(CMJump());
    std::unique_ptr<CMJump> jump = fullJump();
    CMHolderPath* path = jump->getHolderPath();
    jump->reset();
    expectEmpty(*jump);
    EXPECT_EQ(jump->getHolderPath(), path);  // emptied in place
}

TEST(JumpTest, TypedReferencesServeTheirIdsOnly) {
    CMJump jump;
    EXPECT_EQ(jump.getStringRef(0, -1), &jump.name);
    EXPECT_EQ(jump.getBoolRef(1, -1), &jump.selectHolder);
    EXPECT_EQ(jump.getIntRef(3, -1), &jump.formType);
    EXPECT_EQ(jump.getIntRef(4, -1), &jump.formObjectType);
    EXPECT_EQ(jump.getIntRef(6, -1), &jump.windowLevel);
    ASSERT_NE(jump.getObjectRef(2, -1), nullptr);
    EXPECT_EQ(*jump.getObjectRef(2, -1), jump.getHolderPath());
    EXPECT_EQ(*jump.getObjectRef(7, -1), nullptr);
    EXPECT_EQ(jump.getIntRef(5, -1), nullptr);
    EXPECT_EQ(jump.getStringRef(1, -1), nullptr);
    EXPECT_EQ(jump.getObjectRef(5, -1), nullptr);
}

TEST(JumpTest, AnyDifferentMemberMakesJumpsUnequal) {
    const std::vector<std::pair<const char*, std::function<void(CMJump&)>>> changes = {
        {"name case", [](CMJump& j) { j.name = "design Table orders"; }},
        {"select holder", [](CMJump& j) { j.selectHolder = false; }},
        {"schema", [](CMJump& j) { j.getHolderPath()->schemaName = "other"; }},
        {"no path", [](CMJump& j) { j.setHolderPath(nullptr); }},
        {"form kind", [](CMJump& j) { j.formType = 74; }},
        {"object type", [](CMJump& j) { j.formObjectType = 476; }},
        {"form object", [](CMJump& j) { j.setFormObjectJson(new COJson(R"({"Name":"other"})")); }},
        {"no form object", [](CMJump& j) { j.setFormObjectJson(nullptr); }},
        {"window level", [](CMJump& j) { j.windowLevel = 2; }},
        {"no follow-up", [](CMJump& j) { j.setFollowUpInfo(nullptr); }},
        {"follow-up path",
         [](CMJump& j) { static_cast<CMProfileJumpFollowUpInfo*>(j.getFollowUpInfo())->filePath = "/b"; }},
        {"follow-up kind", [](CMJump& j) { j.setFollowUpInfo(new CMAutoSaveJumpFollowUpInfo); }},
    };
    std::unique_ptr<CMJump> base = fullJump();
    EXPECT_TRUE(base->isEqual(*fullJump()));
    for (const auto& [what, change] : changes) {
        std::unique_ptr<CMJump> other = fullJump();
        change(*other);
        EXPECT_FALSE(base->isEqual(*other)) << what;
        EXPECT_FALSE(other->isEqual(*base)) << what;
    }
}

TEST(JumpTest, AssignAndCloneShareNothing) {
    std::unique_ptr<CMJump> source = fullJump();
    std::unique_ptr<CMJump> copy(source->clone());
    EXPECT_TRUE(copy->isEqual(*source));
    EXPECT_NE(copy->getHolderPath(), source->getHolderPath());
    EXPECT_NE(copy->getFormObjectJson(), source->getFormObjectJson());
    EXPECT_NE(copy->getFollowUpInfo(), source->getFollowUpInfo());

    // Assigning an empty jump removes what the target had; assigning into a jump without a path makes one.
    CMJump empty;
    copy->assign(empty);
    expectEmpty(*copy);
    copy->setHolderPath(nullptr);
    copy->assign(*source);
    EXPECT_TRUE(copy->isEqual(*source));
    source->reset();
    EXPECT_EQ(copy->getHolderPath()->serverName, "Prod");
    EXPECT_EQ(copy->formObjectText(), R"({"Name":"orders","ObjectType":"TableNormal_PGSQL"})");
}

TEST(JumpTest, FollowUpRecordsCompareOnlyWithTheirOwnKind) {
    CMProfileJumpFollowUpInfo profile;
    profile.filePath = "/q.sql";
    CMAutoSaveJumpFollowUpInfo autoSave;
    CMJumpFollowUpInfo base;
    EXPECT_FALSE(profile.isSameAs(autoSave));
    EXPECT_FALSE(autoSave.isSameAs(profile));
    EXPECT_FALSE(base.isSameAs(profile));  // a record of another class is never equal
    EXPECT_TRUE(base.isSameAs(CMJumpFollowUpInfo()));
    EXPECT_EQ(base.clone(), nullptr);

    profile.assignFrom(autoSave);  // another kind: nothing changes
    EXPECT_EQ(profile.filePath, "/q.sql");

    CMJump owner;
    autoSave.setLocations({{"b", "/as/b.sql"}, {"a", "/as/a.sql"}});
    autoSave.complete = true;
    autoSave.externalQueryPath = "/ext.sql";
    autoSave.setOwningJump(&owner);
    std::unique_ptr<CMJumpFollowUpInfo> copy(autoSave.clone());
    EXPECT_TRUE(copy->isSameAs(autoSave));
    auto* typed = static_cast<CMAutoSaveJumpFollowUpInfo*>(copy.get());
    EXPECT_EQ(typed->getLocations().begin()->first, "a");
    EXPECT_EQ(typed->getOwningJump(), &owner);
    typed->setLocations({{"a", "/as/a.sql"}});
    EXPECT_FALSE(copy->isSameAs(autoSave));
}

TEST(JumpTest, AutoSaveListOrdersByKindThenNameBytes) {
    CMAutoSaveJumps list;
    auto add = [&](int formType, const std::string& name) {
        auto* jump = new CMJump;
        jump->formType = formType;
        jump->name = name;
        list.insertJump(jump, -1);
        return jump;
    };
    CMJump* queryB = add(77, "QueryB");
    CMJump* query = add(77, "Query");
    CMJump* query1 = add(77, "Query1");
    CMJump* design = add(25, "zzz");
    list.sort();
    std::vector<CMJump*> expected = {design, query, query1, queryB};
    EXPECT_EQ(list.getJumps()->items(), expected);

    list.removeJump(query);  // taken out, not deleted
    EXPECT_EQ(list.jumpCount(), 3u);
    CMJump stranger;
    list.removeJump(&stranger);
    EXPECT_EQ(list.jumpCount(), 3u);
    EXPECT_THROW(list.removeJumpAt(3), std::out_of_range);
    delete query;
}

}  // namespace
}  // namespace corelline::test

TEST(JumpTest, QueryFindAndTransferFollowUps) {
    CMQueryJumpFollowUpInfo query;
    EXPECT_EQ(query.getObjectType(), 379);
    *query.getStringRef(CMQueryJumpFollowUpInfo::PropQuery, -1) = "SELECT 1";
    *query.getBoolRef(CMQueryJumpFollowUpInfo::PropFromSearch, -1) = true;
    std::unique_ptr<CMJumpFollowUpInfo> queryCopy(query.clone());
    EXPECT_TRUE(queryCopy->isSameAs(query));
    static_cast<CMQueryJumpFollowUpInfo*>(queryCopy.get())->fromSearch = false;
    EXPECT_FALSE(queryCopy->isSameAs(query));

    CMFindInDBJumpFollowUpInfo found;
    EXPECT_EQ(found.getObjectType(), 119);
    found.propertyType = 7;
    found.fieldName = "Id";
    EXPECT_FALSE(query.isSameAs(found));
    EXPECT_FALSE(found.isSameAs(query));
    query.assignFrom(found);  // another kind: nothing changes
    EXPECT_EQ(query.query, "SELECT 1");
    std::unique_ptr<CMJumpFollowUpInfo> foundCopy(found.clone());
    EXPECT_TRUE(foundCopy->isSameAs(found));
    static_cast<CMFindInDBJumpFollowUpInfo*>(foundCopy.get())->fieldName = "id";
    EXPECT_FALSE(foundCopy->isSameAs(found));
    EXPECT_EQ(found.getIntRef(CMFindInDBJumpFollowUpInfo::PropFieldName, -1), nullptr);

    CMJump a, b, server, schema;
    auto transfer = std::make_unique<CMDataTransferJumpFollowUpInfo>();
    EXPECT_EQ(transfer->objectType, 527);
    *transfer->getObjectRef(CMDataTransferJumpFollowUpInfo::PropSourceServer, -1) = &server;
    *transfer->getObjectRef(CMDataTransferJumpFollowUpInfo::PropTargetSchema, -1) = &schema;
    transfer->getObjectListRef(CMDataTransferJumpFollowUpInfo::PropObjects, -1)->add(&a);
    transfer->objects->add(&b);
    transfer->isCopyData = true;
    std::unique_ptr<CMJumpFollowUpInfo> transferCopy(transfer->clone());
    EXPECT_TRUE(transferCopy->isSameAs(*transfer));
    auto* copied = static_cast<CMDataTransferJumpFollowUpInfo*>(transferCopy.get());
    EXPECT_EQ(copied->sourceServer, &server);
    EXPECT_NE(copied->objects, transfer->objects);  // its own list, the same objects
    copied->objects->clear();
    copied->objects->add(&b);
    copied->objects->add(&a);
    EXPECT_FALSE(copied->isSameAs(*transfer));  // another order
    EXPECT_EQ(transfer->getObjectListRef(CMDataTransferJumpFollowUpInfo::PropSourceServer, -1), nullptr);

    // A jump with a follow-up never equals one without; deleting the transfer record leaves the objects alone.
    CMJump withFollowUp, without;
    withFollowUp.setFollowUpInfo(transfer.release());
    EXPECT_FALSE(withFollowUp.isEqual(without));
    EXPECT_FALSE(without.isEqual(withFollowUp));
    withFollowUp.setFollowUpInfo(nullptr);
    EXPECT_EQ(a.getObjectType(), 249);
}
