// The splitter service: splits an SQL text into statement ranges for a connection type, picks statements by index
// or offset, and carries the MySQL delimiter and the SQL Server batch-separator mode between calls through the
// caller's result record. It keeps no state; each request makes and frees its own splitter.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/runtime/ICSAppFactory.h"

class CMSQLSplitterResult;

class ICSSQLSplitter {
public:
    virtual ~ICSSQLSplitter() = default;
    // `splitWithDelimiter` with an empty delimiter.
    virtual void split(int connectionType, const char* text, std::int64_t length, CMSQLSplitterResult* result) = 0;
    // Connection types 1 to 6 and 8 are split (MariaDB as MySQL, MongoDB with its own splitter); any other type
    // changes nothing. For MySQL and MariaDB the delimiter, when not empty, replaces the one the result carries.
    virtual void splitWithDelimiter(int connectionType, const char* text, std::int64_t length,
                                    const std::string& delimiter, CMSQLSplitterResult* result) = 0;
    // The bytes of statement `index`, trimmed of blanks, tabs and line ends when asked; empty for a null or empty
    // text or an index past the end.
    virtual std::string statementText(const char* text, const CMSQLSplitterResult* result, std::size_t index,
                                      bool trim) = 0;
    // The (start, length) of the statement at an offset; {0, 0} when there is none. In nearest mode the position
    // right after a statement, a gap after it and everything past the last statement belong to the statement
    // before, and an offset before the first statement to the first one.
    virtual std::pair<std::uint64_t, std::uint64_t> statementRange(const CMSQLSplitterResult* result,
                                                                   std::int64_t offset, bool nearest) = 0;
};

class CSSQLSplitter final : public ICSSQLSplitter {
public:
    void split(int connectionType, const char* text, std::int64_t length, CMSQLSplitterResult* result) override;
    void splitWithDelimiter(int connectionType, const char* text, std::int64_t length, const std::string& delimiter,
                            CMSQLSplitterResult* result) override;
    std::string statementText(const char* text, const CMSQLSplitterResult* result, std::size_t index,
                              bool trim) override;
    std::pair<std::uint64_t, std::uint64_t> statementRange(const CMSQLSplitterResult* result, std::int64_t offset,
                                                           bool nearest) override;
};

class ICSSQLSplitterFactory : public ICSFactory {
public:
    // A new splitter service, owned by the caller.
    virtual ICSSQLSplitter* create() = 0;
};

// Keeps no pointer back to the application factory.
class CSSQLSplitterFactory final : public ICSSQLSplitterFactory {
public:
    ICSSQLSplitter* create() override { return new CSSQLSplitter(); }
};

// The splitter dialect of a connection type: 1 to 5 to themselves, MariaDB (6) to MySQL, MongoDB (8) to 6; 0 for
// a type that is never split (7 and anything else).
int splitterDialectOfConnectionType(int connectionType);
