#include "engine/fetchers/CSCatalogFetcher_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher_ODBC.h"
#include "engine/fetchers/CSSchemaFetcher_PGSQL.h"
#include "engine/fetchers/CSServerFetcher_PGSQL.h"
#include "engine/fetchers/CSTablespaceFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"

CSObjectFetcherFactory::CSObjectFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    m_makers.set(21, &CSCatalogFetcher_PGSQL::make);
    m_makers.set(406, &CSSchemaFetcher_PGSQL::make);
    m_makers.set(416, &CSServerFetcher_ODBC::make);
    m_makers.set(418, &CSServerFetcher_PGSQL::make);
    m_makers.set(501, &CSTablespaceFetcher_PGSQL::make);
}
