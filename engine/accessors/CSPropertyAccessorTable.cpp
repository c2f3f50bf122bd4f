// The accessor table by object-type code.
#include "engine/accessors/CSPropertyAccessorTable.h"

#include "engine/accessors/CSContextPropertyAccessor.h"
#include "engine/accessors/CSDataSyncFormPropertyAccessor.h"
#include "engine/accessors/CSDeploymentFormPropertyAccessor.h"
#include "engine/accessors/CSFindInDBFormPropertyAccessor.h"
#include "engine/accessors/CSFindInDBResultPropertyAccessor.h"
#include "engine/accessors/CSFunctionParamPropertyAccessor.h"
#include "engine/accessors/CSImportWizardFormPropertyAccessor.h"
#include "engine/accessors/CSOptionsPropertyAccessor.h"
#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/accessors/CSProfilePropertyAccessor.h"
#include "engine/accessors/CSProjectPropertyAccessor.h"
#include "engine/accessors/CSRestoreFormPropertyAccessor.h"
#include "engine/accessors/CSServerSettingsPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSHTTPTunnelPropertyAccessor.h"
#include "engine/accessors/CSSSLPropertyAccessor.h"
#include "engine/accessors/CSServerPropertyAccessor_ODBC.h"
#include "engine/accessors/CSStructPropertyAccessor.h"
#include "engine/accessors/CSTablePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSTableViewFieldPathPropertyAccessor.h"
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
    {ObjectType::CMVirtualGroup, &makeAccessor<CSVirtualGroupPropertyAccessor>},
};

}  // namespace

std::span<const CSPropertyAccessorTableRow> propertyAccessorTable() { return kAccessors; }

ICSPropertyAccessor* makeStructPropertyAccessor(ICSAppFactory* appFactory, CMObject* object) {
    return new CSStructPropertyAccessor(appFactory, object);
}
