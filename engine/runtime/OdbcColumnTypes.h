// What an import from an ODBC source needs of the SQL type codes the source reports for its columns: the column
// type to create in the target database and the kind of value to fetch. Target kinds: 1 MySQL, 2 PostgreSQL,
// 3 Oracle, 4 SQLite, 5 SQL Server, 6 MariaDB; the server version is the target's version number (80300 for 8.3).
#pragma once

#include <cstdint>
#include <string>

// The target's column type for the ODBC type. `length` and `scale` come in as the source column's size and decimal
// digits and go out as the type's length and scale (0 where the type takes none); a target kind outside 1 to 6
// gives an empty name.
void odbcColumnTypeName(int targetKind, std::uint32_t serverVersion, std::int16_t odbcType, std::string& name,
                        std::uint64_t& length, std::int16_t& scale);
// The target's type for long text, whatever the ODBC type.
void odbcLongTextTypeName(int targetKind, std::uint32_t serverVersion, std::int16_t odbcType, std::string& name,
                          std::uint64_t& length, std::int16_t& scale);
// 0 bit, 1 small integers, 2 big integer, 3 float, 4 exact and double numbers, 5 date, 6 time, 8 timestamp,
// 10 binary, 9 everything else (text included).
int odbcValueKind(std::int16_t odbcType);
