// The PostgreSQL identifier-cache fetcher: counts a database's identifiers, and reads its tables, views, materialized
// views, columns and functions into the identifier cache, grouped by schema (and by table for columns).
#pragma once

#include <cstdint>
#include <string>

#include "engine/fetchers/CSIdentifierCacheFetcher.h"

class CSIdentifierCacheFetcher_PGSQL : public CSIdentifierCacheFetcher {
public:
    // More counted identifiers than this are not cached by a full fill.
    static constexpr std::int64_t kMaxCachedIdentifiers = 100000;

    using CSIdentifierCacheFetcher::CSIdentifierCacheFetcher;

    bool holderHasTooManyIdentifiers(CMHolder* holder) override;
    void fetchCatalogIdentifiers(CMHolder* holder) override;
    void fetchSchemaIdentifiers(CMHolder* holder, const std::string& schemaName) override;
    void fetchTableIdentifiers(CMHolder* holder, const std::string& schemaName,
                               const std::string& tableName) override;

    // The statements, for a server of the version (-1: unknown, counted as current). Empty names filter nothing.
    // The count: relations, columns (dropped ones left out) and routines, of one schema when one is named.
    static std::string countSQL(const std::string& schema, int serverVersion);
    static std::string tableViewsSQL(const std::string& schema, int serverVersion);
    static std::string fieldsSQL(const std::string& schema, const std::string& table, int serverVersion);
    static std::string functionsSQL(const std::string& schema, int serverVersion);
    // "View" for relkind v, "MaterializedView" for m, "Table" for anything else.
    static std::string identifierKindOfRelkind(const std::string& relkind);

    // One statement each, its rows handed to the cache; true when the statement ran.
    bool fetchTableViews(CMServer* server, std::string catalog, std::string schema);
    bool fetchFields(CMServer* server, std::string catalog, std::string schema, std::string table);
    bool fetchFunctions(CMServer* server, std::string catalog, std::string schema);

private:
    int serverVersionOf(CMServer* server) const;
};
