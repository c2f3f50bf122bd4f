// The providers that write the SQL of a table's data view from its models: the ORDER BY list, the column list, the
// WHERE clause, and the SELECT and COUNT that put them together, each with the factory that makes it per call.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMDataset;
class CMFilters;
class CMProjections;
class CMSorts;

// "a, b DESC" without "ORDER BY"; the empty text when no key takes part.
class ICSSortSQLProvider {
public:
    virtual ~ICSSortSQLProvider() = default;
    virtual std::string obtainSortSQL(const CMSorts& sorts) = 0;
    virtual std::int32_t reserved() { return 0; }
};

// The column list; "*" when no column takes part.
class ICSProjectionSQLProvider {
public:
    virtual ~ICSProjectionSQLProvider() = default;
    virtual std::string obtainProjectionSQL(const CMProjections& projections) = 0;
    virtual std::int32_t reserved() { return 0; }
};

// The WHERE clause: empty, or " WHERE " and the conditions. The dataset (may be null) lets the PostgreSQL variant
// compare json columns by their text.
class ICSFilterSQLProvider {
public:
    virtual ~ICSFilterSQLProvider() = default;
    virtual std::string obtainFilterSQL(const CMFilters& filters) = 0;
    virtual std::string obtainFilterSQLForDataset(const CMFilters& filters, CMDataset* dataset) = 0;
    virtual std::string obtainWhereSQL(const CMFilters& filters, CMDataset* dataset) = 0;
    // The column as a condition writes it.
    virtual std::string obtainFieldSQL(const std::string& fieldName, CMDataset* dataset) = 0;
    // The value as a string literal.
    virtual std::string obtainValueSQL(const std::string& value) = 0;
};

// Limit and offset below 0 mean none; schema and table are plain names, quoted here. Projections, filters, sorts and
// the dataset may each be null.
class ICSSelectSQLProvider {
public:
    virtual ~ICSSelectSQLProvider() = default;
    virtual std::string obtainPagingSQL(std::int64_t limit, std::int64_t offset) = 0;
    virtual std::string obtainCountSQL(const std::string& schemaName, const std::string& tableName,
                                       const CMFilters* filters) = 0;
    virtual std::string obtainSelectSQL(const std::string& schemaName, const std::string& tableName,
                                        const CMProjections* projections, const CMFilters* filters,
                                        const CMSorts* sorts, std::int64_t limit, std::int64_t offset) = 0;
    virtual std::string obtainSelectSQLForDataset(const std::string& schemaName, const std::string& tableName,
                                                  const CMProjections* projections, const CMFilters* filters,
                                                  CMDataset* dataset, const CMSorts* sorts, std::int64_t limit,
                                                  std::int64_t offset) = 0;
    virtual std::string composeSelectSQL(const std::string& schemaName, const std::string& tableName,
                                         const CMProjections* projections, const CMFilters* filters,
                                         CMDataset* dataset, const CMSorts* sorts, std::int64_t limit,
                                         std::int64_t offset) = 0;
};

// Each product belongs to the caller.
class ICSSortSQLProviderFactory : public ICSFactory {
public:
    // Any kind.
    virtual ICSSortSQLProvider* createSortSQLProvider(std::int32_t databaseKind, std::int64_t serverVersion) = 0;
};

class ICSProjectionSQLProviderFactory : public ICSFactory {
public:
    // Any kind.
    virtual ICSProjectionSQLProvider* createProjectionSQLProvider(std::int32_t databaseKind,
                                                                  std::int64_t serverVersion) = 0;
};

class ICSFilterSQLProviderFactory : public ICSFactory {
public:
    // Kind 2 gets the PostgreSQL variant, every other kind the plain provider.
    virtual ICSFilterSQLProvider* createFilterSQLProvider(std::int32_t databaseKind, std::int64_t serverVersion) = 0;
};

class ICSSelectSQLProviderFactory : public ICSFactory {
public:
    // Only PostgreSQL (kind 2) has one; null for every other kind.
    virtual ICSSelectSQLProvider* createSelectSQLProvider(std::int32_t databaseKind, std::int64_t serverVersion) = 0;
};
