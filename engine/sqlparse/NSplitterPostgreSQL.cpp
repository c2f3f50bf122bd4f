// The PostgreSQL cutter: a hand-written lexer that reads the spans hiding a ";" and reports the real ones.
#include "engine/sqlparse/NSplitterPostgreSQL.h"

#include "engine/sqlparse/CutterLexing.h"

using namespace cutter;

namespace {

// Identifier characters as the server's lexer reads them: an identifier starts with a letter, "_" or a byte from
// 0x80 and goes on with those, digits and "$".
bool isIdentStart(unsigned char c) { return isAsciiLetter(c) || c == '_' || c >= 0x80; }
bool isIdentCont(unsigned char c) { return isIdentStart(c) || isDigit(c) || c == '$'; }

// A dollar-quote tag at i ("$$" or "$tag$" with an identifier-like tag without "$"); its length, 0 when none.
Pos dollarTagLength(const char* text, Pos len, Pos i) {
    Pos k = i + 1;
    if (k < len && isIdentStart(at(text, k))) {
        ++k;
        while (k < len && (isIdentStart(at(text, k)) || isDigit(at(text, k)))) {
            ++k;
        }
    }
    if (k < len && text[k] == '$') {
        return k + 1 - i;
    }
    return 0;
}

// A block comment at i; block comments nest.
Pos skipNestedComment(const char* text, Pos len, Pos i) {
    int depth = 0;
    Pos k = i;
    while (k + 1 < len) {
        if (text[k] == '/' && text[k + 1] == '*') {
            ++depth;
            k += 2;
        } else if (text[k] == '*' && text[k + 1] == '/') {
            k += 2;
            if (--depth == 0) {
                return k;
            }
        } else {
            ++k;
        }
    }
    return len;
}

Pos skipBlanks(const char* text, Pos len, Pos i) {
    while (i < len && isBlank(at(text, i))) {
        ++i;
    }
    return i;
}

// The end of the word at i when ALSO or INSTEAD stands there as a whole word, else 0.
Pos ruleModifierEnd(const char* text, Pos len, Pos i) {
    for (const char* word : {"ALSO", "INSTEAD"}) {
        Pos n = static_cast<Pos>(std::strlen(word));
        if (keywordAt(text, len, i, word) && (i + n >= len || !isIdentCont(at(text, i + n)))) {
            return i + n;
        }
    }
    return 0;
}

}  // namespace

void NSplitterPostgreSQL::setDollarTag(const char* text) {
    m_hasDollarTag = text != nullptr;
    m_dollarTag = text != nullptr ? text : "";
}

void NSplitterPostgreSQL::resetStatement() {
    for (char& c : m_firstWords) {
        c = 0;
    }
    m_wordCount = 0;
    m_parenDepth = 0;
    m_atomicDepth = 0;
}

// Tracks whether the statement is CREATE [OR REPLACE] FUNCTION|PROCEDURE and, outside parentheses, the levels of
// a BEGIN ... END body: BEGIN opens one, CASE opens one inside a body, END closes one.
void NSplitterPostgreSQL::onWord(const char* word, std::int64_t length) {
    static const char* const kHeadWords[] = {"CREATE", "FUNCTION", "PROCEDURE", "OR", "REPLACE"};
    if (m_wordCount < 4) {
        for (const char* head : kHeadWords) {
            if (equalsNoCase(word, length, head)) {
                m_firstWords[m_wordCount] = static_cast<char>(head[0]);
                break;
            }
        }
    }
    ++m_wordCount;
    const char* w = m_firstWords;
    bool routine = w[0] == 'C' && (w[1] == 'F' || w[1] == 'P' || (w[1] == 'O' && w[2] == 'R' && (w[3] == 'F' || w[3] == 'P')));
    if (!routine || m_parenDepth != 0) {
        return;
    }
    if (equalsNoCase(word, length, "BEGIN")) {
        ++m_atomicDepth;
    } else if (equalsNoCase(word, length, "CASE")) {
        if (m_atomicDepth >= 1) {
            ++m_atomicDepth;
        }
    } else if (equalsNoCase(word, length, "END")) {
        if (m_atomicDepth > 0) {
            --m_atomicDepth;
        }
    }
}

void NSplitterPostgreSQL::split(const char* text, std::int64_t len, std::int64_t start) {
    if (!beginSplit(text, len, start)) {
        return;
    }
    m_inDoBlock = false;
    m_bracketDepth = 0;
    resetStatement();

    Pos running = start;
    Pos i = start;
    while (i < len) {
        unsigned char c = at(text, i);
        if (c == '\'' && i + 1 < len) {
            i = skipQuoted(text, len, i, '\'', false);
        } else if (c == '$') {
            Pos tag = dollarTagLength(text, len, i);
            if (tag > 0) {
                // The body ends at the first place where the exact opening tag comes again.
                std::string open(text + i, static_cast<std::size_t>(tag));
                setDollarTag(open.c_str());
                Pos end = len;
                for (Pos k = i + tag; k + tag <= len; ++k) {
                    if (text[k] == '$' && std::memcmp(text + k, open.data(), open.size()) == 0) {
                        end = k + tag;
                        setDollarTag(nullptr);
                        break;
                    }
                }
                i = end;
            } else {
                // A positional parameter ($1) or a lone "$".
                ++i;
                while (i < len && isDigit(at(text, i))) {
                    ++i;
                }
            }
        } else if (c == '"' && i + 1 < len) {
            i = skipQuoted(text, len, i, '"', false);
        } else if (isBlank(c)) {
            i = skipBlanks(text, len, i);
        } else if (c == ';') {
            if (m_inDoBlock || m_atomicDepth > 0) {
                ++i;
                continue;
            }
            addRange(running, i - 1);
            running = i + 1;
            resetStatement();
            ++i;
        } else if (c == '/' && i + 1 < len && text[i + 1] == '*') {
            i = skipNestedComment(text, len, i);
        } else if (c == '-' && i + 1 < len && text[i + 1] == '-') {
            i = skipLineComment(text, len, i);
        } else if (isIdentStart(c)) {
            Pos end = i + 1;
            while (end < len && isIdentCont(at(text, end))) {
                ++end;
            }
            Pos n = end - i;
            if (n == 1 && (c == 'e' || c == 'E') && end + 1 < len && text[end] == '\'') {
                // E'...': the one string form in which a backslash escapes.
                i = skipQuoted(text, len, end, '\'', true);
                continue;
            }
            onWord(text + i, n);
            if (equalsNoCase(text + i, n, "DO")) {
                Pos k = skipBlanks(text, len, end);
                if (k > end) {
                    if (Pos m = ruleModifierEnd(text, len, k); m != 0) {
                        k = skipBlanks(text, len, m);
                    }
                }
                if (k < len && text[k] == '(') {
                    // The "(" that opens the action list is not counted in the bracket depth.
                    setInDoAlsoInsteadBlock(true);
                    ++m_parenDepth;
                    end = k + 1;
                }
            }
            i = end;
        } else if (isDigit(c)) {
            while (i < len && isDigit(at(text, i))) {
                ++i;
            }
        } else if (c == '(' || c == ')') {
            if (c == '(') {
                ++m_parenDepth;
            } else if (m_parenDepth > 0) {
                --m_parenDepth;
            }
            if (m_inDoBlock) {
                if (c == '(') {
                    incBracketDepth();
                } else {
                    if (bracketDepth() == 0) {
                        setInDoAlsoInsteadBlock(false);
                    }
                    if (bracketDepth() != 0) {
                        decBracketDepth();
                    }
                }
            }
            ++i;
        } else {
            ++i;
        }
    }
    finishSplit(running, len);
}
