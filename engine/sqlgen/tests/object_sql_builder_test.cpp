// The object SQL builder and its factory: only the table kinds and sequences are served, and the builder runs the
// SQL service of a copy of the block with the object's left-out properties, under the object's read lock.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/FixedSQLService.h"

namespace corelline::test {
namespace {

// A kind's object service as far as the builder goes: it sets a property with one recognisable statement.
class TestService final : public CSObjectSQLBuilder {
public:
    using CSObjectSQLBuilder::CSObjectSQLBuilder;
    void obtainPropertySQLs(CMBase*, CMSQLs& output, CMSQLGenParam&, std::int32_t propertyId) override {
        output.addAlterSQL("SET " + std::to_string(propertyId));
    }
};

CSObjectSQLBuilder* makeTestService(ICSAppFactory* appFactory) { return new TestService(appFactory); }

TEST(ObjectSQLBuilderTest, TheFactoryServesTheTableKindsAndSequencesOnceRegistered) {
    ICSObjectSQLBuilderFactory* factory = app()->getObjectSQLBuilderFactory();
    for (std::int32_t code : {476, 477, 480, ObjectType::CMSequence_PGSQL, ObjectType::CMView_PGSQL}) {
        factory->registerBuilder(code, &makeTestService);
    }
    for (std::int32_t code : {477, 478, 479, 480, 412}) {
        EXPECT_EQ(CSObjectSQLBuilderFactory::isServed(code), true) << code;
    }
    for (std::int32_t code : {476, 477, 480, 412, 544}) {
        std::unique_ptr<CSObjectSQLBuilder> builder(factory->createObjectSQLBuilder(code));
        EXPECT_EQ(builder != nullptr, code != 476 && code != 544) << code;
    }
    // A served code whose maker was taken away gives nothing.
    factory->registerBuilder(478, nullptr);
    std::unique_ptr<CSObjectSQLBuilder> unregistered(factory->createObjectSQLBuilder(478));
    EXPECT_EQ(unregistered, nullptr);
    for (std::int32_t code : {477, 480, 412}) {
        factory->registerBuilder(code, nullptr);
    }
    std::unique_ptr<CSObjectSQLBuilder> removed(factory->createObjectSQLBuilder(412));
    EXPECT_EQ(removed, nullptr);
}

TEST(ObjectSQLBuilderTest, CreateRunsTheServiceOfACopyOfTheBlockWithTheLeftOutProperties) {
    CMSQLs fixed;
    fixed.addCreateSQL("CREATE SEQUENCE q");
    FixedSQLService service(app(), fixed);
    CMSQLGenParam param;
    param.serverVersionNumber = 150000;
    param.objectTypeProperties()[ObjectType::CMView_PGSQL] = {4};
    param.objectTypeProperties()[ObjectType::CMSequence_PGSQL] = {1};
    CMSequence_PGSQL sequence;
    sequence.name = "q";
    TestService builder(app());
    CMSQLs output;
    output.addNote("-- kept");
    const std::set<std::int32_t> leftOut = {5, 9, 18, 19};
    builder.obtainCreateSQLs(&sequence, output, param, leftOut);

    // The caller's block keeps exactly the one entry; the service got a copy of it.
    EXPECT_EQ(param.objectTypeProperties(),
              (CMSQLGenParam::ObjectTypeProperties{{ObjectType::CMSequence_PGSQL, leftOut}}));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].objectType, ObjectType::CMSequence_PGSQL);
    EXPECT_EQ(requests[0].param.objectTypeProperties(), param.objectTypeProperties());
    EXPECT_EQ(requests[0].param.serverVersionNumber, 150000u);
    EXPECT_EQ(requests[0].objects, std::vector<CMObject*>{&sequence});
    EXPECT_TRUE(requests[0].readLocked);
    EXPECT_EQ(service.liveServices(), 0);
    EXPECT_EQ(output.toSQLText(), "-- kept\n\nCREATE SEQUENCE q");

    builder.obtainCreateSQLs(nullptr, output, param, leftOut);
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST(ObjectSQLBuilderTest, WithoutAnInstalledServiceNothingIsWritten) {
    CMSQLGenParam param;
    CMSequence_PGSQL sequence;
    TestService builder(app());
    CMSQLs output;
    builder.obtainCreateSQLs(&sequence, output, param, {5});
    EXPECT_FALSE(output.hasSQL());
    EXPECT_EQ(param.objectTypeProperties().size(), 1u);
}

}  // namespace
}  // namespace corelline::test
