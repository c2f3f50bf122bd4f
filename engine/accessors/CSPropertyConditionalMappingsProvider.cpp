// The provider factory's table of object kinds.
#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"

#include <array>

#include "engine/accessors/CSForeignServerPropertyConditionalMappingsProvider_PGSQL.h"
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

using ProviderMaker = ICSPropertyConditionalMappingsProvider* (*)();

template <class Provider>
ICSPropertyConditionalMappingsProvider* make() {
    return new Provider();
}

struct KindProvider {
    std::int32_t objectType;
    ProviderMaker maker;
};

constexpr std::array kProviders{
    KindProvider{ObjectType::CMAggregate_PGSQL, &make<CSAggregatePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMCast_PGSQL, &make<CSCastPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMCheck_PGSQL, &make<CSCheckPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMDomain_PGSQL, &make<CSDomainPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMExclude_PGSQL, &make<CSExcludePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMExcludeElement_PGSQL,
                 &make<CSExcludeElementPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMForeignKey_PGSQL, &make<CSForeignKeyPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMForeignServer_PGSQL, &make<CSForeignServerPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMIndex_PGSQL, &make<CSIndexPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMIndexField_PGSQL, &make<CSIndexFieldPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMOperatorClass_PGSQL, &make<CSOperatorClassPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMPartition_PGSQL, &make<CSPartitionPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMPrimaryKey_PGSQL, &make<CSPrimaryKeyPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMRule_PGSQL, &make<CSRulePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMRole_PGSQL, &make<CSRolePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTable_PGSQL, &make<CSTablePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTableNormal_PGSQL, &make<CSTablePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTableForeign_PGSQL, &make<CSTablePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTablePartitioned_PGSQL, &make<CSTablePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTableRedshiftExternal_PGSQL,
                 &make<CSTablePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTableField_PGSQL, &make<CSTableFieldPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTablePartitionKey_PGSQL,
                 &make<CSTablePartitionKeyPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTrigger_PGSQL, &make<CSTriggerPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTypeBase_PGSQL, &make<CSTypeBasePropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTypeCompositeMember_PGSQL,
                 &make<CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMTypeEnum_PGSQL, &make<CSTypeEnumPropertyConditionalMappingsProvider_PGSQL>},
    KindProvider{ObjectType::CMUnique_PGSQL, &make<CSUniquePropertyConditionalMappingsProvider_PGSQL>},
};

}  // namespace

ICSPropertyConditionalMappingsProvider* CSPropertyConditionalMappingsProviderFactory::create(std::int32_t objectType,
                                                                                             CMSQLGenParam*) {
    for (const KindProvider& kind : kProviders) {
        if (kind.objectType == objectType) {
            return kind.maker();
        }
    }
    return nullptr;
}
