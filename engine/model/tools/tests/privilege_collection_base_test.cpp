// Holders of grant entries: the twelve per-kind lists with checked kinds and positions, ownership of the entries,
// and the copies of the base, of roles (all twelve lists) and of users and groups (eight lists).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/tests/Counted.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

using Base = CMPrivilegeCollectionBase_PGSQL;
using PrivilegeCollectionTest = LiveObjectTest;

class LivePrivilege : public CMPrivilege_PGSQL, private Counted {
public:
    explicit LivePrivilege(const std::string& granteeName = "alice") { grantee = granteeName; }
};

TEST_F(PrivilegeCollectionTest, ListsPerKindWithCheckedKindsAndPositions) {
    Base collection(ObjectType::CMPrivilegeCollection_PGSQL);
    auto* first = new LivePrivilege("a");
    auto* second = new LivePrivilege("b");
    auto* front = new LivePrivilege("c");
    collection.addPrivilege(Base::PrivilegesOnTables, first);
    collection.insertPrivilege(Base::PrivilegesOnTables, second, 99);
    collection.insertPrivilege(Base::PrivilegesOnTables, front, 0);
    EXPECT_EQ(collection.getPrivileges(Base::PrivilegesOnTables)->items(),
              (std::vector<CMPrivilege_PGSQL*>{front, first, second}));
    EXPECT_EQ(first->getParent(), &collection);
    EXPECT_EQ(first->getName(), "a");
    EXPECT_EQ(collection.getPrivileges(Base::PrivilegesOnViews)->count(), 0u);

    // Kinds outside the twelve have no list: nothing is taken over or handed out.
    EXPECT_EQ(collection.getPrivileges(-1), nullptr);
    EXPECT_EQ(collection.getPrivileges(Base::PrivilegeKindCount), nullptr);
    std::unique_ptr<LivePrivilege> stray(new LivePrivilege);
    collection.addPrivilege(12, stray.get());
    collection.insertPrivilege(-1, stray.get(), 0);
    EXPECT_EQ(stray->getParent(), nullptr);
    EXPECT_EQ(collection.removePrivilegeAt(12, 0), nullptr);
    collection.clearPrivileges(40);

    EXPECT_EQ(collection.removePrivilegeAt(Base::PrivilegesOnTables, 3), nullptr);
    std::unique_ptr<CMPrivilege_PGSQL> taken(collection.removePrivilegeAt(Base::PrivilegesOnTables, 1));
    EXPECT_EQ(taken.get(), first);
    std::unique_ptr<CMPrivilege_PGSQL> removed(second);
    collection.removePrivilege(Base::PrivilegesOnTables, second);
    collection.removePrivilege(Base::PrivilegesOnViews, front);  // not in that list: nothing happens
    EXPECT_EQ(collection.getPrivileges(Base::PrivilegesOnTables)->items(), (std::vector<CMPrivilege_PGSQL*>{front}));
}

TEST_F(PrivilegeCollectionTest, BaseCopyCopiesEveryEntryOfEveryList) {
    Base collection(ObjectType::CMRole_PGSQL);
    collection.name = "grants";
    CMBase parent(1);
    collection.setParent(&parent);
    for (int kind = 0; kind < Base::PrivilegeKindCount; ++kind) {
        auto* privilege = new LivePrivilege;
        privilege->objectKind = "kind" + std::to_string(kind);
        auto* state = new CMPrivilegeTypeState;
        state->type = 7;
        state->grantOption = 1;
        privilege->getTypeStates()->add(state);
        collection.addPrivilege(kind, privilege);
    }

    std::unique_ptr<Base> copy(collection.copy());
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMRole_PGSQL);
    EXPECT_EQ(copy->name, "grants");
    EXPECT_EQ(copy->getParent(), &parent);
    for (int kind = 0; kind < Base::PrivilegeKindCount; ++kind) {
        ASSERT_EQ(copy->getPrivileges(kind)->count(), 1u);
        CMPrivilege_PGSQL* copied = copy->getPrivileges(kind)->at(0);
        CMPrivilege_PGSQL* source = collection.getPrivileges(kind)->at(0);
        EXPECT_NE(copied, source);
        EXPECT_EQ(copied->getParent(), copy.get());
        EXPECT_EQ(copied->objectKind, source->objectKind);
        ASSERT_EQ(copied->getTypeStates()->count(), 1u);
        EXPECT_NE(copied->getTypeStates()->at(0), source->getTypeStates()->at(0));
        EXPECT_EQ(copied->getTypeStates()->at(0)->type, 7);
        EXPECT_EQ(copied->getTypeStates()->at(0)->grantOption, 1);
    }
}

TEST_F(PrivilegeCollectionTest, GranteeCopiesKeepTheListsTheirKindHolds) {
    auto fill = [](Base& grantee) {
        grantee.addPrivilege(Base::PrivilegesOnTables, new LivePrivilege);
        grantee.addPrivilege(Base::PrivilegesOnSequences, new LivePrivilege);
        grantee.addPrivilege(Base::PrivilegesOnColumns, new LivePrivilege);
        grantee.addPrivilege(Base::PrivilegesOnForeignServers, new LivePrivilege);
    };
    CMRole_PGSQL role;
    role.name = "admin";
    role.passwordCleared = true;
    fill(role);
    auto* memberOf = new CMRoleMember_PGSQL;
    memberOf->isMemberOfEntry = true;
    memberOf->setParent(&role);
    role.getMemberOf()->add(memberOf);
    CMUser_PGSQL user;
    user.groups.addValue("staff");
    user.passwordCleared = true;
    fill(user);
    CMGroup_PGSQL group;
    group.members.addValue("bob");
    fill(group);

    std::unique_ptr<CMRole_PGSQL> roleCopy(role.copy());
    std::unique_ptr<CMUser_PGSQL> userCopy(user.copy());
    std::unique_ptr<CMGroup_PGSQL> groupCopy(group.copy());
    for (int kind : {Base::PrivilegesOnTables, Base::PrivilegesOnSequences}) {
        EXPECT_EQ(roleCopy->getPrivileges(kind)->count(), 1u) << kind;
        EXPECT_EQ(userCopy->getPrivileges(kind)->count(), 1u) << kind;
        EXPECT_EQ(groupCopy->getPrivileges(kind)->count(), 1u) << kind;
    }
    for (int kind : {Base::PrivilegesOnColumns, Base::PrivilegesOnForeignServers}) {
        EXPECT_EQ(roleCopy->getPrivileges(kind)->count(), 1u) << kind;
        EXPECT_EQ(userCopy->getPrivileges(kind)->count(), 0u) << kind;
        EXPECT_EQ(groupCopy->getPrivileges(kind)->count(), 0u) << kind;
    }
    EXPECT_EQ(roleCopy->name, "admin");
    EXPECT_FALSE(roleCopy->passwordCleared);
    EXPECT_FALSE(userCopy->passwordCleared);
    ASSERT_EQ(roleCopy->getMemberOf()->count(), 1u);
    EXPECT_NE(roleCopy->getMemberOf()->at(0), memberOf);
    EXPECT_EQ(roleCopy->getMemberOf()->at(0)->getParent(), roleCopy.get());
    EXPECT_TRUE(roleCopy->getMemberOf()->at(0)->isMemberOfEntry);
    EXPECT_EQ(userCopy->groups, user.groups);
    EXPECT_EQ(groupCopy->members, group.members);
}

}  // namespace
}  // namespace corelline::test
