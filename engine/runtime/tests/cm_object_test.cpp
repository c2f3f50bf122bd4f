// The model object root: copying, lock owners, ancestor walks and the identifier predicates.
#include <gtest/gtest.h>

#include "engine/model/CMHolder.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tests/Counted.h"

namespace corelline::test {
namespace {

class Server : public CMHolder {
public:
    Server() : CMHolder(418) {}
};
class PgServer : public Server {
public:
    std::int32_t getServerType() const override { return 2; }
};
class Schema : public CMHolder {
public:
    Schema() : CMHolder(406) {}
};

TEST(ModelObject, CopyKeepsNamesAndParentButNotGroupOrLockOwner) {
    CMBase parent(1);
    CMBase source(377);
    source.name = "orders";
    source.oldName = "orders_old";
    source.setParent(&parent);
    CMVirtualGroup group;
    source.setVirtualGroup(&group);
    source.setLockOwner(&parent);

    std::unique_ptr<CMBase> copy(source.copy());
    EXPECT_EQ(copy->getObjectType(), 377);
    EXPECT_EQ(copy->name, "orders");
    EXPECT_EQ(copy->oldName, "orders_old");
    EXPECT_EQ(copy->getParent(), &parent);
    EXPECT_EQ(copy->getVirtualGroup(), nullptr);
    EXPECT_EQ(copy->getLockOwner(), copy.get());

    // The copy interface hands out the same kind of copy.
    std::unique_ptr<ICOCopy> viaInterface(static_cast<const ICOCopy&>(source).copy());
    auto* copied = dynamic_cast<CMBase*>(viaInterface.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->name, "orders");
}

TEST(ModelObject, CopyConstructorNeverTakesTheLockOwner) {
    CMObject owner(2);
    CMObject source(5);
    source.setLockOwner(&owner);
    CMObject copy(source);
    EXPECT_EQ(copy.getObjectType(), 5);
    EXPECT_EQ(copy.getLockOwner(), &copy);
}

TEST(ModelObject, AncestorWalk) {
    PgServer server;
    Schema schema;
    CMBase table(476);
    schema.setParent(&server);
    table.setParent(&schema);

    EXPECT_EQ(findAncestorOfType<CMHolder>(&table), &schema);   // nearest holder above a plain object
    EXPECT_EQ(findAncestorOfType<CMHolder>(&schema), &schema);  // a holder finds itself
    EXPECT_EQ(findAncestorOfType<Server>(&table), &server);     // a subclass matches
    EXPECT_EQ(findAncestorOfType<PgServer>(&server), &server);
    EXPECT_EQ(findAncestorOfType<Schema>(&server), nullptr);  // nothing further up
    EXPECT_EQ(findAncestorOfType<CMHolder>(static_cast<CMBase*>(nullptr)), nullptr);
    CMBase loose(1);
    EXPECT_EQ(findAncestorOfType<Server>(&loose), nullptr);
    EXPECT_EQ(loose.getServerType(), 0);
}

TEST(ModelObject, UniqueIdentifierPredicates) {
    CountedObject lower("orders");
    struct Case {
        std::string key;
        bool exact;
        bool ignoringCase;
    };
    const Case cases[] = {
        {"orders", true, true},
        {"ORDERS", false, true},
        {"Orders", false, true},
        {"order", false, false},
        {std::string("orders\0x", 8), false, true},  // ignoring case stops at the first NUL, exact does not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCMObjectUniqueIdentifier(&lower, c.key), c.exact) << c.key;
        EXPECT_EQ(isCMObjectUniqueIdentifierCI(&lower, c.key), c.ignoringCase) << c.key;
    }
    EXPECT_FALSE(isCMObjectUniqueIdentifier(nullptr, ""));
    EXPECT_FALSE(isCMObjectUniqueIdentifierCI(nullptr, ""));
}

}  // namespace
}  // namespace corelline::test
