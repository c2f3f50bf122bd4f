// The serializer of model objects: the description written for plain objects and files, objects made back from it,
// descriptions that give nothing, and which kinds the factory serves.
#include "engine/session/CSSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

class SerializerTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSSerializer> serializerFor(std::int32_t code) {
        return std::unique_ptr<ICSSerializer>(CSAppFactory::instance()->getSerializerFactory()->create(code));
    }
    std::unique_ptr<CMBase> read(const std::string& text) {
        COJson json(text);
        return std::unique_ptr<CMBase>(serializerFor(ObjectType::CMProfile)->deserialize(&json));
    }
};

TEST_F(SerializerTest, TableIsDescribedByNameAndKindOnly) {
    CMTableNormal_PGSQL table;
    table.name = "orders";
    std::unique_ptr<COJson> json(serializerFor(table.getObjectType())->serialize(&table));
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->getMemberNames(), (std::vector<std::string>{"Name", "ObjectType"}));
    EXPECT_EQ(json->getMember("Name")->getString(), "orders");
    EXPECT_EQ(json->getMember("ObjectType")->getString(), "TableNormal_PGSQL");
    EXPECT_EQ(table.name, "orders");
}

TEST_F(SerializerTest, ProfileRoundTripCarriesItsPath) {
    CMProfile profile(ObjectType::CMProfile);
    profile.name = "nightly";
    profile.setPath("/home/u/profiles/nightly.kbj");
    std::unique_ptr<COJson> json(serializerFor(ObjectType::CMProfile)->serialize(&profile));
    EXPECT_EQ(json->getMemberNames(), (std::vector<std::string>{"Name", "ObjectType", "Path"}));

    std::unique_ptr<CMBase> back(serializerFor(ObjectType::CMProfile)->deserialize(json.get()));
    auto* file = dynamic_cast<CMProfile*>(back.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getObjectType(), ObjectType::CMProfile);
    EXPECT_EQ(file->name, "nightly");
    EXPECT_EQ(file->getPath(), "/home/u/profiles/nightly.kbj");
}

TEST_F(SerializerTest, KindNamesAreReadWithoutRegardToCase) {
    std::unique_ptr<CMBase> object = read(R"({"Name":"orders","ObjectType":"tablenormal_pgsql"})");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getObjectType(), ObjectType::CMTableNormal_PGSQL);
    EXPECT_NE(dynamic_cast<CMTable_PGSQL*>(object.get()), nullptr);
    EXPECT_EQ(object->name, "orders");
    EXPECT_EQ(object->getParent(), nullptr);
}

TEST_F(SerializerTest, IncompleteOrUnknownDescriptionsGiveNothing) {
    for (const char* text : {
             R"({"ObjectType":"TableNormal_PGSQL"})", R"({"Name":"orders"})",
             R"({"Name":"orders","ObjectType":"NoSuchKind"})", R"({"Name":"orders","ObjectType":"Unknown"})",
             R"({"Name":"f","ObjectType":"Profile"})",     // a file without its path
             R"({"Name":"x","ObjectType":"Type_PGSQL"})",  // a kind the object factory cannot make
         }) {
        EXPECT_EQ(read(text), nullptr) << text;
    }
    EXPECT_EQ(serializerFor(ObjectType::CMProfile)->deserialize(nullptr), nullptr);
}

TEST_F(SerializerTest, FactoryServesTheEngineKinds) {
    ICSSerializerFactory* factory = CSAppFactory::instance()->getSerializerFactory();
    for (std::int32_t code : {476, 477, 480, 361, 377, 401, 544}) {
        EXPECT_NE(serializerFor(code), nullptr) << code;
    }
    for (std::int32_t code : {2, 527, 249, -1}) {
        EXPECT_EQ(serializerFor(code), nullptr) << code;
    }
    // A kind's own service takes the code over.
    static int made = 0;
    factory->registerSerializer(9200, [](ICSAppFactory* app, std::int32_t) -> ICSSerializer* {
        ++made;
        return new CSSerializer(app);
    });
    EXPECT_NE(serializerFor(9200), nullptr);
    EXPECT_EQ(made, 1);
    factory->registerSerializer(9200, nullptr);
    EXPECT_EQ(serializerFor(9200), nullptr);
}

}  // namespace
}  // namespace corelline::test
