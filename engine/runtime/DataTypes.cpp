// Default lengths, categories of type names and BFILE locator texts.
#include "engine/runtime/DataTypes.h"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

struct CategoryRow {
    std::initializer_list<std::string_view> names;
    std::int32_t category;
};

// The first row naming the type decides; a type in no row gets the fallback.
std::int32_t lookUpCategory(std::string_view name, std::initializer_list<CategoryRow> rows, std::int32_t fallback) {
    for (const CategoryRow& row : rows)
        for (std::string_view candidate : row.names)
            if (candidate == name) return row.category;
    return fallback;
}

std::int32_t mysqlCategory(std::string_view name) {
    return lookUpCategory(
        name,
        {{{"tinyint", "smallint", "mediumint", "int", "integer", "bigint", "bit"}, kDataTypeMySQLInteger},
         {{"real", "double", "float", "decimal", "numeric"}, kDataTypeMySQLReal},
         {{"date", "time", "datetime"}, kDataTypeMySQLDateTime},
         {{"tinyblob", "blob", "mediumblob", "longblob"}, kDataTypeMySQLBlob},
         {{"tinytext", "text", "mediumtext", "longtext"}, kDataTypeMySQLText},
         {{"set"}, kDataTypeMySQLSet},
         {{"enum"}, kDataTypeMySQLEnum},
         {{"timestamp"}, kDataTypeMySQLTimestamp},
         {{"binary", "varbinary"}, kDataTypeMySQLBinary}},
        kDataTypeMySQLOther);
}

}  // namespace

bool defaultLengthAndScaleForType(std::int32_t serverType, const std::string& typeName, std::int32_t& length,
                                  std::int32_t& scale) {
    length = 0;
    scale = 0;
    if (serverType != DatabaseType::PostgreSQL) return false;
    const std::string name = toLowerString(typeName);
    for (std::string_view plain : {"bool", "date", "float4", "float8", "int2", "int4", "int8", "numeric", "text",
                                   "time", "time with time zone", "timestamp", "timestamp with time zone"})
        if (name == plain) return true;
    for (std::string_view sized : {"bytea", "char", "varchar"}) {
        if (name == sized) {
            length = 255;
            return true;
        }
    }
    return false;
}

std::int32_t dataTypeCategory(const std::string& typeName, std::int32_t serverType) {
    switch (serverType) {
        case DatabaseType::MySQL:
            return mysqlCategory(typeName);
        case DatabaseType::MariaDB:
            return mysqlCategory(typeName) + kDataTypeMariaDBOffset;
        case DatabaseType::PostgreSQL:
            return lookUpCategory(
                typeName,
                {{{"int2", "int4", "int8", "serial", "bigserial", "float4", "float8"}, kDataTypePGSQLNumber},
                 {{"numeric"}, kDataTypePGSQLNumeric},
                 {{"text", "bytea"}, kDataTypePGSQLLarge}},
                kDataTypePGSQLOther);
        case DatabaseType::Oracle:
            return lookUpCategory(toLowerString(typeName),
                                  {{{"number", "numeric", "decimal", "integer", "int", "smallint", "float",
                                     "double precision", "real", "binary_double", "binary_float"},
                                    kDataTypeORANumber},
                                   {{"blob", "clob", "nclob", "bfile", "raw", "long raw", "long"}, kDataTypeORALarge},
                                   {{"date", "interval day to second", "interval year to month", "timestamp",
                                     "timestamp with time zone", "timestamp with local time zone"},
                                    kDataTypeORADateTime}},
                                  kDataTypeORAOther);
        case DatabaseType::SQLite:
            return lookUpCategory(toLowerString(typeName),
                                  {{{"integer", "real"}, kDataTypeORANumber}, {{"blob"}, kDataTypeORALarge}},
                                  kDataTypeORAOther);
        case DatabaseType::SQLServer:
            return lookUpCategory(toLowerString(typeName),
                                  {{{"bigint", "bit", "decimal", "int", "money", "numeric", "smallint", "smallmoney",
                                     "tinyint", "float", "real"},
                                    kDataTypeMSSQLNumber},
                                   {{"binary", "image", "varbinary"}, kDataTypeMSSQLBinary},
                                   {{"cursor", "hierarchyid", "sql_variant", "table", "timestamp", "uniqueidentifier",
                                     "xml", "xml column_set for all_sparse_columns"},
                                    kDataTypeMSSQLSpecial},
                                   {{"date", "datetime2", "datetime", "datetimeoffset", "smalldatetime", "time"},
                                    kDataTypeMSSQLDateTime}},
                                  kDataTypeMSSQLOther);
        default:
            return kDataTypeMySQLOther;
    }
}

std::string bfileLocatorText(const std::string& directory, const std::string& fileName) {
    return "[BFILE] (" + directory + ", " + fileName + ")";
}

void parseBfileLocator(const std::string& text, std::string& directory, std::string& fileName) {
    directory.clear();
    fileName.clear();
    if (!containsStringIgnoreCase(text, "[BFILE]")) return;
    const auto open = text.find('(');
    if (open == std::string::npos) return;
    const auto separator = text.find(", ", open + 1);
    if (separator == std::string::npos) return;
    const auto close = text.find(')', separator + 2);
    if (close == std::string::npos) return;
    directory = text.substr(open + 1, separator - open - 1);
    fileName = text.substr(separator + 2, close - separator - 2);
}
