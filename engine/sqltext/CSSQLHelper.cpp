// Quoting and escaping of SQL text per database kind, and the termination of statement lists.
#include "engine/sqltext/CSSQLHelper.h"

#include <libpq-fe.h>

#include <memory>

#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

bool isLowerLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool isLetter(unsigned char c) { return isLowerLetter(c) || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The text between an opening and a closing quote byte, with each doubled closing byte made single; the text
// unchanged when it is not enclosed so.
std::string unquoteEnclosed(const std::string& text, char open, char close) {
    if (text.size() < 2 || text.front() != open || text.back() != close) {
        return text;
    }
    const std::string doubled(2, close);
    return replaceAll(text.substr(1, text.size() - 2), doubled, std::string(1, close));
}

struct LibpqText {
    void operator()(unsigned char* text) const { PQfreemem(text); }
};
using LibpqOutput = std::unique_ptr<unsigned char, LibpqText>;

}  // namespace

// ---- the base

std::string CSSQLHelper::quoteIdentifier(const std::string& text, int /*serverVersion*/) { return text; }
std::string CSSQLHelper::unquoteIdentifier(const std::string& text, int /*serverVersion*/) { return text; }
std::string CSSQLHelper::quoteIdentifierIfNeeded(const std::string& text, int /*serverVersion*/) { return text; }
std::string CSSQLHelper::escapeString(const std::string& text) { return text; }
std::string CSSQLHelper::transformText(const std::string& text) { return text; }
std::string CSSQLHelper::transformTextBase(const std::string& text) { return text; }
std::string CSSQLHelper::escapeByteaText(const std::string& bytes, CMConnSession* /*session*/) { return bytes; }
std::string CSSQLHelper::escapeByteaBuffer(const COBuffer& /*bytes*/, CMConnSession* /*session*/) { return {}; }
bool CSSQLHelper::terminatesLastStatement() { return true; }

CMSQLs* CSSQLHelper::terminateStatements(const CMSQLs& statements, const std::string& terminator) {
    const std::string end = terminator.empty() ? std::string(";") : terminator;
    auto result = std::make_unique<CMSQLs>();
    result->appendNotes(statements.notes());

    // The last statement of the script is the last of the comments, else of the alterations, and so on.
    const CMSQLs::Statements* lists[] = {&statements.dropSQLs(), &statements.createSQLs(), &statements.alterSQLs(),
                                         &statements.comments()};
    const std::string* last = nullptr;
    for (const CMSQLs::Statements* list : lists) {
        if (!list->empty()) {
            last = &list->back();
        }
    }
    const bool terminateLast = terminatesLastStatement();
    auto terminated = [&](const std::string& statement) {
        return (&statement == last && !terminateLast) ? statement : statement + end;
    };
    // A statement that masks a secret keeps its display text, terminated the same way.
    using Add = void (CMSQLs::*)(const std::string&, std::int32_t);
    using AddMasked = void (CMSQLs::*)(const std::string&, const std::string&, std::int32_t);
    auto copyList = [&](const CMSQLs::Statements& list, const CMSQLs::Masks& masks, Add add, AddMasked addMasked) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string text = terminated(list[i]);
            if (i < masks.size() && masks[i]) {
                const bool plain = text.size() == list[i].size();
                (result.get()->*addMasked)(text, plain ? *masks[i] : *masks[i] + end, CMSQLs::kUntagged);
                // The password entry follows its statement, terminator included.
                if (const CMSQLs::PasswordEntry* entry = statements.passwordEntry(list[i])) {
                    CMSQLs::PasswordEntry moved = *entry;
                    if (!plain) moved.after += end;
                    result->addPasswordEntry(text, moved);
                }
            } else {
                (result.get()->*add)(text, CMSQLs::kUntagged);
            }
        }
    };
    copyList(statements.dropSQLs(), statements.dropMasks(), &CMSQLs::addDropSQLWithTag, &CMSQLs::addDropSQLMasked);
    copyList(statements.createSQLs(), statements.createMasks(), &CMSQLs::addCreateSQLWithTag,
             &CMSQLs::addCreateSQLMasked);
    copyList(statements.alterSQLs(), statements.alterMasks(), &CMSQLs::addAlterSQLWithTag,
             &CMSQLs::addAlterSQLMasked);
    for (const std::string& statement : statements.comments()) result->addComment(terminated(statement));
    return result.release();
}

CMSQLs* CSSQLHelper::terminateStatementsDefault(const CMSQLs& statements) { return terminateStatements(statements, ";"); }

bool CSSQLHelper::isKeyword(const std::string& text) const { return m_keywords.count(toUpperString(text)) != 0; }

// ---- PostgreSQL

CSSQLHelper_PGSQL::CSSQLHelper_PGSQL() { CMSQLKeywords::initPostgreSQLKeywords(m_keywords); }

std::string CSSQLHelper_PGSQL::quoteIdentifier(const std::string& text, int /*serverVersion*/) {
    return "\"" + replaceAll(text, "\"", "\"\"") + "\"";
}

std::string CSSQLHelper_PGSQL::unquoteIdentifier(const std::string& text, int /*serverVersion*/) {
    return unquoteEnclosed(text, '"', '"');
}

std::string CSSQLHelper_PGSQL::quoteIdentifierIfNeeded(const std::string& text, int serverVersion) {
    if (text.empty()) {
        return text;
    }
    for (unsigned char c : text) {
        if (!isLowerLetter(c) && !isDigit(c) && c != '$' && c != '_') {
            return quoteIdentifier(text, serverVersion);
        }
    }
    if (!isLowerLetter(static_cast<unsigned char>(text.front())) || isKeyword(text)) {
        return quoteIdentifier(text, serverVersion);
    }
    return text;
}

// Quotes doubled, which is what the server needs with standard_conforming_strings on (the default since 9.1).
// Backslashes are left alone: a literal that may hold one is written by quoteStringLiteral_PGSQL, which does not
// depend on that setting.
std::string CSSQLHelper_PGSQL::escapeString(const std::string& text) { return replaceAll(text, "'", "''"); }

std::string CSSQLHelper_PGSQL::escapeByteaText(const std::string& bytes, CMConnSession* session) {
    return escapeBytea(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), session);
}

std::string CSSQLHelper_PGSQL::escapeByteaBuffer(const COBuffer& bytes, CMConnSession* session) {
    return escapeBytea(bytes.data(), bytes.length(), session);
}

std::string CSSQLHelper_PGSQL::escapeBytea(const unsigned char* bytes, std::size_t length, CMConnSession* session) {
    auto* pgSession = dynamic_cast<CMConnSession_PGSQL*>(session);
    PGconn* connection = pgSession != nullptr ? pgSession->nativeConnection : nullptr;
    auto escape = [connection](const unsigned char* from, std::size_t count) {
        std::size_t written = 0;
        static const unsigned char kNothing = 0;
        const unsigned char* source = from != nullptr ? from : &kNothing;
        unsigned char* out = connection != nullptr ? PQescapeByteaConn(connection, source, count, &written)
                                                   : PQescapeBytea(source, count, &written);
        return LibpqOutput(out);
    };

    // The escaping of one backslash tells whether libpq wrote for standard-conforming strings, where the output
    // still needs its backslashes doubled to stand in an E'' literal.
    const unsigned char backslash = 0x5C;
    LibpqOutput probe = escape(&backslash, 1);
    LibpqOutput escaped = escape(bytes, length);
    if (probe == nullptr || escaped == nullptr) {
        ICSErrorCenter* errors = CSAppFactory::instance()->getErrorCenterFactory()->getShared();
        errors->addError("", "Out of memory while escaping binary data.");
        return {};
    }
    const char* probeText = reinterpret_cast<const char*>(probe.get());
    const bool standardConforming =
        isEqualCStringIgnoreCase(probeText, "\\\\") || isEqualCStringIgnoreCase(probeText, "\\x5c");
    std::string text(reinterpret_cast<const char*>(escaped.get()));
    return standardConforming ? replaceAll(text, "\\", "\\\\") : text;
}

std::string quoteStringLiteral_PGSQL(const std::string& text, int serverVersion) {
    const std::string quoted = replaceAll(text, "'", "''");
    if (text.find('\\') == std::string::npos) {
        return "'" + quoted + "'";
    }
    const std::string escaped = replaceAll(quoted, "\\", "\\\\");
    const bool knowsEscapeLiterals = serverVersion < 0 || serverVersion >= 80100;
    return (knowsEscapeLiterals ? "E'" : "'") + escaped + "'";
}

// ---- ODBC

CSSQLHelper_ODBC::CSSQLHelper_ODBC() { CMSQLKeywords::initODBCKeywords(m_keywords); }

std::string CSSQLHelper_ODBC::quoteIdentifier(const std::string& text, int /*serverVersion*/) {
    return "[" + replaceAll(text, "]", "]]") + "]";
}

std::string CSSQLHelper_ODBC::unquoteIdentifier(const std::string& text, int /*serverVersion*/) {
    return unquoteEnclosed(text, '[', ']');
}

std::string CSSQLHelper_ODBC::quoteIdentifierIfNeeded(const std::string& text, int serverVersion) {
    if (!text.empty() && isDigit(static_cast<unsigned char>(text.front()))) {
        return quoteIdentifier(text, serverVersion);
    }
    for (unsigned char c : text) {
        if (!isLetter(c) && !isDigit(c) && c != '#' && c != '@' && c != '_') {
            return quoteIdentifier(text, serverVersion);
        }
    }
    return isKeyword(text) ? quoteIdentifier(text, serverVersion) : text;
}

std::string CSSQLHelper_ODBC::escapeString(const std::string& text) { return replaceAll(text, "'", "''"); }
std::string CSSQLHelper_ODBC::escapeByteaText(const std::string& /*bytes*/, CMConnSession* /*session*/) { return {}; }
std::string CSSQLHelper_ODBC::escapeByteaBuffer(const COBuffer& /*bytes*/, CMConnSession* /*session*/) { return {}; }

CMSQLs* CSSQLHelper_ODBC::terminateStatements(const CMSQLs& statements, const std::string& terminator) {
    return CSSQLHelper::terminateStatements(statements, terminator.empty() ? std::string("\nGO") : terminator);
}

CMSQLs* CSSQLHelper_ODBC::terminateStatementsDefault(const CMSQLs& statements) {
    return terminateStatements(statements, "\nGO");
}

// ---- the factory

ICSSQLHelper* CSSQLHelperFactory::createSQLHelper(int databaseKind) {
    switch (databaseKind) {
        case 2:
            return new CSSQLHelper_PGSQL();
        case 7:
            return new CSSQLHelper_ODBC();
        default:
            return nullptr;
    }
}

ICSSQLHelper* CSSQLHelperFactory::sharedSQLHelper(int databaseKind) {
    return m_shared.get(databaseKind, [this, databaseKind] { return createSQLHelper(databaseKind); });
}
