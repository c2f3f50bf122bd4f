// The SQL generation parameter block: defaults, version setting, the enablement answer and independent copies.
#include <gtest/gtest.h>

#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(SQLGenParamTest, NewBlockHasTheProducersDefaults) {
    const CMSQLGenParam param;
    EXPECT_EQ(param.serverType, 0);
    EXPECT_EQ(param.serverVersionNumber, 0u);
    EXPECT_EQ(param.targetVersion, 0);
    EXPECT_EQ(param.sourceVersion, 0);
    const bool flags[] = {param.optionFlag0,  param.isObjectTypeEnabledByDefault, param.mapObjectsForTarget,
                          param.dropCascade,  param.fullDefinition,                  param.optionFlag5};
    const bool expected[] = {true, true, false, false, true, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(flags[i], expected[i]) << "flag " << i;
    }
    EXPECT_TRUE(param.nameConstraints);
    EXPECT_TRUE(param.objectTypeProperties().empty());
    EXPECT_TRUE(param.nameMappings().empty());
    EXPECT_TRUE(param.objectTypeEnablement().empty());
}

TEST(SQLGenParamTest, EnablementFallsBackToTheDefaultAnswer) {
    CMSQLGenParam param;
    for (int code : {ObjectType::CMFunction_PGSQL, ObjectType::CMTable_PGSQL, -5, 100000}) {
        EXPECT_TRUE(param.isObjectTypeEnabled(code)) << code;
    }
    param.isObjectTypeEnabledByDefault = false;
    param.setObjectTypeEnablement({{ObjectType::CMFunction_PGSQL, true}, {ObjectType::CMView_PGSQL, false}});
    EXPECT_TRUE(param.isObjectTypeEnabled(ObjectType::CMFunction_PGSQL));
    EXPECT_FALSE(param.isObjectTypeEnabled(ObjectType::CMTable_PGSQL));
    // A stored false wins over a default of true.
    param.isObjectTypeEnabledByDefault = true;
    EXPECT_FALSE(param.isObjectTypeEnabled(ObjectType::CMView_PGSQL));
    EXPECT_TRUE(param.isObjectTypeEnabled(ObjectType::CMTable_PGSQL));
}

TEST(SQLGenParamTest, SetServerVersionSetsBothVersionsAndNothingElse) {
    CMSQLGenParam param;
    param.serverVersionNumber = 90600;
    param.setServerVersion(110000);
    EXPECT_EQ(param.targetVersion, 110000);
    EXPECT_EQ(param.sourceVersion, 110000);
    EXPECT_EQ(param.serverVersionNumber, 90600u);
    EXPECT_EQ(param.serverType, 0);
    // A comparison then moves the source version alone.
    param.sourceVersion = 90500;
    EXPECT_EQ(param.targetVersion, 110000);
}

TEST(SQLGenParamTest, CopySharesNoMapWithItsSource) {
    CMSQLGenParam source;
    source.serverType = 2;
    source.serverVersionNumber = 120003;
    source.setServerVersion(120003);
    source.sourceVersion = 100000;
    source.dropCascade = true;
    source.nameConstraints = false;
    source.objectTypeProperties()[ObjectType::CMTable_PGSQL] = {0, 3, 7};
    source.objectTypeProperties()[ObjectType::CMView_PGSQL] = {1, 2, 5};
    source.nameMappings()["schema"] = {{1, "public"}, {2, "archive"}};
    source.objectTypeEnablement()[ObjectType::CMIndex_PGSQL] = false;

    CMSQLGenParam copy(source);
    EXPECT_EQ(copy.serverType, 2);
    EXPECT_EQ(copy.serverVersionNumber, 120003u);
    EXPECT_EQ(copy.targetVersion, 120003);
    EXPECT_EQ(copy.sourceVersion, 100000);
    EXPECT_TRUE(copy.dropCascade);
    EXPECT_FALSE(copy.nameConstraints);
    EXPECT_EQ(copy.objectTypeProperties(), source.objectTypeProperties());
    EXPECT_EQ(copy.nameMappings(), source.nameMappings());
    EXPECT_FALSE(copy.isObjectTypeEnabled(ObjectType::CMIndex_PGSQL));

    copy.objectTypeProperties().clear();
    copy.nameMappings()["schema"][1] = "changed";
    copy.objectTypeEnablement().clear();
    ASSERT_EQ(source.objectTypeProperties().size(), 2u);
    EXPECT_EQ(source.objectTypeProperties().at(ObjectType::CMTable_PGSQL), (std::set<std::int32_t>{0, 3, 7}));
    EXPECT_EQ(source.nameMappings().at("schema").at(1), "public");
    EXPECT_FALSE(source.isObjectTypeEnabled(ObjectType::CMIndex_PGSQL));
}

TEST(SQLGenParamTest, SettingAMapToItselfKeepsIt) {
    CMSQLGenParam param;
    param.nameMappings()["table"] = {{3, "orders"}};
    param.objectTypeEnablement()[ObjectType::CMTable_PGSQL] = true;
    param.setNameMappings(param.nameMappings());
    param.setObjectTypeEnablement(param.objectTypeEnablement());
    EXPECT_EQ(param.nameMappings().at("table").at(3), "orders");
    EXPECT_TRUE(param.objectTypeEnablement().at(ObjectType::CMTable_PGSQL));
    // Setting another map replaces the contents with a copy.
    CMSQLGenParam::NameMappings other{{"view", {{1, "v"}}}};
    param.setNameMappings(other);
    other.clear();
    EXPECT_EQ(param.nameMappings().size(), 1u);
    EXPECT_EQ(param.nameMappings().count("view"), 1u);
}

}  // namespace
}  // namespace corelline::test
