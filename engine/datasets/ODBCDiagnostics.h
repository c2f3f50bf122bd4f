// The driver manager's diagnostic records of a handle as one message: a line "[state] message (native error)" per
// record.
#pragma once

#include <string>

#include "engine/runtime/ODBCLibrary.h"

// Reads the records after a call on the handle returned `returned`. True when they make the outcome an error, with
// `message` then holding the lines. A call that succeeded with information is never an error, and its warnings
// "01004" (truncation) and "01S02" (changed option) end the reading; after a failure they are lines like any other.
bool readODBCDiagnostics(SQLRETURN returned, SQLSMALLINT handleType, SQLHANDLE handle, std::string& message);
