// The dataset SQL provider: the statements that insert, update, delete and read back one row of a dataset in its
// table, the SELECT of one cell, and the SQL literal of a cell value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMDataset.h"
#include "engine/runtime/ICSAppFactory.h"

class CMDeploymentSQL;
class ICSSQLHelper;

// Operations ending in SQLs clear the output list and append their statement to it (the PostgreSQL provider writes
// exactly one; the ODBC provider leaves the list as it was). A row is found in its table by its primary-key columns
// when it has any, else by all of its columns. An empty schema name is left out of the table text.
class ICSDatasetSQLProvider {
public:
    using Fields = CMDataset::FieldList;
    using Statements = std::vector<std::string>;

    virtual ~ICSDatasetSQLProvider() = default;

    // The edited cells only, in field order; with the column list "(a, b)" before VALUES.
    virtual void obtainInsertSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                  const std::string& schemaName, int serverVersion, bool rawValues,
                                  bool withColumnList, Statements& statements) = 0;
    virtual void obtainUpdateSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                  const std::string& schemaName, int serverVersion, bool rawValues,
                                  Statements& statements) = 0;
    virtual void obtainDeleteSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                  const std::string& schemaName, int serverVersion, Statements& statements) = 0;
    // Reads an inserted row back: by the generated key of the first key column the server filled in, else by the
    // edited cells.
    virtual void obtainInsertedRowSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                       const std::string& schemaName, int serverVersion,
                                       const std::string& generatedKey, bool rawValues, Statements& statements) = 0;
    virtual void obtainUpdatedRowSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                      const std::string& schemaName, int serverVersion, bool rawValues,
                                      Statements& statements) = 0;
    virtual void obtainCellSQLs(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                const std::string& schemaName, int serverVersion, std::int32_t cellIndex,
                                Statements& statements) = 0;
    // The value's SQL literal (a NULL value gives the literal of the empty text).
    virtual std::string obtainFieldValueSQL(const CMDatasetField& field, const CODatasetValue& value) = 0;
    // Statements of the data tools' deployments; only the preset providers write them.
    virtual void obtainInsertDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                           const std::string& schemaName, int serverVersion, bool rawValues,
                                           CMDeploymentSQL* statement) = 0;
    virtual void obtainUpdateDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                           const std::string& schemaName, int serverVersion, bool rawValues,
                                           CMDeploymentSQL* statement) = 0;
    virtual void obtainDeleteDeploymentSQL(const CMDatasetRow& row, const Fields& fields, const std::string& tableName,
                                           const std::string& schemaName, int serverVersion,
                                           CMDeploymentSQL* statement) = 0;
    // " WHERE …" identifying the row: by its fetched values, or by its current values where cells are edited.
    virtual std::string obtainRowWhereSQL(const CMDatasetRow& row, const Fields& fields, bool useCurrentValues,
                                          int serverVersion, bool rawValues, ICSSQLHelper* helper) = 0;
};

// Made per dataset type (the dataset's object type): 69 and 76 PostgreSQL, 70 ODBC; null for any other type. The
// provider belongs to the caller.
class ICSDatasetSQLProviderFactory : public ICSFactory {
public:
    virtual ICSDatasetSQLProvider* createDatasetSQLProvider(std::int32_t datasetType) = 0;
    // The preset providers, whose rows are found by the named key columns; made by type with no names, or for a
    // dataset (chosen by its type) with the names of its key columns. Null for a dataset of any other type.
    virtual ICSDatasetSQLProvider* createPresetDatasetSQLProvider(std::int32_t datasetType) = 0;
    virtual ICSDatasetSQLProvider* createPresetDatasetSQLProviderForDataset(
        const CMDataset* dataset, const std::vector<std::string>& keyColumnNames) = 0;
};
