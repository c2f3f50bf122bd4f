// The dataset SQL providers of PostgreSQL and ODBC datasets over their common base, and their factory.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
    // The key test is the primary-key flag unless one is given.
    using KeyTest = std::function<bool(const CMDatasetField&)>;
    std::string whereClause(const Fields& fields, int serverVersion, ICSSQLHelper* quoting,
                            const CellFilter& takes, const CellComparison& compare, bool limitWithoutKey,
                            const KeyTest& isKey = {});
    using CellValue = std::function<CODatasetValue(std::uint32_t)>;
    // "INSERT INTO table(columns) VALUES (values)" over the cells that `takes` accepts, each with the value given.
    std::string insertStatement(const Fields& fields, const std::string& tableName, const std::string& schemaName,
                                int serverVersion, bool rawValues, bool withColumnList, const CellFilter& takes,
                                const CellValue& valueOf);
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

// Row statements for callers that name the columns identifying a row, or write whole rows: the INSERT lists every
// column with its fetched value (no RETURNING), the UPDATE sets every non-key column to its current value, and the
// WHERE compares the key columns (the named ones, else the primary key, else every column) with their fetched
// values, never with " LIMIT 1".
class CSPresetDatasetSQLProvider_PGSQL : public CSDatasetSQLProvider_PGSQL {
public:
    // Each name adds the position of every field of the dataset with exactly that name; without a dataset the
    // names add nothing.
    CSPresetDatasetSQLProvider_PGSQL(ICSAppFactory* appFactory, const CMDataset* dataset,
                                     const std::vector<std::string>& keyColumnNames);

    void obtainInsertSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                          const std::string& schemaName, int serverVersion, bool rawValues, bool withColumnList,
                          Statements& statements) override;
    void obtainUpdateSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                          const std::string& schemaName, int serverVersion, bool rawValues,
                          Statements& statements) override;
    void obtainInsertDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                   const std::string& schemaName, int serverVersion, bool rawValues,
                                   CMDeploymentSQL* statement) override;
    void obtainUpdateDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                   const std::string& schemaName, int serverVersion, bool rawValues,
                                   CMDeploymentSQL* statement) override;
    void obtainDeleteDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                   const std::string& schemaName, int serverVersion,
                                   CMDeploymentSQL* statement) override;
    std::string obtainRowWhereSQL(const CMDatasetRow& row, const Fields& fields, bool useCurrentValues,
                                  int serverVersion, bool rawValues, ICSSQLHelper* helper) override;

    const std::vector<std::int32_t>& keyIndexes() const { return m_keyIndexes; }

private:
    bool isKeyColumn(const CMDatasetField& field) const;

    std::vector<std::int32_t> m_keyIndexes;
};

class CSPresetDatasetSQLProvider_ODBC : public CSDatasetSQLProvider_ODBC {
public:
    CSPresetDatasetSQLProvider_ODBC(ICSAppFactory* appFactory, const CMDataset*, const std::vector<std::string>&)
        : CSDatasetSQLProvider_ODBC(appFactory) {}
};

class CSDatasetSQLProviderFactory final : public ICSDatasetSQLProviderFactory {
public:
    explicit CSDatasetSQLProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDatasetSQLProvider* createDatasetSQLProvider(std::int32_t datasetType) override;
    ICSDatasetSQLProvider* createPresetDatasetSQLProvider(std::int32_t datasetType) override;
    ICSDatasetSQLProvider* createPresetDatasetSQLProviderForDataset(
        const CMDataset* dataset, const std::vector<std::string>& keyColumnNames) override;

private:
    ICSAppFactory* m_appFactory;
};
