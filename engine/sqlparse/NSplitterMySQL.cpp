// The MySQL cutter: a hand-written lexer that tries the token rules in the order of the dialect's cutter grammar
// and reports block keywords to the splitter's state machine.
#include "engine/sqlparse/NSplitterMySQL.h"

#include "engine/sqlparse/CutterLexing.h"

using namespace cutter;

namespace {

bool isCommentStart(unsigned char c) { return c == '#' || c == '-' || c == '/'; }
// ";", "/" or a blank before a word; the start of the text counts as a blank.
bool separatorBefore(const char* text, Pos i) {
    if (i == 0) {
        return true;
    }
    unsigned char c = at(text, i - 1);
    return c == ';' || c == '/' || isBlank(c);
}

class MySQLCutter {
public:
    MySQLCutter(NSplitterMySQL& splitter, const char* text, Pos len) : s(splitter), t(text), n(len) {}

    // Lexes one token at i; answers the position after it and sets `kind` to what was returned: 0 a skipped
    // token, 1 a statement delimiter, 2 a delimiter definition line.
    Pos next(Pos i, int& kind);

private:
    unsigned char c(Pos i) const { return i < n ? at(t, i) : 0; }
    bool blankAt(Pos i) const { return i < n && isBlank(at(t, i)); }
    // Followed by a blank or the start of a comment.
    bool followedByBlankOrComment(Pos i) const { return i < n && (isBlank(at(t, i)) || isCommentStart(at(t, i))); }
    bool followedBySeparator(Pos i, bool paren) const {
        return i < n && (isBlank(at(t, i)) || isCommentStart(at(t, i)) || at(t, i) == ';' || (paren && at(t, i) == '('));
    }
    bool semicolonDelimiter() const { return std::strcmp(s.currentDelimiter(), ";") == 0; }

    Pos delimiterDefine(Pos i);
    Pos identBegin(Pos i);
    Pos keyword(Pos i);
    Pos skipComment(Pos i) const;

    NSplitterMySQL& s;
    const char* t;
    Pos n;
};

// A DELIMITER command line at i, when only blanks stand before i on its line. Answers the position after the
// line, or 0 when there is none here.
Pos MySQLCutter::delimiterDefine(Pos i) {
    for (Pos k = i - 1; k >= 0 && t[k] != '\n'; --k) {
        if (!isBlank(at(t, k))) {
            return 0;
        }
    }
    Pos k = i;
    while (k < n && (t[k] == ' ' || t[k] == '\t')) {
        ++k;
    }
    if (!keywordAt(t, n, k, "DELIMITER")) {
        return 0;
    }
    k += 9;
    while (k < n && (t[k] == ' ' || t[k] == '\t')) {
        ++k;
    }
    Pos word = k;
    while (k < n && !isBlank(at(t, k))) {
        ++k;
    }
    if (k == word) {
        return 0;
    }
    std::string delimiter(t + word, static_cast<std::size_t>(k - word));
    while (k < n && t[k] != '\r' && t[k] != '\n') {
        ++k;
    }
    if (k < n && t[k] == '\r' && k + 1 < n && t[k + 1] == '\n') {
        k += 2;
    } else if (k < n && t[k] == '\n') {
        ++k;
    } else if (k < n) {
        // A lone carriage return is no line end: the definition line has not ended.
        return 0;
    }
    s.setDelimiter(delimiter.c_str(), k);
    return k;
}

Pos MySQLCutter::skipComment(Pos i) const {
    if (c(i) == '#' || (c(i) == '-' && c(i + 1) == '-' && (c(i + 2) == '\t' || c(i + 2) == ' '))) {
        return skipLineComment(t, n, i);
    }
    if (c(i) == '/' && c(i + 1) == '*') {
        return skipBlockComment(t, n, i);
    }
    return 0;
}

// BEGIN with the blanks before it (at i) and what follows it; 0 when none of its three forms fits here.
Pos MySQLCutter::identBegin(Pos i) {
    Pos k = i;
    while (blankAt(k)) {
        ++k;
    }
    if (!keywordAt(t, n, k, "BEGIN")) {
        return 0;
    }
    bool blanksBefore = k > i;
    Pos after = k + 5;
    Pos m = after;
    while (blankAt(m)) {
        ++m;
    }
    bool blanksAfter = m > after;
    bool paren = c(m) == '(';
    bool semicolon = semicolonDelimiter();
    bool p1 = (s.isInPotentialPLSQLBlock() || s.isInPLSQLBlock()) && !s.isInVariableDef() && !s.isInSQLStmt() && semicolon;
    bool p3 = s.isInPotentialPLSQLBlock() && !s.isInPLSQLBlock() && semicolon;
    if (blanksBefore && paren) {
        if (!blanksAfter) {
            return p3 ? m + 1 : 0;
        }
        if (!p1) {
            return 0;
        }
        if (p3) {
            return m + 1;
        }
        s.onBlockKeyword(kMySQLBegin);
        return m;
    }
    if (!p1) {
        return 0;
    }
    if (blanksAfter) {
        s.onBlockKeyword(kMySQLBegin);
        return m;
    }
    if (Pos end = skipComment(after); end != 0) {
        s.onBlockKeyword(kMySQLBegin);
        return end;
    }
    return 0;
}

// The keyword rules that start with a letter, in the grammar's order; 0 when none applies at i.
Pos MySQLCutter::keyword(Pos i) {
    bool inBlock = s.isInPLSQLBlock();
    bool sep = separatorBefore(t, i);
    unsigned char before = i > 0 ? at(t, i - 1) : ' ';
    if (Pos end = identBegin(i); end != 0) {
        return end;
    }
    if (inBlock && sep && keywordAt(t, n, i, "CASE")) {
        if (followedBySeparator(i + 4, true)) {
            s.onBlockKeyword(kMySQLOpener);
        }
        return i + 4;
    }
    if (inBlock && sep && keywordAt(t, n, i, "END")) {
        if (followedBySeparator(i + 3, false)) {
            s.onBlockKeyword(kMySQLEnd);
        }
        return i + 3;
    }
    if (inBlock && keywordAt(t, n, i, "THEN") &&
        (before == ')' || before == '\'' || before == '"' || before == '`' || before == '/' || isBlank(before))) {
        s.setInVariableDef(false);
        if (followedByBlankOrComment(i + 4)) {
            s.onBlockKeyword(kMySQLThen);
        }
        return i + 4;
    }
    if (isBlank(before) && keywordAt(t, n, i, "NOT") && blankAt(i + 3)) {
        Pos k = i + 3;
        while (blankAt(k)) {
            ++k;
        }
        if (keywordAt(t, n, k, "EXISTS")) {
            s.onBlockKeyword(kMySQLNotExists);
            return k + 6;
        }
    }
    if (sep && keywordAt(t, n, i, "IF")) {
        if (followedBySeparator(i + 2, true)) {
            s.onBlockKeyword(kMySQLIf);
        }
        return i + 2;
    }
    bool loopSep = sep || before == ':';
    for (const char* word : {"LOOP", "REPEAT", "WHILE"}) {
        Pos len = static_cast<Pos>(std::strlen(word));
        if (inBlock && loopSep && keywordAt(t, n, i, word)) {
            if (followedBySeparator(i + len, word[0] == 'W')) {
                s.onBlockKeyword(kMySQLOpener);
            }
            return i + len;
        }
    }
    bool sqlSep = before == ';' || before == '(' || before == '/' || isBlank(before);
    if (inBlock && !s.isInSQLStmt() && sqlSep) {
        for (const char* word : {"ALTER", "CREATE", "DELETE", "DROP", "INSERT", "REPLACE", "SELECT", "UPDATE"}) {
            Pos len = static_cast<Pos>(std::strlen(word));
            if (keywordAt(t, n, i, word)) {
                if (followedByBlankOrComment(i + len)) {
                    s.setSqlStmtDepth(s.bracketDepth());
                    s.setInSQLStmt(true);
                }
                return i + len;
            }
        }
    }
    if (s.isInPotentialPLSQLBlock() && !inBlock && !s.isInSQLStmt() && keywordAt(t, n, i, "IN")) {
        if (followedByBlankOrComment(i + 2)) {
            s.setInVariableDef(true);
        }
        return i + 2;
    }
    if (inBlock && !s.isInSQLStmt()) {
        for (const char* word : {"DECLARE", "RETURN", "SET"}) {
            Pos len = static_cast<Pos>(std::strlen(word));
            if (keywordAt(t, n, i, word)) {
                if (followedByBlankOrComment(i + len)) {
                    s.setInVariableDef(true);
                }
                return i + len;
            }
        }
    }
    if (s.isInPotentialPLSQLBlock() && !inBlock && !s.isInSQLStmt() && sqlSep && keywordAt(t, n, i, "SELECT")) {
        if (followedByBlankOrComment(i + 6)) {
            s.setInSQLStmt(true);
        }
        return i + 6;
    }
    if (semicolonDelimiter() && !s.isInPotentialPLSQLBlock() && keywordAt(t, n, i, "CREATE")) {
        if (followedByBlankOrComment(i + 6)) {
            s.onBlockKeyword(kMySQLCreate);
        }
        return i + 6;
    }
    return 0;
}

Pos MySQLCutter::next(Pos i, int& kind) {
    kind = 0;
    unsigned char ch = at(t, i);
    if (isBlank(ch) || ch == 'd' || ch == 'D') {
        if (Pos end = delimiterDefine(i); end != 0) {
            kind = 2;
            return end;
        }
    }
    if (ch == '`' && i + 1 < n) {
        // One or more characters between the back quotes; an empty pair is a failed token.
        Pos end = skipQuoted(t, n, i, '`', false);
        return end == i + 2 ? i + 1 : end;
    }
    if (ch == '\'' || ch == '"') {
        if (i + 1 >= n) {
            return i + 1;
        }
        s.setInVariableDef(false);
        return skipQuoted(t, n, i, static_cast<char>(ch), true);
    }
    if (isBlank(ch)) {
        if (Pos end = identBegin(i); end != 0) {
            return end;
        }
        Pos k = i;
        while (blankAt(k)) {
            ++k;
        }
        return k;
    }
    if (Pos end = skipComment(i); end != 0) {
        return end;
    }
    if (isAsciiLetter(ch)) {
        if (Pos end = keyword(i); end != 0) {
            return end;
        }
    }
    const char* delimiter = s.currentDelimiter();
    Pos dlen = static_cast<Pos>(std::strlen(delimiter));
    if (i + dlen <= n && std::memcmp(t + i, delimiter, static_cast<std::size_t>(dlen)) == 0) {
        if (s.isInPLSQLBlock()) {
            s.setInVariableDef(false);
            if (s.isInSQLStmt()) {
                s.setInSQLStmt(false);
                s.setSqlStmtDepth(0);
            }
            s.onBlockKeyword(kMySQLInnerDelimiter);
            return i + 1;
        }
        kind = 1;
        return i + dlen;
    }
    if (s.isInPLSQLBlock() && (ch == '(' || ch == ')')) {
        if (ch == '(') {
            s.incBracketDepth();
        } else {
            if (s.bracketDepth() > 0) {
                s.decBracketDepth();
            }
            if (s.bracketDepth() < s.sqlStmtDepth()) {
                s.setInSQLStmt(false);
                s.setSqlStmtDepth(0);
            }
            if (s.isInVariableDef() && blankAt(i + 1)) {
                s.setInVariableDef(false);
            }
        }
        return i + 1;
    }
    if ((ch == '<' || ch == '=' || ch == '>') && s.isInPLSQLBlock() && !s.isInSQLStmt()) {
        Pos k = i + 1;
        while (blankAt(k)) {
            ++k;
        }
        s.setInVariableDef(true);
        return k;
    }
    if (s.isInVariableDef() && (ch == ',' || blankAt(i + 1))) {
        s.setInVariableDef(false);
    }
    return i + 1;
}

}  // namespace

void NSplitterMySQL::setDelimiter(const char* text, std::int64_t position) {
    if (text == nullptr || *text == '\0') {
        return;
    }
    m_delimiters.push_back(DelimiterRecord{text, position});
}

const char* NSplitterMySQL::currentDelimiter() const {
    return m_delimiters.empty() ? ";" : m_delimiters.back().text.c_str();
}

bool NSplitterMySQL::delimiterIsSemicolon() const { return std::strcmp(currentDelimiter(), ";") == 0; }

void NSplitterMySQL::resetStatement() {
    m_blockEvent = 0;
    m_blockStack.clear();
    m_potentialBlock = false;
    m_inBlock = false;
    m_ifPending = false;
    m_inVariableDef = false;
    m_inSQLStmt = false;
    m_bracketDepth = 0;
    m_sqlStmtDepth = 0;
}

void NSplitterMySQL::onBlockKeyword(int event) {
    if (!delimiterIsSemicolon()) {
        return;
    }
    if (m_inVariableDef) {
        m_inVariableDef = false;
        return;
    }
    if (m_inSQLStmt) {
        return;
    }
    int previous = m_blockEvent;
    if (event == kMySQLCreate && previous == 0) {
        m_blockEvent = kMySQLCreate;
        m_potentialBlock = true;
        return;
    }
    if (event == kMySQLBegin) {
        m_blockStack.push_back(kMySQLBegin);
        m_blockEvent = kMySQLBegin;
        if (m_potentialBlock) {
            m_potentialBlock = false;
            m_inBlock = true;
        }
        return;
    }
    if (!m_inBlock && !m_potentialBlock) {
        m_blockEvent = kMySQLInnerDelimiter;
        return;
    }
    if (event == kMySQLIf && !m_ifPending) {
        if (previous != kMySQLEnd) {
            m_inBlock = true;
            m_ifPending = true;
        }
        m_blockEvent = kMySQLIf;
        return;
    }
    if (!m_inBlock) {
        m_blockEvent = kMySQLInnerDelimiter;
        return;
    }
    if (event == kMySQLNotExists && m_ifPending) {
        if (previous == kMySQLIf) {
            m_inBlock = false;
        }
        m_blockEvent = kMySQLInnerDelimiter;
        return;
    }
    if (event == kMySQLThen && m_ifPending) {
        m_blockStack.push_back(kMySQLOpener);
        m_blockEvent = kMySQLOpener;
        m_ifPending = false;
        return;
    }
    if (event == kMySQLOpener) {
        if (previous == kMySQLEnd) {
            m_blockEvent = kMySQLInnerDelimiter;
        } else {
            m_blockStack.push_back(kMySQLOpener);
            m_blockEvent = kMySQLOpener;
        }
        return;
    }
    m_blockEvent = kMySQLInnerDelimiter;
    if (event == kMySQLEnd) {
        if (!m_blockStack.empty()) {
            m_blockStack.pop_back();
        }
        m_blockEvent = kMySQLEnd;
        if (m_blockStack.empty()) {
            m_inBlock = false;
            m_ifPending = false;
        }
    }
}

void NSplitterMySQL::split(const char* text, std::int64_t len, std::int64_t start) {
    if (!beginSplit(text, len, start)) {
        return;
    }
    resetStatement();
    // Definitions made after the start offset are found again by this split; those at or before it stay.
    while (!m_delimiters.empty() && m_delimiters.back().position > start) {
        m_delimiters.pop_back();
    }
    MySQLCutter cutter(*this, text, len);
    Pos running = start;
    Pos i = start;
    while (i < len) {
        int kind = 0;
        Pos end = cutter.next(i, kind);
        if (kind == 1) {
            addRange(running, i - 1);
        }
        if (kind != 0) {
            // A delimiter definition line also ends whatever block was open: the text before it belongs to no
            // statement, and a split started after it begins at rest as well.
            resetStatement();
        }
        if (kind != 0) {
            running = end;
        }
        i = end;
    }
    finishSplit(running, len);
}
