// The dataset SQL providers of PostgreSQL and ODBC datasets over their common base, and their factory.
#pragma once

#include <functional>

#include "engine/datasets/ICSDatasetSQLProvider.h"

class ICSSQLHelperFactory;

// The base writes no SQL: it keeps the application factory and the SQL helper factory the variants take their
// helper from. Neither is owned.
class CSDatasetSQLProvider : public ICSDatasetSQLProvider {
public:
    explicit CSDatasetSQLProvider(ICSAppFactory* appFactory);
    ~CSDatasetSQLProvider() override = default;

    void obtainInsertDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                   const std::string& schemaName, int serverVersion, bool rawValues,
                                   CMDeploymentSQL* statement) override;
    void obtainUpdateDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                   const std::string& schemaName, int serverVersion, bool rawValues,
                                   CMDeploymentSQL* statement) override;
    void obtainDeleteDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                   const std::string& schemaName, int serverVersion,
                                   CMDeploymentSQL* statement) override;

    ICSAppFactory* appFactory() const { return m_appFactory; }
    ICSSQLHelperFactory* sqlHelperFactory() const { return m_sqlHelperFactory; }

protected:
    ICSAppFactory* const m_appFactory;
    ICSSQLHelperFactory* const m_sqlHelperFactory;
};

class CSDatasetSQLProvider_PGSQL : public CSDatasetSQLProvider {
public:
    using CSDatasetSQLProvider::CSDatasetSQLProvider;

    void obtainInsertSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                          const std::string& schemaName, int serverVersion, bool rawValues, bool withColumnList,
                          Statements& statements) override;
    void obtainUpdateSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                          const std::string& schemaName, int serverVersion, bool rawValues,
                          Statements& statements) override;
    void obtainDeleteSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                          const std::string& schemaName, int serverVersion, Statements& statements) override;
    void obtainInsertedRowSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                               const std::string& schemaName, int serverVersion, const std::string& generatedKey,
                               bool rawValues, Statements& statements) override;
    void obtainUpdatedRowSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                              const std::string& schemaName, int serverVersion, bool rawValues,
                              Statements& statements) override;
    void obtainCellSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                        const std::string& schemaName, int serverVersion, std::int32_t cellIndex,
                        Statements& statements) override;
    std::string obtainFieldValueSQL(const CMDatasetField& field, const CODatasetValue& value) override;
    std::string obtainRowWhereSQL(const CMDatasetRow& row, const Fields& fields, bool useCurrentValues,
                                  int serverVersion, bool rawValues, ICSSQLHelper* helper) override;

protected:
    ICSSQLHelper* helper() const;
    std::string tableText(const std::string& tableName, const std::string& schemaName, int serverVersion) const;
    std::string columnText(const CMDatasetField& field, int serverVersion, ICSSQLHelper* helper) const;
    std::string literal(const CMDatasetField& field, const CODatasetValue& value, int serverVersion);
    std::string valueText(const CMDatasetField& field, const CODatasetValue& value, int serverVersion, bool rawValues);
    std::string comparison(const CMDatasetField& field, const CODatasetValue& value, int serverVersion);
    using CellFilter = std::function<bool(std::uint32_t)>;
    using CellComparison = std::function<std::string(const CMDatasetField&, std::uint32_t)>;
    // " WHERE …" over the primary-key cells that `takes` accepts, else over all such cells (then with " LIMIT 1"
    // when asked).
    std::string whereClause(const Fields& fields, int serverVersion, ICSSQLHelper* quoting,
                            const CellFilter& takes, const CellComparison& compare, bool limitWithoutKey);
    // " WHERE …" of a row just inserted: its edited key cells, else all its edited cells and " LIMIT 1".
    std::string insertedRowWhere(const CMDatasetRow& row, const Fields& fields, int serverVersion, bool rawValues);
};

// ODBC sources get no statements: every statement operation leaves its list alone, the texts are empty.
class CSDatasetSQLProvider_ODBC : public CSDatasetSQLProvider {
public:
    using CSDatasetSQLProvider::CSDatasetSQLProvider;

    void obtainInsertSQLs(const CMDatasetRow&, const Fields&, const std::string&, const std::string&, int, bool, bool,
                          Statements&) override {}
    void obtainUpdateSQLs(const CMDatasetRow&, const Fields&, const std::string&, const std::string&, int, bool,
                          Statements&) override {}
    void obtainDeleteSQLs(const CMDatasetRow&, const Fields&, const std::string&, const std::string&, int,
                          Statements&) override {}
    void obtainInsertedRowSQLs(const CMDatasetRow&, const Fields&, const std::string&, const std::string&, int,
                               const std::string&, bool, Statements&) override {}
    void obtainUpdatedRowSQLs(const CMDatasetRow&, const Fields&, const std::string&, const std::string&, int, bool,
                              Statements&) override {}
    void obtainCellSQLs(const CMDatasetRow&, const Fields&, const std::string&, const std::string&, int, std::int32_t,
                        Statements&) override {}
    std::string obtainFieldValueSQL(const CMDatasetField&, const CODatasetValue&) override { return {}; }
    std::string obtainRowWhereSQL(const CMDatasetRow&, const Fields&, bool, int, bool, ICSSQLHelper*) override {
        return {};
    }
};

class CSDatasetSQLProviderFactory final : public ICSDatasetSQLProviderFactory {
public:
    explicit CSDatasetSQLProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDatasetSQLProvider* createDatasetSQLProvider(std::int32_t datasetType) override;

private:
    ICSAppFactory* m_appFactory;
};
