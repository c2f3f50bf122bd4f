// The SQL Server cutter: a hand-written lexer that passes every identifier to the splitter and finds GO lines.
#include "engine/sqlparse/NSplitterMSSQL.h"

#include "engine/sqlparse/CutterLexing.h"

using namespace cutter;

namespace {

bool isLineBlank(unsigned char c) { return c == '\t' || c == '\f' || c == ' '; }

// A batch-separator line whose token starts at i: a line feed before i (or the start of the text), blanks, GO,
// an optional repeat count after a blank, blanks, then the line end or the end of the text. Answers the position
// after the token (the line end is not part of it), or 0.
Pos goDelimiterEnd(const char* text, Pos len, Pos i) {
    if (i > 0 && text[i - 1] != '\n') {
        return 0;
    }
    Pos k = i;
    while (k < len && isLineBlank(at(text, k))) {
        ++k;
    }
    if (!keywordAt(text, len, k, "GO")) {
        return 0;
    }
    k += 2;
    Pos blanks = k;
    while (k < len && isLineBlank(at(text, k))) {
        ++k;
    }
    if (k > blanks && k < len && isDigit(at(text, k))) {
        while (k < len && isDigit(at(text, k))) {
            ++k;
        }
        while (k < len && isLineBlank(at(text, k))) {
            ++k;
        }
    }
    if (k == len || text[k] == '\n' || (text[k] == '\r' && k + 1 < len && text[k + 1] == '\n')) {
        return k;
    }
    return 0;
}

// After a ";" at i: blanks, then ELSE followed by a blank.
bool isNextElse(const char* text, Pos len, Pos i) {
    Pos k = i + 1;
    while (k < len && (text[k] == '\t' || text[k] == '\n' || text[k] == '\r' || text[k] == ' ')) {
        ++k;
    }
    if (!keywordAt(text, len, k, "ELSE") || k + 4 >= len) {
        return false;
    }
    char c = text[k + 4];
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

}  // namespace

void NSplitterMSSQL::resetStatement() {
    m_wordState = 0;
    m_blockStack.clear();
    m_routine = false;
}

void NSplitterMSSQL::onWord(const char* word, std::int64_t length) {
    if (m_wordState == 0 && (equalsNoCase(word, length, "CREATE") || equalsNoCase(word, length, "ALTER"))) {
        m_wordState = 1;
        return;
    }
    if (m_wordState == 1 && (equalsNoCase(word, length, "FUNCTION") || equalsNoCase(word, length, "PROC") ||
                             equalsNoCase(word, length, "PROCEDURE") || equalsNoCase(word, length, "TRIGGER"))) {
        m_wordState = 4;
        m_routine = true;
        return;
    }
    if (m_wordState == 0 && equalsNoCase(word, length, "MERGE")) {
        m_merge = true;
        return;
    }
    if (equalsNoCase(word, length, "GOTO") || (length >= 2 && word[length - 1] == ':')) {
        m_wordState = 4;
        m_routine = true;
        return;
    }
    if (equalsNoCase(word, length, "BEGIN")) {
        m_blockStack.push_back(2);
        m_wordState = 2;
    } else if (equalsNoCase(word, length, "END")) {
        if (!m_blockStack.empty() && m_blockStack.back() == 2) {
            m_blockStack.pop_back();
        }
        m_wordState = 4;
    } else if (equalsNoCase(word, length, "IF")) {
        m_blockStack.push_back(3);
        m_wordState = 3;
    } else if (equalsNoCase(word, length, "ELSE")) {
        if (!m_blockStack.empty() && m_blockStack.back() == 3) {
            m_blockStack.pop_back();
        }
        m_wordState = 4;
    } else {
        m_wordState = 4;
    }
}

bool NSplitterMSSQL::canSplitAtSemicolon(bool nextIsElse) {
    if (m_goOnly || m_routine) {
        return false;
    }
    if (m_blockStack.empty()) {
        return true;
    }
    if (m_blockStack.back() == 3) {
        if (nextIsElse) {
            return false;
        }
        m_blockStack.pop_back();
        if (m_blockStack.empty()) {
            return false;
        }
    }
    return m_blockStack.back() != 2;
}

void NSplitterMSSQL::split(const char* text, std::int64_t len, std::int64_t start) {
    if (!beginSplit(text, len, start)) {
        return;
    }
    resetStatement();
    m_merge = false;
    Pos running = start;
    Pos i = start;
    auto record = [&](Pos end, Pos next) {
        addRange(running, end);
        m_merge = false;
        resetStatement();
        running = next;
    };
    auto word = [&](Pos from) {
        Pos end = from;
        while (end < len && isWordChar(at(text, end))) {
            ++end;
        }
        if (end < len && text[end] == ':') {
            ++end;
        }
        onWord(text + from, end - from);
        return end;
    };
    while (i < len) {
        unsigned char c = at(text, i);
        if (c == ';') {
            if (canSplitAtSemicolon(isNextElse(text, len, i))) {
                record(m_merge ? i : i - 1, i + 1);
            }
            ++i;
        } else if (isLineBlank(c) || c == 'G' || c == 'g') {
            Pos go = 0;
            if (isLineBlank(c) || (i + 2 <= len && (text[i + 1] == 'O' || text[i + 1] == 'o') &&
                                   (i + 2 == len || (!isWordChar(at(text, i + 2)) && text[i + 2] != ':')))) {
                go = goDelimiterEnd(text, len, i);
            }
            if (go != 0) {
                record(i - 1, go);
                i = go;
            } else if (isLineBlank(c)) {
                while (i < len && isLineBlank(at(text, i))) {
                    ++i;
                }
            } else {
                i = word(i);
            }
        } else if (isWordChar(c)) {
            i = word(i);
        } else if ((c == '"' || c == '[' || c == '\'') && i + 1 < len) {
            i = c == '[' ? skipQuoted(text, len, i, ']', false) : skipQuoted(text, len, i, static_cast<char>(c), false);
            onWord("", 0);
        } else if (Pos end = skipSqlComment(text, len, i); end != 0) {
            i = end;
        } else {
            ++i;
        }
    }
    finishSplit(running, len);
    m_merge = false;
}
