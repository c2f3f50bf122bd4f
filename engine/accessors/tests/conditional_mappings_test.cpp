// Conditional property mappings: the tables' first-condition-wins rule, the provider factory's choice by kind,
// and which foreign-server properties apply to which foreign-data wrapper.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/accessors/CMPropertyConditionalMappings.h"
#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(ConditionalMappings, EachTableKeepsTheFirstConditionOfAnIdAndAnswersNullWithoutOne) {
    CMPropertyConditionalMappings mappings;
    EXPECT_EQ(mappings.findMapping(1), nullptr) << "no table yet";
    EXPECT_EQ(mappings.findAlterableMapping(1), nullptr);

    mappings.addMapping(1, [](CMBase*, std::uint64_t) { return true; });
    mappings.addMapping(1, [](CMBase*, std::uint64_t) { return false; });
    mappings.addValuesMapping(2, [](CMBase*, std::uint64_t version) { return version >= 90500; });
    mappings.addAlterableMapping(3, [](CMBase* edited, CMBase* stored, std::uint64_t) { return edited == stored; });

    ASSERT_NE(mappings.findMapping(1), nullptr);
    EXPECT_TRUE((*mappings.findMapping(1))(nullptr, 0)) << "the first condition stays";
    EXPECT_EQ(mappings.findMapping(2), nullptr) << "tables are separate";
    ASSERT_NE(mappings.findValuesMapping(2), nullptr);
    EXPECT_FALSE((*mappings.findValuesMapping(2))(nullptr, 90499));
    EXPECT_TRUE((*mappings.findValuesMapping(2))(nullptr, 90500));
    EXPECT_EQ(mappings.findCreatableMapping(2), nullptr);
    ASSERT_NE(mappings.findAlterableMapping(3), nullptr);
    EXPECT_TRUE((*mappings.findAlterableMapping(3))(nullptr, nullptr, 0));
}

TEST(ConditionalMappingsProviderFactory, ServesForeignServersAndNoKindWithoutConditions) {
    ICSPropertyConditionalMappingsProviderFactory* factory =
        CSAppFactory::instance()->getPropertyConditionalMappingsProviderFactory();
    ASSERT_NE(factory, nullptr);
    CMSQLGenParam param;
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider(
        factory->create(ObjectType::CMForeignServer_PGSQL, &param));
    EXPECT_NE(provider, nullptr);
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> withoutParam(
        factory->create(ObjectType::CMForeignServer_PGSQL, nullptr));
    EXPECT_NE(withoutParam, nullptr) << "the choice depends on the code alone";
    for (std::int32_t code : {ObjectType::CMCatalog_PGSQL, ObjectType::CMSchema_PGSQL, -1, 100000}) {
        std::unique_ptr<ICSPropertyConditionalMappingsProvider> none(factory->create(code, &param));
        EXPECT_EQ(none, nullptr) << code;
    }
}

class ForeignServerConditions : public ::testing::Test {
protected:
    void SetUp() override {
        provider_.reset(
            CSPropertyConditionalMappingsProviderFactory().create(ObjectType::CMForeignServer_PGSQL, nullptr));
        ASSERT_NE(provider_, nullptr);
        mappings_.reset(provider_->obtainConditionalPropertiesSupportMappings());
        ASSERT_NE(mappings_, nullptr);
    }

    // Whether the property applies to a server with that wrapper; true for a property without a condition.
    bool applies(std::int32_t id, const std::string& wrapper) {
        CMForeignServer_PGSQL server;
        server.wrapper = wrapper;
        const PropertyCondition* condition = mappings_->findMapping(id);
        return condition == nullptr || (*condition)(&server, 150000);
    }

    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider_;
    std::unique_ptr<CMPropertyConditionalMappings> mappings_;
};

TEST_F(ForeignServerConditions, HostPortAndDatabaseApplyOnlyToThePostgresWrapperInAnyCase) {
    struct Case {
        const char* wrapper;
        bool postgres;
    };
    const Case cases[] = {
        {"postgres_fdw", true},   {"POSTGRES_FDW", true}, {"Postgres_Fdw", true}, {"file_fdw", false}, {"", false},
        {"postgres_fdw ", false}, {"postgres", false},    {"mysql_fdw", false},
    };
    for (const Case& c : cases) {
        for (std::int32_t id :
             {CMForeignServer_PGSQL::PropHost, CMForeignServer_PGSQL::PropPort, CMForeignServer_PGSQL::PropDbName}) {
            EXPECT_EQ(applies(id, c.wrapper), c.postgres) << "'" << c.wrapper << "' property " << id;
        }
        // The other properties carry no condition of the wrapper.
        for (std::int32_t id : {CMForeignServer_PGSQL::PropName, CMForeignServer_PGSQL::PropWrapper,
                                CMForeignServer_PGSQL::PropOptions, CMForeignServer_PGSQL::PropUserMappings}) {
            EXPECT_EQ(mappings_->findMapping(id), nullptr) << id;
        }
    }
}

TEST_F(ForeignServerConditions, OtherObjectsAndTheOtherTablesGetNoCondition) {
    const PropertyCondition* host = mappings_->findMapping(CMForeignServer_PGSQL::PropHost);
    ASSERT_NE(host, nullptr);
    CMBase notAServer(ObjectType::CMSchema_PGSQL);
    notAServer.name = "postgres_fdw";
    EXPECT_FALSE((*host)(&notAServer, 0));
    EXPECT_FALSE((*host)(nullptr, 0));
    EXPECT_EQ(mappings_->findValuesMapping(CMForeignServer_PGSQL::PropHost), nullptr);

    EXPECT_EQ(std::unique_ptr<CMPropertyConditionalMappings>(provider_->obtainConditionalValuesSupportMappings()),
              nullptr);
    EXPECT_EQ(std::unique_ptr<CMPropertyConditionalMappings>(provider_->obtainConditionalCreatableMappings()), nullptr);
    EXPECT_EQ(std::unique_ptr<CMPropertyConditionalMappings>(provider_->obtainConditionalAlterableMappings()), nullptr);
    EXPECT_TRUE(provider_->obtainCreateRetainedProperties().empty());
    EXPECT_TRUE(provider_->obtainAlterExcludedProperties().empty());
    EXPECT_EQ(provider_->obtainDropFirstListProperties(),
              std::set<std::int32_t>{CMForeignServer_PGSQL::PropUserMappings});
}

}  // namespace
}  // namespace corelline::test
