// The accessor table by object-type code.
#include "engine/designforms/CSPropertyAccessorTable.h"

#include "engine/designforms/CSContextPropertyAccessor.h"
#include "engine/designforms/CSDataSyncFormPropertyAccessor.h"
#include "engine/designforms/CSFindInDBFormPropertyAccessor.h"
#include "engine/designforms/CSFindInDBResultPropertyAccessor.h"
#include "engine/designforms/CSFunctionParamPropertyAccessor.h"
#include "engine/designforms/CSImportWizardFormPropertyAccessor.h"
#include "engine/designforms/CSOptionsPropertyAccessor.h"
#include "engine/designforms/CSProfilePropertyAccessor.h"
#include "engine/designforms/CSProjectPropertyAccessor.h"
#include "engine/designforms/CSRestoreFormPropertyAccessor.h"
#include "engine/designforms/CSSSLPropertyAccessor.h"
#include "engine/designforms/CSStructPropertyAccessor.h"
#include "engine/designforms/CSTablePropertyAccessor_PGSQL.h"
#include "engine/designforms/CSTableViewFieldPathPropertyAccessor.h"
#include "engine/runtime/CSDeploymentFormPropertyAccessor.h"
#include "engine/runtime/CSProfileManagerForm.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

template <class Accessor>
ICSPropertyAccessor* makeAccessor(ICSAppFactory* appFactory, CMObject* object) {
    return new Accessor(appFactory, object);
}

const CSPropertyAccessorTableRow kAccessors[] = {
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
    {ObjectType::CMImportWizardForm, &makeAccessor<CSImportWizardFormPropertyAccessor>},
    {ObjectType::CMModel, &makeAccessor<CSModelPropertyAccessor>},
    {ObjectType::CMOptions, &makeAccessor<CSOptionsPropertyAccessor>},
    {ObjectType::CMPartition_PGSQL, &makeAccessor<CSPartitionPropertyAccessor_PGSQL>},
    {ObjectType::CMBackupProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMDataPumpExportProfile_ORA, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMProfileManagerForm, &makeAccessor<CSProfileManagerFormPropertyAccessor>},
    {ObjectType::CMMaterializedViewExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMQueryExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMSQLServerBackupProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMTableExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMTableImportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMViewExportProfile, &makeAccessor<CSProfilePropertyAccessor>},
    {ObjectType::CMProject, &makeAccessor<CSProjectPropertyAccessor>},
    {ObjectType::CMRecoverForm, &makeAccessor<CSRecoverFormPropertyAccessor>},
    {ObjectType::CMRestoreForm, &makeAccessor<CSRestoreFormPropertyAccessor>},
    {ObjectType::CMConnSSHTunnel, &makeAccessor<CSSSHTunnelPropertyAccessor>},
    {ObjectType::CMSSL, &makeAccessor<CSSSLPropertyAccessor>},
    {ObjectType::CMTable_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTableNormal_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTableForeign_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTablePartitioned_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMTableRedshiftExternal_PGSQL, &makeAccessor<CSTablePropertyAccessor_PGSQL>},
    {ObjectType::CMForeignKeyPath, &makeAccessor<CSTableViewFieldPathPropertyAccessor>},
    {ObjectType::CMVirtualGroup, &makeAccessor<CSVirtualGroupPropertyAccessor>},
};

}  // namespace

std::span<const CSPropertyAccessorTableRow> propertyAccessorTable() { return kAccessors; }

ICSPropertyAccessor* makeStructPropertyAccessor(ICSAppFactory* appFactory, CMObject* object) {
    return new CSStructPropertyAccessor(appFactory, object);
}
