// SQL text helpers: quoting of identifiers, escaping of string and bytea literals and termination of statement
// lists for one database kind. Generated SQL never places a name or a value raw; it goes through the helper of its
// kind.
#pragma once

#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMSQLs;
class COBuffer;

class ICSSQLHelper {
public:
    virtual ~ICSSQLHelper() = default;
    // The server version (-1 when unknown) is accepted by the identifier operations and changes nothing.
    virtual std::string quoteIdentifier(const std::string& text, int serverVersion) = 0;
    virtual std::string unquoteIdentifier(const std::string& text, int serverVersion) = 0;
    // The identifier bare when the dialect allows it, else quoted.
    virtual std::string quoteIdentifierIfNeeded(const std::string& text, int serverVersion) = 0;
    // The text escaped for use between the single quotes of a string literal; no quotes are added.
    virtual std::string escapeString(const std::string& text) = 0;
    virtual std::string transformText(const std::string& text) = 0;
    virtual std::string transformTextBase(const std::string& text) = 0;
    // Bytes (all of them, zero bytes included) escaped for an escape-string literal: callers write the result
    // between "E'" and "'" and add the cast. The session, when it is an open PostgreSQL session, decides the
    // escaping routine.
    virtual std::string escapeByteaText(const std::string& bytes, CMConnSession* session) = 0;
    virtual std::string escapeByteaBuffer(const COBuffer& bytes, CMConnSession* session) = 0;
    // A new list, owned by the caller, with the terminator after every statement but the notes; an empty
    // terminator means the dialect's default.
    virtual CMSQLs* terminateStatements(const CMSQLs& statements, const std::string& terminator) = 0;
    virtual CMSQLs* terminateStatementsDefault(const CMSQLs& statements) = 0;

    std::string quoteIdentifier(const std::string& text) { return quoteIdentifier(text, -1); }
};

// The document database's helper, with the key quoting of its shell notation. No class implements it here.
class ICSSQLHelper_MONGODB : public virtual ICSSQLHelper {
public:
    virtual std::string quoteKey(const std::string& text, int flag) = 0;
};

// `createSQLHelper` makes a new helper for a database kind (2 PostgreSQL, 7 ODBC; null for any other kind) owned by
// the caller; `sharedSQLHelper` hands out one helper per kind that callers never delete.
class ICSSQLHelperFactory : public ICSFactory {
public:
    virtual ICSSQLHelper* createSQLHelper(int databaseKind) = 0;
    virtual ICSSQLHelper* sharedSQLHelper(int databaseKind) = 0;
    // The document database's helper: none in this system.
    virtual ICSSQLHelper_MONGODB* getMongoDBHelper() = 0;
};

