// The Oracle cutter: a hand-written lexer that passes words to the splitter, which switches to PL/SQL mode.
#include "engine/sqlparse/NSplitterOracle.h"

#include "engine/sqlparse/CutterLexing.h"

using namespace cutter;

namespace {

bool isUnitWord(const char* word, Pos length) {
    for (const char* unit : {"FUNCTION", "LIBRARY", "PACKAGE", "PROCEDURE", "TRIGGER", "TYPE"}) {
        if (equalsNoCase(word, length, unit)) {
            return true;
        }
    }
    return false;
}

// A "/" or "." alone at the start of its line (the start of the text counts as a line start).
bool isPLSQLDelimiter(const char* text, Pos len, Pos i) {
    if (i > 0 && text[i - 1] != '\n') {
        return false;
    }
    return i + 1 == len || text[i + 1] == '\n' || (text[i + 1] == '\r' && i + 2 < len && text[i + 2] == '\n');
}

bool isOracleBlank(unsigned char c) { return c == '\t' || c == '\f' || c == ' '; }

}  // namespace

void NSplitterOracle::onWord(const char* word, std::int64_t length) {
    if (m_plsql) {
        return;
    }
    switch (m_wordState) {
        case 0:
            if (equalsNoCase(word, length, "CREATE")) {
                m_wordState = 1;
            } else if (equalsNoCase(word, length, "DECLARE") || equalsNoCase(word, length, "BEGIN")) {
                m_plsql = true;
            }
            break;
        case 1:
            if (equalsNoCase(word, length, "OR")) {
                m_wordState = 2;
            } else {
                m_plsql = isUnitWord(word, length);
                m_wordState = 0;
            }
            break;
        case 2:
            m_wordState = equalsNoCase(word, length, "REPLACE") ? 3 : 0;
            break;
        default:
            m_plsql = isUnitWord(word, length);
            m_wordState = 0;
            break;
    }
}

void NSplitterOracle::split(const char* text, std::int64_t len, std::int64_t start) {
    if (!beginSplit(text, len, start)) {
        return;
    }
    m_plsql = false;
    m_wordState = 0;
    Pos running = start;
    Pos i = start;
    auto delimiter = [&] {
        addRange(running, i - 1);
        running = i + 1;
        m_plsql = false;
        m_wordState = 0;
        ++i;
    };
    while (i < len) {
        unsigned char c = at(text, i);
        if (c == '/' && i + 1 < len && text[i + 1] == '*') {
            i = skipBlockComment(text, len, i);
        } else if ((c == '/' || c == '.') && isPLSQLDelimiter(text, len, i)) {
            delimiter();
        } else if (c == ';' && !isPLSQLMode()) {
            delimiter();
        } else if (c == '<' && i + 1 < len && text[i + 1] == '<' &&
                   !(i + 3 < len && text[i + 2] == '>' && text[i + 3] == '>')) {
            // A label: "<<", at least one character, the first ">>" after it; "<<>>" is no label.
            Pos k = i + 3;
            while (k + 1 < len && !(text[k] == '>' && text[k + 1] == '>')) {
                ++k;
            }
            if (i + 2 < len && k + 1 < len) {
                setPLSQLMode();
                i = k + 2;
            } else if (i + 2 < len) {
                i = len;
            } else {
                ++i;
            }
        } else if (isWordChar(c) || (c == ':' && i + 1 < len && isWordChar(at(text, i + 1)))) {
            Pos end = i + 1;
            while (end < len && isWordChar(at(text, end))) {
                ++end;
            }
            if (end < len && text[end] == '#') {
                ++end;
            }
            onWord(text + i, end - i);
            i = end;
        } else if ((c == '"' || c == '\'') && i + 1 < len) {
            i = skipQuoted(text, len, i, static_cast<char>(c), false);
        } else if (isOracleBlank(c)) {
            while (i < len && isOracleBlank(at(text, i))) {
                ++i;
            }
        } else if (c == '-' && i + 1 < len && text[i + 1] == '-') {
            i = skipLineComment(text, len, i);
        } else {
            ++i;
        }
    }
    finishSplit(running, len);
}
