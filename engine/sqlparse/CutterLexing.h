// Byte classes and span scanners shared by the hand-written cutter lexers of the statement splitters. Every
// scanner takes the whole text and a position and answers the position after the span; a span left open runs
// to the end of the text.
#pragma once

#include <cstdint>
#include <cstring>

namespace cutter {

using Pos = std::int64_t;

inline unsigned char at(const char* text, Pos i) { return static_cast<unsigned char>(text[i]); }

// Tab, line feed, form feed, carriage return, space.
inline bool isBlank(unsigned char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
inline bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// ASCII letter, digit, "$", "_" or any byte from 0x80 up.
inline bool isWordChar(unsigned char c) { return isAsciiLetter(c) || isDigit(c) || c == '$' || c == '_' || c >= 0x80; }
inline unsigned char upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Whether the upper-case ASCII keyword stands at i, in any letter case.
inline bool keywordAt(const char* text, Pos len, Pos i, const char* keyword) {
    Pos n = static_cast<Pos>(std::strlen(keyword));
    if (i + n > len) {
        return false;
    }
    for (Pos k = 0; k < n; ++k) {
        if (upper(at(text, i + k)) != static_cast<unsigned char>(keyword[k])) {
            return false;
        }
    }
    return true;
}

// Equal length and equal letters after conversion to upper case.
inline bool equalsNoCase(const char* word, Pos length, const char* keyword) {
    return static_cast<Pos>(std::strlen(keyword)) == length && keywordAt(word, length, 0, keyword);
}

// "/*" at i up to its "*/", not nested.
inline Pos skipBlockComment(const char* text, Pos len, Pos i) {
    for (Pos k = i + 2; k + 1 < len; ++k) {
        if (text[k] == '*' && text[k + 1] == '/') {
            return k + 2;
        }
    }
    return len;
}

// A line comment from i to the line end: the comment takes an optional carriage return and the line feed.
inline Pos skipLineComment(const char* text, Pos len, Pos i) {
    Pos k = i;
    while (k < len && text[k] != '\n' && text[k] != '\r') {
        ++k;
    }
    if (k < len && text[k] == '\r' && k + 1 < len && text[k + 1] == '\n') {
        return k + 2;
    }
    if (k < len && text[k] == '\n') {
        return k + 1;
    }
    return k;
}

// A "--" line comment or a "/*" block comment at i: the position after it, or 0 when none starts there.
inline Pos skipSqlComment(const char* text, Pos len, Pos i) {
    if (i + 1 < len && text[i] == '-' && text[i + 1] == '-') {
        return skipLineComment(text, len, i);
    }
    if (i + 1 < len && text[i] == '/' && text[i + 1] == '*') {
        return skipBlockComment(text, len, i);
    }
    return 0;
}

// A run quoted by `quote` at i whose quote character is doubled inside; with `backslash` a backslash also escapes
// the next byte. Answers the position after the closing quote, or the end of the text when it never closes.
inline Pos skipQuoted(const char* text, Pos len, Pos i, char quote, bool backslash) {
    Pos k = i + 1;
    while (k < len) {
        char c = text[k];
        if (backslash && c == '\\') {
            k += 2;
            continue;
        }
        if (c == quote) {
            if (k + 1 < len && text[k + 1] == quote) {
                k += 2;
                continue;
            }
            return k + 1;
        }
        ++k;
    }
    return len;
}

}  // namespace cutter
