// What the grantee, grant-entry, operator-class, language, schedule and server accessors do beyond plain fields:
// list rules, computed texts, system objects, references that keep their own tree, and the shared converter.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSDataConverter.h"

namespace corelline::test {
namespace {

using Kinds = CMPrivilegeCollectionBase_PGSQL;

class GrantsAccessorsTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSPropertyAccessor> accessorOf(CMObject* object) {
        std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(object));
        accessor->beginWrite();
        return accessor;
    }
    static std::vector<std::string> strings(ICSPropertyAccessor& accessor, std::int32_t id) {
        std::vector<std::string> values;
        for (std::int32_t i = 0; i < accessor.getCount(id); ++i) values.push_back(accessor.getString(id, i));
        return values;
    }
    static std::vector<CMObject*> objects(ICSPropertyAccessor& accessor, std::int32_t id) {
        std::vector<CMObject*> values;
        for (std::int32_t i = 0; i < accessor.getCount(id); ++i) values.push_back(accessor.getObject(id, i));
        return values;
    }
    static std::vector<std::int32_t> ints(ICSPropertyAccessor& accessor, std::int32_t id) {
        std::vector<std::int32_t> values;
        for (std::int32_t i = 0; i < accessor.getCount(id); ++i) values.push_back(accessor.getInt(id, i));
        return values;
    }

    ICSAppFactory* app = CSAppFactory::instance();
};

// ---- Roles, groups and memberships ----

TEST_F(GrantsAccessorsTest, RolePasswordWritesSetTheEmptyPasswordFlag) {
    CMRole_PGSQL role;
    auto accessor = accessorOf(&role);
    struct Step {
        std::string password;
        bool cleared;
    };
    for (const Step& step : {Step{"", true}, Step{"s3cret", false}, Step{"", true}, Step{" ", false}}) {
        accessor->setString(CMRole_PGSQL::PropPassword, step.password, -1);
        EXPECT_EQ(accessor->getString(CMRole_PGSQL::PropPassword, -1), step.password);
        EXPECT_EQ(role.passwordCleared, step.cleared) << "'" << step.password << "'";
    }
}

TEST_F(GrantsAccessorsTest, MembershipEntriesAppendAndTakeTheirListsDirection) {
    CMRole_PGSQL role;
    auto accessor = accessorOf(&role);
    auto* first = new CMRoleMember_PGSQL;
    auto* entry = new CMRoleMember_PGSQL;
    accessor->insertObject(CMRole_PGSQL::PropMemberOf, first, -1);
    accessor->insertObject(CMRole_PGSQL::PropMemberOf, entry, 0);  // the index is ignored: appended
    EXPECT_EQ(objects(*accessor, CMRole_PGSQL::PropMemberOf), (std::vector<CMObject*>{first, entry}));
    EXPECT_TRUE(entry->isMemberOfEntry);
    EXPECT_EQ(entry->getParent(), &role);
    EXPECT_EQ(entry->getLockOwner(), &role);

    accessor->removeObject(CMRole_PGSQL::PropMemberOf, entry);  // taken out, not deleted
    accessor->insertObject(CMRole_PGSQL::PropMembers, entry, -1);
    EXPECT_FALSE(entry->isMemberOfEntry);
    EXPECT_EQ(accessor->getCount(CMRole_PGSQL::PropMemberOf), 1);
    EXPECT_EQ(accessor->getObject(CMRole_PGSQL::PropMembers, 0), entry);

    // Entries and grant entries only go into their own lists.
    CMPrivilege_PGSQL privilege;
    CMRoleMember_PGSQL stray;
    accessor->insertObject(CMRole_PGSQL::PropMemberOf, &privilege, -1);
    accessor->insertObject(CMRole_PGSQL::PropTablePrivileges, &stray, -1);
    accessor->insertObject(CMRole_PGSQL::PropMembers, nullptr, -1);
    EXPECT_EQ(accessor->getCount(CMRole_PGSQL::PropMemberOf), 1);
    EXPECT_EQ(accessor->getCount(CMRole_PGSQL::PropMembers), 1);
    EXPECT_EQ(accessor->getCount(CMRole_PGSQL::PropTablePrivileges), 0);
    EXPECT_EQ(stray.getLockOwner(), &stray);

    // A bad index fails before anything changes; removals delete nothing.
    EXPECT_THROW(accessor->removeObjectAt(CMRole_PGSQL::PropMembers, 1), std::out_of_range);
    EXPECT_THROW(accessor->getObject(CMRole_PGSQL::PropMembers, -1), std::out_of_range);
    accessor->removeObjectAt(CMRole_PGSQL::PropMembers, 0);
    accessor->removeAllObjects(CMRole_PGSQL::PropMemberOf);
    EXPECT_EQ(accessor->getCount(CMRole_PGSQL::PropMembers), 0);
    EXPECT_EQ(accessor->getCount(CMRole_PGSQL::PropMemberOf), 0);
    entry->granted = true;  // both still alive: the caller disposes of them
    delete entry;
    delete first;
}

struct PrivilegeListCase {
    std::int32_t id;
    int kind;
};

// Each privilege id of a grantee reaches the model list of its kind and no other.
template <class Grantee>
void expectPrivilegeListsMapTo(ICSPropertyAccessor& accessor, Grantee& grantee,
                               const std::vector<PrivilegeListCase>& cases) {
    for (const PrivilegeListCase& c : cases) {
        auto* privilege = new CMPrivilege_PGSQL;
        accessor.insertObject(c.id, privilege, 3);
        EXPECT_EQ(accessor.getCount(c.id), 1) << "id " << c.id;
        EXPECT_EQ(grantee.getPrivileges(c.kind)->count(), 1u) << "id " << c.id;
        EXPECT_EQ(grantee.getPrivileges(c.kind)->at(0), privilege) << "id " << c.id;
        EXPECT_EQ(privilege->getParent(), &grantee);
    }
    std::uint64_t total = 0;
    for (int kind = 0; kind < Kinds::PrivilegeKindCount; ++kind) total += grantee.getPrivileges(kind)->count();
    EXPECT_EQ(total, cases.size());
}

TEST_F(GrantsAccessorsTest, RolePrivilegeIdsNameMaterializedViewsBeforeViews) {
    CMRole_PGSQL role;
    auto accessor = accessorOf(&role);
    expectPrivilegeListsMapTo(*accessor, role,
                              {{20, Kinds::PrivilegesOnDatabases},
                               {21, Kinds::PrivilegesOnSchemas},
                               {22, Kinds::PrivilegesOnTablespaces},
                               {23, Kinds::PrivilegesOnLanguages},
                               {24, Kinds::PrivilegesOnFunctions},
                               {25, Kinds::PrivilegesOnTables},
                               {26, Kinds::PrivilegesOnMaterializedViews},
                               {27, Kinds::PrivilegesOnViews},
                               {28, Kinds::PrivilegesOnSequences},
                               {29, Kinds::PrivilegesOnColumns},
                               {30, Kinds::PrivilegesOnForeignDataWrappers},
                               {31, Kinds::PrivilegesOnForeignServers}});
}

TEST_F(GrantsAccessorsTest, GroupPrivilegeIdsCoverTheEightOlderKinds) {
    CMGroup_PGSQL group;
    auto accessor = accessorOf(&group);
    expectPrivilegeListsMapTo(*accessor, group,
                              {{6, Kinds::PrivilegesOnDatabases},
                               {7, Kinds::PrivilegesOnSchemas},
                               {8, Kinds::PrivilegesOnTablespaces},
                               {9, Kinds::PrivilegesOnLanguages},
                               {10, Kinds::PrivilegesOnFunctions},
                               {11, Kinds::PrivilegesOnTables},
                               {12, Kinds::PrivilegesOnViews},
                               {13, Kinds::PrivilegesOnSequences}});
}

TEST_F(GrantsAccessorsTest, GroupMemberNamesRefuseIndexesOutsideTheList) {
    CMGroup_PGSQL group;
    auto accessor = accessorOf(&group);
    constexpr std::int32_t kMembers = CMGroup_PGSQL::PropMembers;
    accessor->insertString(kMembers, "bob", -1);
    accessor->insertString(kMembers, "ann", 0);
    accessor->insertString(kMembers, "eve", 2);   // at the count: appends
    accessor->insertString(kMembers, "no", 4);    // past the count: refused
    accessor->insertString(kMembers, "no", -2);   // below -1: refused
    accessor->insertString(kMembers, "bob", -1);
    EXPECT_EQ(strings(*accessor, kMembers), (std::vector<std::string>{"ann", "bob", "eve", "bob"}));
    accessor->removeString(kMembers, "BOB");  // exact comparison: nothing
    accessor->removeString(kMembers, "bob");  // the first of two
    EXPECT_EQ(strings(*accessor, kMembers), (std::vector<std::string>{"ann", "eve", "bob"}));
    EXPECT_THROW(accessor->getString(kMembers, 3), std::out_of_range);
    EXPECT_THROW(accessor->setString(kMembers, "x", -1), std::out_of_range);
    accessor->removeStringAt(kMembers, 3);
    accessor->removeStringAt(kMembers, -1);
    accessor->setString(kMembers, "EVE", 1);
    EXPECT_EQ(strings(*accessor, kMembers), (std::vector<std::string>{"ann", "EVE", "bob"}));
    accessor->removeAllStrings(kMembers);
    EXPECT_EQ(group.members.count(), 0u);
}

// ---- System objects ----

struct SystemCase {
    const char* name;
    std::uint32_t lastSystemOid;
    std::uint32_t oid;
    bool expected;
};

const SystemCase kOidCases[] = {
    {"equal to the last system OID", 12000, 12000, true},
    {"one above", 12000, 12001, false},
    {"a new object (OID 0)", 12000, 0, false},
    {"all bits set under all bits set", 4294967295u, 4294967295u, true},
    {"last system OID 0", 0, 1, false},
};

TEST_F(GrantsAccessorsTest, RolesAndGroupsAreNeverSystemObjects) {
    for (const SystemCase& c : kOidCases) {
        CMServer_PGSQL server;
        server.lastSystemOID = c.lastSystemOid;
        auto* role = new CMRole_PGSQL;
        auto* group = new CMGroup_PGSQL;
        role->oid = c.oid;
        group->oid = c.oid;
        server.addRole(role);
        server.addGroup(group);
        EXPECT_FALSE(accessorOf(role)->getBool(CMRole_PGSQL::PropIsSystemItem, -1)) << c.name;
        EXPECT_FALSE(accessorOf(group)->getBool(CMGroup_PGSQL::PropIsSystemItem, -1)) << c.name;
    }
}

TEST_F(GrantsAccessorsTest, LanguagesAndOperatorClassesFollowTheOidRule) {
    for (const SystemCase& c : kOidCases) {
        CMServer_PGSQL server;
        server.lastSystemOID = c.lastSystemOid;
        auto* catalog = new CMCatalog_PGSQL;
        server.addCatalog(catalog);
        auto* language = new CMLanguage_PGSQL;
        language->oid = c.oid;
        catalog->addLanguage(language);
        CMOperatorClass_PGSQL opClass;
        opClass.oid = c.oid;
        opClass.setParent(catalog);
        EXPECT_EQ(accessorOf(language)->getBool(CMLanguage_PGSQL::PropIsSystemItem, -1), c.expected) << c.name;
        EXPECT_EQ(accessorOf(&opClass)->getBool(CMOperatorClass_PGSQL::PropIsSystemItem, -1), c.expected) << c.name;

        // Writes to the computed flag change nothing.
        accessorOf(language)->setBool(CMLanguage_PGSQL::PropIsSystemItem, !c.expected, -1);
        EXPECT_EQ(accessorOf(language)->getBool(CMLanguage_PGSQL::PropIsSystemItem, -1), c.expected) << c.name;
    }
}

TEST_F(GrantsAccessorsTest, ALanguageOutsideADatabaseIsNoSystemObject) {
    CMServer_PGSQL server;
    server.lastSystemOID = 12000;
    CMLanguage_PGSQL language;
    language.oid = 13;
    language.setParent(&server);  // under the server, but in no database
    EXPECT_FALSE(accessorOf(&language)->getBool(CMLanguage_PGSQL::PropIsSystemItem, -1));
    CMLanguage_PGSQL free;
    free.oid = 13;
    EXPECT_FALSE(accessorOf(&free)->getBool(CMLanguage_PGSQL::PropIsSystemItem, -1));
}

// ---- Grant entries and the privilege collection ----

TEST_F(GrantsAccessorsTest, PrivilegeTypeStatesAlwaysAppend) {
    CMPrivilege_PGSQL privilege;
    auto accessor = accessorOf(&privilege);
    constexpr std::int32_t kStates = CMPrivilege_PGSQL::PropTypeStates;
    std::vector<CMObject*> states;
    for (std::int32_t type : {PrivilegeTypeSelect, PrivilegeTypeInsert, PrivilegeTypeUpdate}) {
        auto* state = new CMPrivilegeTypeState;
        state->type = type;
        accessor->insertObject(kStates, state, 0);  // the index is not used
        states.push_back(state);
        EXPECT_EQ(state->getLockOwner(), &privilege);
    }
    EXPECT_EQ(objects(*accessor, kStates), states);

    accessor->moveObject(kStates, 0, 1);  // taken out and appended again
    EXPECT_EQ(objects(*accessor, kStates), (std::vector<CMObject*>{states[1], states[2], states[0]}));

    CMRoleMember_PGSQL other;
    accessor->insertObject(kStates, &other, -1);
    EXPECT_EQ(accessor->getCount(kStates), 3);
    EXPECT_THROW(accessor->getObject(kStates, 3), std::out_of_range);

    accessor->setString(CMPrivilege_PGSQL::PropObjectKind, "procedure", -1);
    EXPECT_EQ(privilege.objectKind, "procedure");
    accessor->setString(CMPrivilege_PGSQL::PropDisplayName, "x", -1);  // read only
    privilege.name = "entry";
    privilege.grantee = "alice";
    EXPECT_EQ(accessor->getString(CMPrivilege_PGSQL::PropDisplayName, -1), "entry");

    accessor->removeAllObjects(kStates);  // empties the list and frees nothing
    EXPECT_EQ(accessor->getCount(kStates), 0);
    for (CMObject* state : states) delete state;
}

TEST_F(GrantsAccessorsTest, CollectionEntriesTakeTheirListsKeywordAndIndex) {
    CMPrivilegeCollection_PGSQL collection;
    auto accessor = accessorOf(&collection);
    struct Case {
        std::int32_t id;
        int kind;
        const char* keyword;
    };
    const Case cases[] = {
        {3, Kinds::PrivilegesOnDatabases, "catalog"},       {4, Kinds::PrivilegesOnSchemas, "schema"},
        {5, Kinds::PrivilegesOnTablespaces, "tablespace"},  {6, Kinds::PrivilegesOnLanguages, "language"},
        {7, Kinds::PrivilegesOnFunctions, "function"},      {8, Kinds::PrivilegesOnTables, "table"},
        {9, Kinds::PrivilegesOnColumns, "field"},           {10, Kinds::PrivilegesOnViews, "view"},
        {11, Kinds::PrivilegesOnMaterializedViews, "mview"}, {12, Kinds::PrivilegesOnSequences, "sequence"},
        {13, Kinds::PrivilegesOnForeignServers, "foreignserver"},
        {14, Kinds::PrivilegesOnForeignDataWrappers, "foreigndatawrapper"},
    };
    for (const Case& c : cases) {
        auto* entry = new CMPrivilege_PGSQL;
        entry->objectKind = "table";
        accessor->insertObject(c.id, entry, -1);
        EXPECT_EQ(entry->objectKind, c.keyword) << "id " << c.id;
        EXPECT_EQ(entry->getParent(), &collection);
        EXPECT_EQ(collection.getPrivileges(c.kind)->at(0), entry) << "id " << c.id;
    }

    // Inserts honour the index (past the count: appended); removals delete nothing.
    auto* front = new CMPrivilege_PGSQL;
    auto* back = new CMPrivilege_PGSQL;
    accessor->insertObject(13, front, 0);
    accessor->insertObject(13, back, 7);
    EXPECT_EQ(accessor->getObject(13, 0), front);
    EXPECT_EQ(accessor->getObject(13, 2), back);
    accessor->removeObjectAt(13, 0);
    EXPECT_EQ(accessor->getCount(13), 2);
    EXPECT_EQ(front->getParent(), &collection);
    delete front;
    CMRoleMember_PGSQL stray;
    accessor->insertObject(13, &stray, -1);  // not a grant entry: ignored
    EXPECT_EQ(accessor->getCount(13), 2);
}

TEST_F(GrantsAccessorsTest, CollectionTypeSetsHoldEachCodeOnce) {
    CMPrivilegeCollection_PGSQL collection;
    auto accessor = accessorOf(&collection);
    accessor->insertInt(15, PrivilegeTypeConnect, -1);
    accessor->insertInt(15, PrivilegeTypeSelect, -1);
    accessor->insertInt(15, PrivilegeTypeSelect, -1);  // held: not again
    accessor->insertInt(15, PrivilegeTypeCreate, 0);
    accessor->insertInt(15, PrivilegeTypeUsage, 9);  // past the count: appended
    EXPECT_EQ(ints(*accessor, 15), (std::vector<std::int32_t>{2, 1, 7, 12}));

    accessor->setInt(15, PrivilegeTypeTemporary, 1);
    EXPECT_THROW(accessor->setInt(15, 1, 4), std::out_of_range);
    EXPECT_THROW(accessor->getInt(15, -1), std::out_of_range);
    accessor->removeInt(15, PrivilegeTypeCreate);
    accessor->removeInt(15, PrivilegeTypeRule);  // absent: nothing
    accessor->removeIntAt(15, 5);                // outside: nothing
    accessor->removeIntAt(15, 2);
    EXPECT_EQ(ints(*accessor, 15), (std::vector<std::int32_t>{8, 7}));

    // Every set id reaches its own set; other ids answer -1 and take nothing.
    for (std::int32_t id = 16; id <= 26; ++id) accessor->insertInt(id, id, -1);
    for (std::int32_t id = 16; id <= 26; ++id) {
        EXPECT_EQ(*collection.getFilterTypes(id), (std::vector<std::int32_t>{id})) << "id " << id;
    }
    for (std::int32_t id : {2, 3, 14, 27, -1}) {
        accessor->insertInt(id, 5, -1);
        EXPECT_EQ(accessor->getInt(id, 0), -1) << "id " << id;
    }
    EXPECT_EQ(accessor->getCount(3), 0);
    accessor->removeAllInts(15);
    EXPECT_EQ(accessor->getCount(15), 0);
    EXPECT_EQ(accessor->getCount(16), 1);
}

// ---- Operator classes ----

TEST_F(GrantsAccessorsTest, OperatorClassDisplayNameAddsTheIndexMethod) {
    struct Case {
        const char* name;
        std::int32_t method;
        const char* expected;
    };
    for (const Case& c : {Case{"int4_ops", IndexMethodBtree, "int4_ops(btree)"}, Case{"box_ops", 7, "box_ops(brin)"},
                          Case{"x", IndexMethodNone, "x()"}, Case{"", 0, "()"}, Case{"y", 8, "y()"},
                          Case{"z", -1, "z()"}}) {
        CMOperatorClass_PGSQL opClass;
        auto accessor = accessorOf(&opClass);
        accessor->setString(CMOperatorClass_PGSQL::PropName, c.name, -1);
        accessor->setInt(CMOperatorClass_PGSQL::PropIndexMethod, c.method, -1);
        EXPECT_EQ(accessor->getString(CMOperatorClass_PGSQL::PropDisplayName, -1), c.expected);
    }
}

TEST_F(GrantsAccessorsTest, OperatorClassListsAppendTheirOwnClassAndClearWithoutFreeing) {
    CMOperatorClass_PGSQL opClass;
    auto accessor = accessorOf(&opClass);
    constexpr std::int32_t kOperators = CMOperatorClass_PGSQL::PropOperators;
    constexpr std::int32_t kFunctions = CMOperatorClass_PGSQL::PropFunctions;
    auto first = std::make_unique<CMOperatorClassOperator_PGSQL>();
    auto second = std::make_unique<CMOperatorClassOperator_PGSQL>();
    auto function = std::make_unique<CMOperatorClassFunction_PGSQL>();
    accessor->insertObject(kOperators, first.get(), -1);
    accessor->insertObject(kOperators, second.get(), 0);  // appended
    accessor->insertObject(kOperators, function.get(), -1);  // a support function is no operator
    accessor->insertObject(kFunctions, function.get(), -1);
    EXPECT_EQ(objects(*accessor, kOperators), (std::vector<CMObject*>{first.get(), second.get()}));
    EXPECT_EQ(accessor->getObject(kFunctions, 0), function.get());
    EXPECT_EQ(first->getParent(), nullptr);  // the parent is left alone
    EXPECT_EQ(first->getLockOwner(), &opClass);

    accessor->removeAllObjects(kOperators);
    accessor->removeObject(kFunctions, function.get());
    EXPECT_EQ(opClass.getOperators()->count(), 0u);
    EXPECT_EQ(opClass.getFunctions()->count(), 0u);
    first->strategyNumber = 1;  // still alive: the caller owns them again
}

// ---- Schedules ----

TEST_F(GrantsAccessorsTest, ScheduleFileTimesReadEmptyUntilFilled) {
    CMSchedule schedule;
    auto accessor = accessorOf(&schedule);
    for (std::int32_t id : {4, 5, 6}) EXPECT_EQ(accessor->getString(id, -1), "") << "id " << id;
    schedule.createdDate = CODateTime{2024, 0, 9, 7, 5, 1};  // no month
    schedule.modifiedDate = CODateTime{2024, 3, 0, 7, 5, 1};  // no day
    schedule.accessDate = CODateTime{2024, 3, 9, 7, 5, 1};
    EXPECT_EQ(accessor->getString(4, -1), "");
    EXPECT_EQ(accessor->getString(5, -1), "");
    EXPECT_EQ(accessor->getString(6, -1), "2024-03-09 07:05:01");
    schedule.createdDate = CODateTime{1999, 12, 31, 23, 59, 58};
    EXPECT_EQ(accessor->getString(4, -1), "1999-12-31 23:59:58");

    accessor->setString(1, "other", -1);  // the display name is read only
    accessor->setString(0, "Nightly", -1);
    EXPECT_EQ(accessor->getString(1, -1), "Nightly");
    accessor->setString(7, "/jobs/nightly.job", -1);
    EXPECT_EQ(schedule.getPath(), "/jobs/nightly.job");
    accessor->setString(8, "0 3 * * *", -1);
    EXPECT_EQ(schedule.scheduleText, "0 3 * * *");
    accessor->setInt64(3, 5000000000, -1);
    EXPECT_EQ(schedule.fileSize, 5000000000);

    std::unique_ptr<CMSchedule> copy(schedule.copy());
    EXPECT_EQ(accessorOf(copy.get())->getString(4, -1), "1999-12-31 23:59:58");
    EXPECT_EQ(copy->scheduleText, "0 3 * * *");
    EXPECT_EQ(copy->fileSize, 5000000000);
}

// A virtual group is a reference to an object of another tree: it keeps its own lock, and only a group is taken.
TEST_F(GrantsAccessorsTest, VirtualGroupsAreReferencesThatCannotBeCleared) {
    CMSchedule schedule;
    CMServer_PGSQL server;
    struct Case {
        CMBase* object;
        std::int32_t id;
    };
    for (const Case& c : {Case{&schedule, 2}, Case{&server, 6}}) {
        auto accessor = accessorOf(c.object);
        CMVirtualGroup group;
        accessor->setObject(c.id, &group, -1);
        EXPECT_EQ(accessor->getObject(c.id, -1), &group);
        EXPECT_EQ(group.getLockOwner(), &group);  // stored unstamped

        CMSchedule notAGroup;
        accessor->setObject(c.id, &notAGroup, -1);
        accessor->setObject(c.id, nullptr, -1);
        EXPECT_EQ(c.object->getVirtualGroup(), &group);
        EXPECT_EQ(notAGroup.getLockOwner(), &notAGroup);
        c.object->setVirtualGroup(nullptr);
    }
}

// ---- Servers ----

TEST_F(GrantsAccessorsTest, ServerPublicCollectionIsOneElementWhateverTheIndex) {
    CMServer_PGSQL server;
    auto accessor = accessorOf(&server);
    EXPECT_EQ(accessor->getCount(CMServer_PGSQL::PropPrivilegeCollection), 1);
    for (std::int32_t index : {-1, 0, 1, 99}) {
        EXPECT_EQ(accessor->getObject(CMServer_PGSQL::PropPrivilegeCollection, index), server.getPrivilegeCollection());
    }
    CMPrivilegeCollection_PGSQL other;
    accessor->insertObject(CMServer_PGSQL::PropPrivilegeCollection, &other, -1);
    EXPECT_EQ(server.getPrivilegeCollections()->count(), 1u);
    EXPECT_EQ(accessor->getObject(CMServer_PGSQL::PropSettings, -1), server.getSettings());

    server.incrementActiveSessions();
    server.incrementActiveSessions();
    EXPECT_EQ(accessor->getInt(CMServer_PGSQL::PropActiveSessions, -1), 2);
    accessor->setInt(CMServer_PGSQL::PropActiveSessions, 9, -1);
    EXPECT_EQ(accessor->getInt(CMServer_PGSQL::PropActiveSessions, -1), 2);

    for (std::uint32_t oid : {0u, 12000u, 4294967295u}) {
        accessor->setUInt(CMServer_PGSQL::PropLastSystemOID, oid, -1);
        EXPECT_EQ(server.lastSystemOID, oid);
        EXPECT_EQ(accessor->getUInt(CMServer_PGSQL::PropLastSystemOID, -1), oid);
    }
}

TEST_F(GrantsAccessorsTest, ServerListsTakeTheirClassAndNeverClearWholesale) {
    CMServer_PGSQL server;
    auto accessor = accessorOf(&server);
    auto* user = new CMUser_PGSQL;
    auto* role = new CMRole_PGSQL;
    auto* laterRole = new CMRole_PGSQL;
    accessor->insertObject(CMServer_PGSQL::PropUsers, role, -1);  // a role is no user: ignored
    EXPECT_EQ(accessor->getCount(CMServer_PGSQL::PropUsers), 0);
    accessor->insertObject(CMServer_PGSQL::PropUsers, user, 0);
    accessor->insertObject(CMServer_PGSQL::PropRoles, role, -1);
    accessor->insertObject(CMServer_PGSQL::PropRoles, laterRole, 0);  // appended whatever the index
    EXPECT_EQ(objects(*accessor, CMServer_PGSQL::PropRoles), (std::vector<CMObject*>{role, laterRole}));
    EXPECT_EQ(role->getParent(), &server);
    EXPECT_EQ(role->getLockOwner(), &server);

    auto* shop = new CMCatalog_PGSQL;
    auto* first = new CMCatalog_PGSQL;
    accessor->insertObject(CMServer_PGSQL::PropCatalogs, shop, -1);
    accessor->insertObject(CMServer_PGSQL::PropCatalogs, first, 0);  // the databases honour the index
    EXPECT_EQ(objects(*accessor, CMServer_PGSQL::PropCatalogs), (std::vector<CMObject*>{first, shop}));
    EXPECT_EQ(first->getParent(), &server);

    auto* groupA = new CMVirtualGroup;
    auto* groupB = new CMVirtualGroup;
    accessor->insertObject(CMServer_PGSQL::PropQueryGroups, groupA, -1);
    accessor->insertObject(CMServer_PGSQL::PropQueryGroups, groupB, 0);
    EXPECT_EQ(objects(*accessor, CMServer_PGSQL::PropQueryGroups), (std::vector<CMObject*>{groupB, groupA}));

    for (std::int32_t id : {9, 10, 11, 12, 13, 14, 16, 17}) {
        const std::int32_t count = accessor->getCount(id);
        accessor->removeAllObjects(id);
        EXPECT_EQ(accessor->getCount(id), count) << "id " << id;
    }

    accessor->removeObjectAt(CMServer_PGSQL::PropCatalogs, 0);
    EXPECT_EQ(objects(*accessor, CMServer_PGSQL::PropCatalogs), (std::vector<CMObject*>{shop}));
    delete first;
    accessor->removeObject(CMServer_PGSQL::PropRoles, laterRole);
    EXPECT_EQ(accessor->getCount(CMServer_PGSQL::PropRoles), 1);
    delete laterRole;
}

TEST_F(GrantsAccessorsTest, ServerQueriesTakeTheProjectsCloudMark) {
    struct Case {
        bool inProject;
        std::int32_t kind;
        bool startMark;
        bool expected;
    };
    for (const Case& c : {Case{true, CMProject::KindCloud, false, true}, Case{true, CMProject::KindLocal, true, false},
                          Case{false, 0, true, true}, Case{false, 0, false, false}}) {
        CMProject project;
        project.kind = c.kind;
        auto* server = new CMServer_PGSQL;
        std::unique_ptr<CMServer_PGSQL> freeServer;
        if (c.inProject) {
            accessorOf(&project)->insertObject(10, server, -1);
        } else {
            freeServer.reset(server);
        }
        auto accessor = accessorOf(server);
        auto* query = new CMQuery;
        auto* second = new CMQuery;
        query->setCloudFile(c.startMark);
        accessor->insertObject(CMServer_PGSQL::PropQueries, query, -1);
        accessor->insertObject(CMServer_PGSQL::PropQueries, second, 0);
        EXPECT_EQ(query->isCloudFile(), c.expected) << c.inProject << " " << c.kind;
        EXPECT_EQ(accessor->getObject(CMServer_PGSQL::PropQueries, 1), second);
        EXPECT_EQ(query->getParent(), server);
    }
}

// ---- The data converter factory ----

TEST(DataConverterFactoryTest, MakesNewConvertersAndKeepsOneShared) {
    ICSDataConverterFactory* factory = CSAppFactory::instance()->getDataConverterFactory();
    std::unique_ptr<ICSDataConverter> made(factory->create());
    std::unique_ptr<ICSDataConverter> other(factory->create());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made.get(), other.get());
    ICSDataConverter* shared = factory->getShared();
    EXPECT_NE(shared, nullptr);
    EXPECT_EQ(factory->getShared(), shared);
    EXPECT_NE(shared, made.get());
}

}  // namespace
}  // namespace corelline::test
