// Grant entries: their identifiers, the access-list letter table, the type records and their ownership, and the
// privilege manager's type-filter sets with their copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"

namespace corelline::test {
namespace {

using PgPrivilegesTest = LiveObjectTest;
using Codes = std::vector<std::int32_t>;

CMPrivilegeTypeState* typeState(std::int32_t type, std::int32_t grantOption) {
    auto* state = new Live<CMPrivilegeTypeState>;
    state->type = type;
    state->grantOption = grantOption;
    return state;
}

TEST(PgPrivilegeIdentifiers, GranteeKindAndTheObjectPartsThatAreSet) {
    struct Case {
        std::string description;
        std::string fetchedGrantee, grantee, kind, database, schema, object, columnOrArguments;
        std::string identifier;
    };
    const std::vector<Case> cases = {
        {"table", "", "alice", "table", "shop", "public", "orders", "", "alice.table.shop.public.orders"},
        {"database: stored as database and object", "", "alice", "catalog", "shop", "", "shop", "",
         "alice.catalog.shop.shop"},
        {"schema", "", "alice", "schema", "d", "s", "s", "", "alice.schema.d.s.s"},
        {"only the grantee: the dot of the empty kind stays", "", "alice", "", "", "", "", "", "alice."},
        {"a fetched grantee wins over an edited one", "bob", "carol", "view", "d", "s", "v", "", "bob.view.d.s.v"},
        {"column", "", "alice", "field", "d", "s", "t", "price", "alice.field.d.s.t.price"},
        {"function with its arguments", "", "alice", "function", "d", "s", "f", "integer, text",
         "alice.function.d.s.f.integer, text"},
        {"tablespace outside any database", "", "alice", "tablespace", "", "", "fast", "", "alice.tablespace.fast"},
    };
    for (const Case& c : cases) {
        CMPrivilege_PGSQL privilege;
        privilege.fetchedGrantee = c.fetchedGrantee;
        privilege.grantee = c.grantee;
        privilege.objectKind = c.kind;
        privilege.database = c.database;
        privilege.schema = c.schema;
        privilege.object = c.object;
        privilege.columnOrArguments = c.columnOrArguments;
        EXPECT_EQ(privilege.getUniqueIdentifier(), c.identifier) << c.description;
        EXPECT_EQ(privilege.getName(), c.grantee) << c.description;
    }
}

TEST(PgPrivilegeTypes, AccessListLettersAndKeywords) {
    struct Row {
        char letter;
        std::int32_t code;
        const char* keyword;
    };
    const Row rows[] = {
        {'c', 1, "CONNECT"},    {'C', 2, "CREATE"}, {'d', 3, "DELETE"},    {'X', 4, "EXECUTE"}, {'a', 5, "INSERT"},
        {'x', 6, "REFERENCES"}, {'r', 7, "SELECT"}, {'T', 8, "TEMPORARY"}, {'t', 9, "TRIGGER"}, {'D', 10, "TRUNCATE"},
        {'w', 11, "UPDATE"},    {'U', 12, "USAGE"}, {'R', 13, "RULE"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(privilegeTypeOfLetter(row.letter), row.code) << row.letter;
        EXPECT_EQ(privilegeTypeKeyword(row.code), row.keyword) << row.code;
    }
    // Letters outside the table (other case, the grant-option mark, the separators of an access-list item) give
    // no type; codes outside the table give no keyword.
    for (char letter : {'W', 'u', 'm', 's', '*', '=', '/', '\0'}) {
        EXPECT_EQ(privilegeTypeOfLetter(letter), PrivilegeTypeNone) << letter;
    }
    for (std::int32_t code : {0, 14, -1}) {
        EXPECT_EQ(privilegeTypeKeyword(code), "") << code;
    }
}

TEST(PgPrivilegeTypes, TypeRecordMembersByPropertyId) {
    CMPrivilegeTypeState state;
    ASSERT_NE(state.getIntRef(0, 5), nullptr);
    *state.getIntRef(0, 5) = 7;
    *state.getIntRef(1, -1) = 1;
    EXPECT_EQ(state.type, 7);
    EXPECT_EQ(state.grantOption, 1);
    EXPECT_EQ(state.getIntRef(2, 0), nullptr);
    EXPECT_EQ(state.getIntRef(-1, 0), nullptr);
    EXPECT_EQ(state.getStringRef(0, 0), nullptr);
    EXPECT_EQ(state.getBoolRef(1, 0), nullptr);

    std::unique_ptr<ICOCopy> copied(static_cast<ICOCopy&>(state).copy());
    auto* record = dynamic_cast<CMPrivilegeTypeState*>(copied.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, 7);
    EXPECT_EQ(record->grantOption, 1);
}

TEST_F(PgPrivilegesTest, TypeRecordsBelongToTheirPrivilege) {
    auto privilege = std::make_unique<Live<CMPrivilege_PGSQL>>();
    CMPrivilegeTypeState* select = typeState(PrivilegeTypeSelect, 0);
    CMPrivilegeTypeState* insert = typeState(PrivilegeTypeInsert, 1);
    CMPrivilegeTypeState* update = typeState(PrivilegeTypeUpdate, 0);
    privilege->addTypeState(select);
    privilege->insertTypeStateAt(update, 9);  // past the end: appended
    privilege->insertTypeStateAt(insert, 1);
    EXPECT_EQ(privilege->getTypeStates()->items(), (std::vector<CMPrivilegeTypeState*>{select, insert, update}));

    EXPECT_EQ(privilege->removeTypeStateAt(3), nullptr);
    EXPECT_EQ(privilege->removeTypeStateAt(-1), nullptr);
    std::unique_ptr<CMPrivilegeTypeState> takenAt(privilege->removeTypeStateAt(2));
    EXPECT_EQ(takenAt.get(), update);
    privilege->removeTypeState(select);
    std::unique_ptr<CMPrivilegeTypeState> taken(select);
    privilege->removeTypeState(select);  // no longer listed
    EXPECT_EQ(privilege->getTypeStates()->items(), (std::vector<CMPrivilegeTypeState*>{insert}));

    // A copy holds records of its own: deleting either privilege leaves the other's records whole.
    privilege->addTypeState(typeState(PrivilegeTypeTruncate, 0));
    privilege->grantee = "alice";
    privilege->fetchedGrantee = "alice";
    privilege->objectKind = "table";
    privilege->groupGrantee = true;
    std::unique_ptr<CMPrivilege_PGSQL> copy(privilege->copy());
    privilege.reset();
    ASSERT_EQ(copy->getTypeStates()->count(), 2u);
    EXPECT_EQ(copy->getTypeStates()->at(0)->type, PrivilegeTypeInsert);
    EXPECT_EQ(copy->getTypeStates()->at(0)->grantOption, 1);
    EXPECT_EQ(copy->getTypeStates()->at(1)->type, PrivilegeTypeTruncate);
    EXPECT_EQ(copy->getUniqueIdentifier(), "alice.table");
    EXPECT_TRUE(copy->groupGrantee);

    // Clearing hands the records to the caller.
    std::vector<std::unique_ptr<CMPrivilegeTypeState>> cleared;
    for (CMPrivilegeTypeState* state : *copy->getTypeStates()) {
        cleared.emplace_back(state);
    }
    copy->clearTypeStates();
    EXPECT_EQ(copy->getTypeStates()->count(), 0u);
}

TEST_F(PgPrivilegesTest, FilterSetsHoldEachCodeOnce) {
    using Collection = CMPrivilegeCollection_PGSQL;
    Collection collection;
    const int databases = Collection::PropDatabaseFilterTypes;
    collection.addFilterType(PrivilegeTypeSelect, databases);
    collection.addFilterType(PrivilegeTypeSelect, databases);
    collection.insertFilterType(PrivilegeTypeSelect, 0, databases);
    EXPECT_EQ(*collection.getFilterTypes(databases), (Codes{PrivilegeTypeSelect}));

    collection.insertFilterType(PrivilegeTypeConnect, 0, databases);
    collection.insertFilterType(PrivilegeTypeTemporary, -1, databases);
    collection.insertFilterType(PrivilegeTypeCreate, 40, databases);  // past the end: appended
    EXPECT_EQ(*collection.getFilterTypes(databases), (Codes{1, 7, 8, 2}));
    collection.removeFilterType(PrivilegeTypeSelect, databases);
    collection.removeFilterType(PrivilegeTypeRule, databases);  // not in the set
    EXPECT_EQ(*collection.getFilterTypes(databases), (Codes{1, 8, 2}));

    // Set ids outside 15..26 name no set and change nothing.
    for (int setId : {14, 27, 3, -1}) {
        EXPECT_EQ(collection.getFilterTypes(setId), nullptr) << setId;
        collection.addFilterType(PrivilegeTypeUsage, setId);
        collection.insertFilterType(PrivilegeTypeUsage, 0, setId);
        collection.removeFilterType(PrivilegeTypeUsage, setId);
    }
    for (int setId = Collection::PropSchemaFilterTypes; setId <= Collection::PropForeignDataWrapperFilterTypes;
         ++setId) {
        EXPECT_TRUE(collection.getFilterTypes(setId)->empty()) << setId;
    }
}

TEST_F(PgPrivilegesTest, ManagerCollectionCopyKeepsGrantsAndFilterSets) {
    using Collection = CMPrivilegeCollection_PGSQL;
    CMBase owner(1);
    Collection collection;
    collection.name = "grants";
    collection.oldName = "before";
    collection.setParent(&owner);
    auto* grant = new Live<CMPrivilege_PGSQL>;
    grant->grantee = "alice";
    grant->objectKind = "foreignserver";
    grant->addTypeState(typeState(PrivilegeTypeUsage, 0));
    collection.addPrivilege(Collection::PrivilegesOnForeignServers, grant);
    collection.addFilterType(PrivilegeTypeUsage, Collection::PropForeignServerFilterTypes);
    collection.addFilterType(PrivilegeTypeSelect, Collection::PropTableFilterTypes);
    collection.addFilterType(PrivilegeTypeInsert, Collection::PropTableFilterTypes);
    // A set given a duplicate by position (as the manager's accessor may) is copied with each code once.
    collection.getFilterTypes(Collection::PropTableFilterTypes)->push_back(PrivilegeTypeSelect);

    std::unique_ptr<Collection> copy(collection.copy());
    EXPECT_EQ(copy->getObjectType(), collection.getObjectType());
    EXPECT_EQ(copy->name, "grants");
    EXPECT_EQ(copy->oldName, "");
    EXPECT_EQ(copy->getParent(), &owner);
    const auto* copiedGrants = copy->getPrivileges(Collection::PrivilegesOnForeignServers);
    ASSERT_EQ(copiedGrants->count(), 1u);
    EXPECT_NE(copiedGrants->at(0), grant);
    EXPECT_EQ(copiedGrants->at(0)->getParent(), copy.get());
    EXPECT_EQ(copiedGrants->at(0)->getUniqueIdentifier(), "alice.foreignserver");
    EXPECT_EQ(*copy->getFilterTypes(Collection::PropForeignServerFilterTypes), (Codes{PrivilegeTypeUsage}));
    EXPECT_EQ(*copy->getFilterTypes(Collection::PropTableFilterTypes),
              (Codes{PrivilegeTypeSelect, PrivilegeTypeInsert}));
    EXPECT_TRUE(copy->getFilterTypes(Collection::PropDatabaseFilterTypes)->empty());
}

}  // namespace
}  // namespace corelline::test
