// The object factory and its table of the engine's model classes by object-type code.
#include "engine/objects/CSObjectFactory.h"

#include <initializer_list>

#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMDynamicColumn.h"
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
#include "engine/model/CMJavaScriptExecutorInfo.h"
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
#include "engine/model/CMSnippet.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/CMHTTPSession.h"
#include "engine/model/ICMServerSettingsSupport.h"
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
#include "engine/model/tools/CMBackupFile.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

// A class made by default construction; it carries its own code.
template <class T>
CMObject* makeDefault(std::int32_t) {
    return new T();
}

// A class constructed with the requested code (one class serving several codes).
template <class T>
CMObject* makeWithCode(std::int32_t objectType) {
    return new T(objectType);
}

struct MakerRow {
    std::int32_t first;
    std::int32_t last;
    CSObjectMaker maker;
};

// Every model class that a blank object can be made of, by code. A subsystem that brings a class adds its row.
const std::initializer_list<MakerRow> kModelClasses = {
    {ObjectType::CMAutoSaveJumps, ObjectType::CMAutoSaveJumps, &makeDefault<CMAutoSaveJumps>},
    {ObjectType::CMConnSessionConfig, ObjectType::CMConnSessionConfig, &makeDefault<CMConnSessionConfig>},
    {ObjectType::CMConnSession_ODBC, ObjectType::CMConnSession_ODBC, &makeDefault<CMConnSession_ODBC>},
    {ObjectType::CMConnSession_PGSQL, ObjectType::CMConnSession_PGSQL, &makeDefault<CMConnSession_PGSQL>},
    {ObjectType::CMContext, ObjectType::CMContext, &makeDefault<CMContext>},
    {ObjectType::CMDynamicColumn, ObjectType::CMDynamicColumn, &makeDefault<CMDynamicColumn>},
    {ObjectType::CMDynamicColumnList, ObjectType::CMDynamicColumnList, &makeDefault<CMDynamicColumnList>},
    {ObjectType::CMFunctionParam, ObjectType::CMFunctionParam, &makeDefault<CMFunctionParam>},
    // The hybrid objects of model conversion: made here only, filled by the converters.
    {ObjectType::CMHybridEvent, ObjectType::CMHybridEvent, &makeDefault<CMHybridEvent>},
    {ObjectType::CMHybridForeignKey, ObjectType::CMHybridForeignKey, &makeDefault<CMHybridForeignKey>},
    {ObjectType::CMHybridFunction, ObjectType::CMHybridFunction, &makeDefault<CMHybridFunction>},
    {ObjectType::CMHybridIndex, ObjectType::CMHybridIndex, &makeDefault<CMHybridIndex>},
    {ObjectType::CMHybridIndexField, ObjectType::CMHybridIndexField, &makeDefault<CMHybridIndexField>},
    {ObjectType::CMHybridPrimaryKey, ObjectType::CMHybridPrimaryKey, &makeDefault<CMHybridPrimaryKey>},
    {ObjectType::CMHybridTable, ObjectType::CMHybridTable, &makeDefault<CMHybridTable>},
    {ObjectType::CMHybridTableField, ObjectType::CMHybridTableField, &makeDefault<CMHybridTableField>},
    {ObjectType::CMHybridTablePartition, ObjectType::CMHybridTablePartition, &makeDefault<CMHybridTablePartition>},
    {ObjectType::CMHybridTrigger, ObjectType::CMHybridTrigger, &makeDefault<CMHybridTrigger>},
    {ObjectType::CMHybridView, ObjectType::CMHybridView, &makeDefault<CMHybridView>},
    {ObjectType::CMJavaScriptExecutorInfo, ObjectType::CMJavaScriptExecutorInfo,
     &makeDefault<CMJavaScriptExecutorInfo>},
    // The five jump codes all give a jump, which carries 249.
    {ObjectType::CMJump, ObjectType::JumpList253, &makeDefault<CMJump>},
    {ObjectType::CMKeyValuePair, ObjectType::CMKeyValuePair, &makeDefault<CMKeyValuePair>},
    {ObjectType::CMOptions, ObjectType::CMOptions, &makeDefault<CMOptions>},
    {ObjectType::CMProfile, ObjectType::CMProfile, &makeWithCode<CMProfile>},
    {ObjectType::CMBackupProfile, ObjectType::CMBackupProfile, &makeDefault<CMBackupProfile>},
    {ObjectType::CMBackupFile, ObjectType::CMBackupFile, &makeDefault<CMBackupFile>},
    {ObjectType::CMMaterializedViewExportProfile, ObjectType::CMMaterializedViewExportProfile,
     &makeDefault<CMMaterializedViewExportProfile>},
    {ObjectType::CMQueryExportProfile, ObjectType::CMQueryExportProfile, &makeDefault<CMQueryExportProfile>},
    // No class of its own yet: a profile that carries the code.
    {ObjectType::CMSQLServerBackupProfile, ObjectType::CMSQLServerBackupProfile, &makeWithCode<CMProfile>},
    {ObjectType::CMTableExportProfile, ObjectType::CMTableExportProfile, &makeDefault<CMTableExportProfile>},
    {ObjectType::CMTableImportProfile, ObjectType::CMTableImportProfile, &makeDefault<CMTableImportProfile>},
    {ObjectType::CMViewExportProfile, ObjectType::CMViewExportProfile, &makeDefault<CMViewExportProfile>},
    {ObjectType::CMProject, ObjectType::CMProject, &makeDefault<CMProject>},
    {ObjectType::CMQuery, ObjectType::CMQuery, &makeDefault<CMQuery>},
    {ObjectType::CMRange, ObjectType::CMRange, &makeDefault<CMRange>},
    {ObjectType::CMReport, ObjectType::CMReport, &makeDefault<CMReport>},
    {ObjectType::CMSchedule, ObjectType::CMSchedule, &makeDefault<CMSchedule>},
    {ObjectType::CMServerSettings_PGSQL, ObjectType::CMServerSettings_PGSQL, &makeDefault<CMServerSettings_PGSQL>},
    {ObjectType::CMServerSettingsCustomDbEntry, ObjectType::CMServerSettingsCustomDbEntry,
     &makeDefault<CMServerSettingsCustomDbEntry>},
    {ObjectType::CMSnippet, ObjectType::CMSnippet, &makeDefault<CMSnippet>},
    {ObjectType::CMVirtualGroup, ObjectType::CMVirtualGroup, &makeDefault<CMVirtualGroup>},
    // Every PostgreSQL model class, in code order. The abstract type (515) is never made.
    {ObjectType::CMAggregate_PGSQL, ObjectType::CMAggregate_PGSQL, &makeDefault<CMAggregate_PGSQL>},
    {ObjectType::CMAggregateInputType_PGSQL, ObjectType::CMAggregateInputType_PGSQL,
     &makeDefault<CMAggregateInputType_PGSQL>},
    {ObjectType::CMAggregateTypesMapping, ObjectType::CMAggregateTypesMapping, &makeDefault<CMAggregateTypesMapping>},
    {ObjectType::CMCast_PGSQL, ObjectType::CMCast_PGSQL, &makeDefault<CMCast_PGSQL>},
    {ObjectType::CMCatalog_PGSQL, ObjectType::CMCatalog_PGSQL, &makeDefault<CMCatalog_PGSQL>},
    {ObjectType::CMCheck_PGSQL, ObjectType::CMCheck_PGSQL, &makeDefault<CMCheck_PGSQL>},
    {ObjectType::CMConversion_PGSQL, ObjectType::CMConversion_PGSQL, &makeDefault<CMConversion_PGSQL>},
    {ObjectType::CMDomain_PGSQL, ObjectType::CMDomain_PGSQL, &makeDefault<CMDomain_PGSQL>},
    {ObjectType::CMExclude_PGSQL, ObjectType::CMExclude_PGSQL, &makeDefault<CMExclude_PGSQL>},
    {ObjectType::CMExcludeElement_PGSQL, ObjectType::CMExcludeElement_PGSQL, &makeDefault<CMExcludeElement_PGSQL>},
    {ObjectType::CMForeignKey_PGSQL, ObjectType::CMForeignKey_PGSQL, &makeDefault<CMForeignKey_PGSQL>},
    {ObjectType::CMForeignServer_PGSQL, ObjectType::CMForeignServer_PGSQL, &makeDefault<CMForeignServer_PGSQL>},
    {ObjectType::CMForeignServerOption_PGSQL, ObjectType::CMForeignServerOption_PGSQL,
     &makeDefault<CMForeignServerOption_PGSQL>},
    {ObjectType::CMForeignServerUserMapping_PGSQL, ObjectType::CMForeignServerUserMapping_PGSQL,
     &makeDefault<CMForeignServerUserMapping_PGSQL>},
    {ObjectType::CMForeignServerUserMappingOption_PGSQL, ObjectType::CMForeignServerUserMappingOption_PGSQL,
     &makeDefault<CMForeignServerUserMappingOption_PGSQL>},
    {ObjectType::CMFunction_PGSQL, ObjectType::CMFunction_PGSQL, &makeDefault<CMFunction_PGSQL>},
    {ObjectType::CMGroup_PGSQL, ObjectType::CMGroup_PGSQL, &makeDefault<CMGroup_PGSQL>},
    {ObjectType::CMIndex_PGSQL, ObjectType::CMIndex_PGSQL, &makeDefault<CMIndex_PGSQL>},
    {ObjectType::CMIndexField_PGSQL, ObjectType::CMIndexField_PGSQL, &makeDefault<CMIndexField_PGSQL>},
    {ObjectType::CMLanguage_PGSQL, ObjectType::CMLanguage_PGSQL, &makeDefault<CMLanguage_PGSQL>},
    {ObjectType::CMMaterializedView_PGSQL, ObjectType::CMMaterializedView_PGSQL,
     &makeDefault<CMMaterializedView_PGSQL>},
    {ObjectType::CMOperator_PGSQL, ObjectType::CMOperator_PGSQL, &makeDefault<CMOperator_PGSQL>},
    {ObjectType::CMOperatorClassFunction_PGSQL, ObjectType::CMOperatorClassFunction_PGSQL,
     &makeDefault<CMOperatorClassFunction_PGSQL>},
    {ObjectType::CMOperatorClass_PGSQL, ObjectType::CMOperatorClass_PGSQL, &makeDefault<CMOperatorClass_PGSQL>},
    {ObjectType::CMOperatorClassOperator_PGSQL, ObjectType::CMOperatorClassOperator_PGSQL,
     &makeDefault<CMOperatorClassOperator_PGSQL>},
    {ObjectType::CMPartition_PGSQL, ObjectType::CMPartition_PGSQL, &makeDefault<CMPartition_PGSQL>},
    {ObjectType::CMPrimaryKey_PGSQL, ObjectType::CMPrimaryKey_PGSQL, &makeDefault<CMPrimaryKey_PGSQL>},
    {ObjectType::CMPrivilege_PGSQL, ObjectType::CMPrivilege_PGSQL, &makeDefault<CMPrivilege_PGSQL>},
    {ObjectType::CMPrivilegeCollection_PGSQL, ObjectType::CMPrivilegeCollection_PGSQL,
     &makeDefault<CMPrivilegeCollection_PGSQL>},
    {ObjectType::CMPrivilegeTypeState, ObjectType::CMPrivilegeTypeState, &makeDefault<CMPrivilegeTypeState>},
    {ObjectType::CMRule_PGSQL, ObjectType::CMRule_PGSQL, &makeDefault<CMRule_PGSQL>},
    {ObjectType::CMRole_PGSQL, ObjectType::CMRole_PGSQL, &makeDefault<CMRole_PGSQL>},
    {ObjectType::CMRoleMember_PGSQL, ObjectType::CMRoleMember_PGSQL, &makeDefault<CMRoleMember_PGSQL>},
    {ObjectType::CMSchema_PGSQL, ObjectType::CMSchema_PGSQL, &makeDefault<CMSchema_PGSQL>},
    {ObjectType::CMSequence_PGSQL, ObjectType::CMSequence_PGSQL, &makeDefault<CMSequence_PGSQL>},
    {ObjectType::CMServer_PGSQL, ObjectType::CMServer_PGSQL, &makeDefault<CMServer_PGSQL>},
    {ObjectType::CMTable_PGSQL, ObjectType::CMTable_PGSQL, &makeDefault<CMTable_PGSQL>},
    {ObjectType::CMTableNormal_PGSQL, ObjectType::CMTableNormal_PGSQL, &makeDefault<CMTableNormal_PGSQL>},
    {ObjectType::CMTableForeign_PGSQL, ObjectType::CMTableForeign_PGSQL, &makeDefault<CMTableForeign_PGSQL>},
    {ObjectType::CMTablePartitioned_PGSQL, ObjectType::CMTablePartitioned_PGSQL,
     &makeDefault<CMTablePartitioned_PGSQL>},
    {ObjectType::CMTableRedshiftExternal_PGSQL, ObjectType::CMTableRedshiftExternal_PGSQL,
     &makeDefault<CMTableRedshiftExternal_PGSQL>},
    {ObjectType::CMTableField_PGSQL, ObjectType::CMTableField_PGSQL, &makeDefault<CMTableField_PGSQL>},
    {ObjectType::CMTablePartitionKey_PGSQL, ObjectType::CMTablePartitionKey_PGSQL,
     &makeDefault<CMTablePartitionKey_PGSQL>},
    {ObjectType::CMTablespace_PGSQL, ObjectType::CMTablespace_PGSQL, &makeDefault<CMTablespace_PGSQL>},
    {ObjectType::CMTrigger_PGSQL, ObjectType::CMTrigger_PGSQL, &makeDefault<CMTrigger_PGSQL>},
    // Base (516), pseudo (520) and range (521) types are all a CMTypeBase_PGSQL carrying the requested code: a pseudo
    // type has no class of its own, and a range type needs nothing beyond the base type.
    {ObjectType::CMTypeBase_PGSQL, ObjectType::CMTypeBase_PGSQL, &makeWithCode<CMTypeBase_PGSQL>},
    {ObjectType::CMTypeComposite_PGSQL, ObjectType::CMTypeComposite_PGSQL, &makeDefault<CMTypeComposite_PGSQL>},
    {ObjectType::CMTypeCompositeMember_PGSQL, ObjectType::CMTypeCompositeMember_PGSQL,
     &makeDefault<CMTypeCompositeMember_PGSQL>},
    {ObjectType::CMTypeEnum_PGSQL, ObjectType::CMTypeEnum_PGSQL, &makeDefault<CMTypeEnum_PGSQL>},
    {ObjectType::TypePseudo_PGSQL, ObjectType::TypePseudo_PGSQL, &makeWithCode<CMTypeBase_PGSQL>},
    {ObjectType::CMTypeRange_PGSQL, ObjectType::CMTypeRange_PGSQL, &makeWithCode<CMTypeBase_PGSQL>},
    {ObjectType::CMUnique_PGSQL, ObjectType::CMUnique_PGSQL, &makeDefault<CMUnique_PGSQL>},
    {ObjectType::CMUser_PGSQL, ObjectType::CMUser_PGSQL, &makeDefault<CMUser_PGSQL>},
    {ObjectType::CMUserMember_PGSQL, ObjectType::CMUserMember_PGSQL, &makeDefault<CMUserMember_PGSQL>},
    {ObjectType::CMView_PGSQL, ObjectType::CMView_PGSQL, &makeDefault<CMView_PGSQL>},
};

}  // namespace

CSObjectFactory::CSObjectFactory() {
    for (const MakerRow& row : kModelClasses)
        for (std::int32_t code = row.first; code <= row.last; ++code) m_makers.set(code, row.maker);
}

CMObject* CSObjectFactory::createObject(std::int32_t objectType) {
    CSObjectMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(objectType) : nullptr;
}

void CSObjectFactory::registerMaker(std::int32_t objectType, CSObjectMaker maker) { m_makers.set(objectType, maker); }

CMDataset* CSObjectFactory::createDataset(std::int32_t serverKind, CMServerSettings* settings, std::int64_t parent) {
    if (serverKind == 2)
        return createDatasetOfType(settingsUseHttpTunnel(settings) ? ObjectType::CMDataset_PGSQL_HTTP
                                                                   : ObjectType::CMDataset_PGSQL,
                                   parent);
    if (serverKind == 7) return createDatasetOfType(ObjectType::CMDataset_ODBC, parent);
    return nullptr;
}

CMDataset* CSObjectFactory::createDatasetOfType(std::int32_t datasetType) { return createDatasetOfType(datasetType, 0); }

CMDataset* CSObjectFactory::createDatasetOfType(std::int32_t datasetType, std::int64_t parent) {
    CMDataset* dataset = nullptr;
    switch (datasetType) {
    case ObjectType::CMDataset_PGSQL: dataset = new CMDataset_PGSQL(0, 0); break;
    case ObjectType::CMDataset_PGSQL_HTTP: dataset = new CMDataset_PGSQL_HTTP(0, 0); break;
    case ObjectType::CMDataset_ODBC: dataset = new CMDataset_ODBC(0, 0); break;
    default: return nullptr;
    }
    dataset->parent = parent;
    return dataset;
}

CMHTTPSession* CSObjectFactory::createHTTPSession() { return createHTTPSession(nullptr); }

CMHTTPSession* CSObjectFactory::createHTTPSession(CMHTTPSessionSharedData* sharedData) {
    return new CMHTTPSession_MAC(dynamic_cast<CMHTTPSessionSharedData_MAC*>(sharedData));
}

CMHTTPSessionSharedData* CSObjectFactory::createHTTPSessionSharedData() { return new CMHTTPSessionSharedData_MAC; }
