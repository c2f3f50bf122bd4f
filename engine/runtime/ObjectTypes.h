// The engine's one table of object-type codes: the integer every model object carries to name its class, with the
// word under which files, preferences and saved forms store it. Codes are fixed; never derive them from class order.
//
// Naming of the constants (all in namespace ObjectType):
// - a code that a model class carries is named after that class, exactly: ObjectType::CMTable_PGSQL is 476, the code
//   of CMTable_PGSQL; grep the class name to find its code;
// - codes of classes this system does not build (other database kinds) are named "CM" + their stored word, for
//   example ObjectType::CMTable_MYSQL (470, "Table_MYSQL");
// - codes that no class of their own carries have no "CM" prefix: TypePseudo_PGSQL (520, a CMTypeBase_PGSQL marks a
//   pseudo type with it), Unknown (527, the fallback of objectTypeFromName) and the four further jump codes
//   JumpList250, JumpListFavorites (251), JumpListRecents (252) and JumpList253, which CMJump (249) shares its word
//   "Jump" with.
// The stored word is empty for codes that are never written or shown. Add a code here, in code order, and nowhere
// else; never change a code or a word (both are part of stored files).
#pragma once

#include <string>

// X(constant, code, stored word)
#define CORELLINE_OBJECT_TYPES(X)                                                                    \
    X(CMAggregate_PGSQL, 0, "Aggregate_PGSQL")                                                       \
    X(CMAggregateInputType_PGSQL, 1, "AggregateInputType_PGSQL")                                     \
    X(CMAggregateTypesMapping, 4, "AggregateTypesMapping")                                           \
    X(CMApplicationRole_MSSQL, 8, "ApplicationRole_MSSQL")                                           \
    X(CMAssembly_MSSQL, 9, "Assembly_MSSQL")                                                         \
    X(CMAutomationDesignForm, 10, "")                                                                \
    X(CMAutoSaveJumpFollowUpInfo, 11, "")                                                            \
    X(CMAutoSaveJumps, 12, "")                                                                       \
    X(CMBackup, 13, "")                                                                              \
    X(CMBackupDevice_MSSQL, 14, "BackupDevice_MSSQL")                                                \
    X(CMBackupFile, 15, "BackupFile")                                                                \
    X(CMBackupFile_Object, 16, "")                                                                   \
    X(CMBackupForm, 17, "")                                                                          \
    X(CMBatchJob, 18, "")                                                                            \
    X(CMBsonError, 19, "")                                                                           \
    X(CMCast_PGSQL, 20, "Cast_PGSQL")                                                                \
    X(CMCatalog_PGSQL, 21, "Catalog_PGSQL")                                                          \
    X(CMCatalog_MSSQL, 22, "Catalog_MSSQL")                                                          \
    X(CMCatalogFile_MSSQL, 24, "CatalogFile_MSSQL")                                                  \
    X(CMCatalogFileGroup_MSSQL, 25, "CatalogFileGroup_MSSQL")                                        \
    X(CMCheck_PGSQL, 28, "Check_PGSQL")                                                              \
    X(CMCommandInfo, 30, "")                                                                         \
    X(CMConnDesignFormCustomDbListSupport, 31, "ConnDesignFormCustomDbListSupport")                  \
    X(CMConnDesignForm_SQLITE, 32, "ConnDesignForm_SQLITE")                                          \
    X(CMConnSessionConfig, 34, "")                                                                   \
    X(CMConnSessionHTTP, 35, "ConnSession_HTTP")                                                     \
    X(CMConnSession_MARIADB, 36, "ConnSession_MARIADB")                                              \
    X(CMConnSession_MSSQL, 37, "ConnSession_MSSQL")                                                  \
    X(CMConnSession_MYSQL, 38, "ConnSession_MYSQL")                                                  \
    X(CMConnSession_ODBC, 39, "")                                                                    \
    X(CMConnSession_ORA, 40, "ConnSession_ORA")                                                      \
    X(CMConnSession_PGSQL, 41, "ConnSession_PGSQL")                                                  \
    X(CMConnSession_SQLITE, 42, "ConnSession_SQLITE")                                                \
    X(CMConsoleForm, 46, "")                                                                         \
    X(CMContext, 47, "Context")                                                                      \
    X(CMConversion_PGSQL, 48, "Conversion_PGSQL")                                                    \
    X(CMDatabaseTrigger_MSSQL, 49, "DatabaseTrigger_MSSQL")                                          \
    X(CMDatabaseUser_MSSQL, 50, "DatabaseUser_MSSQL")                                                \
    X(CMDatabaseRole_MSSQL, 51, "DatabaseRole_MSSQL")                                                \
    X(CMDatabaseLink_ORA, 53, "DatabaseLink_ORA")                                                    \
    X(CMDataPumpFile_ORA, 58, "DataPumpFile_ORA")                                                    \
    X(CMDataset_MARIADB, 65, "Dataset_MARIADB")                                                      \
    X(CMDataset_MSSQL, 67, "Dataset_MSSQL")                                                          \
    X(CMDataset_MYSQL, 68, "Dataset_MYSQL")                                                          \
    X(CMDataset_PGSQL, 69, "Dataset_PGSQL")                                                          \
    X(CMDataset_ODBC, 70, "")                                                                        \
    X(CMDataset_ORA, 71, "Dataset_ORA")                                                              \
    X(CMDataset_SQLITE, 72, "Dataset_SQLITE")                                                        \
    X(CMDataset_MARIADB_HTTP, 73, "Dataset_MARIADB_HTTP")                                            \
    X(CMDataset_MYSQL_HTTP, 75, "Dataset_MYSQL_HTTP")                                                \
    X(CMDataset_PGSQL_HTTP, 76, "Dataset_PGSQL_HTTP")                                                \
    X(CMDataset_SQLITE_HTTP, 77, "Dataset_SQLITE_HTTP")                                              \
    X(CMDatasetNode, 78, "")                                                                         \
    X(CMDataSyncCompareResult, 79, "")                                                               \
    X(CMDataSyncCompareResultDatasetRow, 80, "")                                                     \
    X(CMDataSyncFieldMapping, 81, "")                                                                \
    X(CMDataSync, 82, "")                                                                            \
    X(CMDataSyncForm, 83, "")                                                                        \
    X(CMDataSyncTableMapping, 84, "")                                                                \
    X(CMDataTransfer, 85, "")                                                                        \
    X(CMDataTransferJumpFollowUpInfo, 86, "")                                                        \
    X(CMDataTransferOption, 87, "")                                                                  \
    X(CMDataTransferForm, 88, "")                                                                    \
    X(CMDebugger, 89, "")                                                                            \
    X(CMDebuggerForm, 90, "")                                                                        \
    X(CMDebuggerBreakPoint, 91, "")                                                                  \
    X(CMDebuggerBreakPointIdentifier_PGSQL, 93, "")                                                  \
    X(CMDebuggerVariable, 94, "")                                                                    \
    X(CMDebuggerVariableIdentifier_PGSQL, 96, "")                                                    \
    X(CMDeploymentForm, 97, "")                                                                      \
    X(CMDeploymentSQL, 98, "")                                                                       \
    X(CMDesignForm, 99, "DesignForm")                                                                \
    X(CMDesignFormRecoverable, 100, "")                                                              \
    X(CMDirectory_ORA, 101, "Directory_ORA")                                                         \
    X(CMDataTransferTargetDeploymentSQL, 102, "")                                                    \
    X(CMDomain_PGSQL, 103, "Domain_PGSQL")                                                           \
    X(CMDynamicColumn, 104, "")                                                                      \
    X(CMDynamicColumnList, 105, "")                                                                  \
    X(CMEvent_MARIADB, 106, "Event_MARIADB")                                                         \
    X(CMEvent_MYSQL, 107, "Event_MYSQL")                                                             \
    X(CMExclude_PGSQL, 108, "Exclude_PGSQL")                                                         \
    X(CMExcludeElement_PGSQL, 109, "ExcludeElement_PGSQL")                                           \
    X(CMExport, 110, "Export")                                                                       \
    X(CMExportFile, 111, "ExportFile")                                                               \
    X(CMExportForm, 112, "ExportForm")                                                               \
    X(CMFilters, 115, "")                                                                            \
    X(CMFindBuilder, 116, "")                                                                        \
    X(CMFindBuilderForm, 117, "")                                                                    \
    X(CMFindInDBForm, 118, "")                                                                       \
    X(CMFindInDBJumpFollowUpInfo, 119, "")                                                           \
    X(CMFindInDBResult, 120, "")                                                                     \
    X(CMFindInDBResultContent, 121, "")                                                              \
    X(CMFindInDBResultSQL, 122, "")                                                                  \
    X(CMForeignKey_MARIADB, 124, "ForeignKey_MARIADB")                                               \
    X(CMForeignKey_MYSQL, 125, "ForeignKey_MYSQL")                                                   \
    X(CMForeignKey_ORA, 126, "ForeignKey_ORA")                                                       \
    X(CMForeignKey_PGSQL, 127, "ForeignKey_PGSQL")                                                   \
    X(CMForeignKey_SQLITE, 128, "ForeignKey_SQLITE")                                                 \
    X(CMForeignKey_MSSQL, 129, "ForeignKey_MSSQL")                                                   \
    X(CMForeignServer_PGSQL, 131, "ForeignServer_PGSQL")                                             \
    X(CMForeignServerOption_PGSQL, 132, "ForeignServerOption_PGSQL")                                 \
    X(CMForeignServerUserMapping_PGSQL, 133, "ForeignServerUserMapping_PGSQL")                       \
    X(CMForeignServerUserMappingOption_PGSQL, 134, "ForeignServerUserMappingOption_PGSQL")           \
    X(CMFormServices, 135, "")                                                                       \
    X(CMFunction_MYSQL, 136, "Function_MYSQL")                                                       \
    X(CMFunction_MARIADB, 137, "Function_MARIADB")                                                   \
    X(CMFunction_ORA, 138, "Function_ORA")                                                           \
    X(CMFunction_PGSQL, 139, "Function_PGSQL")                                                       \
    X(CMFunction_MSSQL, 140, "Function_MSSQL")                                                       \
    X(CMFunction_MONGODB, 141, "Function_MONGODB")                                                   \
    X(CMFunctionParam, 143, "FunctionParam")                                                         \
    X(CMGridFS_MONGODB, 146, "GridFS_MONGODB")                                                       \
    X(CMGroup_PGSQL, 149, "Group_PGSQL")                                                             \
    X(CMHistoryLogForm, 194, "HistoryLogForm")                                                       \
    X(CMHistoryLogItem, 195, "HistoryLogItem")                                                       \
    X(CMHolderPath, 196, "")                                                                         \
    X(CMHTTPTunnel, 198, "HTTPTunnel")                                                               \
    X(CMHybridEvent, 199, "")                                                                        \
    X(CMHybridForeignKey, 200, "")                                                                   \
    X(CMHybridFunction, 201, "")                                                                     \
    X(CMHybridIndex, 202, "")                                                                        \
    X(CMHybridIndexField, 203, "")                                                                   \
    X(CMHybridPrimaryKey, 204, "")                                                                   \
    X(CMHybridTable, 205, "")                                                                        \
    X(CMHybridTableField, 206, "")                                                                   \
    X(CMHybridTablePartition, 207, "")                                                               \
    X(CMHybridTrigger, 208, "")                                                                      \
    X(CMHybridView, 209, "")                                                                         \
    X(CMImport, 210, "")                                                                             \
    X(CMImportFieldMapping, 211, "")                                                                 \
    X(CMImportJsonTagIdentifier, 212, "")                                                            \
    X(CMImportProgressInfo, 213, "")                                                                 \
    X(CMImportSource, 214, "")                                                                       \
    X(CMImportSourceTable, 215, "")                                                                  \
    X(CMImportSourceQuery, 216, "")                                                                  \
    X(CMImportSourceTableField, 217, "")                                                             \
    X(CMImportTableMapping, 221, "")                                                                 \
    X(CMImportWizardForm, 222, "")                                                                   \
    X(CMIndex_MARIADB, 223, "Index_MARIADB")                                                         \
    X(CMIndex_MYSQL, 224, "Index_MYSQL")                                                             \
    X(CMIndex_ORA, 225, "Index_ORA")                                                                 \
    X(CMIndex_PGSQL, 226, "Index_PGSQL")                                                             \
    X(CMIndex_SQLITE, 227, "Index_SQLITE")                                                           \
    X(CMIndex_MSSQL, 228, "Index_MSSQL")                                                             \
    X(CMIndex_MONGODB, 229, "Index_MONGODB")                                                         \
    X(CMIndexBitmapJoin_ORA, 230, "IndexBitmapJoin_ORA")                                             \
    X(CMIndexField_MARIADB, 231, "IndexField_MARIADB")                                               \
    X(CMIndexField_MYSQL, 232, "IndexField_MYSQL")                                                   \
    X(CMIndexField_ORA, 233, "IndexField_ORA")                                                       \
    X(CMIndexField_PGSQL, 234, "IndexField_PGSQL")                                                   \
    X(CMIndexField_SQLITE, 235, "IndexField_SQLITE")                                                 \
    X(CMIndexField_MSSQL, 236, "IndexField_MSSQL")                                                   \
    X(CMIndexField_MONGODB, 237, "IndexField_MONGODB")                                               \
    X(CMJava_ORA, 244, "Java_ORA")                                                                   \
    X(CMJavaScriptExecutorInfo, 245, "")                                                             \
    X(CMJobInfo, 247, "")                                                                            \
    X(CMJobOutput, 248, "")                                                                          \
    X(CMJump, 249, "Jump")                                                                           \
    X(JumpList250, 250, "Jump")                                                                      \
    X(JumpListFavorites, 251, "Jump") /* also the code of the favorites list in its notifications */ \
    X(JumpListRecents, 252, "Jump")   /* also the code of the recent items list */                   \
    X(JumpList253, 253, "Jump")                                                                      \
    X(CMJumpFollowUpInfo, 254, "")                                                                   \
    X(CMKeyValuePair, 255, "")                                                                       \
    X(CMLanguage_PGSQL, 256, "Language_PGSQL")                                                       \
    X(CMLinkedServer_MSSQL, 257, "LinkedServer_MSSQL")                                               \
    X(CMLogin_MSSQL, 260, "Login_MSSQL")                                                             \
    X(CMMailInfo, 261, "")                                                                           \
    X(CMMaintainForm, 262, "")                                                                       \
    X(CMMapReduce, 263, "MapReduce_MONGODB")                                                         \
    X(CMMaterializedView_ORA, 265, "MaterializedView_ORA")                                           \
    X(CMMaterializedView_PGSQL, 266, "MaterializedView_PGSQL")                                       \
    X(CMMaterializedViewLog_ORA, 267, "MaterializedViewLog_ORA")                                     \
    X(CMModel, 270, "Model")                                                                         \
    X(CMModelDesignForm, 271, "")                                                                    \
    X(CMMongoDump, 272, "")                                                                          \
    X(CMMongoDumpForm, 273, "")                                                                      \
    X(CMMongoExport, 274, "")                                                                        \
    X(CMMongoExportForm, 275, "")                                                                    \
    X(CMMongoImport, 276, "")                                                                        \
    X(CMMongoImportForm, 277, "")                                                                    \
    X(CMMongoRestore, 278, "")                                                                       \
    X(CMMongoRestoreForm, 279, "")                                                                   \
    X(CMMSDataAccessDatabase_MAC, 280, "")                                                           \
    X(CMMSDataAccessField_MAC, 281, "")                                                              \
    X(CMMSDataAccessForeignKey_MAC, 282, "")                                                         \
    X(CMMSDataAccessIndex_MAC, 283, "")                                                              \
    X(CMMSDataAccessQuery_MAC, 284, "")                                                              \
    X(CMMSDataAccessRecordset_MAC, 285, "")                                                          \
    X(CMMSDataAccessTable_MAC, 286, "")                                                              \
    X(CMMSDataAccessUnique_MAC, 287, "")                                                             \
    X(CMDivururCloudContextInfo, 296, "DivururCloudContextInfo")                                     \
    X(CMDivururCloudAccountInfo, 297, "DivururCloudAccountInfo")                                     \
    X(CMDivururCloudProjectMemberForm, 298, "")                                                      \
    X(CMDivururIDInfo, 299, "DivururIDInfo")                                                         \
    X(CMOperator_PGSQL, 301, "Operator_PGSQL")                                                       \
    X(CMOperatorClassFunction_PGSQL, 302, "OperatorClassFunction_PGSQL")                             \
    X(CMOperatorClass_PGSQL, 303, "OperatorClass_PGSQL")                                             \
    X(CMOperatorClassOperator_PGSQL, 304, "OperatorClassOperator_PGSQL")                             \
    X(CMOptions, 305, "Options")                                                                     \
    X(CMPackage_ORA, 306, "Package_ORA")                                                             \
    X(CMPackageBody_ORA, 307, "PackageBody_ORA")                                                     \
    X(CMPartition_PGSQL, 309, "")                                                                    \
    X(CMPartitionFunction_MSSQL, 310, "PartitionFunction_MSSQL")                                     \
    X(CMPartitionScheme_MSSQL, 312, "PartitionScheme_MSSQL")                                         \
    X(CMPhysicalAttributes_ORA, 314, "PhysicalAttributes_ORA")                                       \
    X(CMPrimaryKey_MARIADB, 316, "PrimaryKey_MARIADB")                                               \
    X(CMPrimaryKey_MYSQL, 317, "PrimaryKey_MYSQL")                                                   \
    X(CMPrimaryKey_ORA, 318, "PrimaryKey_ORA")                                                       \
    X(CMPrimaryKey_PGSQL, 319, "PrimaryKey_PGSQL")                                                   \
    X(CMPrimaryKey_SQLITE, 320, "PrimaryKey_SQLITE")                                                 \
    X(CMPrimaryKey_MSSQL, 321, "PrimaryKey_MSSQL")                                                   \
    X(CMPrivilege_MYSQL, 324, "Privilege_MYSQL")                                                     \
    X(CMPrivilege_PGSQL, 326, "")                                                                    \
    X(CMPrivilegeCollection_MARIADB, 329, "PrivilegeCollection_MARIADB")                             \
    X(CMPrivilegeCollection_MONGODB, 330, "PrivilegeCollection_MONGODB")                             \
    X(CMPrivilegeCollection_MSSQL, 331, "PrivilegeCollection_MSSQL")                                 \
    X(CMPrivilegeCollection_MYSQL, 332, "PrivilegeCollection_MYSQL")                                 \
    X(CMPrivilegeCollection_PGSQL, 333, "PrivilegeCollection_PGSQL")                                 \
    X(CMPrivilegeCollection_ORA, 334, "PrivilegeCollection_ORA")                                     \
    X(CMPrivilegeTypeState, 358, "")                                                                 \
    X(CMProfile, 361, "Profile")                                                                     \
    X(CMBackupProfile, 362, "ProfileBackup")                                                         \
    X(CMDataPumpExportProfile_ORA, 363, "ProfileDataPumpExport_ORA")                                 \
    X(CMProfileJumpFollowUpInfo, 364, "")                                                            \
    X(CMProfileManagerForm, 365, "")                                                                 \
    X(CMMaterializedViewExportProfile, 366, "ProfileMaterializedViewExport")                         \
    X(CMQueryExportProfile, 367, "ProfileQueryExport")                                               \
    X(CMSQLServerBackupProfile, 368, "ProfileSQLServerBackup")                                       \
    X(CMTableExportProfile, 369, "ProfileTableExport")                                               \
    X(CMTableImportProfile, 370, "ProfileTableImport")                                               \
    X(CMViewExportProfile, 371, "ProfileViewExport")                                                 \
    X(CMProject, 372, "Project")                                                                     \
    X(CMProjection, 373, "")                                                                         \
    X(CMProjections, 374, "")                                                                        \
    X(CMPublicDatabaseLink_ORA, 375, "PublicDatabaseLink_ORA")                                       \
    X(CMPublicSynonym_ORA, 376, "PublicSynonym_ORA")                                                 \
    X(CMQuery, 377, "Query")                                                                         \
    X(CMQueryDesignForm, 378, "")                                                                    \
    X(CMQueryJumpFollowUpInfo, 379, "")                                                              \
    X(CMRange, 380, "")                                                                              \
    X(CMRecoverForm, 383, "")                                                                        \
    X(CMRecoverFormInfo, 384, "")                                                                    \
    X(CMRecycleBinObject_ORA, 385, "RecycleBinObject_ORA")                                           \
    X(CMReport, 386, "Report")                                                                       \
    X(CMRestore, 387, "")                                                                            \
    X(CMRestoreForm, 388, "")                                                                        \
    X(CMRule_PGSQL, 389, "Rule_PGSQL")                                                               \
    X(CMRule_MSSQL, 390, "Rule_MSSQL")                                                               \
    X(CMRole_MARIADB, 391, "Role_MARIADB")                                                           \
    X(CMRole_MONGODB, 392, "Role_MONGODB")                                                           \
    X(CMRole_MSSQL, 393, "Role_MSSQL")                                                               \
    X(CMRole_ORA, 394, "Role_ORA")                                                                   \
    X(CMRole_PGSQL, 395, "Role_PGSQL")                                                               \
    X(CMRoleMember_PGSQL, 400, "RoleMember_PGSQL")                                                   \
    X(CMSchedule, 401, "Schedule")                                                                   \
    X(CMSchema_MARIADB, 402, "Schema_MARIADB")                                                       \
    X(CMSchema_MONGODB, 403, "Schema_MONGODB")                                                       \
    X(CMSchema_MYSQL, 404, "Schema_MYSQL")                                                           \
    X(CMSchema_ORA, 405, "Schema_ORA")                                                               \
    X(CMSchema_PGSQL, 406, "Schema_PGSQL")                                                           \
    X(CMSchema_SQLITE, 407, "Schema_SQLITE")                                                         \
    X(CMSchema_MSSQL, 408, "Schema_MSSQL")                                                           \
    X(CMSchemaAnalysisForm, 410, "")                                                                 \
    X(CMSequence_ORA, 411, "Sequence_ORA")                                                           \
    X(CMSequence_PGSQL, 412, "Sequence_PGSQL")                                                       \
    X(CMServer_MARIADB, 413, "Server_MARIADB")                                                       \
    X(CMServer_MONGODB, 414, "Server_MONGODB")                                                       \
    X(CMServer_MYSQL, 415, "Server_MYSQL")                                                           \
    X(CMServer_ODBC, 416, "") /* a saved ODBC source connection */                                   \
    X(CMServer_ORA, 417, "Server_ORA")                                                               \
    X(CMServer_PGSQL, 418, "Server_PGSQL")                                                           \
    X(CMServer_SQLITE, 419, "Server_SQLITE")                                                         \
    X(CMServer_MSSQL, 420, "Server_MSSQL")                                                           \
    X(CMServer_UNKNOWN, 421, "Server_UNKNOWN")                                                       \
    X(CMServerMonitorForm, 422, "")                                                                  \
    X(CMServerSettings_MARIADB, 423, "ServerSettings_MARIADB")                                       \
    X(CMServerSettings_MONGODB, 424, "ServerSettings_MONGODB")                                       \
    X(CMServerSettings_MYSQL, 425, "ServerSettings_MYSQL")                                           \
    X(CMServerSettings_ODBC, 426, "")                                                                \
    X(CMServerSettings_ORA, 427, "ServerSettings_ORA")                                               \
    X(CMServerSettings_PGSQL, 428, "ServerSettings_PGSQL")                                           \
    X(CMServerSettings_SQLITE, 429, "ServerSettings_SQLITE")                                         \
    X(CMServerSettings_MSSQL, 430, "ServerSettings_MSSQL")                                           \
    X(CMServerSettingsMemberEntry, 431, "")                                                          \
    X(CMServerSettingsCustomDbEntry, 432, "ServerSettingsCustomDbEntry")                             \
    X(CMServerSettingsAttachedDbEntry, 433, "ServerSettingsAttachedDbEntry")                         \
    X(CMServerTrigger_MSSQL, 434, "ServerTrigger_MSSQL")                                             \
    X(CMSnippet, 435, "")                                                                            \
    X(CMSnippetForm, 436, "")                                                                        \
    X(CMSort, 437, "")                                                                               \
    X(CMSorts, 438, "")                                                                              \
    X(CMSQLFileExecutorForm, 439, "SQLFileExecutorForm")                                             \
    X(CMSQLParser, 440, "")                                                                          \
    X(CMSQLParserCache, 441, "")                                                                     \
    X(CMSQLResult, 442, "SQLResult")                                                                 \
    X(CMSQLServerBackupFile_MSSQL, 443, "SQLServerBackupFile_MSSQL")                                 \
    X(CMConnSSHTunnel, 452, "SSHTunnel")                                                             \
    X(CMSSL, 453, "SSL")                                                                             \
    X(CMStructureSync, 456, "")                                                                      \
    X(CMStructureSyncForm, 457, "")                                                                  \
    X(CMStructureSyncCompareResult, 458, "")                                                         \
    X(CMStructureSyncDisplayInfo, 459, "")                                                           \
    X(CMSynonym_ORA, 460, "Synonym_ORA")                                                             \
    X(CMSynonym_MSSQL, 461, "Synonym_MSSQL")                                                         \
    X(CMTable_MARIADB, 469, "Table_MARIADB")                                                         \
    X(CMTable_MYSQL, 470, "Table_MYSQL")                                                             \
    X(CMTable_MONGODB, 471, "Table_MONGODB")                                                         \
    X(CMTable_ORA, 472, "Table_ORA")                                                                 \
    X(CMTableNormal_ORA, 473, "TableNormal_ORA")                                                     \
    X(CMTableExternal_ORA, 474, "TableExternal_ORA")                                                 \
    X(CMTableIndexOrganized_ORA, 475, "TableIndexOrganized_ORA")                                     \
    X(CMTable_PGSQL, 476, "Table_PGSQL")                                                             \
    X(CMTableNormal_PGSQL, 477, "TableNormal_PGSQL")                                                 \
    X(CMTableForeign_PGSQL, 478, "TableForeign_PGSQL")                                               \
    X(CMTablePartitioned_PGSQL, 479, "TablePartitioned_PGSQL")                                       \
    X(CMTableRedshiftExternal_PGSQL, 480, "TableRedshiftExternal_PGSQL")                             \
    X(CMTable_SQLITE, 481, "Table_SQLITE")                                                           \
    X(CMTable_MSSQL, 482, "Table_MSSQL")                                                             \
    X(CMTableField_MARIADB, 483, "TableField_MARIADB")                                               \
    X(CMTableField_MSSQL, 484, "TableField_MSSQL")                                                   \
    X(CMTableField_MYSQL, 485, "TableField_MYSQL")                                                   \
    X(CMTableField_ORA, 486, "TableField_ORA")                                                       \
    X(CMTableField_PGSQL, 487, "TableField_PGSQL")                                                   \
    X(CMTableField_SQLITE, 488, "TableField_SQLITE")                                                 \
    X(CMTablePartition_MYSQL, 491, "TablePartition_MYSQL")                                           \
    X(CMTablePartitionKey_PGSQL, 492, "")                                                            \
    X(CMTableColumnSort, 493, "TableColumnSort")                                                     \
    X(CMTableViewFilter, 494, "TableViewFilter")                                                     \
    X(CMForeignKeyPath, 495, "")                                                                     \
    X(CMTableViewForm, 496, "TableViewForm")                                                         \
    X(CMTablespace_ORA, 500, "Tablespace_ORA")                                                       \
    X(CMTablespace_PGSQL, 501, "Tablespace_PGSQL")                                                   \
    X(CMTablespaceDataFile_ORA, 502, "TablespaceDataFile_ORA")                                       \
    X(CMTrigger_MARIADB, 503, "Trigger_MARIADB")                                                     \
    X(CMTrigger_MYSQL, 504, "Trigger_MYSQL")                                                         \
    X(CMTrigger_ORA, 505, "Trigger_ORA")                                                             \
    X(CMTrigger_PGSQL, 506, "Trigger_PGSQL")                                                         \
    X(CMTrigger_SQLITE, 507, "Trigger_SQLITE")                                                       \
    X(CMTrigger_MSSQL, 508, "Trigger_MSSQL")                                                         \
    X(CMType_ORA, 510, "Type_ORA")                                                                   \
    X(CMTypeBody_ORA, 511, "TypeBody_ORA")                                                           \
    X(CMTypeCollection_ORA, 512, "TypeCollection_ORA")                                               \
    X(CMTypeObject_ORA, 514, "TypeObject_ORA")                                                       \
    X(CMType_PGSQL, 515, "Type_PGSQL")                                                               \
    X(CMTypeBase_PGSQL, 516, "TypeBase_PGSQL")                                                       \
    X(CMTypeComposite_PGSQL, 517, "TypeComposite_PGSQL")                                             \
    X(CMTypeCompositeMember_PGSQL, 518, "TypeCompositeMember_PGSQL")                                 \
    X(CMTypeEnum_PGSQL, 519, "TypeEnum_PGSQL")                                                       \
    X(TypePseudo_PGSQL, 520, "TypePseudo_PGSQL")                                                     \
    X(CMTypeRange_PGSQL, 521, "TypeRange_PGSQL")                                                     \
    X(CMUnique_PGSQL, 524, "Unique_PGSQL")                                                           \
    X(Unknown, 527, "Unknown")                                                                       \
    X(CMUser_MARIADB, 528, "User_MARIADB")                                                           \
    X(CMUser_MONGODB, 529, "User_MONGODB")                                                           \
    X(CMUser_MYSQL, 530, "User_MYSQL")                                                               \
    X(CMUser_ORA, 531, "User_ORA")                                                                   \
    X(CMUser_PGSQL, 532, "User_PGSQL")                                                               \
    X(CMUser_SQLITE, 533, "User_SQLITE")                                                             \
    X(CMUserMember_PGSQL, 537, "UserMember_PGSQL")                                                   \
    X(CMView_MARIADB, 540, "View_MARIADB")                                                           \
    X(CMView_MYSQL, 541, "View_MYSQL")                                                               \
    X(CMView_MONGODB, 542, "View_MONGODB")                                                           \
    X(CMView_ORA, 543, "View_ORA")                                                                   \
    X(CMView_PGSQL, 544, "View_PGSQL")                                                               \
    X(CMView_SQLITE, 545, "View_SQLITE")                                                             \
    X(CMView_MSSQL, 546, "View_MSSQL")                                                               \
    X(CMVirtualGroup, 547, "VirtualGroup")                                                           \
    X(CMXMLSchema_ORA, 549, "XMLSchema_ORA")

namespace ObjectType {

#define CORELLINE_OBJECT_TYPE_CONSTANT(constant, code, word) inline constexpr int constant = code;
CORELLINE_OBJECT_TYPES(CORELLINE_OBJECT_TYPE_CONSTANT)
#undef CORELLINE_OBJECT_TYPE_CONSTANT

// Every code lies in First..Last; Fallback is what an unknown word parses to.
inline constexpr int First = 0;
inline constexpr int Last = 549;
inline constexpr int Fallback = Unknown;

}  // namespace ObjectType

// The stored word of a code; empty for a code without one and for codes outside ObjectType::First..Last.
std::string objectTypeName(int code);
// The code whose word equals the text ignoring ASCII case (the lowest code for "Jump"); ObjectType::Fallback (527)
// for any other text, the empty text included.
int objectTypeFromName(const std::string& name);
