// The version property support factory's table of object kinds, and the intersection of two supports.
#include "engine/accessors/versions/CSVersionPropertySupportFactory.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/accessors/versions/CSVersionPropertySupports_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

using SupportMaker = ICSVersionPropertySupport* (*)(std::uint64_t version);

template <class Support>
ICSVersionPropertySupport* make(std::uint64_t version) {
    return new Support(version);
}

struct KindSupport {
    std::int32_t objectType;
    SupportMaker maker;
};

// One row per object-type code. Functions (139) depend on the parameters and are chosen apart.
constexpr std::array kSupports{
    KindSupport{ObjectType::CMAggregate_PGSQL, &make<CSAggregateVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMAggregateInputType_PGSQL, &make<CSAggregateInputTypeVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMCast_PGSQL, &make<CSCastVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMCatalog_PGSQL, &make<CSCatalogVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMCheck_PGSQL, &make<CSCheckVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMConversion_PGSQL, &make<CSConversionVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMDomain_PGSQL, &make<CSDomainVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMExclude_PGSQL, &make<CSExcludeVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMExcludeElement_PGSQL, &make<CSExcludeElementVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMForeignKey_PGSQL, &make<CSForeignKeyVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMForeignServer_PGSQL, &make<CSForeignServerVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMForeignServerOption_PGSQL, &make<CSForeignServerOptionVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMForeignServerUserMapping_PGSQL,
                &make<CSForeignServerUserMappingVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMForeignServerUserMappingOption_PGSQL,
                &make<CSForeignServerUserMappingOptionVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMGroup_PGSQL, &make<CSGroupVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMIndex_PGSQL, &make<CSIndexVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMIndexField_PGSQL, &make<CSIndexFieldVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMLanguage_PGSQL, &make<CSLanguageVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMMaterializedView_PGSQL, &make<CSMaterializedViewVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMOperator_PGSQL, &make<CSOperatorVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMOperatorClassFunction_PGSQL,
                &make<CSOpeartorClassFunctionVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMOperatorClass_PGSQL, &make<CSOpeartorClassVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMOperatorClassOperator_PGSQL,
                &make<CSOpeartorClassOperatorVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMPartition_PGSQL, &make<CSPartitionVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMPrimaryKey_PGSQL, &make<CSPrimaryKeyVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMPrivilege_PGSQL, &make<CSPrivilegeVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMPrivilegeCollection_PGSQL, &make<CSPrivilegeCollectionVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMRule_PGSQL, &make<CSRuleVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMRole_PGSQL, &make<CSRoleVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMRoleMember_PGSQL, &make<CSRoleMemberVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMSchema_PGSQL, &make<CSSchemaVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMSequence_PGSQL, &make<CSSequenceVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTable_PGSQL, &make<CSTableVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTableNormal_PGSQL, &make<CSTableVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTableForeign_PGSQL, &make<CSTableVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTablePartitioned_PGSQL, &make<CSTableVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTableRedshiftExternal_PGSQL, &make<CSTableVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTableField_PGSQL, &make<CSTableFieldVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTablePartitionKey_PGSQL, &make<CSTablePartitionKeyVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTablespace_PGSQL, &make<CSTablespaceVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTrigger_PGSQL, &make<CSTriggerVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTypeBase_PGSQL, &make<CSTypeBaseVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTypeComposite_PGSQL, &make<CSTypeCompositeVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTypeCompositeMember_PGSQL, &make<CSTypeCompositeMemberVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTypeEnum_PGSQL, &make<CSTypeEnumVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::TypePseudo_PGSQL, &make<CSTypePseudoVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMTypeRange_PGSQL, &make<CSTypeRangeVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMUnique_PGSQL, &make<CSUniqueVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMUser_PGSQL, &make<CSUserVersionPropertySupport_PGSQL>},
    KindSupport{ObjectType::CMView_PGSQL, &make<CSViewVersionPropertySupport_PGSQL>},
};

// The parameters' 32-bit source and target versions; a negative one names no server and counts as 0.
std::uint64_t versionOf(std::int32_t version) { return version > 0 ? static_cast<std::uint64_t>(version) : 0; }

std::set<std::int32_t> intersect(const std::set<std::int32_t>& left, const std::set<std::int32_t>& right) {
    std::set<std::int32_t> both;
    std::set_intersection(left.begin(), left.end(), right.begin(), right.end(), std::inserter(both, both.end()));
    return both;
}

}  // namespace

ICSVersionPropertySupport* CSVersionPropertySupportFactory::createVersionPropertySupport(std::int32_t objectType,
                                                                                         CMSQLGenParam* param) {
    if (param == nullptr) {
        return nullptr;
    }
    if (param->sourceVersion == param->targetVersion) {
        return createSingleVersionPropertySupport(objectType, param, param->serverVersionNumber);
    }
    // Each side of a comparison is judged by its own server's version, so that neither side is offered what the
    // other lacks.
    ICSVersionPropertySupportFactory* factory =
        m_appFactory != nullptr ? m_appFactory->getVersionPropertySupportFactory() : this;
    ICSVersionPropertySupport* first =
        factory->createSingleVersionPropertySupport(objectType, param, versionOf(param->sourceVersion));
    ICSVersionPropertySupport* second =
        factory->createSingleVersionPropertySupport(objectType, param, versionOf(param->targetVersion));
    if (first == nullptr && second == nullptr) {
        return nullptr;
    }
    return new CSVersionPropertySupportIntersection(m_appFactory, first, second);
}

ICSVersionPropertySupport* CSVersionPropertySupportFactory::createSingleVersionPropertySupport(
    std::int32_t objectType, CMSQLGenParam* param, std::uint64_t version) {
    if (param == nullptr) {
        return nullptr;
    }
    if (objectType == ObjectType::CMFunction_PGSQL) {
        if (param->fullDefinition) {
            return new CSFunctionWithFullDefinitionVersionPropertySupport_PGSQL(version);
        }
        return new CSFunctionVersionPropertySupport_PGSQL(version);
    }
    for (const KindSupport& kind : kSupports) {
        if (kind.objectType == objectType) {
            return kind.maker(version);
        }
    }
    return nullptr;
}

CSVersionPropertySupportIntersection::CSVersionPropertySupportIntersection(ICSAppFactory* appFactory,
                                                                           ICSVersionPropertySupport* first,
                                                                           ICSVersionPropertySupport* second)
    : m_appFactory(appFactory), m_first(first), m_second(second) {}

template <class Ask>
std::set<std::int32_t> CSVersionPropertySupportIntersection::combine(Ask ask) const {
    if (m_first == nullptr) {
        return {};
    }
    std::set<std::int32_t> ids = ask(*m_first);
    if (m_second != nullptr) {
        ids = intersect(ids, ask(*m_second));
    }
    return ids;
}

std::set<std::int32_t> CSVersionPropertySupportIntersection::obtainSupportedProperties() const {
    return combine([](const ICSVersionPropertySupport& part) { return part.obtainSupportedProperties(); });
}

std::set<std::int32_t> CSVersionPropertySupportIntersection::obtainCreatableProperties() const {
    return combine([](const ICSVersionPropertySupport& part) { return part.obtainCreatableProperties(); });
}

std::set<std::int32_t> CSVersionPropertySupportIntersection::obtainAlterableProperties() const {
    return combine([](const ICSVersionPropertySupport& part) { return part.obtainAlterableProperties(); });
}

std::set<std::int32_t> CSVersionPropertySupportIntersection::obtainAlterablePropertiesOf(
    const std::set<std::int32_t>& changed) const {
    return combine([&](const ICSVersionPropertySupport& part) { return part.obtainAlterablePropertiesOf(changed); });
}

std::set<std::int32_t> CSVersionPropertySupportIntersection::obtainSupportedChildLists() const {
    return combine([](const ICSVersionPropertySupport& part) { return part.obtainSupportedChildLists(); });
}

std::set<std::int32_t> CSVersionPropertySupportIntersection::obtainSupportedChildLists2() const {
    return combine([](const ICSVersionPropertySupport& part) { return part.obtainSupportedChildLists2(); });
}

bool CSVersionPropertySupportIntersection::isSupported() const {
    if (m_first == nullptr) {
        return false;
    }
    return m_first->isSupported() && (m_second == nullptr || m_second->isSupported());
}
