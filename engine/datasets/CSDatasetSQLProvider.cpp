// Row statements of PostgreSQL datasets: INSERT, UPDATE, DELETE, read-back and cell SELECTs, and cell literals.
#include "engine/datasets/CSDatasetSQLProvider.h"

#include <algorithm>

#include "engine/model/tools/CMDeploymentSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

// Written bare only when the text is a plain whole number: anything else (a digit among other characters included)
// is a quoted literal, so a value can never add SQL of its own.
bool isWholeNumber(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

const CMDatasetField_PGSQL* pgField(const CMDatasetField* field) { return dynamic_cast<const CMDatasetField_PGSQL*>(field); }

bool isPrimaryKey(const CMDatasetField* field) {
    const CMDatasetField_PGSQL* pg = pgField(field);
    return pg != nullptr && pg->primaryKey;
}

// Drops a trailing separator when the text ends with it.
void dropSuffix(std::string& text, const std::string& suffix) {
    if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        text.erase(text.size() - suffix.size());
    }
}

std::string rawComparison(const CODatasetValue& value) {
    if (!value.exists() || value.isNull()) {
        return " IS NULL";
    }
    return " = " + value.toString();
}

}  // namespace

// ---- the base

CSDatasetSQLProvider::CSDatasetSQLProvider(ICSAppFactory* appFactory)
    : m_appFactory(appFactory), m_sqlHelperFactory(appFactory->getSQLHelperFactory()) {}

void CSDatasetSQLProvider::obtainInsertDeploymentSQL(const CMDatasetRow&, const Fields&, const std::string&,
                                                     const std::string&, int, bool, CMDeploymentSQL*) {}
void CSDatasetSQLProvider::obtainUpdateDeploymentSQL(const CMDatasetRow&, const Fields&, const std::string&,
                                                     const std::string&, int, bool, CMDeploymentSQL*) {}
void CSDatasetSQLProvider::obtainDeleteDeploymentSQL(const CMDatasetRow&, const Fields&, const std::string&,
                                                     const std::string&, int, CMDeploymentSQL*) {}

// ---- PostgreSQL

ICSSQLHelper* CSDatasetSQLProvider_PGSQL::helper() const { return m_sqlHelperFactory->sharedSQLHelper(2); }

std::string CSDatasetSQLProvider_PGSQL::tableText(const std::string& tableName, const std::string& schemaName,
                                                  int serverVersion) const {
    ICSSQLHelper* quoting = helper();
    std::string text;
    if (!schemaName.empty()) {
        text = quoting->quoteIdentifier(schemaName, serverVersion) + ".";
    }
    return text + quoting->quoteIdentifier(tableName, serverVersion);
}

std::string CSDatasetSQLProvider_PGSQL::columnText(const CMDatasetField& field, int serverVersion,
                                                   ICSSQLHelper* quoting) const {
    return quoting->quoteIdentifier(!field.secondName.empty() ? field.secondName : field.name, serverVersion);
}

std::string CSDatasetSQLProvider_PGSQL::literal(const CMDatasetField& field, const CODatasetValue& value,
                                                int serverVersion) {
    switch (field.type()) {
        case kFieldTypeInteger:
        case kFieldTypeUnsignedInteger:
        case kFieldTypeBigInteger:
        case 4: {
            const std::string text = value.toString();
            return isWholeNumber(text) ? text : quoteStringLiteral_PGSQL(text, serverVersion);
        }
        case kFieldTypeBinary:
            return "E'" + helper()->escapeByteaText(std::string(value.bytes()), nullptr) + "'::bytea";
        default:
            return quoteStringLiteral_PGSQL(value.toString(), serverVersion);
    }
}

std::string CSDatasetSQLProvider_PGSQL::obtainFieldValueSQL(const CMDatasetField& field, const CODatasetValue& value) {
    return literal(field, value, -1);
}

std::string CSDatasetSQLProvider_PGSQL::valueText(const CMDatasetField& field, const CODatasetValue& value,
                                                  int serverVersion, bool rawValues) {
    if (!value.exists() || value.isNull()) {
        return "NULL";
    }
    return rawValues ? value.toString() : literal(field, value, serverVersion);
}

std::string CSDatasetSQLProvider_PGSQL::comparison(const CMDatasetField& field, const CODatasetValue& value,
                                                   int serverVersion) {
    if (!value.exists() || value.isNull()) {
        return " IS NULL";
    }
    const CMDatasetField_PGSQL* pg = pgField(&field);
    // Geometric types have no "=" and are compared with "~="; interval has no "~=", only "=".
    if (pg != nullptr && pg->isGeometricOrInterval() && pg->typeOid != 1186) {
        return " ~= " + literal(field, value, serverVersion);
    }
    if (pg != nullptr && pg->isJson()) {
        return "::VARCHAR = " + literal(field, value, serverVersion);
    }
    return " = " + literal(field, value, serverVersion);
}

std::string CSDatasetSQLProvider_PGSQL::whereClause(const Fields& fields, int serverVersion,
                                                   ICSSQLHelper* quoting, const CellFilter& takes,
                                                   const CellComparison& compare, bool limitWithoutKey,
                                                   const KeyTest& isKey) {
    auto conditions = [&](bool keysOnly) {
        std::string text;
        for (std::uint64_t i = 0; i < fields.count(); ++i) {
            const CMDatasetField* field = fields.at(i);
            const auto index = static_cast<std::uint32_t>(i);
            if (field == nullptr || !takes(index) || (keysOnly && !(isKey ? isKey(*field) : isPrimaryKey(field)))) {
                continue;
            }
            text += columnText(*field, serverVersion, quoting) + compare(*field, index) + " AND ";
        }
        dropSuffix(text, " AND ");
        return text;
    };
    const std::string keys = conditions(true);
    if (!keys.empty()) {
        return " WHERE " + keys;
    }
    return " WHERE " + conditions(false) + (limitWithoutKey ? " LIMIT 1" : "");
}

std::string CSDatasetSQLProvider_PGSQL::obtainRowWhereSQL(const CMDatasetRow& row, const Fields& fields,
                                                          bool useCurrentValues, int serverVersion, bool rawValues,
                                                          ICSSQLHelper* quoting) {
    auto compare = [&](const CMDatasetField& field, std::uint32_t index) {
        if (useCurrentValues && row.isValueEdited(index)) {
            const CODatasetValue current = row.currentValue(index);
            return rawValues ? rawComparison(current) : comparison(field, current, serverVersion);
        }
        return comparison(field, row.value(index), serverVersion);
    };
    return whereClause(fields, serverVersion, quoting != nullptr ? quoting : helper(),
                       [](std::uint32_t) { return true; }, compare, useCurrentValues);
}

std::string CSDatasetSQLProvider_PGSQL::insertedRowWhere(const CMDatasetRow& row, const Fields& fields,
                                                         int serverVersion, bool rawValues) {
    auto compare = [&](const CMDatasetField& field, std::uint32_t index) {
        const CODatasetValue current = row.currentValue(index);
        return rawValues ? rawComparison(current) : comparison(field, current, serverVersion);
    };
    return whereClause(fields, serverVersion, helper(),
                       [&row](std::uint32_t index) { return row.isValueEdited(index); }, compare, true);
}

std::string CSDatasetSQLProvider_PGSQL::insertStatement(const Fields& fields, const std::string& tableName,
                                                       const std::string& schemaName, int serverVersion,
                                                       bool rawValues, bool withColumnList, const CellFilter& takes,
                                                       const CellValue& valueOf) {
    ICSSQLHelper* quoting = helper();
    std::string columns;
    std::string values;
    for (std::uint64_t i = 0; i < fields.count(); ++i) {
        const CMDatasetField* field = fields.at(i);
        const auto index = static_cast<std::uint32_t>(i);
        if (field == nullptr || !takes(index)) {
            continue;
        }
        columns += columnText(*field, serverVersion, quoting) + ", ";
        values += valueText(*field, valueOf(index), serverVersion, rawValues) + ", ";
    }
    dropSuffix(columns, ", ");
    dropSuffix(values, ", ");
    std::string sql = "INSERT INTO " + tableText(tableName, schemaName, serverVersion);
    if (withColumnList) {
        sql += "(" + columns + ")";
    }
    return sql + " VALUES (" + values + ")";
}

void CSDatasetSQLProvider_PGSQL::obtainInsertSQLs(const CMDatasetRow& row, const Fields& fields,
                                                  const std::string& tableName, const std::string& schemaName,
                                                  int serverVersion, bool rawValues, bool withColumnList,
                                                  Statements& statements) {
    statements.clear();
    std::string sql = insertStatement(
        fields, tableName, schemaName, serverVersion, rawValues, withColumnList,
        [&row](std::uint32_t index) { return row.isValueEdited(index); },
        [&row](std::uint32_t index) { return row.currentValue(index); });
    if (serverVersion >= 80200) {
        sql += " RETURNING *";
    }
    statements.push_back(std::move(sql));
}

void CSDatasetSQLProvider_PGSQL::obtainUpdateSQLs(const CMDatasetRow& row, const Fields& fields,
                                                  const std::string& tableName, const std::string& schemaName,
                                                  int serverVersion, bool rawValues, Statements& statements) {
    statements.clear();
    ICSSQLHelper* quoting = helper();
    std::string assignments;
    for (std::uint64_t i = 0; i < fields.count(); ++i) {
        const CMDatasetField* field = fields.at(i);
        const auto index = static_cast<std::uint32_t>(i);
        if (field == nullptr || !row.isValueEdited(index)) {
            continue;
        }
        assignments += columnText(*field, serverVersion, quoting) + " = " +
                       valueText(*field, row.currentValue(index), serverVersion, rawValues) + ", ";
    }
    dropSuffix(assignments, ", ");
    statements.push_back("UPDATE " + tableText(tableName, schemaName, serverVersion) + " SET " + assignments +
                         obtainRowWhereSQL(row, fields, false, serverVersion, false, quoting));
}

void CSDatasetSQLProvider_PGSQL::obtainDeleteSQLs(const CMDatasetRow& row, const Fields& fields,
                                                  const std::string& tableName, const std::string& schemaName,
                                                  int serverVersion, Statements& statements) {
    statements.clear();
    statements.push_back("DELETE FROM " + tableText(tableName, schemaName, serverVersion) +
                         obtainRowWhereSQL(row, fields, false, serverVersion, false, helper()));
}

void CSDatasetSQLProvider_PGSQL::obtainInsertedRowSQLs(const CMDatasetRow& row, const Fields& fields,
                                                       const std::string& tableName, const std::string& schemaName,
                                                       int serverVersion, const std::string& generatedKey,
                                                       bool rawValues, Statements& statements) {
    statements.clear();
    std::string sql = "SELECT * FROM " + tableText(tableName, schemaName, serverVersion);
    const CMDatasetField* generated = nullptr;
    for (std::uint64_t i = 0; i < fields.count() && generated == nullptr; ++i) {
        const CMDatasetField_PGSQL* field = pgField(fields.at(i));
        if (field != nullptr && field->primaryKey && field->autoIncrement &&
            !row.isValueEdited(static_cast<std::uint32_t>(i))) {
            generated = field;
        }
    }
    if (generated != nullptr) {
        // The key as a literal: the server casts it to the column's type, and nothing in it reads as SQL.
        sql += " WHERE " + columnText(*generated, serverVersion, helper()) + " = " +
               quoteStringLiteral_PGSQL(generatedKey, serverVersion);
    } else {
        sql += insertedRowWhere(row, fields, serverVersion, rawValues);
    }
    statements.push_back(std::move(sql));
}

void CSDatasetSQLProvider_PGSQL::obtainUpdatedRowSQLs(const CMDatasetRow& row, const Fields& fields,
                                                      const std::string& tableName, const std::string& schemaName,
                                                      int serverVersion, bool rawValues, Statements& statements) {
    statements.clear();
    statements.push_back("SELECT * FROM " + tableText(tableName, schemaName, serverVersion) +
                         obtainRowWhereSQL(row, fields, true, serverVersion, rawValues, helper()));
}

void CSDatasetSQLProvider_PGSQL::obtainCellSQLs(const CMDatasetRow& row, const Fields& fields,
                                                const std::string& tableName, const std::string& schemaName,
                                                int serverVersion, std::int32_t cellIndex, Statements& statements) {
    statements.clear();
    if (cellIndex < 0 || static_cast<std::uint64_t>(cellIndex) >= fields.count() ||
        fields.at(static_cast<std::uint64_t>(cellIndex)) == nullptr) {
        return;
    }
    const CMDatasetField& field = *fields.at(static_cast<std::uint64_t>(cellIndex));
    statements.push_back("SELECT " + columnText(field, serverVersion, helper()) + " FROM " +
                         tableText(tableName, schemaName, serverVersion) +
                         obtainRowWhereSQL(row, fields, false, serverVersion, false, helper()));
}

// ---- preset key columns

CSPresetDatasetSQLProvider_PGSQL::CSPresetDatasetSQLProvider_PGSQL(ICSAppFactory* appFactory,
                                                                   const CMDataset* dataset,
                                                                   const std::vector<std::string>& keyColumnNames)
    : CSDatasetSQLProvider_PGSQL(appFactory) {
    if (dataset == nullptr) {
        return;
    }
    const Fields& fields = dataset->getFields();
    for (const std::string& name : keyColumnNames) {
        for (std::uint64_t i = 0; i < fields.count(); ++i) {
            if (fields.at(i) != nullptr && fields.at(i)->name == name) {
                m_keyIndexes.push_back(static_cast<std::int32_t>(i));
            }
        }
    }
}

bool CSPresetDatasetSQLProvider_PGSQL::isKeyColumn(const CMDatasetField& field) const {
    if (!m_keyIndexes.empty()) {
        return std::find(m_keyIndexes.begin(), m_keyIndexes.end(), field.index) != m_keyIndexes.end();
    }
    return isPrimaryKey(&field);
}

void CSPresetDatasetSQLProvider_PGSQL::obtainInsertSQLs(const CMDatasetRow& row, const Fields& fields,
                                                        const std::string& tableName, const std::string& schemaName,
                                                        int serverVersion, bool rawValues, bool withColumnList,
                                                        Statements& statements) {
    statements.clear();
    statements.push_back(insertStatement(
        fields, tableName, schemaName, serverVersion, rawValues, withColumnList, [](std::uint32_t) { return true; },
        [&row](std::uint32_t index) { return row.value(index); }));
}

void CSPresetDatasetSQLProvider_PGSQL::obtainUpdateSQLs(const CMDatasetRow& row, const Fields& fields,
                                                        const std::string& tableName, const std::string& schemaName,
                                                        int serverVersion, bool rawValues, Statements& statements) {
    statements.clear();
    ICSSQLHelper* quoting = helper();
    std::string assignments;
    for (std::uint64_t i = 0; i < fields.count(); ++i) {
        const CMDatasetField* field = fields.at(i);
        if (field == nullptr || isKeyColumn(*field)) {
            continue;
        }
        assignments += columnText(*field, serverVersion, quoting) + " = " +
                       valueText(*field, row.currentValue(static_cast<std::uint32_t>(i)), serverVersion, rawValues) +
                       ", ";
    }
    dropSuffix(assignments, ", ");
    statements.push_back("UPDATE " + tableText(tableName, schemaName, serverVersion) + " SET " + assignments +
                         obtainRowWhereSQL(row, fields, false, serverVersion, false, quoting));
}

std::string CSPresetDatasetSQLProvider_PGSQL::obtainRowWhereSQL(const CMDatasetRow& row, const Fields& fields, bool,
                                                                int serverVersion, bool, ICSSQLHelper* quoting) {
    return whereClause(
        fields, serverVersion, quoting != nullptr ? quoting : helper(), [](std::uint32_t) { return true; },
        [&](const CMDatasetField& field, std::uint32_t index) {
            return comparison(field, row.value(index), serverVersion);
        },
        false, [this](const CMDatasetField& field) { return isKeyColumn(field); });
}

namespace {

void setDeploymentText(CMDeploymentSQL* statement, const ICSDatasetSQLProvider::Statements& statements) {
    if (statement != nullptr && !statements.empty()) {
        statement->sqlText = statements.front();
        statement->displayText = statements.front();
    }
}

}  // namespace

void CSPresetDatasetSQLProvider_PGSQL::obtainInsertDeploymentSQL(const CMDatasetRow& row, const Fields& fields,
                                                                 const std::string& tableName,
                                                                 const std::string& schemaName, int serverVersion,
                                                                 bool rawValues, CMDeploymentSQL* statement) {
    Statements statements;
    obtainInsertSQLs(row, fields, tableName, schemaName, serverVersion, rawValues, true, statements);
    setDeploymentText(statement, statements);
}

void CSPresetDatasetSQLProvider_PGSQL::obtainUpdateDeploymentSQL(const CMDatasetRow& row, const Fields& fields,
                                                                 const std::string& tableName,
                                                                 const std::string& schemaName, int serverVersion,
                                                                 bool rawValues, CMDeploymentSQL* statement) {
    Statements statements;
    obtainUpdateSQLs(row, fields, tableName, schemaName, serverVersion, rawValues, statements);
    setDeploymentText(statement, statements);
}

void CSPresetDatasetSQLProvider_PGSQL::obtainDeleteDeploymentSQL(const CMDatasetRow& row, const Fields& fields,
                                                                 const std::string& tableName,
                                                                 const std::string& schemaName, int serverVersion,
                                                                 CMDeploymentSQL* statement) {
    Statements statements;
    obtainDeleteSQLs(row, fields, tableName, schemaName, serverVersion, statements);
    setDeploymentText(statement, statements);
}

// ---- the factory

ICSDatasetSQLProvider* CSDatasetSQLProviderFactory::createDatasetSQLProvider(std::int32_t datasetType) {
    switch (datasetType) {
        case ObjectType::CMDataset_PGSQL:
        case ObjectType::CMDataset_PGSQL_HTTP:
            return new CSDatasetSQLProvider_PGSQL(m_appFactory);
        case ObjectType::CMDataset_ODBC:
            return new CSDatasetSQLProvider_ODBC(m_appFactory);
        default:
            return nullptr;
    }
}

ICSDatasetSQLProvider* CSDatasetSQLProviderFactory::createPresetDatasetSQLProvider(std::int32_t datasetType) {
    switch (datasetType) {
        case ObjectType::CMDataset_PGSQL:
        case ObjectType::CMDataset_PGSQL_HTTP:
            return new CSPresetDatasetSQLProvider_PGSQL(m_appFactory, nullptr, {});
        case ObjectType::CMDataset_ODBC:
            return new CSPresetDatasetSQLProvider_ODBC(m_appFactory, nullptr, {});
        default:
            return nullptr;
    }
}

ICSDatasetSQLProvider* CSDatasetSQLProviderFactory::createPresetDatasetSQLProviderForDataset(
    const CMDataset* dataset, const std::vector<std::string>& keyColumnNames) {
    switch (dataset != nullptr ? dataset->getObjectType() : 0) {
        case ObjectType::CMDataset_PGSQL:
        case ObjectType::CMDataset_PGSQL_HTTP:
            return new CSPresetDatasetSQLProvider_PGSQL(m_appFactory, dataset, keyColumnNames);
        case ObjectType::CMDataset_ODBC:
            return new CSPresetDatasetSQLProvider_ODBC(m_appFactory, dataset, keyColumnNames);
        default:
            return nullptr;
    }
}
