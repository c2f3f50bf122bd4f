// The SQL text helpers of PostgreSQL and ODBC over a common base, their factory, and the one builder of
// PostgreSQL string literals.
#pragma once

#include <cstddef>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/sqltext/CMSQLKeywords.h"

// The defaults: every text is returned unchanged, bytea escaping gives nothing, and statement lists are terminated
// with ";".
class CSSQLHelper : public virtual ICSSQLHelper {
public:
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override;
    std::string unquoteIdentifier(const std::string& text, int serverVersion) override;
    std::string quoteIdentifierIfNeeded(const std::string& text, int serverVersion) override;
    std::string escapeString(const std::string& text) override;
    std::string transformText(const std::string& text) override;
    std::string transformTextBase(const std::string& text) override;
    std::string escapeByteaText(const std::string& bytes, CMConnSession* session) override;
    std::string escapeByteaBuffer(const COBuffer& bytes, CMConnSession* session) override;
    CMSQLs* terminateStatements(const CMSQLs& statements, const std::string& terminator) override;
    CMSQLs* terminateStatementsDefault(const CMSQLs& statements) override;
    // Whether the last statement of a script gets the terminator too.
    virtual bool terminatesLastStatement();

protected:
    bool isKeyword(const std::string& text) const;

    KeywordSet m_keywords;
};

// Identifiers between double quotes with inner double quotes doubled, bare where the dialect allows it; literals
// with single quotes doubled; bytea escaped by libpq into the form an escape-string literal expects.
class CSSQLHelper_PGSQL : public CSSQLHelper {
public:
    CSSQLHelper_PGSQL();
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override;
    std::string unquoteIdentifier(const std::string& text, int serverVersion) override;
    std::string quoteIdentifierIfNeeded(const std::string& text, int serverVersion) override;
    std::string escapeString(const std::string& text) override;
    std::string escapeByteaText(const std::string& bytes, CMConnSession* session) override;
    std::string escapeByteaBuffer(const COBuffer& bytes, CMConnSession* session) override;
    // The bytes escaped with the session's libpq connection when it has one, else connection-less, backslashes
    // doubled where libpq wrote them standard-conforming. When libpq gives no output (memory exhausted) an error is
    // recorded in the error centre and the text is empty.
    virtual std::string escapeBytea(const unsigned char* bytes, std::size_t length, CMConnSession* session);
};

// Identifiers between square brackets with "]" doubled; single quotes of literals doubled; statements end with a
// line feed and GO.
class CSSQLHelper_ODBC : public CSSQLHelper {
public:
    CSSQLHelper_ODBC();
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override;
    std::string unquoteIdentifier(const std::string& text, int serverVersion) override;
    std::string quoteIdentifierIfNeeded(const std::string& text, int serverVersion) override;
    std::string escapeString(const std::string& text) override;
    std::string escapeByteaText(const std::string& bytes, CMConnSession* session) override;
    std::string escapeByteaBuffer(const COBuffer& bytes, CMConnSession* session) override;
    CMSQLs* terminateStatements(const CMSQLs& statements, const std::string& terminator) override;
    CMSQLs* terminateStatementsDefault(const CMSQLs& statements) override;
};

class CSSQLHelperFactory final : public ICSSQLHelperFactory {
public:
    ICSSQLHelper* createSQLHelper(int databaseKind) override;
    ICSSQLHelper* sharedSQLHelper(int databaseKind) override;
    ICSSQLHelper_MONGODB* getMongoDBHelper() override { return nullptr; }

private:
    CSSharedInstancePerKind<ICSSQLHelper, 2, 7> m_shared;
};

// A PostgreSQL string literal of the text, safe whatever the server's standard_conforming_strings says: '…' with
// quotes doubled when the text holds no backslash; otherwise E'…' with quotes and backslashes doubled (servers
// before 8.1, which know no E'' literals but always read backslashes as escapes: '…' with both doubled). A server
// version of -1 (unknown) counts as a current server.
std::string quoteStringLiteral_PGSQL(const std::string& text, int serverVersion);
