// The two generator factories and the registration of this folder's generators.
#include "engine/sqlgen/CSSQLGeneratorFactory.h"

#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSAggregateSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSCheckSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSConversionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSDomainSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSExcludeSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSForeignKeySQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSFunctionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSIndexFieldSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSIndexSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSKeyConstraintSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSOperatorClassFunctionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSOperatorClassSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSOperatorSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSPartitionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSRuleTriggerSQLGenerators_PGSQL.h"
#include "engine/sqlgen/CSSequenceSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSServerObjectSQLGenerators_PGSQL.h"
#include "engine/sqlgen/CSTableFieldSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSTableSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSForeignServerSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSRoleSQLGenerators_PGSQL.h"
#include "engine/sqlgen/CSUserMappingSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSViewSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSTypeCompositeMemberSQLGenerator_PGSQL.h"
#include "engine/sqlgen/CSTypeSQLGenerator_PGSQL.h"

CSSQLGeneratorFactory::CSSQLGeneratorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    // One table generator for every kind of table.
    for (std::int32_t code = ObjectType::CMTable_PGSQL; code <= ObjectType::CMTableRedshiftExternal_PGSQL; ++code) {
        m_makers.set(code, &makeWithParam<CSTableSQLGenerator_PGSQL, ICSSQLGenerator>);
    }
    m_makers.set(ObjectType::CMIndex_PGSQL, &makeWithParam<CSIndexSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMPartition_PGSQL, &makeWithVersion<CSPartitionSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMAggregate_PGSQL, &makeWithParam<CSAggregateSQLGenerator_PGSQL, ICSSQLGenerator>);
    registerFunctionGenerators(&makeWithParam<CSFunctionWithFullDefinitionSQLGenerator_PGSQL, ICSSQLGenerator>,
                               &makeWithParam<CSFunctionSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMTypeBase_PGSQL, &makeWithParam<CSTypeBaseSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMTypeComposite_PGSQL, &makeWithParam<CSTypeCompositeSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMTypeEnum_PGSQL, &makeWithParam<CSTypeEnumSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMTypeRange_PGSQL, &makeWithParam<CSTypeRangeSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::TypePseudo_PGSQL, &makeWithParam<CSTypePseudoSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMDomain_PGSQL, &makeWithParam<CSDomainSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMOperator_PGSQL, &makeWithParam<CSOperatorSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMOperatorClass_PGSQL, &makeWithParam<CSOperatorClassSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMConversion_PGSQL, &makeWithParam<CSConversionSQLGenerator_PGSQL, ICSSQLGenerator>);
    registerServerObjectGenerators();
}

void CSSQLGeneratorFactory::registerServerObjectGenerators() {
    m_makers.set(ObjectType::CMSchema_PGSQL, &makeWithParam<CSSchemaSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMCatalog_PGSQL, &makeWithVersion<CSCatalogSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMTablespace_PGSQL, &makeWithVersion<CSTablespaceSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMCast_PGSQL, &makeWithParam<CSCastSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMLanguage_PGSQL, &makeWithParam<CSLanguageSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMSequence_PGSQL, &makeWithParam<CSSequenceSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMGroup_PGSQL, &makeWithVersion<CSGroupSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMView_PGSQL, &makeWithParam<CSViewSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMMaterializedView_PGSQL,
                 &makeWithParam<CSMaterializedViewSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMRule_PGSQL, &makeWithParam<CSRuleSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMTrigger_PGSQL, &makeWithParam<CSTriggerSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMForeignServerUserMapping_PGSQL,
                 &makeWithVersion<CSForeignServerUserMappingSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMPrivilege_PGSQL, &makeWithVersion<CSPrivilegeSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMRole_PGSQL, &makeWithVersion<CSRoleSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMUser_PGSQL, &makeWithVersion<CSUserSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMRoleMember_PGSQL, &makeWithVersion<CSRoleMemberSQLGenerator_PGSQL, ICSSQLGenerator>);
    m_makers.set(ObjectType::CMForeignServer_PGSQL,
                 &makeWithVersion<CSForeignServerSQLGenerator_PGSQL, ICSSQLGenerator>);
}

ICSSQLGenerator* CSSQLGeneratorFactory::create(CMSQLGenParam* param, std::int32_t objectType) {
    if (param == nullptr) {
        return nullptr;
    }
    CSSQLGeneratorMaker maker = objectType == ObjectType::CMFunction_PGSQL
                                    ? m_fullFunction.find(param->fullDefinition ? 0 : 1)
                                    : m_makers.find(objectType);
    return maker != nullptr ? maker(m_appFactory, param) : nullptr;
}

CSNestedSQLGeneratorFactory::CSNestedSQLGeneratorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    m_makers.set(ObjectType::CMTableField_PGSQL,
                 &makeWithParam<CSTableFieldSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMPrimaryKey_PGSQL, &makeWithParam<CSPrimaryKeySQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMCheck_PGSQL, &makeWithParam<CSCheckSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMForeignKey_PGSQL, &makeWithParam<CSForeignKeySQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMUnique_PGSQL, &makeWithParam<CSUniqueSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMExclude_PGSQL, &makeWithParam<CSExcludeSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMExcludeElement_PGSQL,
                 &makeWithVersion<CSExcludeElementSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMIndexField_PGSQL,
                 &makeWithVersion<CSIndexFieldSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMTablePartitionKey_PGSQL,
                 &makeWithVersion<CSTablePartitionKeySQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMOperatorClassFunction_PGSQL,
                 &makeWithVersion<CSOperatorClassFunctionSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMAggregateInputType_PGSQL,
                 &makeWithVersion<CSAggregateInputTypeSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMOperatorClassOperator_PGSQL,
                 &makeWithVersion<CSOperatorClassOperatorSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMForeignServerUserMappingOption_PGSQL,
                 &makeWithVersion<CSForeignServerUserMappingOptionSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMForeignServerOption_PGSQL,
                 &makeWithVersion<CSForeignServerOptionSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
    m_makers.set(ObjectType::CMTypeCompositeMember_PGSQL,
                 &makeWithVersion<CSTypeCompositeMemberSQLGenerator_PGSQL, ICSNestedSQLGenerator>);
}

ICSNestedSQLGenerator* CSNestedSQLGeneratorFactory::create(CMSQLGenParam* param, std::int32_t objectType) {
    if (param == nullptr) {
        return nullptr;
    }
    CSNestedSQLGeneratorMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(m_appFactory, param) : nullptr;
}
