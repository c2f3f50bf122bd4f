// The PostgreSQL misc-information kinds and the parameter records they read. Every record is an STMiscParams so
// that a request passes it through the common pointer; an answerer given a record of another class reads nothing
// from it, as from a null record.
#pragma once

#include <cstdint>

#include "engine/fetchers/ICSMiscFetcher.h"

enum : CMMiscInfo {
    miPGAggregateArgumentModes = 149,
    miPGAggregateParallelModes = 150,
    miPGCastMethods = 151,
    miPGCatalogs = 152,
    miPGCollations = 153,
    miPGDataTypes = 154,
    miPGDeferrableModes = 155,
    miPGInitiallyDeferredModes = 156,
    miPGDriverEncodings = 157,
    miPGEncodings = 158,
    miPGForeignDataWrappers = 159,
    miPGForeignServerOptions = 160,
    miPGForeignKeyOnDeleteActions = 161,
    miPGForeignKeyOnUpdateActions = 162,
    miPGForeignServers = 163,
    miPGFunctions = 164,
    miPGSchemaFunctions = 165,
    miPGGroups = 166,
    miPGIdentityGenerations = 167,
    miPGIndexBufferingModes = 168,
    miPGIndexFastUpdateModes = 169,
    miPGIndexFieldNullsOrders = 170,
    miPGIndexFieldSortOrders = 171,
    miPGIndexMethods = 172,
    miPGIndexMethodsReduced = 173,
    miPGLanguages = 174,
    miPGMaterializedViews = 175,
    miPGMaterializedViewFields = 176,
    miPGOperators = 177,
    miPGOperatorClasses = 178,
    miPGOperatorFamilies = 179,
    miPGFunctionsWithoutTrigger = 180,
    miPGOwners = 181,
    miPGPartitionListValueTypes = 182,
    miPGPartitionTypes = 183,
    miPGPartitionRangeValueTypes = 184,
    miPGPrivilegeGrantStates = 185,
    miPGPrivilegeObjectTypes = 186,
    miPGPrivilegeTypes = 187,
    miPGRolePasswordEncryptions = 188,
    miPGRuleDoInsteadModes = 189,
    miPGRuleEvents = 190,
    miPGSchemas = 191,
    miPGSequences = 192,
    miPGTables = 193,
    miPGTableFields = 194,
    miPGTableFieldDefaultTypes = 195,
    miPGForeignTableFieldOptions = 196,
    miPGForeignTableOptions = 197,
    miPGTablespaces = 198,
    miPGFieldEnumValues = 199,
    miPGFilterCriteria = 200,
    miPGTriggerFireTimes = 201,
    miPGTriggerForEachLevels = 202,
    miPGTriggerTargetKinds = 203,
    miPGTypes = 204,
    miPGTypeAlignments = 205,
    miPGTypeCategories = 206,
    miPGTypeStorages = 207,
    miPGTypeKinds = 208,
    miPGViews = 209,
    miPGViewCheckOptions = 210,
    miPGViewFields = 211,
    miPGMaterializedViewExportProfiles = 431,
    miPGTableExportProfiles = 437,
    miPGViewExportProfiles = 444,
    miPGTableImportProfiles = 451,
    miPGBackupProfiles = 456,
};

// miPGDataTypes: the extra items after the built-in names.
struct STMiscDataTypeOptions : STMiscParams {
    bool addDomainItem = false;
    bool addTypeItem = false;
};

// miPGForeignServerOptions.
struct STMiscForeignServerOptionFilter : STMiscParams {
    bool insertEmptyItem = false;
    const char* foreignDataWrapperName = nullptr;
};

// miPGPrivilegeTypes: the object-type code whose privileges are listed; negative for every privilege.
struct STMiscPrivilegeObjectType : STMiscParams {
    std::int32_t objectType = -1;
};

// miPGTriggerFireTimes.
struct STMiscTriggerTarget : STMiscParams {
    std::int32_t targetKind = 0;  // 0 table, 1 foreign table, 2 partitioned table, 3 view
    const char* forEach = nullptr;  // "ROW" or "STATEMENT"
};

// miPGCatalogs, miPGForeignServers, miPGLanguages, miPGTablespaces, miPGForeignDataWrappers.
struct STMiscListOptions : STMiscParams {
    bool insertDefaultItem = false;
    bool includeSystemItems = false;
};

// miPGSchemas.
struct STMiscSchemaListOptions : STMiscParams {
    const char* catalogName = nullptr;
    bool insertDefaultItem = false;
    bool includeSystemItems = false;
};

// miPGSequences, miPGSchemaFunctions, miPGCollations.
struct STMiscSchemaName : STMiscParams {
    const char* schemaName = nullptr;
};

// miPGMaterializedViews, miPGViews.
struct STMiscSchemaObjectOptions : STMiscParams {
    const char* catalogName = nullptr;
    const char* schemaName = nullptr;
    bool insertDefaultItem = false;
    bool includeSystemItems = false;
};

// miPGTables.
struct STMiscTableListOptions : STMiscParams {
    const char* catalogName = nullptr;
    const char* schemaName = nullptr;
    bool insertDefaultItem = false;
    std::int32_t tableObjectType = 0;  // below 1: every table kind; 477, 478 or 479: that kind only
    bool includeSystemItems = false;
};

// miPGOperatorFamilies.
struct STMiscIndexMethod : STMiscParams {
    std::int32_t indexMethod = 0;
};

// miPGTypes.
struct STMiscTypeFilter : STMiscParams {
    const char* catalogName = nullptr;
    const char* schemaName = nullptr;
    const char* typeName = nullptr;
    bool includeBaseTypes = false;
    bool includeCompositeTypes = false;
    bool includeDomains = false;
    bool includeEnumTypes = false;
    bool includePseudoTypes = false;
    bool includeRangeTypes = false;
    bool includeCommonTypes = false;
    bool includeArrayTypes = false;
    bool useCatalogQuery = false;
    bool insertDefaultItem = false;
};

// miPGMaterializedViewFields, miPGViewFields, miPGTableFields.
struct STMiscFieldListOptions : STMiscParams {
    const char* catalogName = nullptr;
    const char* schemaName = nullptr;
    const char* objectName = nullptr;
    bool insertDefaultItem = false;
};

// miPGFunctions, miPGFunctionsWithoutTrigger.
struct STMiscFunctionFilter : STMiscParams {
    const char* schemaName = nullptr;
    bool insertDefaultItem = false;
    std::int64_t reserved = 0;  // not read by these kinds
    bool includeProcedures = false;
    bool includeFunctions = false;
    const char* returnTypeSchema = nullptr;
    const char* returnType = nullptr;
    std::int32_t argumentCount = -1;       // negative: any
    const char* argumentTypeOIDs = "all";  // "all": any
    const char* argumentTypes = "all";     // "all": any
    bool includeArguments = false;
};

// miPGOperators.
struct STMiscOperatorFilter : STMiscParams {
    const char* schemaName = nullptr;
    const char* leftTypeSchema = nullptr;
    const char* leftType = nullptr;
    const char* rightTypeSchema = nullptr;
    const char* rightType = nullptr;
    bool includeArguments = false;
};

// miPGOperatorClasses.
struct STMiscOperatorClassFilter : STMiscParams {
    const char* schemaName = nullptr;
    std::int32_t indexMethod = 0;
};
