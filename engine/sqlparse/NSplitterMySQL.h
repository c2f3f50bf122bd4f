// The MySQL and MariaDB statement splitter: a statement ends at the delimiter in force (";" until a DELIMITER
// command line changes it); while it is ";", a ";" inside the compound block of a CREATE statement (BEGIN ... END
// with nested IF, CASE, LOOP, REPEAT and WHILE) ends nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sqlparse/NSplitter.h"

// One delimiter definition: its text (never empty) and the offset in the whole text from which it applies (0 for
// the delimiter handed in by the caller).
struct DelimiterRecord {
    std::string text;
    std::int64_t position;
};

// The block events the cutter reports: 1 CREATE, 2 BEGIN, 3 IF, 4 THEN, 5 NOT EXISTS, 6 CASE, LOOP, REPEAT or
// WHILE, 7 END, 8 a ";" inside a block.
enum MySQLBlockEvent : int {
    kMySQLCreate = 1,
    kMySQLBegin = 2,
    kMySQLIf = 3,
    kMySQLThen = 4,
    kMySQLNotExists = 5,
    kMySQLOpener = 6,
    kMySQLEnd = 7,
    kMySQLInnerDelimiter = 8,
};

class NSplitterMySQL final : public NSplitter {
public:
    NSplitterMySQL() = default;
    ~NSplitterMySQL() override = default;

    void split(const char* text, std::int64_t len, std::int64_t start) override;
    // Ignores a null or empty text; otherwise the definition applies from `position` on.
    void setDelimiter(const char* text, std::int64_t position) override;
    // The newest definition, or ";".
    const char* currentDelimiter() const override;

    // The block state machine the cutter drives.
    void onBlockKeyword(int event);
    bool isInPotentialPLSQLBlock() const { return m_potentialBlock; }
    bool isInPLSQLBlock() const { return m_inBlock; }
    bool isInVariableDef() const { return m_inVariableDef; }
    void setInVariableDef(bool flag) { m_inVariableDef = flag; }
    bool isInSQLStmt() const { return m_inSQLStmt; }
    void setInSQLStmt(bool flag) { m_inSQLStmt = flag; }
    std::int64_t bracketDepth() const { return m_bracketDepth; }
    void incBracketDepth() { ++m_bracketDepth; }
    void decBracketDepth() { --m_bracketDepth; }
    std::int64_t sqlStmtDepth() const { return m_sqlStmtDepth; }
    void setSqlStmtDepth(std::int64_t depth) { m_sqlStmtDepth = depth; }

private:
    void resetStatement();
    bool delimiterIsSemicolon() const;

    std::vector<DelimiterRecord> m_delimiters;
    int m_blockEvent = 0;
    std::vector<int> m_blockStack;
    bool m_potentialBlock = false;
    bool m_inBlock = false;
    bool m_ifPending = false;
    bool m_inVariableDef = false;
    bool m_inSQLStmt = false;
    std::int64_t m_bracketDepth = 0;
    std::int64_t m_sqlStmtDepth = 0;
};
