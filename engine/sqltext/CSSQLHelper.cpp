// Quoting and escaping of SQL text per database kind.
#include "engine/sqltext/CSSQLHelper.h"

#include <libpq-fe.h>

#include <vector>

#include "engine/runtime/StringTransform.h"

std::string CSSQLHelper::quoteIdentifier(const std::string& text, int /*serverVersion*/) { return text; }

std::string CSSQLHelper::escapeString(const std::string& text) { return text; }

std::string CSSQLHelper_PGSQL::quoteIdentifier(const std::string& text, int /*serverVersion*/) {
    return "\"" + replaceAll(text, "\"", "\"\"") + "\"";
}

std::string CSSQLHelper_PGSQL::escapeString(const std::string& text) {
    // libpq's connection-less escaping doubles quotes (and backslashes while strings are not standard
    // conforming); the output area holds the worst case of every byte doubled.
    std::vector<char> escaped(text.size() * 2 + 1);
    size_t length = PQescapeString(escaped.data(), text.data(), text.size());
    return std::string(escaped.data(), length);
}

std::string CSSQLHelper_ODBC::quoteIdentifier(const std::string& text, int /*serverVersion*/) {
    return "[" + replaceAll(text, "]", "]]") + "]";
}

std::string CSSQLHelper_ODBC::escapeString(const std::string& text) { return replaceAll(text, "'", "''"); }

ICSSQLHelper* CSSQLHelperFactory::create(int databaseKind) {
    switch (databaseKind) {
        case 2:
            return new CSSQLHelper_PGSQL();
        case 7:
            return new CSSQLHelper_ODBC();
        default:
            return nullptr;
    }
}

ICSSQLHelper* CSSQLHelperFactory::getShared(int databaseKind) {
    return m_shared.get(databaseKind, [this, databaseKind] { return create(databaseKind); });
}
