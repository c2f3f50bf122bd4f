// Roles, users and groups: start values, the password-cleared mark, role memberships in both directions with their
// ownership, and the name lists of users and groups with checked positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMUserMember_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"

namespace corelline::test {
namespace {

using PgRolesTest = LiveObjectTest;
using Members = std::vector<CMRoleMember_PGSQL*>;
using Names = std::vector<std::string>;

CMRoleMember_PGSQL* membership(const std::string& otherRole, bool adminOption = false) {
    auto* entry = new Live<CMRoleMember_PGSQL>(otherRole);
    entry->oldName = otherRole;
    entry->granted = true;
    entry->adminOption = adminOption;
    return entry;
}

TEST(PgRoleStart, NewGranteesStartUnsetAndAreNeverBuiltIn) {
    CMRole_PGSQL role;
    EXPECT_EQ(role.connectionLimit, -1);
    EXPECT_TRUE(role.inheritsPrivileges);
    EXPECT_EQ(role.passwordEncryption, 0);
    EXPECT_EQ(role.oid, 0u);
    for (bool flag : {role.canLogin, role.isSuperuser, role.canCreateDatabases, role.canCreateRoles,
                      role.canUpdateCatalog, role.canBypassRowSecurity, role.canReplicate, role.passwordCleared}) {
        EXPECT_FALSE(flag);
    }
    CMUser_PGSQL user;
    EXPECT_EQ(user.oid, 0xFFFFFFFFu);
    EXPECT_EQ(user.passwordEncryption, 0);
    EXPECT_FALSE(user.isSuperuser);
    EXPECT_FALSE(user.canCreateDatabases);

    // Even under a server whose every OID counts as built in, a grantee named like the server's own role is not.
    PgChain chain(0xFFFFFFFF);
    auto* postgres = new CMRole_PGSQL;
    postgres->name = "postgres";
    postgres->oid = 10;
    chain.server->addRole(postgres);
    auto* bob = new CMUser_PGSQL;
    bob->oid = 1;
    chain.server->addUser(bob);
    auto* staff = new CMGroup_PGSQL;
    chain.server->addGroup(staff);
    EXPECT_FALSE(isCMObjectSystemItem(postgres));
    EXPECT_FALSE(isCMObjectSystemItem(bob));
    EXPECT_FALSE(isCMObjectSystemItem(staff));

    // Membership records are plain named records: no database kind.
    EXPECT_EQ(CMRoleMember_PGSQL().getServerType(), 0);
    EXPECT_EQ(CMUserMember_PGSQL().getServerType(), 0);
}

TEST(PgRolePassword, EveryWriteRecordsWhetherThePasswordIsCleared) {
    CMRole_PGSQL role;
    role.setPassword("");
    EXPECT_TRUE(role.passwordCleared);
    role.setPassword("s3cret");
    EXPECT_FALSE(role.passwordCleared);
    EXPECT_EQ(role.password, "s3cret");
    role.setPassword("");
    std::unique_ptr<CMRole_PGSQL> copy(role.copy());
    EXPECT_FALSE(copy->passwordCleared);

    CMUser_PGSQL user;
    user.setPassword("");
    EXPECT_TRUE(user.passwordCleared);
    user.setPassword("x");
    EXPECT_FALSE(user.passwordCleared);
    user.setPassword("");
    std::unique_ptr<CMUser_PGSQL> userCopy(user.copy());
    EXPECT_FALSE(userCopy->passwordCleared);
}

TEST_F(PgRolesTest, MembershipsInBothDirections) {
    CMRole_PGSQL role;
    role.name = "app";
    CMRoleMember_PGSQL* readers = membership("readers");
    CMRoleMember_PGSQL* writers = membership("writers", true);
    CMRoleMember_PGSQL* alice = membership("alice");
    CMRoleMember_PGSQL* bob = membership("bob");
    CMRoleMember_PGSQL* carol = membership("carol");
    role.addMemberOf(writers);
    role.insertMemberOf(readers, 0);
    role.addMember(bob);
    role.insertMember(carol, 12);  // past the end: appended
    role.insertMember(alice, -1);
    role.insertMember(alice, 0);  // the same entry twice (as a careless caller might)
    EXPECT_EQ(role.getMemberOf()->items(), (Members{readers, writers}));
    EXPECT_EQ(role.getMembers()->items(), (Members{alice, bob, carol, alice}));
    for (CMRoleMember_PGSQL* entry : {readers, writers, alice, bob, carol}) {
        EXPECT_EQ(entry->getParent(), &role) << entry->name;
    }

    // Removal takes out the first occurrence only, positions outside the list change nothing, and whatever is
    // taken out is the caller's.
    role.removeMember(alice);
    EXPECT_EQ(role.getMembers()->items(), (Members{bob, carol, alice}));
    EXPECT_EQ(role.removeMemberAt(3), nullptr);
    EXPECT_EQ(role.removeMemberAt(-1), nullptr);
    EXPECT_EQ(role.removeMemberOfAt(2), nullptr);
    std::unique_ptr<CMRoleMember_PGSQL> takenBob(role.removeMemberAt(0));
    EXPECT_EQ(takenBob.get(), bob);
    std::unique_ptr<CMRoleMember_PGSQL> takenReaders(role.removeMemberOfAt(0));
    EXPECT_EQ(takenReaders.get(), readers);
    role.removeMemberOf(writers);
    std::unique_ptr<CMRoleMember_PGSQL> takenWriters(writers);
    role.removeMemberOf(writers);  // no longer listed
    EXPECT_TRUE(role.getMemberOf()->items().empty());
    EXPECT_EQ(role.getMembers()->items(), (Members{carol, alice}));
    // The role deletes carol and alice with itself, carol (now listed twice) only once; the fixture counts every
    // entry gone exactly once.
    role.addMember(carol);
}

TEST_F(PgRolesTest, RoleCopyHasMembershipsOfItsOwn) {
    auto role = std::make_unique<Live<CMRole_PGSQL>>("app");
    role->oid = 16384;
    role->comment = "application";
    role->connectionLimit = 5;
    role->expiryDate = "2030-01-01";
    role->canReplicate = true;
    role->inheritsPrivileges = false;
    role->addMember(membership("alice"));
    role->addMember(membership("bob", true));
    CMRoleMember_PGSQL* of = membership("readers");
    of->isMemberOfEntry = true;
    role->addMemberOf(of);

    std::unique_ptr<CMRole_PGSQL> copy(role->copy());
    EXPECT_EQ(copy->oid, 16384u);
    EXPECT_EQ(copy->comment, "application");
    EXPECT_EQ(copy->connectionLimit, 5);
    EXPECT_EQ(copy->expiryDate, "2030-01-01");
    EXPECT_TRUE(copy->canReplicate);
    EXPECT_FALSE(copy->canBypassRowSecurity);
    EXPECT_FALSE(copy->inheritsPrivileges);
    ASSERT_EQ(copy->getMembers()->count(), 2u);
    ASSERT_EQ(copy->getMemberOf()->count(), 1u);
    for (std::uint64_t i = 0; i < 2; ++i) {
        const CMRoleMember_PGSQL* copied = copy->getMembers()->at(i);
        const CMRoleMember_PGSQL* source = role->getMembers()->at(i);
        EXPECT_NE(copied, source);
        EXPECT_EQ(copied->getParent(), copy.get());
        EXPECT_EQ(copied->name, source->name);
        EXPECT_EQ(copied->oldName, source->oldName);
        EXPECT_TRUE(copied->granted);
        EXPECT_EQ(copied->adminOption, source->adminOption);
    }
    EXPECT_TRUE(copy->getMemberOf()->at(0)->isMemberOfEntry);
    EXPECT_NE(copy->getMemberOf()->at(0), of);

    // The two roles share nothing: deleting the source leaves the copy's entries readable.
    role.reset();
    EXPECT_EQ(copy->getMembers()->at(1)->name, "bob");
}

TEST(PgUserAndGroupNames, NameListsWithCheckedPositions) {
    CMGroup_PGSQL group;
    group.addMemberName("bob");
    group.addMemberName("ann");
    group.insertMemberName("bob", 2);
    EXPECT_EQ(group.members.values(), (Names{"bob", "ann", "bob"}));
    group.removeMemberName("bob");
    EXPECT_EQ(group.members.values(), (Names{"ann", "bob"}));
    group.removeMemberName("Bob");  // byte for byte: no match
    group.removeMemberNameAt(2);
    group.removeMemberNameAt(-1);
    EXPECT_EQ(group.members.values(), (Names{"ann", "bob"}));
    group.insertMemberName("zoe", 9);  // past the end: appended
    group.insertMemberName("adam", 0);
    group.removeMemberNameAt(1);
    EXPECT_EQ(group.members.values(), (Names{"adam", "bob", "zoe"}));
    std::unique_ptr<CMGroup_PGSQL> groupCopy(group.copy());
    group.clearMembers();
    EXPECT_TRUE(group.members.empty());
    EXPECT_EQ(groupCopy->members.values(), (Names{"adam", "bob", "zoe"}));

    CMUser_PGSQL user;
    user.addGroupName("staff");
    user.addGroupName("dev");
    user.removeGroupNameAt(5);
    EXPECT_EQ(user.groups.values(), (Names{"staff", "dev"}));
    user.insertGroupName("ops", 1);
    user.removeGroupName("staff");
    EXPECT_EQ(user.groups.values(), (Names{"ops", "dev"}));
    user.clearMemberships();
    EXPECT_TRUE(user.groups.empty());
}

TEST(PgUserMember, CopyKeepsNamesParentAndFlag) {
    CMBase owner(1);
    CMUserMember_PGSQL member;
    member.name = "bob";
    member.oldName = "robert";
    member.granted = true;
    member.setParent(&owner);
    EXPECT_EQ(member.getObjectType(), ObjectType::CMUserMember_PGSQL);
    std::unique_ptr<CMUserMember_PGSQL> copy(member.copy());
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMUserMember_PGSQL);
    EXPECT_EQ(copy->name, "bob");
    EXPECT_EQ(copy->oldName, "robert");
    EXPECT_EQ(copy->getParent(), &owner);
    EXPECT_TRUE(copy->granted);
    EXPECT_FALSE(CMUserMember_PGSQL().granted);
}

}  // namespace
}  // namespace corelline::test
