// CMDatasetField: one column of a dataset, with the PostgreSQL and ODBC variants that keep what their client
// library reports about the column, and the one data-type code by which services, providers and grids choose
// their behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"

// The shared data-type codes of dataset fields.
using CMDatasetFieldType = std::int32_t;
enum : CMDatasetFieldType {
    kFieldTypeUnknown = 0,
    kFieldTypeInteger = 1,
    kFieldTypeUnsignedInteger = 2,
    kFieldTypeBigInteger = 3,
    kFieldTypeDecimal = 5,
    kFieldTypeFloat = 6,
    kFieldTypeText = 7,
    kFieldTypeLongText = 8,
    kFieldTypeDate = 9,
    kFieldTypeTime = 10,
    kFieldTypeTimeTZ = 11,
    kFieldTypeTimestamp = 12,
    kFieldTypeTimestampTZ = 13,
    kFieldTypeBinary = 14,
    kFieldTypeEnum = 15,
    kFieldTypeBit = 17,
    kFieldTypeUUID = 20,
};

class CMDatasetField : public ICOCopy {
public:
    CMDatasetField() = default;
    CMDatasetField& operator=(const CMDatasetField&) = delete;
    ~CMDatasetField() override = default;

    CMDatasetField* copy() const override;
    virtual CMDatasetFieldType type() const { return kFieldTypeUnknown; }

    std::string name;
    std::string secondName;
    // Position in the dataset, kept by the dataset.
    std::int32_t index = 0;
    // The column maps to a table column whose values may be written back.
    bool updatable = true;

protected:
    CMDatasetField(const CMDatasetField& other) = default;
};

class CMDatasetField_PGSQL : public CMDatasetField {
public:
    CMDatasetField_PGSQL() = default;

    CMDatasetField_PGSQL* copy() const override;
    CMDatasetFieldType type() const override;

    bool isBytea() const { return typeOid == 17; }
    bool isJson() const { return typeOid == 114; }
    // Types without an equality operator, compared with "~=" in row conditions.
    bool isGeometricOrInterval() const;

    // From libpq's column description.
    std::int32_t typeOid = 0;
    std::int32_t tableOid = 0;
    std::int32_t tableColumn = 0;
    std::int32_t format = 0;
    std::int32_t size = 0;
    std::int32_t typeModifier = 0;
    // From the table's catalog entries.
    bool primaryKey = false;
    bool autoIncrement = false;
    bool notNull = false;
    bool isEnum = false;
    std::vector<std::string> enumLabels;

protected:
    CMDatasetField_PGSQL(const CMDatasetField_PGSQL& other) = default;
};

class CMDatasetField_ODBC : public CMDatasetField {
public:
    CMDatasetField_ODBC() = default;

    CMDatasetField_ODBC* copy() const override;
    CMDatasetFieldType type() const override;

    bool isBinaryType() const { return sqlType == -2 || sqlType == -3 || sqlType == -4; }

    // From the ODBC column descriptors.
    bool autoIncrement = false;
    std::uint8_t nullable = 2;  // SQL_NULLABLE_UNKNOWN
    std::int64_t precision = 0;
    std::int64_t scale = 0;
    std::int16_t sqlType = 0;
    std::int16_t cType = 99;  // SQL_C_DEFAULT
    bool isUnsigned = true;
    std::int64_t length = 0;
    std::int64_t octetLength = 0;

protected:
    CMDatasetField_ODBC(const CMDatasetField_ODBC& other) = default;
};
