// Reading the driver manager's diagnostic records.
#include "engine/datasets/ODBCDiagnostics.h"

#include <cctype>

namespace {

constexpr std::size_t kMessageUnits = 4096;

bool isWarningState(const std::string& state) {
    std::string upper;
    for (char c : state) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "01004" || upper == "01S02";
}

}  // namespace

bool readODBCDiagnostics(SQLRETURN returned, SQLSMALLINT handleType, SQLHANDLE handle, std::string& message) {
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    std::string collected;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        CSWideString text(kMessageUnits, u'\0');
        const SQLRETURN got = odbc.SQLGetDiagRecW(handleType, handle, record, state, &native, odbcText(text),
                                                  static_cast<SQLSMALLINT>(kMessageUnits), nullptr);
        if (got != SQL_SUCCESS && got != SQL_SUCCESS_WITH_INFO) {
            if (returned == SQL_SUCCESS_WITH_INFO) return false;
            message = collected;
            return true;
        }
        const std::string stateText = wstringToUTF8(state, 5);
        if (returned == SQL_SUCCESS_WITH_INFO && isWarningState(stateText)) return false;
        collected += "[" + stateText + "] " + wstringToUTF8(text) + " (" + std::to_string(native) + ")\n";
    }
}
