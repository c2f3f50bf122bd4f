// Identifier-cache fetchers: fill the cache behind code completion with the table, view, column and function names
// of a database, one schema or one table, straight from catalog queries (no model objects are built).
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMHolder;

// The holder is the database whose identifiers are meant, or an object below it. The fetch operations report
// nothing: a failure leaves the cache as it was.
class ICSIdentifierCacheFetcher {
public:
    virtual ~ICSIdentifierCacheFetcher() = default;
    // Whether the holder's database (or schema, when the holder is one) has more identifiers than are cached.
    virtual bool holderHasTooManyIdentifiers(CMHolder* holder) = 0;
    virtual void fetchCatalogIdentifiers(CMHolder* holder) = 0;
    // The tables, views and functions of one schema (the name typed before a dot).
    virtual void fetchSchemaIdentifiers(CMHolder* holder, const std::string& schemaName) = 0;
    virtual void fetchTableIdentifiers(CMHolder* holder, const std::string& schemaName,
                                       const std::string& tableName) = 0;
};

class ICSIdentifierCacheFetcherFactory : public ICSFactory {
public:
    // A fetcher for the database kind (2 PostgreSQL) working for the operation of that id, owned by the caller;
    // null for other kinds.
    virtual ICSIdentifierCacheFetcher* createIdentifierCacheFetcher(std::int32_t databaseKind, CMContext* context,
                                                                    std::int32_t operationId) = 0;
};

class CSIdentifierCacheFetcherFactory final : public ICSIdentifierCacheFetcherFactory {
public:
    explicit CSIdentifierCacheFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSIdentifierCacheFetcher* createIdentifierCacheFetcher(std::int32_t databaseKind, CMContext* context,
                                                            std::int32_t operationId) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
