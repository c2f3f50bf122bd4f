// The shared name tables of the engine: the names of the events posted through the notification centre, of
// the long operations run through the operation centre, and the error code texts stored in the error centre.
// Names are compared by their text, so a string built at run time matches its constant. No text may change:
// the windows and the engine controller match these exact texts.
#pragma once

#include <array>

// X-macro lists: each entry is both the constant's identifier and its text, so the constants and the lists of
// all names come from one place.
#define CS_NOTIFICATION_NAMES(X)                             \
    X(UIPopError)                                            \
    X(UIPopMessage)                                          \
    X(CMServerOpenConnectionError)                           \
    X(CSOperationBegin)                                      \
    X(CSOperationEnd)                                        \
    X(CMServerConnected)                                     \
    X(CMCatalogConnected)                                    \
    X(CMSchemaConnected)                                     \
    X(CMServerNumberOfSessionsChanged)                       \
    X(ContextObjectListFetched)                              \
    X(ProjectObjectListFetched)                              \
    X(ServerObjectListFetched)                               \
    X(CatalogObjectListFetched)                              \
    X(SchemaObjectListFetched)                               \
    X(ObjectPropertiesFetched)                               \
    X(CMSQLFileExecutorFormStarted)                          \
    X(CMSQLFileExecutorFormCompleted)                        \
    X(CMSQLDebuggerStarted)                                  \
    X(CMSQLDebuggerEnded)                                    \
    X(CMSQLDebuggerMessage)                                  \
    X(CMSQLDebuggerStartFail)                                \
    X(CMExportFormStarted)                                   \
    X(CMExportFormCompleted)                                 \
    X(CMExportFormPopupMessage)                              \
    X(CCConnFormTestConnectionFailed)                        \
    X(CMFormDirtyObjectChanged)                              \
    X(CMFormFetchStarted)                                    \
    X(CMFormFetchCompleted)                                  \
    X(CMFormTransactionBegin)                                \
    X(CMFormTransactionCommit)                               \
    X(CMFormTransactionRollback)                             \
    X(CMFormQueryStarted)                                    \
    X(CMFormQueryFinished)                                   \
    X(CMFormQueryPageFetchStarted)                           \
    X(CMFormQueryPageFetched)                                \
    X(CMFormQueryMessageFound)                               \
    X(CMFormFunctionErrorInfo)                               \
    X(CMFormSaveOraFunctionStarted)                          \
    X(CMFormDBMSOutputFound)                                 \
    X(CMFormSaveMSSQLFunctionStarted)                        \
    X(JumpOpenFormForObject)                                 \
    X(DivururCloudLoginStatusChanged)                        \
    X(DivururCloudAccountInfoChanged)                        \
    X(DivururCloudAccountShowAgreement)                      \
    X(DivururCloudAccountShowVerifyEmail)                    \
    X(DivururCloudAccountShowLoginExpired)                   \
    X(DivururCloudAccountShowGoogle2FA)                      \
    X(DivururCloudAccountShowManagePlan)                     \
    X(DivururCloudAccountDownloadUserAvatarsInJsonAsync)     \
    X(DivururCloudAccountDownloadUserAvatarsInJsonCompleted) \
    X(DivururCloudSyncActionSyncing)                         \
    X(DivururCloudSyncActionSynced)                          \
    X(DivururCloudClientSideStatusChanged)                   \
    X(DivururCloudMaintenanceStatusChanged)                  \
    X(DivururCloudProjectMemberChanged)                      \
    X(DivururCloudProjectMemberForEachTimeDivururIDsFetched) \
    X(DivururCloudActivityLogChanged)                        \
    X(CSDatasetSearchColumnCompleted)                        \
    X(CSDatasetSearchDataCompleted)                          \
    X(CSDatasetReplaceDataCompleted)                         \
    X(CSDatasetReplaceAllDataCompleted)                      \
    X(CSStructureSyncFormCompareStarted)                     \
    X(CSStructureSyncFormCompareCompleted)                   \
    X(CSStructureSyncFormCompareCancelled)                   \
    X(CSStructureSyncFormCompareFailed)                      \
    X(CSDataSyncFormPrepareTableMappingStarted)              \
    X(CSDataSyncFormPrepareTableMappingCompleted)            \
    X(CSDataSyncFormCompareStarted)                          \
    X(CSDataSyncFormCompareCompleted)                        \
    X(CSDataSyncFormCompareCancelled)                        \
    X(CSDataSyncFormCompareFailed)                           \
    X(CMDataTransferFormStarted)                             \
    X(CMDataTransferFormCompleted)                           \
    X(CSDeploymentFormStarted)                               \
    X(CSDeploymentFormUpdateMessageLog)                      \
    X(CSDeploymentFormCompleted)                             \
    X(HistoryLogItemAdded)                                   \
    X(CopyObjectsCopyingObject)                              \
    X(CSImportFormStarted)                                   \
    X(CSImportFormErrorMessagePopup)                         \
    X(CSImportFormCompleted)                                 \
    X(CSMaintainFormUpdateMessageLog)                        \
    X(CSMaintainFormUpdateRowCount)                          \
    X(RecoveryCenterAutoSaved)                               \
    X(RecoveryCenterRecovered)                               \
    X(CSFindInDBFormFetchObjectsStarted)                     \
    X(CSFindInDBFormFetchObjectsCompleted)                   \
    X(CSFindInDBFormSearchStarted)                           \
    X(CSFindInDBFormSearchUpdateResult)                      \
    X(CSFindInDBFormSearchCompleted)                         \
    X(CMBackupFormStarted)                                   \
    X(CMBackupFormCompleted)                                 \
    X(CSRestoreFormStarted)                                  \
    X(CSRestoreFormCompleted)                                \
    X(CMSQLServerBackupFormStarted)                          \
    X(CMSQLServerBackupFormCompleted)                        \
    X(CSSQLServerRestoreFormStarted)                         \
    X(CSSQLServerRestoreFormCompleted)                       \
    X(MessageLogUpdateMessage)                               \
    X(CSConsoleFormUpdateMessageLog)                         \
    X(CSConsoleFormExit)                                     \
    X(CSConsoleFormClearScreen)                              \
    X(CSImportConnectionCompleted)                           \
    X(CMServerMonitorServerAdded)                            \
    X(CMServerMonitorServerRemoved)                          \
    X(CMServerMonitorProcessAutoRefreshCallFinished)         \
    X(CMServerMonitorProcessRefreshCallFinished)             \
    X(CMServerMonitorStatusRefreshCallFinished)              \
    X(CMServerMonitorVariableRefreshCallFinished)            \
    X(CMServerMonitorProcessRefreshUpdated)                  \
    X(CMServerMonitorStatusRefreshUpdated)                   \
    X(CMServerMonitorVariableRefreshUpdated)                 \
    X(CMServerMonitorProcessSorted)                          \
    X(CMServerMonitorOnTopProcessChanged)                    \
    X(CMServerMonitorEndProcessFinished)                     \
    X(CMServerMonitorSetVariableFinished)                    \
    X(SSHTunnelWillClose)                                    \
    X(SSHTunnelPortChanged)                                  \
    X(SSHTunnelServerKnownChanged)                           \
    X(SSHTunnelServerFoundOther)                             \
    X(ConnPortShouldChange)                                  \
    X(CSDatasetPosterExecuted)                               \
    X(CSDatasetPosterError)                                  \
    X(CMDataPumpStartDataPump)                               \
    X(CMDataPumpProgressPercentage)                          \
    X(CMFormTypeCollectionORASaveError)                      \
    X(IDCacheFetched)                                        \
    X(JavaScriptResultJson)                                  \
    X(CMGridFSFormUploadStarted)                             \
    X(CMGridFSFormUploadCompleted)                           \
    X(CMGridFSFormDownloadStarted)                           \
    X(CMGridFSFormDownloadCompleted)                         \
    X(CMGridFSFormForceCloseCompleted)                       \
    X(CMMapReduceFormPreviewStarted)                         \
    X(CMMapReduceFormPreviewCompleted)                       \
    X(CMMapReduceFormPreviewStageStarted)                    \
    X(CMMapReduceFormPreviewStageCompleted)                  \
    X(CSMongoDumpFormStarted)                                \
    X(CSMongoDumpFormCompleted)                              \
    X(CSMongoRestoreFormStarted)                             \
    X(CSMongoRestoreFormCompleted)                           \
    X(CSMongoImportFormStarted)                              \
    X(CSMongoImportFormCompleted)                            \
    X(CSMongoExportFormStarted)                              \
    X(CSMongoExportFormCompleted)                            \
    X(CMFiltersAddCondition)                                 \
    X(CMSchemaAnalysisAddFilterCondition)

#define CS_OPERATION_NAMES(X)                 \
    X(TestConnection)                         \
    X(OpenConnection)                         \
    X(OpenCatalog)                            \
    X(OpenSchema)                             \
    X(TestConnectServer)                      \
    X(ConnectServer)                          \
    X(ConnectCatalog)                         \
    X(ConnectSchema)                          \
    X(FetchServerInfo)                        \
    X(FetchServerChildList)                   \
    X(FetchCatalogChildList)                  \
    X(FetchAggregateList)                     \
    X(FetchApplicationRoleList)               \
    X(FetchAssemblyList)                      \
    X(FetchBackupList)                        \
    X(FetchBackupDeviceList)                  \
    X(FetchCastList)                          \
    X(FetchConversionList)                    \
    X(FetchDataPumpList)                      \
    X(FetchDataPumpExportProfileList)         \
    X(FetchDatabaseLinkList)                  \
    X(FetchDatabaseRoleList)                  \
    X(FetchDatabaseTriggerList)               \
    X(FetchDatabaseUserList)                  \
    X(FetchDirectoryList)                     \
    X(FetchDomainList)                        \
    X(FetchEventList)                         \
    X(FetchFieldList)                         \
    X(FetchFirewallRule)                      \
    X(FetchForeignServerList)                 \
    X(FetchFunctionList)                      \
    X(FetchGridFSBucketList)                  \
    X(FetchGroupList)                         \
    X(FetchIndexList)                         \
    X(FetchJavaList)                          \
    X(FetchLanguageList)                      \
    X(FetchLinkedServerList)                  \
    X(FetchLoginList)                         \
    X(FetchMapReduceList)                     \
    X(FetchMaterializedViewList)              \
    X(FetchMaterializedViewLogList)           \
    X(FetchMediaSetList)                      \
    X(FetchModelList)                         \
    X(FetchOperatorList)                      \
    X(FetchOperatorClassList)                 \
    X(FetchPackageList)                       \
    X(FetchPartitionFunctionList)             \
    X(FetchPartitionSchemeList)               \
    X(FetchPublicDatabaseLinkList)            \
    X(FetchPublicSynonymList)                 \
    X(FetchQueryList)                         \
    X(FetchRecycleBinList)                    \
    X(FetchReportList)                        \
    X(FetchRoleList)                          \
    X(FetchScheduleList)                      \
    X(FetchSchemaList)                        \
    X(FetchSequenceList)                      \
    X(FetchServerRoleList)                    \
    X(FetchServerTriggerList)                 \
    X(FetchSnippetList)                       \
    X(FetchSQLServerBackupList)               \
    X(FetchSynonymList)                       \
    X(FetchTableList)                         \
    X(FetchTablespaceList)                    \
    X(FetchTriggerList)                       \
    X(FetchTypeList)                          \
    X(FetchUserList)                          \
    X(FetchViewList)                          \
    X(FetchXMLSchemaList)                     \
    X(FetchVirtualGroupList)                  \
    X(FetchTableImportProfileList)            \
    X(FetchTableExportProfileList)            \
    X(FetchViewExportProfileList)             \
    X(FetchMaterializedViewExportProfileList) \
    X(FetchSQLServerBackupProfileList)        \
    X(FetchQueryExportProfileList)            \
    X(FetchBackupProfileList)                 \
    X(FetchTables)                            \
    X(FetchViews)                             \
    X(FetchIndexes)                           \
    X(PrepareDesignForm)                      \
    X(FetchDesignForm)                        \
    X(SaveDesignForm)                         \
    X(DivururCloudSyncProject)                \
    X(DivururCloudSyncServer)                 \
    X(DivururCloudSyncVirtualGroup)           \
    X(DivururCloudSyncQuery)                  \
    X(DivururCloudSyncModel)                  \
    X(IDCacheFetch)                           \
    X(ObtainDDL)

#define CS_ERROR_NAMES(X)               \
    X(CCErrorHTTP)                      \
    X(CCErrorSSH)                       \
    X(CCErrorUseFindInAggregateBuilder) \
    X(CCErrorUseAggregateInFindBuilder) \
    X(CCErrorTransientTransactionError) \
    X(CCErrorDivururIDService)

#define CS_NAME_CONSTANT(name) inline constexpr char name[] = #name;
#define CS_NAME_ENTRY(name) name,

// Event names, for example CSNotificationName::UIPopError.
namespace CSNotificationName {
CS_NOTIFICATION_NAMES(CS_NAME_CONSTANT)
inline constexpr std::array all{CS_NOTIFICATION_NAMES(CS_NAME_ENTRY)};
}  // namespace CSNotificationName

// Operation names, for example CSOperationName::OpenConnection.
namespace CSOperationName {
CS_OPERATION_NAMES(CS_NAME_CONSTANT)
inline constexpr std::array all{CS_OPERATION_NAMES(CS_NAME_ENTRY)};
}  // namespace CSOperationName

// Error code texts, for example CSErrorName::CCErrorSSH.
namespace CSErrorName {
CS_ERROR_NAMES(CS_NAME_CONSTANT)
inline constexpr std::array all{CS_ERROR_NAMES(CS_NAME_ENTRY)};
}  // namespace CSErrorName

#undef CS_NAME_CONSTANT
#undef CS_NAME_ENTRY
