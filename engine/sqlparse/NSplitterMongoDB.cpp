// The MongoDB cutter: a hand-written lexer that counts brackets and braces of every kind and looks past a ";" or
// "}" to see whether the statement goes on.
#include "engine/sqlparse/NSplitterMongoDB.h"

#include "engine/sqlparse/CutterLexing.h"

using namespace cutter;

namespace {

Pos skipBlanks(const char* text, Pos len, Pos i) {
    while (i < len && isBlank(at(text, i))) {
        ++i;
    }
    return i;
}

// Whether the text after a ";" or "}" (at i, the position after it) continues the statement.
bool statementGoesOn(const char* text, Pos len, Pos i, bool brace) {
    Pos k = skipBlanks(text, len, i);
    if (keywordAt(text, len, k, "ELSE") || keywordAt(text, len, k, "CATCH") || keywordAt(text, len, k, "FINALLY")) {
        return true;
    }
    if (keywordAt(text, len, k, "WHILE")) {
        // The while of a do-loop: WHILE ( ... ) directly followed by ";".
        Pos m = skipBlanks(text, len, k + 5);
        if (m < len && text[m] == '(') {
            ++m;
            while (m < len && text[m] != ')') {
                ++m;
            }
            if (m + 1 < len && text[m + 1] == ';') {
                return true;
            }
        }
    }
    if (!brace || k == len) {
        return false;
    }
    unsigned char c = at(text, k);
    bool startsStatement = c == '"' || c == '\'' || c == '$' || c == '(' || c == ';' || c == '\\' || c == '_' ||
                           c == '{' || isAsciiLetter(c) || isBlank(c);
    return !startsStatement;
}

// A string in double or single quotes at i: an escaped quote counts only when something follows it. Answers the
// position after the closing quote, or the end of the text.
Pos skipJsString(const char* text, Pos len, Pos i) {
    char quote = text[i];
    Pos k = i + 1;
    while (k < len) {
        if (text[k] == '\\' && k + 1 < len && text[k + 1] == quote && k + 2 < len) {
            k += 2;
        } else if (text[k] == quote) {
            return k + 1;
        } else {
            ++k;
        }
    }
    return len;
}

}  // namespace

void NSplitterMongoDB::split(const char* text, std::int64_t len, std::int64_t start) {
    if (!beginSplit(text, len, start)) {
        return;
    }
    m_depth = 0;
    Pos running = start;
    Pos i = start;
    while (i < len) {
        unsigned char c = at(text, i);
        if (isBlank(c)) {
            i = skipBlanks(text, len, i);
        } else if ((c == '"' || c == '\'') && i + 1 < len) {
            // Single-quoted strings are strings too: a brace or ";" inside one ends nothing.
            i = text[i + 1] == text[i] ? i + 2 : skipJsString(text, len, i);
        } else if (c == '`' && i + 1 < len) {
            Pos end = skipQuoted(text, len, i, '`', false);
            i = end == i + 2 ? i + 1 : end;
        } else if (c == '(' || c == '[' || c == '{') {
            changeDepth(true);
            ++i;
        } else if (c == ')' || c == ']') {
            changeDepth(false);
            ++i;
        } else if (c == '/' && i + 1 < len && text[i + 1] == '*') {
            i = skipBlockComment(text, len, i);
        } else if (c == '/' && i + 1 < len && text[i + 1] == '/') {
            i = skipLineComment(text, len, i);
        } else if (c == '}') {
            changeDepth(false);
            if (!statementGoesOn(text, len, i + 1, true) && !hasOpenBrackets()) {
                addRange(running, i);
                running = i + 1;
            }
            ++i;
        } else if (c == ';') {
            if (!statementGoesOn(text, len, i + 1, false) && !hasOpenBrackets()) {
                addRange(running, i - 1);
                running = i + 1;
            }
            ++i;
        } else {
            ++i;
        }
    }
    finishSplit(running, len);
}
