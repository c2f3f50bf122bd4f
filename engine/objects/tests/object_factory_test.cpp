// The object factory: blank model objects by object-type code from the registered makers.
#include "engine/objects/CSObjectFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMObject.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

class Probe : public CMObject {
public:
    explicit Probe(std::int32_t code) : CMObject(code) {}
};

TEST(ObjectFactoryTest, MakesRegisteredCodesOnly) {
    ICSObjectFactory* factory = CSAppFactory::instance()->getObjectFactory();
    EXPECT_EQ(factory->createObject(9100), nullptr);
    EXPECT_EQ(factory->createObject(-1), nullptr);

    // One maker may serve several codes; each object carries the code it was asked for.
    auto maker = [](std::int32_t code) -> CMObject* { return new Probe(code); };
    factory->registerMaker(9100, maker);
    factory->registerMaker(9101, maker);
    std::unique_ptr<CMObject> first(factory->createObject(9100));
    std::unique_ptr<CMObject> second(factory->createObject(9101));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getObjectType(), 9100);
    EXPECT_EQ(second->getObjectType(), 9101);

    factory->registerMaker(9100, nullptr);
    factory->registerMaker(9101, nullptr);
    EXPECT_EQ(factory->createObject(9100), nullptr);
}

TEST(ObjectFactoryTest, EngineClassesByCode) {
    ICSObjectFactory* factory = CSAppFactory::instance()->getObjectFactory();
    struct Case {
        std::int32_t requested;
        std::int32_t carried;  // -1: no object
    };
    for (const Case& c : {Case{249, 249}, Case{250, 249}, Case{253, 249}, Case{361, 361}, Case{362, 362},
                          Case{368, 368}, Case{371, 371}, Case{305, 305}, Case{377, 377}, Case{515, -1},
                          Case{527, -1}, Case{471, -1}}) {
        std::unique_ptr<CMObject> object(factory->createObject(c.requested));
        if (c.carried < 0) {
            EXPECT_EQ(object, nullptr) << c.requested;
        } else {
            ASSERT_NE(object, nullptr) << c.requested;
            EXPECT_EQ(object->getObjectType(), c.carried) << c.requested;
        }
    }
}

}  // namespace
}  // namespace corelline::test
