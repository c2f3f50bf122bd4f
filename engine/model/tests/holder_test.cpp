// Holders: child holder list, find by kind and identifier with and without case, and ownership edges.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMHolder.h"
#include "engine/model/tests/Counted.h"

namespace corelline::test {
namespace {

// A holder whose children compare without regard to case, to show both rules of findObject.
class CaseBlindHolder : public CountedHolder {
public:
    bool isCaseSensitive() const override { return false; }
};

using HolderTest = LiveObjectTest;

TEST_F(HolderTest, FindObjectCaseRules) {
    struct Case {
        bool caseSensitive;
        std::string key;
        int expected;  // index of the child found, -1 for none
    };
    const Case cases[] = {
        {true, "sales", 0},  {true, "SALES", 1},  {true, "Sales", -1}, {false, "sales", 0},
        {false, "SALES", 0}, {false, "Sales", 0}, {false, "sale", -1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CountedHolder> holder(c.caseSensitive ? new CountedHolder : new CaseBlindHolder);
        auto* lower = new CountedHolder("sales");
        auto* upper = new CountedHolder("SALES");
        holder->addObject(lower);
        holder->addObject(upper);
        CMBase* expected = c.expected == 0 ? lower : (c.expected == 1 ? upper : nullptr);
        EXPECT_EQ(holder->findObject(901, c.key), expected) << c.key << " case-sensitive " << c.caseSensitive;
        EXPECT_EQ(holder->findObject(902, "sales"), nullptr);  // no list for that type
    }
}

TEST_F(HolderTest, FindOnEmptyHolderAndPlainHolderAnswersNull) {
    CountedHolder empty;
    EXPECT_EQ(empty.findObject(901, ""), nullptr);
    EXPECT_EQ(empty.findHolder("", 0), nullptr);
    EXPECT_TRUE(empty.getSubObjects().empty());
    CMHolder plain(7);
    EXPECT_EQ(plain.getObjectList(901), nullptr);
    EXPECT_EQ(plain.copy(), nullptr);
    EXPECT_TRUE(plain.isCaseSensitive());
}

TEST_F(HolderTest, FindHolderNeedsExactNameAndKind) {
    CountedHolder project;
    auto* pg = new CountedHolder("local", 2);
    auto* my = new CountedHolder("local", 1);
    project.addObject(my);
    project.addObject(pg);
    EXPECT_EQ(project.findHolder("local", 2), pg);
    EXPECT_EQ(project.findHolder("local", 1), my);
    EXPECT_EQ(project.findHolder("LOCAL", 2), nullptr);
    EXPECT_EQ(project.findHolder("local", 3), nullptr);
}

TEST_F(HolderTest, InsertRemoveAndParentLinks) {
    CountedHolder holder;
    auto* a = new CountedHolder("a");
    auto* b = new CountedHolder("b");
    auto* c = new CountedHolder("c");
    auto* d = new CountedHolder("d");
    holder.insertObject(a, -1);
    holder.insertObject(b, 0);
    holder.insertObject(c, 1);
    holder.insertObject(d, 40);  // beyond the end: appended
    std::string order;
    for (CMHolder* child : *holder.getObjects()) {
        order += child->name;
        EXPECT_EQ(child->getParent(), &holder);
    }
    EXPECT_EQ(order, "bcad");
    const auto subs = holder.getSubObjects();
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[0], b);

    CountedHolder stranger;
    holder.removeObject(&stranger);  // not a child: nothing changes
    EXPECT_EQ(holder.getHolders()->count(), 4u);
    holder.removeObject(c);
    EXPECT_EQ(holder.getHolders()->count(), 3u);
    EXPECT_EQ(c->getParent(), &holder);  // removal leaves the parent link
    delete c;
}

TEST_F(HolderTest, PlainHolderLeavesItsChildrenAlive) {
    auto* child = new CountedHolder("kept");
    {
        CMHolder plain(7);
        plain.addObject(child);
    }
    EXPECT_EQ(LiveObjects::count, 1);
    delete child;
}

TEST_F(HolderTest, ConcreteHolderDeletesOnlyChildrenOfItsClass) {
    auto* foreign = new CMHolder(5);  // not a CountedHolder: not deleted by the counted holder
    {
        CountedHolder parent;
        auto* child = new CountedHolder("child");
        child->addObject(new CountedHolder("grandchild"));
        parent.addObject(child);
        parent.addObject(foreign);
        EXPECT_EQ(LiveObjects::count, 3);
    }
    EXPECT_EQ(LiveObjects::count, 0);
    delete foreign;
}

}  // namespace
}  // namespace corelline::test
