// Column data types as texts: default lengths for import targets, a coarse category of a type name per
// database kind, and Oracle BFILE locator texts.
#pragma once

#include <cstdint>
#include <string>

// The length and scale the import gives a PostgreSQL target column of a known type (names compared ignoring
// ASCII case). Both outputs are set to 0 first; false for an unknown type or another database kind.
bool defaultLengthAndScaleForType(std::int32_t serverType, const std::string& typeName, std::int32_t& length,
                                  std::int32_t& scale);

// Categories of type names per database kind (MySQL 0-9, MariaDB 10-19, PostgreSQL 20-24, Oracle and SQLite
// 25-28, SQL Server 29-33); 2 for a kind without categories.
enum DataTypeCategory : std::int32_t {
    kDataTypeMySQLInteger = 0,
    kDataTypeMySQLReal = 1,
    kDataTypeMySQLOther = 2,
    kDataTypeMySQLDateTime = 3,
    kDataTypeMySQLBlob = 4,
    kDataTypeMySQLText = 5,
    kDataTypeMySQLSet = 6,
    kDataTypeMySQLEnum = 7,
    kDataTypeMySQLTimestamp = 8,
    kDataTypeMySQLBinary = 9,
    kDataTypeMariaDBOffset = 10,
    kDataTypePGSQLNumber = 20,
    kDataTypePGSQLNumeric = 21,
    kDataTypePGSQLOther = 22,
    kDataTypePGSQLLarge = 24,
    kDataTypeORANumber = 25,
    kDataTypeORAOther = 26,
    kDataTypeORADateTime = 27,
    kDataTypeORALarge = 28,
    kDataTypeMSSQLNumber = 29,
    kDataTypeMSSQLOther = 30,
    kDataTypeMSSQLSpecial = 31,
    kDataTypeMSSQLDateTime = 32,
    kDataTypeMSSQLBinary = 33,
};

// MySQL, MariaDB and PostgreSQL names match exactly (lower case); Oracle, SQLite and SQL Server names are
// lower-cased first. SQLite shares the Oracle codes.
std::int32_t dataTypeCategory(const std::string& typeName, std::int32_t serverType);

// "[BFILE] (directory, file)".
std::string bfileLocatorText(const std::string& directory, const std::string& fileName);
// Reads a locator text back; both outputs are cleared first and stay empty when the text holds no "[BFILE]"
// (ignoring case) or lacks its parts.
void parseBfileLocator(const std::string& text, std::string& directory, std::string& fileName);
