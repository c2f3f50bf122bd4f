// The display text of a PostgreSQL column's data type, as the table-structure report prints it.
#pragma once

#include <string>

class CMTableField_PGSQL;

// The type of a PostgreSQL column as the table-structure report prints it: the server's type text with its length
// or precision, "[]" per array dimension and, unless omitted, the column's collation; a user-defined type as its
// quoted schema and name. Empty when the column has no server above it or the server is not PostgreSQL.
std::string fieldTypeDisplayText(const CMTableField_PGSQL* column, bool omitCollation);
