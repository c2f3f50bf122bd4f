// Opening the ODBC driver manager and resolving its entry points; UTF-8 and UTF-16 conversions.
#include "engine/runtime/ODBCLibrary.h"

#include "engine/runtime/CORuntimeLibrary.h"

#include <algorithm>
#include <cstdio>

namespace {

// Loaded and unloaded on the main thread at start-up and termination, while no ODBC work runs.
CORuntimeLibrary g_library;
STODBCEntryPoints g_entryPoints;

template <class Entry>
void resolve(Entry& entry, const char* name) {
    g_library.resolve(entry, name);
}

constexpr char32_t kReplacement = 0xFFFD;

void appendUTF8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

const STODBCEntryPoints& odbcEntryPoints() { return g_entryPoints; }

bool loadODBCLibrary(const char* path) {
    bool opened = false;
    std::string error;
    if (!g_library.load(path, opened, error)) {
        std::printf("%s", error.c_str());
        return false;
    }
    if (!opened) return true;
    STODBCEntryPoints& e = g_entryPoints;
    resolve(e.SQLAllocHandle, "SQLAllocHandle");
    resolve(e.SQLBindCol, "SQLBindCol");
    resolve(e.SQLCancel, "SQLCancel");
    resolve(e.SQLCloseCursor, "SQLCloseCursor");
    resolve(e.SQLColAttributeW, "SQLColAttributeW");
    resolve(e.SQLColumnsW, "SQLColumnsW");
    resolve(e.SQLDisconnect, "SQLDisconnect");
    resolve(e.SQLDriverConnectW, "SQLDriverConnectW");
    resolve(e.SQLEndTran, "SQLEndTran");
    resolve(e.SQLExecDirectW, "SQLExecDirectW");
    resolve(e.SQLFetch, "SQLFetch");
    resolve(e.SQLFetchScroll, "SQLFetchScroll");
    resolve(e.SQLForeignKeysW, "SQLForeignKeysW");
    resolve(e.SQLFreeHandle, "SQLFreeHandle");
    resolve(e.SQLGetData, "SQLGetData");
    resolve(e.SQLGetDiagRecW, "SQLGetDiagRecW");
    resolve(e.SQLGetDiagFieldW, "SQLGetDiagFieldW");
    resolve(e.SQLGetInfo, "SQLGetInfo");
    resolve(e.SQLBindParameter, "SQLBindParameter");
    resolve(e.SQLMoreResults, "SQLMoreResults");
    resolve(e.SQLNumResultCols, "SQLNumResultCols");
    resolve(e.SQLPrimaryKeysW, "SQLPrimaryKeysW");
    resolve(e.SQLRowCount, "SQLRowCount");
    resolve(e.SQLSetConnectAttrW, "SQLSetConnectAttrW");
    resolve(e.SQLSetEnvAttr, "SQLSetEnvAttr");
    resolve(e.SQLSetStmtAttrW, "SQLSetStmtAttrW");
    resolve(e.SQLTablesW, "SQLTablesW");
    resolve(e.SQLDataSourcesW, "SQLDataSourcesW");
    resolve(e.SQLSetPos, "SQLSetPos");
    return true;
}

void unloadODBCLibrary() { g_library.unload(); }

bool isODBCLibraryLoaded() { return g_library.isLoaded(); }

bool odbcEntryPointsComplete() {
    const STODBCEntryPoints& e = g_entryPoints;
    return g_library.isLoaded() && e.SQLAllocHandle && e.SQLBindCol && e.SQLCancel && e.SQLColAttributeW &&
           e.SQLColumnsW && e.SQLDisconnect && e.SQLDriverConnectW && e.SQLEndTran && e.SQLExecDirectW &&
           e.SQLFetchScroll && e.SQLForeignKeysW && e.SQLFreeHandle && e.SQLGetData && e.SQLGetDiagRecW &&
           e.SQLGetInfo && e.SQLMoreResults && e.SQLNumResultCols && e.SQLPrimaryKeysW && e.SQLRowCount &&
           e.SQLSetConnectAttrW && e.SQLSetEnvAttr && e.SQLSetStmtAttrW && e.SQLTablesW && e.SQLSetPos;
}

int odbcLibraryLoadCount() { return g_library.loadCount(); }

std::string wstringToUTF8(const SQLWCHAR* text, std::size_t units) {
    std::string out;
    if (text == nullptr) return out;
    out.reserve(units);
    for (std::size_t i = 0; i < units && text[i] != 0; ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const char32_t low = i + 1 < units ? text[i + 1] : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
            appendUTF8(out, kReplacement);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            appendUTF8(out, kReplacement);
        } else {
            appendUTF8(out, unit);
        }
    }
    return out;
}

std::string wstringToUTF8(const CSWideString& text) {
    return wstringToUTF8(reinterpret_cast<const SQLWCHAR*>(text.data()), text.size());
}

CSWideString utf8ToWString(const std::string& text) {
    CSWideString out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && bytes[i] != 0) {
        const unsigned char lead = bytes[i];
        std::size_t extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        std::size_t taken = 1;
        bool valid = true;
        for (; taken <= extra; ++taken) {
            if (i + taken >= size || (bytes[i + taken] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (bytes[i + taken] & 0x3F);
        }
        if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += static_cast<char16_t>(kReplacement);
            i += valid ? taken : std::max<std::size_t>(taken, 1);
            continue;
        }
        i += taken;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}
