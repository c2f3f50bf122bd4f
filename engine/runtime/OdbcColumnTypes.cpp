// ODBC column types by target database kind.
#include "engine/runtime/OdbcColumnTypes.h"

namespace {

enum : std::int16_t {
    kChar = 1, kNumeric = 2, kDecimal = 3, kInteger = 4, kSmallInt = 5, kFloat = 6, kReal = 7, kDouble = 8,
    kDate = 9, kTime = 10, kTimestamp = 11, kVarChar = 12, kTypeDate = 91, kTypeTime = 92, kTypeTimestamp = 93,
    kLongVarChar = -1, kBinary = -2, kVarBinary = -3, kLongVarBinary = -4, kBigInt = -5, kTinyInt = -6, kBit = -7,
    kWChar = -8, kWVarChar = -9, kWLongVarChar = -10, kGuid = -11,
};

constexpr std::uint64_t kPostgresTextLimit = 10485760;
constexpr std::uint64_t kSqlServerBinaryLimit = 8000;
constexpr std::uint32_t kSqlServer2008 = 10000000;

// What the result takes of the source column.
struct Result {
    const char* name;
    enum Size { None, Length, LengthScale, Fixed } size = None;
    std::uint64_t fixed = 0;
};

Result bare(const char* name) { return {name}; }
Result withLength(const char* name) { return {name, Result::Length}; }
Result withScale(const char* name) { return {name, Result::LengthScale}; }
Result fixed(const char* name, std::uint64_t length) { return {name, Result::Fixed, length}; }

Result mysql(std::int16_t type) {
    switch (type) {
        case kChar: case kWChar: return withLength("char");
        case kNumeric: case kDecimal: return withScale("decimal");
        case kInteger: return bare("int");
        case kSmallInt: return bare("smallint");
        case kFloat: return bare("float");
        case kReal: case kDouble: return bare("double");
        case kDate: case kTypeDate: return bare("date");
        case kTime: case kTypeTime: return bare("time");
        case kTimestamp: case kTypeTimestamp: return bare("timestamp");
        case kVarChar: case kWVarChar: return withLength("varchar");
        case kBinary: case kVarBinary: case kLongVarBinary: return withLength("blob");
        case kBigInt: return bare("bigint");
        case kTinyInt: case kBit: return bare("tinyint");
        case kGuid: return fixed("varchar", 255);
        default: return bare("longtext");  // long texts and every other code
    }
}

Result postgres(std::int16_t type, std::uint32_t version, std::uint64_t length) {
    const bool tooLong = length > kPostgresTextLimit;
    switch (type) {
        case kChar: case kWChar: return tooLong ? bare("text") : withLength("char");
        case kVarChar: case kWVarChar: return tooLong ? bare("text") : withLength("varchar");
        case kNumeric: case kDecimal: return withScale("numeric");
        case kInteger: case kTinyInt: return bare("int4");
        case kSmallInt: return bare("int2");
        case kFloat: return bare("float4");
        case kReal: case kDouble: return bare("float8");
        case kDate: case kTypeDate: return bare("date");
        case kTime: case kTypeTime: return bare("time");
        case kTimestamp: case kTypeTimestamp: return bare("timestamp");
        case kBinary: case kVarBinary: case kLongVarBinary: return bare("bytea");
        case kBigInt: return bare("int8");
        case kBit: return bare("bool");
        case kGuid: return version >= 80300 ? bare("uuid") : fixed("varchar", 255);
        default: return bare("text");
    }
}

Result oracle(std::int16_t type, std::uint32_t version, std::int16_t scale) {
    switch (type) {
        case kChar: return withLength("NCHAR");
        case kWChar: return withLength("CHAR");
        case kNumeric: case kDecimal: return withScale("NUMBER");
        case kInteger: case kTinyInt: return fixed("NUMBER", 10);
        case kSmallInt: case kBit: return fixed("NUMBER", 5);
        case kFloat: case kReal: case kDouble: case kBigInt: return bare("NUMBER");
        case kDate: case kTypeDate: case kTime: case kTypeTime: return bare("DATE");
        case kTimestamp: case kTypeTimestamp:
            // The fraction digits of the source become the timestamp's precision.
            return version >= 90000 ? fixed("TIMESTAMP", scale > 0 ? static_cast<std::uint64_t>(scale) : 0)
                                    : fixed("VARCHAR2", 255);
        case kVarChar: return withLength("VARCHAR2");
        case kWVarChar: return withLength("NVARCHAR2");
        case kLongVarChar: return bare("CLOB");
        case kWLongVarChar: return bare("NCLOB");
        case kBinary: case kVarBinary: case kLongVarBinary: return withLength("RAW");
        default: return fixed("VARCHAR2", 255);  // GUID and every other code
    }
}

Result sqlite(std::int16_t type) {
    switch (type) {
        case kNumeric: case kDecimal: return withScale("REAL");
        case kInteger: case kSmallInt: case kBigInt: case kTinyInt: return bare("INTEGER");
        case kFloat: case kReal: case kDouble: return bare("REAL");
        case kBinary: case kVarBinary: case kLongVarBinary: return withLength("BLOB");
        default: return bare("TEXT");
    }
}

Result sqlServer(std::int16_t type, std::uint32_t version, std::uint64_t length) {
    const bool old = version < kSqlServer2008;
    switch (type) {
        case kChar: return withLength("char");
        case kWChar: return withLength("nchar");
        case kNumeric: case kDecimal: return withScale("numeric");
        case kInteger: return bare("int");
        case kSmallInt: return bare("smallint");
        case kFloat: return bare("real");
        case kReal: case kDouble: return bare("float");
        case kDate: case kTypeDate: return bare(old ? "datetime" : "date");
        case kTime: case kTypeTime: return bare(old ? "datetime" : "time");
        case kTimestamp: case kTypeTimestamp: return bare(old ? "datetime" : "datetime2");
        case kVarChar: return withLength("varchar");
        case kWVarChar: return withLength("nvarchar");
        case kLongVarChar: return bare("text");
        case kBinary: return length > kSqlServerBinaryLimit ? bare("image") : withLength("binary");
        case kVarBinary: case kLongVarBinary: return length > kSqlServerBinaryLimit ? bare("image") : withLength("varbinary");
        case kBigInt: return bare("bigint");
        case kTinyInt: case kBit: return fixed("tinyint", 1);
        case kGuid: return bare("uniqueidentifier");
        default: return bare("ntext");  // wide long texts and every other code
    }
}

}  // namespace

void odbcColumnTypeName(int targetKind, std::uint32_t serverVersion, std::int16_t odbcType, std::string& name,
                        std::uint64_t& length, std::int16_t& scale) {
    const std::uint64_t givenLength = length;
    const std::int16_t givenScale = scale;
    name.clear();
    length = 0;
    scale = 0;
    Result result{};
    switch (targetKind) {
        case 1: case 6: result = mysql(odbcType); break;
        case 2: result = postgres(odbcType, serverVersion, givenLength); break;
        case 3: result = oracle(odbcType, serverVersion, givenScale); break;
        case 4: result = sqlite(odbcType); break;
        case 5: result = sqlServer(odbcType, serverVersion, givenLength); break;
        default: return;
    }
    name = result.name;
    switch (result.size) {
        case Result::Length: length = givenLength; break;
        case Result::LengthScale: length = givenLength; scale = givenScale; break;
        case Result::Fixed: length = result.fixed; break;
        case Result::None: break;
    }
}

void odbcLongTextTypeName(int targetKind, std::uint32_t, std::int16_t, std::string& name, std::uint64_t& length,
                          std::int16_t& scale) {
    name.clear();
    length = 0;
    scale = 0;
    switch (targetKind) {
        case 1: case 6: name = "longtext"; break;
        case 2: name = "text"; break;
        case 3: name = "VARCHAR2"; length = 255; break;
        case 4: name = "TEXT"; break;
        case 5: name = "ntext"; break;
        default: break;
    }
}

int odbcValueKind(std::int16_t odbcType) {
    switch (odbcType) {
        case kBit: return 0;
        case kTinyInt: case kSmallInt: case kInteger: return 1;
        case kBigInt: return 2;
        case kFloat: return 3;
        case kNumeric: case kDecimal: case kReal: case kDouble: return 4;
        case kDate: case kTypeDate: return 5;
        case kTime: case kTypeTime: return 6;
        case kTimestamp: case kTypeTimestamp: return 8;
        case kBinary: case kVarBinary: case kLongVarBinary: return 10;
        default: return 9;
    }
}
