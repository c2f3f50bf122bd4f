// Holder paths: typed member access, comparison and copies, and making a path from an object's place in the tree.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMHolderPath.h"
#include "engine/model/tests/ModelTree.h"

namespace corelline::test {
namespace {

TEST(HolderPath, TypedReferencesServeEachIdOnceAndIgnoreTheIndex) {
    CMHolderPath path;
    std::string* const strings[] = {&path.projectOwnerId, nullptr,          nullptr, &path.projectId,
                                    &path.connectionId,   &path.serverName, nullptr, &path.catalogName,
                                    &path.schemaName};
    std::int32_t* const ints[] = {nullptr, nullptr,          &path.projectKind, nullptr, nullptr,
                                  nullptr, &path.serverType, nullptr,           nullptr};
    for (int id = 0; id <= 8; ++id) {
        std::string* expectedString = id == 1 ? &path.projectName : strings[id];
        EXPECT_EQ(path.getStringRef(id, 0), expectedString) << id;
        EXPECT_EQ(path.getStringRef(id, 42), expectedString) << id;
        EXPECT_EQ(path.getIntRef(id, -1), ints[id]) << id;
        EXPECT_EQ(path.getBoolRef(id, 0), nullptr);
        EXPECT_EQ(path.getInt64Ref(id, 0), nullptr);
    }
    EXPECT_EQ(path.getStringRef(9, 0), nullptr);
    EXPECT_EQ(path.getIntRef(-1, 0), nullptr);
}

CMHolderPath filledPath() {
    CMHolderPath path;
    path.projectOwnerId = "acct";
    path.projectName = "Team";
    path.projectKind = 1;
    path.projectId = "p-1";
    path.connectionId = "c-1";
    path.serverType = 2;
    path.serverName = "prod";
    path.catalogName = "sales";
    path.schemaName = "public";
    return path;
}

TEST(HolderPath, EqualityIsExactAndCopiesAreIndependent) {
    const CMHolderPath path = filledPath();
    std::unique_ptr<CMHolderPath> copy(path.clone());
    EXPECT_NE(copy.get(), &path);
    EXPECT_TRUE(copy->equals(path));
    EXPECT_TRUE(copy->isEqual(path));
    EXPECT_EQ(copy->getObjectType(), 196);

    // Any one member differing makes the paths differ, the case of a name included.
    for (int id = 0; id <= 8; ++id) {
        CMHolderPath changed = filledPath();
        if (std::string* text = changed.getStringRef(id, 0)) {
            *text = id == 8 ? "PUBLIC" : *text + "x";
        } else {
            *changed.getIntRef(id, 0) += 1;
        }
        EXPECT_FALSE(changed.equals(path)) << id;
    }

    copy->clear();
    EXPECT_TRUE(copy->equals(CMHolderPath()));
    copy->assign(path);
    EXPECT_TRUE(copy->equals(path));
    copy->reset();
    EXPECT_EQ(copy->schemaName, "");
    EXPECT_EQ(copy->projectKind, 0);
}

class MakePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        cloud = newCloudProject("Team", "acct", "p-1");
        context.insertProject(cloud, -1);
        server = new TestServer("prod");
        server->connectionId = "c-1";
        cloud->addObject(server);
        catalog = new TestCatalog("sales");
        server->addObject(catalog);
        schema = new TestSchema("public");
        catalog->addObject(schema);
    }

    CMContext context;
    CountedProject* cloud = nullptr;
    TestServer* server = nullptr;
    TestCatalog* catalog = nullptr;
    TestSchema* schema = nullptr;
};

TEST_F(MakePathTest, FromAnObjectInASchema) {
    auto* query = new CountedQuery("q");
    schema->addQuery(query);
    CMHolderPath fromQuery;
    fromQuery.makeFromObject(query);  // a plain object: its nearest holder is the schema
    EXPECT_TRUE(fromQuery.equals(filledPath()));
    CMHolderPath fromSchema;
    fromSchema.makeFromObject(schema);
    EXPECT_TRUE(fromSchema.equals(fromQuery));
}

TEST_F(MakePathTest, LevelsAboveTheObjectOnly) {
    CMHolderPath fromServer;
    fromServer.makeFromObject(server);
    EXPECT_EQ(fromServer.serverName, "prod");
    EXPECT_EQ(fromServer.serverType, 2);
    EXPECT_EQ(fromServer.connectionId, "c-1");
    EXPECT_EQ(fromServer.projectName, "Team");
    EXPECT_EQ(fromServer.catalogName, "");
    EXPECT_EQ(fromServer.schemaName, "");

    // A server of a kind without databases holds its schemas itself: no database name in the path.
    auto* flat = new TestServer("flat", 1);
    context.getLocalProject()->addObject(flat);
    auto* direct = new TestSchema("shop", ObjectType::CMSchema_MYSQL);
    flat->addObject(direct);
    CMHolderPath fromDirect;
    fromDirect.makeFromObject(direct);
    EXPECT_EQ(fromDirect.catalogName, "");
    EXPECT_EQ(fromDirect.schemaName, "shop");
    EXPECT_EQ(fromDirect.serverType, 1);
    // The local project: kind 0 and no owner or cloud identifier.
    EXPECT_EQ(fromDirect.projectKind, 0);
    EXPECT_EQ(fromDirect.projectOwnerId, "");
    EXPECT_EQ(fromDirect.projectId, "");
}

TEST_F(MakePathTest, WithoutAHolderThePathStaysAsItWas) {
    CMBase loose(377);
    CMHolderPath path = filledPath();
    path.makeFromObject(&loose);
    EXPECT_TRUE(path.equals(filledPath()));
    path.makeFromObject(nullptr);
    EXPECT_TRUE(path.equals(filledPath()));
}

}  // namespace
}  // namespace corelline::test
