// The prepare-form factory and the kinds it serves from the start.
#include "engine/designforms/CSPrepareForm.h"
#include "engine/designforms/prepare/CSPrepareFormConn.h"
#include "engine/designforms/prepare/CSPrepareFormDesign_PGSQL.h"
#include "engine/designforms/prepare/CSPrepareFormUserDesign_PGSQL.h"

CSPrepareFormFactory::CSPrepareFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    struct Row {
        std::int32_t code;
        CSPrepareFormMaker maker;
    };
    const Row rows[] = {
        {ObjectType::CMAggregate_PGSQL, &CSPrepareFormAggregateDesign_PGSQL::make},
        {ObjectType::CMCast_PGSQL, &CSPrepareFormCastDesign_PGSQL::make},
        {ObjectType::CMCatalog_PGSQL, &CSPrepareFormCatalogDesign_PGSQL::make},
        {ObjectType::CMConversion_PGSQL, &CSPrepareFormConversionDesign_PGSQL::make},
        {ObjectType::CMDomain_PGSQL, &CSPrepareFormDomainDesign_PGSQL::make},
        {ObjectType::CMForeignServer_PGSQL, &CSPrepareFormForeignServerDesign_PGSQL::make},
        {ObjectType::CMFunction_PGSQL, &CSPrepareFormFunctionDesign_PGSQL::make},
        {ObjectType::CMIndex_PGSQL, &CSPrepareFormIndexDesign_PGSQL::make},
        {ObjectType::CMLanguage_PGSQL, &CSPrepareFormLanguageDesign_PGSQL::make},
        {ObjectType::CMMaterializedView_PGSQL, &CSPrepareFormMaterializedViewDesign_PGSQL::make},
        {ObjectType::CMOperator_PGSQL, &CSPrepareFormOperatorDesign_PGSQL::make},
        {ObjectType::CMOperatorClass_PGSQL, &CSPrepareFormOperatorclassDesign_PGSQL::make},
        {ObjectType::CMSchema_PGSQL, &CSPrepareFormSchemaDesign_PGSQL::make},
        {ObjectType::CMSequence_PGSQL, &CSPrepareFormSequenceDesign_PGSQL::make},
        {ObjectType::CMServer_PGSQL, &CSPrepareFormConn::make},
        {ObjectType::CMTable_PGSQL, &CSPrepareFormTableNormalDesign_PGSQL::make},
        {ObjectType::CMTableNormal_PGSQL, &CSPrepareFormTableNormalDesign_PGSQL::make},
        {ObjectType::CMTableForeign_PGSQL, &CSPrepareFormTableForeignDesign_PGSQL::make},
        {ObjectType::CMTablePartitioned_PGSQL, &CSPrepareFormTablePartitionedDesign_PGSQL::make},
        {ObjectType::CMTablespace_PGSQL, &CSPrepareFormTablespaceDesign_PGSQL::make},
        {ObjectType::CMTrigger_PGSQL, &CSPrepareFormTriggerDesign_PGSQL::make},
        {ObjectType::CMTypeBase_PGSQL, &CSPrepareFormTypeBaseDesign_PGSQL::make},
        {ObjectType::CMTypeComposite_PGSQL, &CSPrepareFormTypeCompositeDesign_PGSQL::make},
        {ObjectType::CMTypeEnum_PGSQL, &CSPrepareFormTypeEnumDesign_PGSQL::make},
        {ObjectType::CMTypeRange_PGSQL, &CSPrepareFormTypeRangeDesign_PGSQL::make},
        {ObjectType::CMUser_PGSQL, &CSPrepareFormUserDesign_PGSQL::make},
        {ObjectType::CMView_PGSQL, &CSPrepareFormViewDesign_PGSQL::make},
    };
    for (const Row& row : rows) m_makers.set(row.code, row.maker);
}
