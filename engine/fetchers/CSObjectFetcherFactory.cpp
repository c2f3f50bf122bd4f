#include "engine/fetchers/CSAggregateFetcher_PGSQL.h"
#include "engine/fetchers/CSCatalogFetcher_PGSQL.h"
#include "engine/fetchers/CSFunctionFetcher_PGSQL.h"
#include "engine/fetchers/CSOperatorFetcher_PGSQL.h"
#include "engine/fetchers/CSSchemaFetcher_PGSQL.h"
#include "engine/fetchers/CSServerFetcher_PGSQL.h"
#include "engine/fetchers/CSTablespaceFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"

CSObjectFetcherFactory::CSObjectFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    m_makers.set(0, &CSAggregateFetcher_PGSQL::make);
    m_makers.set(21, &CSCatalogFetcher_PGSQL::make);
    m_makers.set(139, &CSFunctionFetcher_PGSQL::make);
    m_makers.set(406, &CSSchemaFetcher_PGSQL::make);
    m_makers.set(301, &CSOperatorFetcher_PGSQL::make);
    m_makers.set(418, &CSServerFetcher_PGSQL::make);
    m_makers.set(501, &CSTablespaceFetcher_PGSQL::make);
}
