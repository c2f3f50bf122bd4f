// The keyword sets that decide whether the SQL text helpers put an identifier in quotes.
#pragma once

#include <set>
#include <string>

// Entries are upper-case ASCII, ordered byte-wise; a lookup upper-cases the ASCII letters of the identifier first.
using KeywordSet = std::set<std::string>;

class CMSQLKeywords {
public:
    virtual ~CMSQLKeywords() = default;

    // Empties the set, then fills it with the PostgreSQL words (728 entries).
    static void initPostgreSQLKeywords(KeywordSet& set);
    // Empties the set: ODBC sources quote by characters alone.
    static void initODBCKeywords(KeywordSet& set);
};
