// The ODBC driver manager, opened at run time: its entry points in one process-wide table through which every ODBC
// call goes, the load count, and the conversions between UTF-8 and the driver manager's wide text (16-bit
// UTF-16 code units in unixODBC). Include only where ODBC is called: it brings the ODBC headers.
#pragma once

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

struct STODBCEntryPoints {
    decltype(&::SQLAllocHandle) SQLAllocHandle = nullptr;
    decltype(&::SQLBindCol) SQLBindCol = nullptr;
    decltype(&::SQLCancel) SQLCancel = nullptr;
    decltype(&::SQLCloseCursor) SQLCloseCursor = nullptr;
    decltype(&::SQLColAttributeW) SQLColAttributeW = nullptr;
    decltype(&::SQLColumnsW) SQLColumnsW = nullptr;
    decltype(&::SQLDisconnect) SQLDisconnect = nullptr;
    decltype(&::SQLDriverConnectW) SQLDriverConnectW = nullptr;
    decltype(&::SQLEndTran) SQLEndTran = nullptr;
    decltype(&::SQLExecDirectW) SQLExecDirectW = nullptr;
    decltype(&::SQLFetch) SQLFetch = nullptr;
    decltype(&::SQLFetchScroll) SQLFetchScroll = nullptr;
    decltype(&::SQLForeignKeysW) SQLForeignKeysW = nullptr;
    decltype(&::SQLFreeHandle) SQLFreeHandle = nullptr;
    decltype(&::SQLGetData) SQLGetData = nullptr;
    decltype(&::SQLGetDiagRecW) SQLGetDiagRecW = nullptr;
    decltype(&::SQLGetDiagFieldW) SQLGetDiagFieldW = nullptr;
    decltype(&::SQLGetInfo) SQLGetInfo = nullptr;
    decltype(&::SQLBindParameter) SQLBindParameter = nullptr;
    decltype(&::SQLMoreResults) SQLMoreResults = nullptr;
    decltype(&::SQLNumResultCols) SQLNumResultCols = nullptr;
    decltype(&::SQLPrimaryKeysW) SQLPrimaryKeysW = nullptr;
    decltype(&::SQLRowCount) SQLRowCount = nullptr;
    decltype(&::SQLSetConnectAttrW) SQLSetConnectAttrW = nullptr;
    decltype(&::SQLSetEnvAttr) SQLSetEnvAttr = nullptr;
    decltype(&::SQLSetStmtAttrW) SQLSetStmtAttrW = nullptr;
    decltype(&::SQLTablesW) SQLTablesW = nullptr;
    decltype(&::SQLDataSourcesW) SQLDataSourcesW = nullptr;
    // Positions the cursor on one row of a rowset, so that a value the driver cut short is read again whole.
    decltype(&::SQLSetPos) SQLSetPos = nullptr;
};

// The table; read only while the library is loaded. An entry the library does not export stays null.
const STODBCEntryPoints& odbcEntryPoints();

// Loads the driver manager (or counts one more use of the loaded one, whatever the path); false, after printing
// the loader's error text, when it cannot be opened.
bool loadODBCLibrary(const char* path);
// Counts one use less and closes the library when none is left (also when none was counted).
void unloadODBCLibrary();
bool isODBCLibraryLoaded();
// True while loaded with every entry point the connection and the dataset call.
bool odbcEntryPointsComplete();
int odbcLibraryLoadCount();
// The driver manager's library on this system.
inline constexpr const char* kODBCLibraryPath = "libodbc.so.2";

// The driver manager's wide text.
using CSWideString = std::u16string;
// Wide text up to its first zero unit to UTF-8; an unpaired surrogate becomes U+FFFD. Nothing is printed.
std::string wstringToUTF8(const CSWideString& text);
std::string wstringToUTF8(const SQLWCHAR* text, std::size_t units);
// UTF-8 up to its first zero byte to wide text; a byte sequence that is no UTF-8 becomes U+FFFD.
CSWideString utf8ToWString(const std::string& text);
// The wide text as the driver manager's pointer type (the same 16-bit units).
inline SQLWCHAR* odbcText(CSWideString& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }
