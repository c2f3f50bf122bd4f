// The data-view SQL providers of the table data tab: sort keys, column list, filter conditions, and the SELECT and
// COUNT built from them, with their factories.
#pragma once

#include <cstdint>
#include <string>

#include "engine/datasets/ICSSelectSQLProvider.h"

class ICSSQLHelper;
class ICSSQLHelperFactory;

// What every data-view provider keeps: the application factory, its SQL helper factory (neither owned), the
// database kind and the server version handed on to the quoting helper.
class CSDataViewSQLProviderBase {
public:
    CSDataViewSQLProviderBase(ICSAppFactory* appFactory, std::int32_t databaseKind, std::int64_t serverVersion);

protected:
    // The shared helper of the kind (kinds 2 and 7 only; null for any other kind).
    ICSSQLHelper* helper() const;
    // The name quoted by the kind's helper; a kind without a helper writes the name as it stands.
    std::string quoted(const std::string& name) const;
    int version() const { return static_cast<int>(m_serverVersion); }

    ICSAppFactory* m_appFactory;
    ICSSQLHelperFactory* m_sqlHelperFactory;
    std::int32_t m_databaseKind;
    std::int64_t m_serverVersion;
};

class CSSortSQLProvider : public ICSSortSQLProvider, protected CSDataViewSQLProviderBase {
public:
    using CSDataViewSQLProviderBase::CSDataViewSQLProviderBase;
    std::string obtainSortSQL(const CMSorts& sorts) override;
};

class CSProjectionSQLProvider : public ICSProjectionSQLProvider, protected CSDataViewSQLProviderBase {
public:
    using CSDataViewSQLProviderBase::CSDataViewSQLProviderBase;
    std::string obtainProjectionSQL(const CMProjections& projections) override;
};

// Every criteria of the filter builder, the four conjunctions, negation and nested brackets. Each opening bracket
// keeps its own conjunction, so a group joins what follows it by the conjunction of its own bracket however deeply
// it nests. IN lists are written item by item as literals (an item typed as a complete literal is kept); a custom
// condition is the user's own SQL and is written as typed.
class CSFilterSQLProvider : public ICSFilterSQLProvider, protected CSDataViewSQLProviderBase {
public:
    using CSDataViewSQLProviderBase::CSDataViewSQLProviderBase;
    std::string obtainFilterSQL(const CMFilters& filters) override;
    std::string obtainFilterSQLForDataset(const CMFilters& filters, CMDataset* dataset) override;
    std::string obtainWhereSQL(const CMFilters& filters, CMDataset* dataset) override;
    std::string obtainFieldSQL(const std::string& fieldName, CMDataset* dataset) override;
    std::string obtainValueSQL(const std::string& value) override;

protected:
    // The comma-separated list as literals joined by ", ".
    std::string inListSQL(const std::string& list);
};

// Literals come from the one PostgreSQL literal builder; a json column is compared by its text.
class CSFilterSQLProvider_PGSQL : public CSFilterSQLProvider {
public:
    using CSFilterSQLProvider::CSFilterSQLProvider;
    std::string obtainFieldSQL(const std::string& fieldName, CMDataset* dataset) override;
    std::string obtainValueSQL(const std::string& value) override;
};

// The base writes nothing; the relational layer writes SELECT and COUNT with the "LIMIT offset,limit" form; the
// PostgreSQL provider pages with LIMIT and OFFSET.
class CSSelectSQLProvider : public ICSSelectSQLProvider, protected CSDataViewSQLProviderBase {
public:
    using CSDataViewSQLProviderBase::CSDataViewSQLProviderBase;
    std::string obtainPagingSQL(std::int64_t limit, std::int64_t offset) override;
    std::string obtainSelectSQL(const std::string& schemaName, const std::string& tableName,
                                const CMProjections* projections, const CMFilters* filters, const CMSorts* sorts,
                                std::int64_t limit, std::int64_t offset) override;
    std::string obtainSelectSQLForDataset(const std::string& schemaName, const std::string& tableName,
                                          const CMProjections* projections, const CMFilters* filters,
                                          CMDataset* dataset, const CMSorts* sorts, std::int64_t limit,
                                          std::int64_t offset) override;
    std::string composeSelectSQL(const std::string& schemaName, const std::string& tableName,
                                 const CMProjections* projections, const CMFilters* filters, CMDataset* dataset,
                                 const CMSorts* sorts, std::int64_t limit, std::int64_t offset) override;
};

class CSSelectSQLProvider_RDBMS : public CSSelectSQLProvider {
public:
    using CSSelectSQLProvider::CSSelectSQLProvider;
    std::string obtainPagingSQL(std::int64_t limit, std::int64_t offset) override;
    std::string obtainCountSQL(const std::string& schemaName, const std::string& tableName,
                               const CMFilters* filters) override;
    std::string composeSelectSQL(const std::string& schemaName, const std::string& tableName,
                                 const CMProjections* projections, const CMFilters* filters, CMDataset* dataset,
                                 const CMSorts* sorts, std::int64_t limit, std::int64_t offset) override;

protected:
    // Quoted schema, ".", quoted table; the schema is written also when it is empty.
    std::string tableText(const std::string& schemaName, const std::string& tableName) const;
};

class CSSelectSQLProvider_PGSQL : public CSSelectSQLProvider_RDBMS {
public:
    using CSSelectSQLProvider_RDBMS::CSSelectSQLProvider_RDBMS;
    std::string obtainPagingSQL(std::int64_t limit, std::int64_t offset) override;
};

class CSSortSQLProviderFactory final : public ICSSortSQLProviderFactory {
public:
    explicit CSSortSQLProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSortSQLProvider* createSortSQLProvider(std::int32_t databaseKind, std::int64_t serverVersion) override;

private:
    ICSAppFactory* m_appFactory;
};

class CSProjectionSQLProviderFactory final : public ICSProjectionSQLProviderFactory {
public:
    explicit CSProjectionSQLProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSProjectionSQLProvider* createProjectionSQLProvider(std::int32_t databaseKind,
                                                          std::int64_t serverVersion) override;

private:
    ICSAppFactory* m_appFactory;
};

class CSFilterSQLProviderFactory final : public ICSFilterSQLProviderFactory {
public:
    explicit CSFilterSQLProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSFilterSQLProvider* createFilterSQLProvider(std::int32_t databaseKind, std::int64_t serverVersion) override;

private:
    ICSAppFactory* m_appFactory;
};

class CSSelectSQLProviderFactory final : public ICSSelectSQLProviderFactory {
public:
    explicit CSSelectSQLProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSelectSQLProvider* createSelectSQLProvider(std::int32_t databaseKind, std::int64_t serverVersion) override;

private:
    ICSAppFactory* m_appFactory;
};
