// The object factory: blank model objects by object-type code from the registered makers.
#include "engine/objects/CSObjectFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMHybridFunction.h"
#include "engine/model/CMHybridIndex.h"
#include "engine/model/CMHybridTable.h"
#include "engine/model/CMHybridView.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMPrivilegeTypeState.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMUserMember_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

using ClassCheck = bool (*)(const CMObject&);

// True when the object is of class T itself, not merely of a class derived from it or one of its bases.
template <class T>
bool isExactly(const CMObject& object) {
    return dynamic_cast<const T*>(&object) != nullptr && typeid(object) == typeid(T);
}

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

// A class made for its own code and carrying it.
#define OWN_CODE(Class) \
    { ObjectType::Class, ObjectType::Class, &isExactly<Class> }

TEST(ObjectFactoryTest, EngineClassesByCode) {
    ICSObjectFactory* factory = CSAppFactory::instance()->getObjectFactory();
    struct Case {
        std::int32_t requested;
        std::int32_t carried;
        ClassCheck isExpectedClass;  // null: no object
    };
    const Case cases[] = {
        {249, 249, &isExactly<CMJump>},
        {250, 249, &isExactly<CMJump>},
        {253, 249, &isExactly<CMJump>},
        {305, 305, &isExactly<CMOptions>},
        {361, 361, &isExactly<CMProfile>},
        {362, 362, &isExactly<CMBackupProfile>},
        {368, 368, &isExactly<CMProfile>},
        {371, 371, &isExactly<CMViewExportProfile>},
        {377, 377, &isExactly<CMQuery>},
        // Holders and records of the engine that blank objects are made of.
        {47, 47, &isExactly<CMContext>},
        {143, 143, &isExactly<CMFunctionParam>},
        {199, 199, &isExactly<CMHybridEvent>},
        {205, 205, &isExactly<CMHybridTable>},
        {209, 209, &isExactly<CMHybridView>},
        {255, 255, &isExactly<CMKeyValuePair>},
        {372, 372, &isExactly<CMProject>},
        {380, 380, &isExactly<CMRange>},
        {386, 386, &isExactly<CMReport>},
        {401, 401, &isExactly<CMSchedule>},
        {428, 428, &isExactly<CMServerSettings_PGSQL>},
        {432, 432, &isExactly<CMServerSettingsCustomDbEntry>},
        {547, 547, &isExactly<CMVirtualGroup>},
        // Every PostgreSQL model class by its own code.
        OWN_CODE(CMAggregate_PGSQL),
        OWN_CODE(CMAggregateInputType_PGSQL),
        OWN_CODE(CMAggregateTypesMapping),
        OWN_CODE(CMCast_PGSQL),
        OWN_CODE(CMCatalog_PGSQL),
        OWN_CODE(CMCheck_PGSQL),
        OWN_CODE(CMConversion_PGSQL),
        OWN_CODE(CMDomain_PGSQL),
        OWN_CODE(CMExclude_PGSQL),
        OWN_CODE(CMExcludeElement_PGSQL),
        OWN_CODE(CMForeignKey_PGSQL),
        OWN_CODE(CMForeignServer_PGSQL),
        OWN_CODE(CMForeignServerOption_PGSQL),
        OWN_CODE(CMForeignServerUserMapping_PGSQL),
        OWN_CODE(CMForeignServerUserMappingOption_PGSQL),
        OWN_CODE(CMFunction_PGSQL),
        OWN_CODE(CMGroup_PGSQL),
        OWN_CODE(CMIndex_PGSQL),
        OWN_CODE(CMIndexField_PGSQL),
        OWN_CODE(CMLanguage_PGSQL),
        OWN_CODE(CMMaterializedView_PGSQL),
        OWN_CODE(CMOperator_PGSQL),
        OWN_CODE(CMOperatorClassFunction_PGSQL),
        OWN_CODE(CMOperatorClass_PGSQL),
        OWN_CODE(CMOperatorClassOperator_PGSQL),
        OWN_CODE(CMPartition_PGSQL),
        OWN_CODE(CMPrimaryKey_PGSQL),
        OWN_CODE(CMPrivilege_PGSQL),
        OWN_CODE(CMPrivilegeCollection_PGSQL),
        OWN_CODE(CMPrivilegeTypeState),
        OWN_CODE(CMRule_PGSQL),
        OWN_CODE(CMRole_PGSQL),
        OWN_CODE(CMRoleMember_PGSQL),
        OWN_CODE(CMSchema_PGSQL),
        OWN_CODE(CMSequence_PGSQL),
        OWN_CODE(CMServer_PGSQL),
        OWN_CODE(CMTable_PGSQL),
        OWN_CODE(CMTableNormal_PGSQL),
        OWN_CODE(CMTableForeign_PGSQL),
        OWN_CODE(CMTablePartitioned_PGSQL),
        OWN_CODE(CMTableRedshiftExternal_PGSQL),
        OWN_CODE(CMTableField_PGSQL),
        OWN_CODE(CMTablePartitionKey_PGSQL),
        OWN_CODE(CMTablespace_PGSQL),
        OWN_CODE(CMTrigger_PGSQL),
        OWN_CODE(CMTypeBase_PGSQL),
        OWN_CODE(CMTypeComposite_PGSQL),
        OWN_CODE(CMTypeCompositeMember_PGSQL),
        OWN_CODE(CMTypeEnum_PGSQL),
        OWN_CODE(CMUnique_PGSQL),
        OWN_CODE(CMUser_PGSQL),
        OWN_CODE(CMUserMember_PGSQL),
        OWN_CODE(CMView_PGSQL),
        // Pseudo and range types are plain base types carrying the code asked for.
        {ObjectType::TypePseudo_PGSQL, ObjectType::TypePseudo_PGSQL, &isExactly<CMTypeBase_PGSQL>},
        {ObjectType::CMTypeRange_PGSQL, ObjectType::CMTypeRange_PGSQL, &isExactly<CMTypeBase_PGSQL>},
        // Not served: the abstract type, "Unknown", another database kind's table, unused and negative codes.
        {515, 0, nullptr},
        {527, 0, nullptr},
        {471, 0, nullptr},
        {2, 0, nullptr},
        {3, 0, nullptr},
        {-1, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CMObject> object(factory->createObject(c.requested));
        if (c.isExpectedClass == nullptr) {
            EXPECT_EQ(object, nullptr) << c.requested;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.requested;
        EXPECT_TRUE(c.isExpectedClass(*object)) << c.requested << " made a " << typeid(*object).name();
        EXPECT_EQ(object->getObjectType(), c.carried) << c.requested;
    }
}

#undef OWN_CODE

}  // namespace
}  // namespace corelline::test
