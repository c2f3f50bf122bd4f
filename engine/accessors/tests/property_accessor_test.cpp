// The property accessors' lock layer, the base's defaults and moves, and the accessor factory.
#include "engine/accessors/CSPropertyAccessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncLockCenter.h"

namespace corelline::test {
namespace {

// A model object with owned children, enough to show how lock owners travel through a tree.
class Node : public CMObject {
public:
    Node() : CMObject(9000) {}
    Node* add() {
        children.push_back(std::make_unique<Node>());
        return children.back().get();
    }
    std::vector<CMObject*> getSubObjects() const override {
        std::vector<CMObject*> result;
        for (const auto& child : children) result.push_back(child.get());
        return result;
    }
    std::vector<std::unique_ptr<Node>> children;
};

// An accessor with a string list (id 0) and an object list (id 1) that records its object hooks.
class ListAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    std::string getString(std::int32_t id, std::int32_t index) override {
        return id == 0 && index >= 0 && index < static_cast<std::int32_t>(strings.size()) ? strings[index] : "";
    }
    std::int32_t getCount(std::int32_t id) override {
        return static_cast<std::int32_t>(id == 0 ? strings.size() : id == 1 ? objects.size() : 0);
    }
    void insertString(std::int32_t id, const std::string& value, std::int32_t index) override {
        if (id == 0) strings.insert(index < 0 ? strings.end() : strings.begin() + index, value);
    }
    void removeStringAt(std::int32_t id, std::int32_t index) override {
        if (id == 0) strings.erase(strings.begin() + index);
    }
    CMObject* getObject(std::int32_t id, std::int32_t index) override {
        return id == 1 ? objects.at(static_cast<std::size_t>(index)) : nullptr;
    }

    std::vector<std::string> strings;
    std::vector<CMObject*> objects;
    std::vector<std::string> hooks;

protected:
    void _setObject(std::int32_t, CMObject* object, std::int32_t) override {
        hooks.push_back(object == nullptr ? "set null" : "set");
    }
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override {
        hooks.push_back("insert");
        if (id == 1) objects.insert(index < 0 ? objects.end() : objects.begin() + index, object);
    }
    void _removeObjectAt(std::int32_t id, std::int32_t index) override {
        hooks.push_back("remove at");
        if (id == 1) objects.erase(objects.begin() + index);
    }
};

class PropertyAccessorTest : public ::testing::Test {
protected:
    static std::uint64_t keyOf(const CMObject& object) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.getLockOwner()));
    }

    ICSAppFactory* app = CSAppFactory::instance();
    ICSSyncLockCenter* centre = app->getSyncLockCenterFactory()->getShared();
    Node root;
};

TEST_F(PropertyAccessorTest, NestedBeginsKeepTheOutermostLockKind) {
    CSPropertyAccessorBase accessor(app, &root);
    accessor.beginRead();
    accessor.beginWrite();  // only counts: no upgrade
    EXPECT_TRUE(accessor.isLocked());
    EXPECT_FALSE(accessor.isWriteLocked());
    EXPECT_TRUE(centre->isReadLocked(keyOf(root)));
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    accessor.endLock();
    EXPECT_TRUE(centre->isReadLocked(keyOf(root)));
    accessor.endLock();
    EXPECT_FALSE(centre->isReadLocked(keyOf(root)));
    EXPECT_FALSE(accessor.isLocked());

    accessor.beginWrite();
    accessor.beginRead();
    EXPECT_TRUE(accessor.isWriteLocked());
    accessor.endLock();
    accessor.endLock();
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    accessor.endLock();  // unbalanced: ignored
    EXPECT_FALSE(accessor.isLocked());
}

TEST_F(PropertyAccessorTest, DisabledLockAnswersLockedWithoutLocking) {
    CSPropertyAccessorBase accessor(app, &root);
    accessor.disableLock();
    accessor.beginWrite();
    EXPECT_TRUE(accessor.isLocked());
    EXPECT_TRUE(accessor.isWriteLocked());
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    accessor.endLock();
    EXPECT_TRUE(accessor.isWriteLocked());
}

TEST_F(PropertyAccessorTest, InsertedTreeSharesTheAccessedObjectsLock) {
    Node branch;
    Node* child = branch.add();
    Node* grandchild = child->add();
    CSPropertyAccessorBase rootAccessor(app, &root);
    rootAccessor.insertObject(3, &branch, -1);  // the base ignores the insertion, the stamp still happens
    for (const CMObject* object : {static_cast<CMObject*>(&branch), static_cast<CMObject*>(child),
                                   static_cast<CMObject*>(grandchild)})
        EXPECT_EQ(object->getLockOwner(), &root);

    CSPropertyAccessorBase grandchildAccessor(app, grandchild);
    grandchildAccessor.beginWrite();
    EXPECT_TRUE(centre->isWriteLocked(keyOf(root)));
    grandchildAccessor.endLock();

    rootAccessor.removeObject(3, &branch);
    EXPECT_EQ(branch.getLockOwner(), &root);  // removal does not restamp
}

TEST_F(PropertyAccessorTest, SetObjectChecksIndexThenStampsThenCallsHook) {
    ListAccessor accessor(app, &root);
    Node other;
    EXPECT_THROW(accessor.setObject(1, &other, 0), std::out_of_range);
    EXPECT_EQ(other.getLockOwner(), &other);
    EXPECT_TRUE(accessor.hooks.empty());

    accessor.setObject(2, nullptr, -1);
    accessor.setObject(2, &other, -1);
    EXPECT_EQ(accessor.hooks, (std::vector<std::string>{"set null", "set"}));
    EXPECT_EQ(other.getLockOwner(), &root);
}

TEST_F(PropertyAccessorTest, BaseAnswersDefaultsAndIgnoresWrites) {
    CSPropertyAccessorBase accessor(app, &root);
    for (std::int32_t id : {0, 1, 17, -1}) {
        accessor.setBool(id, true, -1);
        accessor.setString(id, "x", -1);
        accessor.setInt(id, 5, 0);
        accessor.setDouble(id, 2.5, -1);
        EXPECT_FALSE(accessor.getBool(id, -1));
        EXPECT_EQ(accessor.getString(id, -1), "");
        EXPECT_EQ(accessor.getInt(id, 0), 0);
        EXPECT_EQ(accessor.getUInt64(id, -1), 0u);
        EXPECT_EQ(accessor.getDouble(id, -1), 0.0);
        EXPECT_EQ(accessor.getObject(id, 3), nullptr);
        EXPECT_EQ(accessor.getCount(id), 0);
        const std::uint8_t* data = nullptr;
        std::int32_t length = 0;
        EXPECT_EQ(accessor.getData(id, &data, &length, -1), "");
        EXPECT_EQ(data, nullptr);
    }
    EXPECT_EQ(accessor.getAccessedObject(), &root);
}

TEST_F(PropertyAccessorTest, MoveStringWithinList) {
    struct Case {
        std::int32_t from, to;
        std::vector<std::string> result;
    };
    for (const Case& c : {Case{0, 2, {"b", "c", "a"}}, Case{2, 0, {"c", "a", "b"}}, Case{1, 3, {"a", "b", "c"}},
                          Case{-1, 0, {"a", "b", "c"}}}) {
        ListAccessor accessor(app, &root);
        accessor.strings = {"a", "b", "c"};
        accessor.moveString(0, c.from, c.to);
        EXPECT_EQ(accessor.strings, c.result) << c.from << " to " << c.to;
    }
}

TEST_F(PropertyAccessorTest, MoveObjectRemovesAndReinserts) {
    ListAccessor accessor(app, &root);
    Node only;
    accessor.objects = {&only};
    accessor.moveObject(1, 0, 0);
    EXPECT_EQ(accessor.objects, std::vector<CMObject*>{&only});
    EXPECT_EQ(accessor.hooks, (std::vector<std::string>{"remove at", "insert"}));
}

TEST_F(PropertyAccessorTest, WriterBlocksReadersOfTheWholeTree) {
    Node* child = root.add();
    CSPropertyAccessorBase rootAccessor(app, &root);
    rootAccessor.insertObject(0, child, -1);
    rootAccessor.beginWrite();

    std::atomic<bool> readerIn{false};
    std::thread reader([&] {
        CSPropertyAccessorBase childAccessor(app, child);
        childAccessor.beginRead();
        readerIn = true;
        childAccessor.endLock();
    });
    while (!centre->hasWaitingReaders(keyOf(root))) std::this_thread::yield();
    EXPECT_FALSE(readerIn);
    rootAccessor.endLock();
    reader.join();
    EXPECT_TRUE(readerIn);
}

TEST_F(PropertyAccessorTest, FactoryPicksRegisteredAccessorElseBase) {
    ICSPropertyAccessorFactory* factory = app->getPropertyAccessorFactory();
    EXPECT_EQ(factory->createPropertyAccessor(nullptr), nullptr);

    std::unique_ptr<ICSPropertyAccessor> plain(factory->createPropertyAccessor(&root));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getAccessedObject(), &root);
    EXPECT_EQ(dynamic_cast<ListAccessor*>(plain.get()), nullptr);

    factory->registerAccessor(9000, [](ICSAppFactory* appFactory, CMObject* object) -> ICSPropertyAccessor* {
        return new ListAccessor(appFactory, object);
    });
    std::unique_ptr<ICSPropertyAccessor> first(factory->createPropertyAccessor(&root));
    std::unique_ptr<ICSPropertyAccessor> second(factory->createPropertyAccessor(&root));
    EXPECT_NE(dynamic_cast<ListAccessor*>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    factory->registerAccessor(9000, nullptr);
    std::unique_ptr<ICSPropertyAccessor> again(factory->createPropertyAccessor(&root));
    EXPECT_EQ(dynamic_cast<ListAccessor*>(again.get()), nullptr);
}

TEST_F(PropertyAccessorTest, ScopeReleasesItsLock) {
    {
        CSPropertyAccessorScope scope(app, &root, CSPropertyAccessorScope::Lock::Write);
        ASSERT_TRUE(scope);
        EXPECT_TRUE(centre->isWriteLocked(keyOf(root)));
    }
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
}

}  // namespace
}  // namespace corelline::test
