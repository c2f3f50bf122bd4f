// SQL text helpers: quoting of identifiers and escaping of string literals for one database kind. Generated SQL
// never places a name or a value raw; it goes through the helper of its kind.
#pragma once

#include <string>

#include "engine/runtime/ICSAppFactory.h"

class ICSSQLHelper {
public:
    virtual ~ICSSQLHelper() = default;
    // The identifier quoted for the dialect. The server version (-1 when unknown) does not change the result.
    virtual std::string quoteIdentifier(const std::string& text, int serverVersion) = 0;
    // The text escaped for use between the single quotes of a string literal; no quotes are added.
    virtual std::string escapeString(const std::string& text) = 0;

    std::string quoteIdentifier(const std::string& text) { return quoteIdentifier(text, -1); }
};

// The document database's helper, with the key quoting of its shell notation. No class implements it here.
class ICSSQLHelper_MONGODB : public virtual ICSSQLHelper {
public:
    virtual std::string quoteKey(const std::string& text, int flag) = 0;
};

// `create` makes a new helper for a database kind (2 PostgreSQL, 7 ODBC; null for any other kind) owned by the
// caller; `getShared` hands out one helper per kind that callers never delete.
class ICSSQLHelperFactory : public ICSFactory {
public:
    virtual ICSSQLHelper* create(int databaseKind) = 0;
    virtual ICSSQLHelper* getShared(int databaseKind) = 0;
    // The document database's helper: none in this system.
    virtual ICSSQLHelper_MONGODB* getMongoDBHelper() = 0;
};
