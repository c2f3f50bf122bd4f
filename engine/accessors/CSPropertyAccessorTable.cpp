// The accessor table by object-type code.

#include "engine/accessors/CSAggregatePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSAutoSaveJumpsPropertyAccessor.h"
#include "engine/accessors/CSConnDesignFormCustomDbListSupportPropertyAccessor.h"
#include "engine/accessors/CSConstraintPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSContextPropertyAccessor.h"
#include "engine/accessors/CSConversionPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSDataSyncFormPropertyAccessor.h"
#include "engine/accessors/CSDeploymentFormPropertyAccessor.h"
#include "engine/accessors/CSFindInDBFormPropertyAccessor.h"
#include "engine/accessors/CSFindInDBResultPropertyAccessor.h"
#include "engine/accessors/CSForeignServerPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSFunctionParamPropertyAccessor.h"
#include "engine/accessors/CSFunctionPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSHistoryLogFormPropertyAccessor.h"
#include "engine/accessors/CSImportWizardFormPropertyAccessor.h"
#include "engine/accessors/CSIndexPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSLanguagePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSMaintainFormPropertyAccessor.h"
#include "engine/accessors/CSMaterializedViewPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSOperatorClassPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSOptionsPropertyAccessor.h"
#include "engine/accessors/CSPrivilegePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/accessors/CSProfilePropertyAccessor.h"
#include "engine/accessors/CSProjectPropertyAccessor.h"
#include "engine/accessors/CSPropertyAccessorTable.h"
#include "engine/accessors/CSQueryDesignFormPropertyAccessor.h"
#include "engine/accessors/CSRestoreFormPropertyAccessor.h"
#include "engine/accessors/CSHTTPTunnelPropertyAccessor.h"
#include "engine/accessors/CSRolePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSRulePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSSchemaPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSSSLPropertyAccessor.h"
#include "engine/accessors/CSSchedulePropertyAccessor.h"
#include "engine/accessors/CSSnippetPropertyAccessor.h"
#include "engine/accessors/CSServerPropertyAccessor_ODBC.h"
#include "engine/accessors/CSServerPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSServerSettingsPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSStructPropertyAccessor.h"
#include "engine/accessors/CSStructureSyncFormPropertyAccessor.h"
#include "engine/accessors/CSTableFieldPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSTablePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSTableViewFieldPathPropertyAccessor.h"
#include "engine/accessors/CSTableViewFilterPropertyAccessor.h"
#include "engine/accessors/CSTableViewFormPropertyAccessor.h"
#include "engine/accessors/CSTriggerPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSTypeCompositeMemberPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSSQLFileExecutorFormPropertyAccessor.h"
#include "engine/accessors/CSTypeCompositePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSTypePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSUserPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSViewPropertyAccessor_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

template <class Accessor>
ICSPropertyAccessor* makeAccessor(ICSAppFactory* appFactory, CMObject* object) {
    return new Accessor(appFactory, object);
}

const CSPropertyAccessorTableRow kAccessors[] = {
    // PostgreSQL routines, views, domains, databases, composite and enum types, triggers and users.
    {ObjectType::CMAggregate_PGSQL, &makeAccessor<CSAggregatePropertyAccessor_PGSQL>},
    {ObjectType::CMAggregateInputType_PGSQL, &makeAccessor<CSAggregateInputTypePropertyAccessor_PGSQL>},
    {ObjectType::CMCatalog_PGSQL, &makeAccessor<CSCatalogPropertyAccessor_PGSQL>},
    {ObjectType::CMDomain_PGSQL, &makeAccessor<CSDomainPropertyAccessor_PGSQL>},
    {ObjectType::CMExcludeElement_PGSQL, &makeAccessor<CSExcludeElementPropertyAccessor_PGSQL>},
    {ObjectType::CMFunction_PGSQL, &makeAccessor<CSFunctionPropertyAccessor_PGSQL>},
    {ObjectType::CMTrigger_PGSQL, &makeAccessor<CSTriggerPropertyAccessor_PGSQL>},
    {ObjectType::CMTypeComposite_PGSQL, &makeAccessor<CSTypeCompositePropertyAccessor_PGSQL>},
    {ObjectType::CMTypeEnum_PGSQL, &makeAccessor<CSTypeEnumPropertyAccessor_PGSQL>},
    {ObjectType::CMUser_PGSQL, &makeAccessor<CSUserPropertyAccessor_PGSQL>},
    {ObjectType::CMUserMember_PGSQL, &makeAccessor<CSUserMemberPropertyAccessor_PGSQL>},
    {ObjectType::CMView_PGSQL, &makeAccessor<CSViewPropertyAccessor_PGSQL>},
    {ObjectType::CMAutoSaveJumps, &makeAccessor<CSAutoSaveJumpsPropertyAccessor>},
    {ObjectType::CMContext, &makeAccessor<CSContextPropertyAccessor>},
    {ObjectType::CMDataSyncFieldMapping, &makeAccessor<CSDataSyncFieldMappingPropertyAccessor>},
    {ObjectType::CMDataSyncForm, &makeAccessor<CSDataSyncFormPropertyAccessor>},
    {ObjectType::CMDataSyncTableMapping, &makeAccessor<CSDataSyncTableMappingPropertyAccessor>},
    {ObjectType::CMDataTransferOption, &makeAccessor<CSDataTransferOptionPropertyAccessor>},
    {ObjectType::CMDeploymentForm, &makeAccessor<CSDeploymentFormPropertyAccessor>},
    {ObjectType::CMDeploymentSQL, &makeAccessor<CSDeploymentSQLPropertyAccessor>},
    {ObjectType::CMDynamicColumn, &makeAccessor<CSDynamicColumnPropertyAccessor>},
    {ObjectType::CMDynamicColumnList, &makeAccessor<CSDynamicColumnListPropertyAccessor>},
    {ObjectType::CMFindInDBForm, &makeAccessor<CSFindInDBFormPropertyAccessor>},
    {ObjectType::CMFindInDBResult, &makeAccessor<CSFindInDBResultPropertyAccessor>},
    {ObjectType::CMFindInDBResultContent, &makeAccessor<CSFindInDBResultContentPropertyAccessor>},
    {ObjectType::CMFormServices, &makeAccessor<CSFormServicesPropertyAccessor>},
    {ObjectType::CMFunctionParam, &makeAccessor<CSFunctionParamPropertyAccessor>},
    {ObjectType::CMImportProgressInfo, &makeAccessor<CSImportProgressInfoPropertyAccessor>},
    {ObjectType::CMHistoryLogForm, &makeAccessor<CSHistoryLogFormPropertyAccessor>},
    {ObjectType::CMMaintainForm, &makeAccessor<CSMaintainFormPropertyAccessor>},
    {ObjectType::CMImportWizardForm, &makeAccessor<CSImportWizardFormPropertyAccessor>},
    {ObjectType::CMModel, &makeAccessor<CSModelPropertyAccessor>},
    {ObjectType::CMOptions, &makeAccessor<CSOptionsPropertyAccessor>},
    {ObjectType::CMPartition_PGSQL, &makeAccessor<CSPartitionPropertyAccessor_PGSQL>},
    {ObjectType::CMBackupProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMDataPumpExportProfile_ORA, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMProfileManagerForm, &makeAccessor<CSProfileManagerFormPropertyAccessor>},
    {ObjectType::CMMaterializedViewExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMQueryExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMQuery, &makeAccessor<CSQueryPropertyAccessor>},
    {ObjectType::CMQueryDesignForm, &makeAccessor<CSQueryDesignFormPropertyAccessor>},
    {ObjectType::CMSQLServerBackupProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMTableExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMTableImportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMViewExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMProject, &makeAccessor<CSProjectPropertyAccessor>},
    {ObjectType::CMRecoverForm, &makeAccessor<CSRecoverFormPropertyAccessor>},
    {ObjectType::CMRestoreForm, &makeAccessor<CSRestoreFormPropertyAccessor>},
    {ObjectType::CMSQLFileExecutorForm, &makeAccessor<CSSQLFileExecutorFormPropertyAccessor>},
    {ObjectType::CMConsoleForm, &makeAccessor<CSConsoleFormPropertyAccessor>},
    {ObjectType::CMSnippet, &makeAccessor<CSSnippetPropertyAccessor>},
    {ObjectType::CMServerSettings_PGSQL, &makeAccessor<CSServerSettingsPropertyAccessor_PGSQL>},
    {ObjectType::CMConnSSHTunnel, &makeAccessor<CSSSHTunnelPropertyAccessor>},
    {ObjectType::CMHTTPTunnel, &makeAccessor<CSHTTPTunnelPropertyAccessor>},
    {ObjectType::CMServer_ODBC, &makeAccessor<CSServerPropertyAccessor_ODBC>},
    {ObjectType::CMSSL, &makeAccessor<CSSSLPropertyAccessor>},
    {ObjectType::CMTable_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTableNormal_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTableForeign_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTablePartitioned_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTableRedshiftExternal_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMForeignKeyPath, &makeAccessor<CSTableViewFieldPathPropertyAccessor>},
    {ObjectType::CMTableViewForm, &makeAccessor<CSTableViewFormPropertyAccessor>},
    {ObjectType::CMTableViewFilter, &makeAccessor<CSTableViewFilterPropertyAccessor>},
    {ObjectType::CMVirtualGroup, &makeAccessor<CSVirtualGroupPropertyAccessor>},
    {ObjectType::CMType_PGSQL, &makeAccessor<CSTypePropertyAccessor_PGSQL>},
    {ObjectType::CMTypeBase_PGSQL, &makeAccessor<CSTypeBasePropertyAccessor_PGSQL>},
    {ObjectType::TypePseudo_PGSQL, &makeAccessor<CSTypeBasePropertyAccessor_PGSQL>},
    {ObjectType::CMTypeRange_PGSQL, &makeAccessor<CSTypeBasePropertyAccessor_PGSQL>},
    {ObjectType::CMSchema_PGSQL, &makeAccessor<CSSchemaPropertyAccessor_PGSQL>},
    {ObjectType::CMTablespace_PGSQL, &makeAccessor<CSTablespacePropertyAccessor_PGSQL>},
    {ObjectType::CMSequence_PGSQL, &makeAccessor<CSSequencePropertyAccessor_PGSQL>},
    {ObjectType::CMConversion_PGSQL, &makeAccessor<CSConversionPropertyAccessor_PGSQL>},
    {ObjectType::CMCast_PGSQL, &makeAccessor<CSCastPropertyAccessor_PGSQL>},
    {ObjectType::CMOperator_PGSQL, &makeAccessor<CSOperatorPropertyAccessor_PGSQL>},
    {ObjectType::CMForeignServer_PGSQL, &makeAccessor<CSForeignServerPropertyAccessor_PGSQL>},
    {ObjectType::CMForeignServerOption_PGSQL, &makeAccessor<CSForeignServerOptionPropertyAccessor_PGSQL>},
    {ObjectType::CMForeignServerUserMapping_PGSQL, &makeAccessor<CSForeignServerUserMappingPropertyAccessor_PGSQL>},
    {ObjectType::CMForeignServerUserMappingOption_PGSQL,
     &makeAccessor<CSForeignServerUserMappingOptionPropertyAccessor_PGSQL>},
    {ObjectType::CMGroup_PGSQL, &makeAccessor<CSGroupPropertyAccessor_PGSQL>},
    {ObjectType::CMLanguage_PGSQL, &makeAccessor<CSLanguagePropertyAccessor_PGSQL>},
    {ObjectType::CMOperatorClass_PGSQL, &makeAccessor<CSOperatorClassPropertyAccessor_PGSQL>},
    {ObjectType::CMOperatorClassFunction_PGSQL, &makeAccessor<CSOperatorClassFunctionPropertyAccessor_PGSQL>},
    {ObjectType::CMOperatorClassOperator_PGSQL, &makeAccessor<CSOperatorClassOperatorPropertyAccessor_PGSQL>},
    {ObjectType::CMPrivilege_PGSQL, &makeAccessor<CSPrivilegePropertyAccessor_PGSQL>},
    {ObjectType::CMPrivilegeCollection_PGSQL, &makeAccessor<CSPrivilegeCollectionPropertyAccessor_PGSQL>},
    {ObjectType::CMRole_PGSQL, &makeAccessor<CSRolePropertyAccessor_PGSQL>},
    {ObjectType::CMRoleMember_PGSQL, &makeAccessor<CSRoleMemberPropertyAccessor_PGSQL>},
    {ObjectType::CMSchedule, &makeAccessor<CSSchedulePropertyAccessor>},
    {ObjectType::CMServer_PGSQL, &makeAccessor<CSServerPropertyAccessor_PGSQL>},
    {ObjectType::CMTableField_PGSQL, &makeAccessor<CSTableFieldPropertyAccessor_PGSQL>},
    {ObjectType::CMIndex_PGSQL, &makeAccessor<CSIndexPropertyAccessor_PGSQL>},
    {ObjectType::CMIndexField_PGSQL, &makeAccessor<CSIndexFieldPropertyAccessor_PGSQL>},
    {ObjectType::CMPrimaryKey_PGSQL, &makeAccessor<CSPrimaryKeyPropertyAccessor_PGSQL>},
    {ObjectType::CMUnique_PGSQL, &makeAccessor<CSUniquePropertyAccessor_PGSQL>},
    {ObjectType::CMForeignKey_PGSQL, &makeAccessor<CSForeignKeyPropertyAccessor_PGSQL>},
    {ObjectType::CMCheck_PGSQL, &makeAccessor<CSCheckPropertyAccessor_PGSQL>},
    {ObjectType::CMExclude_PGSQL, &makeAccessor<CSExcludePropertyAccessor_PGSQL>},
    {ObjectType::CMRule_PGSQL, &makeAccessor<CSRulePropertyAccessor_PGSQL>},
    {ObjectType::CMTablePartitionKey_PGSQL, &makeAccessor<CSTablePartitionKeyPropertyAccessor_PGSQL>},
    {ObjectType::CMMaterializedView_PGSQL, &makeAccessor<CSMaterializedViewPropertyAccessor_PGSQL>},
    {ObjectType::CMStructureSyncForm, &makeAccessor<CSStructureSyncFormPropertyAccessor>},
    {ObjectType::CMConnDesignFormCustomDbListSupport,
     &makeAccessor<CSConnDesignFormCustomDbListSupportPropertyAccessor>},
    {ObjectType::CMTypeCompositeMember_PGSQL, &makeAccessor<CSTypeCompositeMemberPropertyAccessor_PGSQL>},
};

}  // namespace

std::span<const CSPropertyAccessorTableRow> propertyAccessorTable() { return kAccessors; }

ICSPropertyAccessor* makeStructPropertyAccessor(ICSAppFactory* appFactory, CMObject* object) {
    return new CSStructPropertyAccessor(appFactory, object);
}
