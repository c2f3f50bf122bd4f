// The PostgreSQL kinds' version property supports. Each is a thin shell over the shared engine: its only state
// is the server version it was made for, and its table says everything else.
#pragma once

#include <cstdint>

#include "engine/accessors/versions/CSVersionPropertySupport.h"

// X(class name)
#define CORELLINE_PGSQL_VERSION_SUPPORTS(X)                      \
    X(CSAggregateVersionPropertySupport_PGSQL)                   \
    X(CSAggregateInputTypeVersionPropertySupport_PGSQL)          \
    X(CSCastVersionPropertySupport_PGSQL)                        \
    X(CSCatalogVersionPropertySupport_PGSQL)                     \
    X(CSCheckVersionPropertySupport_PGSQL)                       \
    X(CSConversionVersionPropertySupport_PGSQL)                  \
    X(CSDomainVersionPropertySupport_PGSQL)                      \
    X(CSExcludeVersionPropertySupport_PGSQL)                     \
    X(CSExcludeElementVersionPropertySupport_PGSQL)              \
    X(CSForeignKeyVersionPropertySupport_PGSQL)                  \
    X(CSForeignServerVersionPropertySupport_PGSQL)               \
    X(CSForeignServerOptionVersionPropertySupport_PGSQL)         \
    X(CSForeignServerUserMappingVersionPropertySupport_PGSQL)    \
    X(CSForeignServerUserMappingOptionVersionPropertySupport_PGSQL) \
    X(CSFunctionVersionPropertySupport_PGSQL)                    \
    X(CSFunctionWithFullDefinitionVersionPropertySupport_PGSQL)  \
    X(CSGroupVersionPropertySupport_PGSQL)                       \
    X(CSIndexVersionPropertySupport_PGSQL)                       \
    X(CSIndexFieldVersionPropertySupport_PGSQL)                  \
    X(CSLanguageVersionPropertySupport_PGSQL)                    \
    X(CSMaterializedViewVersionPropertySupport_PGSQL)            \
    X(CSOperatorVersionPropertySupport_PGSQL)                    \
    X(CSOpeartorClassFunctionVersionPropertySupport_PGSQL)       \
    X(CSOpeartorClassVersionPropertySupport_PGSQL)               \
    X(CSOpeartorClassOperatorVersionPropertySupport_PGSQL)       \
    X(CSPartitionVersionPropertySupport_PGSQL)                   \
    X(CSPrimaryKeyVersionPropertySupport_PGSQL)                  \
    X(CSPrivilegeVersionPropertySupport_PGSQL)                   \
    X(CSPrivilegeCollectionVersionPropertySupport_PGSQL)         \
    X(CSRuleVersionPropertySupport_PGSQL)                        \
    X(CSRoleVersionPropertySupport_PGSQL)                        \
    X(CSRoleMemberVersionPropertySupport_PGSQL)                  \
    X(CSSchemaVersionPropertySupport_PGSQL)                      \
    X(CSSequenceVersionPropertySupport_PGSQL)                    \
    X(CSTableVersionPropertySupport_PGSQL)                       \
    X(CSTableFieldVersionPropertySupport_PGSQL)                  \
    X(CSTablePartitionKeyVersionPropertySupport_PGSQL)           \
    X(CSTablespaceVersionPropertySupport_PGSQL)                  \
    X(CSTriggerVersionPropertySupport_PGSQL)                     \
    X(CSTypeBaseVersionPropertySupport_PGSQL)                    \
    X(CSTypeCompositeVersionPropertySupport_PGSQL)               \
    X(CSTypeCompositeMemberVersionPropertySupport_PGSQL)         \
    X(CSTypeEnumVersionPropertySupport_PGSQL)                    \
    X(CSTypePseudoVersionPropertySupport_PGSQL)                  \
    X(CSTypeRangeVersionPropertySupport_PGSQL)                   \
    X(CSUniqueVersionPropertySupport_PGSQL)                      \
    X(CSUserVersionPropertySupport_PGSQL)                        \
    X(CSViewVersionPropertySupport_PGSQL)

#define CORELLINE_DECLARE_VERSION_SUPPORT(Name)                                                         \
    class Name final : public CSVersionPropertySupport {                                                \
    public:                                                                                             \
        explicit Name(std::uint64_t serverVersion) : CSVersionPropertySupport(kind(), serverVersion) {} \
        /* The kind's table, made once. */                                                              \
        static const VersionPropertyKind& kind();                                                       \
    };
CORELLINE_PGSQL_VERSION_SUPPORTS(CORELLINE_DECLARE_VERSION_SUPPORT)
#undef CORELLINE_DECLARE_VERSION_SUPPORT
