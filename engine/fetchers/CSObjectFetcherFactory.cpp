#include "engine/fetchers/CSAggregateFetcher_PGSQL.h"
#include "engine/fetchers/CSCastFetcher_PGSQL.h"
#include "engine/fetchers/CSCatalogFetcher_PGSQL.h"
#include "engine/fetchers/CSConversionFetcher_PGSQL.h"
#include "engine/fetchers/CSDomainFetcher_PGSQL.h"
#include "engine/fetchers/CSForeignServerFetcher_PGSQL.h"
#include "engine/fetchers/CSFunctionFetcher_PGSQL.h"
#include "engine/fetchers/CSGroupFetcher_PGSQL.h"
#include "engine/fetchers/CSIndexFetcher_PGSQL.h"
#include "engine/fetchers/CSLanguageFetcher_PGSQL.h"
#include "engine/fetchers/CSMaterializedViewFetcher_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher_ODBC.h"
#include "engine/fetchers/CSOperatorClassFetcher_PGSQL.h"
#include "engine/fetchers/CSOperatorFetcher_PGSQL.h"
#include "engine/fetchers/CSPartitionFetcher_PGSQL.h"
#include "engine/fetchers/CSPrivilegeCollectionFetcher_PGSQL.h"
#include "engine/fetchers/CSRoleFetcher_PGSQL.h"
#include "engine/fetchers/CSRuleFetcher_PGSQL.h"
#include "engine/fetchers/CSSchemaFetcher_PGSQL.h"
#include "engine/fetchers/CSSequenceFetcher_PGSQL.h"
#include "engine/fetchers/CSServerFetcher_PGSQL.h"
#include "engine/fetchers/CSTableConstraintFetcher_PGSQL.h"
#include "engine/fetchers/CSTableFetcher_PGSQL.h"
#include "engine/fetchers/CSTableFieldFetcher_PGSQL.h"
#include "engine/fetchers/CSTablespaceFetcher_PGSQL.h"
#include "engine/fetchers/CSTriggerFetcher_PGSQL.h"
#include "engine/fetchers/CSTypeFetcher_PGSQL.h"
#include "engine/fetchers/CSUserFetcher_PGSQL.h"
#include "engine/fetchers/CSViewFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"

CSObjectFetcherFactory::CSObjectFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    m_makers.set(0, &CSAggregateFetcher_PGSQL::make);
    m_makers.set(21, &CSCatalogFetcher_PGSQL::make);
    m_makers.set(226, &CSIndexFetcher_PGSQL::make);
    m_makers.set(149, &CSGroupFetcher_PGSQL::make);
    for (std::int32_t constraintType : {28, 108, 127, 319, 524}) {
        m_makers.set(constraintType, &CSTableConstraintFetcher_PGSQL::make);
    }
    m_makers.set(131, &CSForeignServerFetcher_PGSQL::make);
    m_makers.set(139, &CSFunctionFetcher_PGSQL::make);
    m_makers.set(406, &CSSchemaFetcher_PGSQL::make);
    m_makers.set(301, &CSOperatorFetcher_PGSQL::make);
    m_makers.set(416, &CSServerFetcher_ODBC::make);
    m_makers.set(418, &CSServerFetcher_PGSQL::make);
    m_makers.set(501, &CSTablespaceFetcher_PGSQL::make);
    m_makers.set(309, &CSPartitionFetcher_PGSQL::make);
    for (std::int32_t kind = 476; kind <= 480; ++kind) m_makers.set(kind, &CSTableFetcher_PGSQL::make);
    m_makers.set(487, &CSTableFieldFetcher_PGSQL::make);
    m_makers.set(389, &CSRuleFetcher_PGSQL::make);
    m_makers.set(395, &CSRoleFetcher_PGSQL::make);
    m_makers.set(506, &CSTriggerFetcher_PGSQL::make);
    m_makers.set(544, &CSViewFetcher_PGSQL::make);
    m_makers.set(412, &CSSequenceFetcher_PGSQL::make);
    m_makers.set(256, &CSLanguageFetcher_PGSQL::make);
    m_makers.set(48, &CSConversionFetcher_PGSQL::make);
    for (std::int32_t kind : {515, 516, 517, 519, 520, 521}) m_makers.set(kind, &CSTypeFetcher_PGSQL::make);
    m_makers.set(20, &CSCastFetcher_PGSQL::make);
    m_makers.set(103, &CSDomainFetcher_PGSQL::make);
    m_makers.set(266, &CSMaterializedViewFetcher_PGSQL::make);
    m_makers.set(303, &CSOperatorClassFetcher_PGSQL::make);
    m_makers.set(333, &CSPrivilegeCollectionFetcher_PGSQL::make);
    m_makers.set(532, &CSUserFetcher_PGSQL::make);
}
