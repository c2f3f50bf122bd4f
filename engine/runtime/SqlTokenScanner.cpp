// The SQL token scanner.
#include "engine/runtime/SqlTokenScanner.h"

namespace {

bool isMySQLFamily(int dialect) { return dialect == 1 || dialect == 6; }
bool isStop(char b) { return b == '\n' || b == '\r' || b == ';' || b == '.' || b == ',' || b == ')' || b == '='; }
bool isBlank(char b) { return b == ' ' || b == '\t'; }
bool isQuote(char b) { return b == '\'' || b == '"' || b == '`'; }
bool isDigit(char b) { return b >= '0' && b <= '9'; }

}  // namespace

std::size_t skipQuoted(const std::string& text, std::size_t position, char quote, int dialect) {
    const std::size_t n = text.size();
    std::size_t i = position;
    while (i < n) {
        const char b = text[i];
        if (b == quote) {
            // MySQL and MariaDB read a doubled quote as one quote inside the text.
            if (isMySQLFamily(dialect) && i + 1 < n && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (isMySQLFamily(dialect) && b == '\\' && i + 1 < n) {
            i += text[i + 1] == '\'' ? 2 : 1;
            continue;
        }
        ++i;
    }
    return n;
}

std::size_t skipParenthesized(const std::string& text, std::size_t position, int dialect) {
    const std::size_t n = text.size();
    int depth = 0;
    std::size_t i = position;
    while (i < n) {
        const char b = text[i];
        if (isQuote(b)) {
            i = skipQuoted(text, i + 1, b, dialect);
            continue;
        }
        if (b == '(') {
            ++depth;
        } else if (b == ')') {
            if (depth == 0) return i + 1;
            --depth;
        }
        ++i;
    }
    return n;
}

std::size_t skipBlockComment(const std::string& text, std::size_t position, int dialect) {
    const std::size_t n = text.size();
    std::size_t i = position;
    if (i >= n) return n;
    // An executable comment of MySQL ("/*!") is not skipped: its contents are scanned as SQL.
    if (isMySQLFamily(dialect) && text[i] == '!') return i + 1;
    bool star = false;
    for (; i < n; ++i) {
        if (star && text[i] == '/') return i + 1;
        star = text[i] == '*';
    }
    return n;
}

std::size_t skipToLineEnd(const std::string& text, std::size_t position) {
    for (std::size_t i = position; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') return i;
    }
    return text.size();
}

std::size_t skipNumber(const std::string& text, std::size_t position) {
    for (std::size_t i = position; i < text.size(); ++i) {
        if (!isDigit(text[i]) && text[i] != '.') return i;
    }
    return text.size();
}

std::string takeNextSqlToken(std::string& text, int dialect) {
    const std::size_t n = text.size();
    if (n == 0) return {};
    std::size_t start = 0;
    std::size_t end = n;
    bool begun = false;
    std::size_t i = 0;
    while (i < n) {
        const char b = text[i];
        if (i == n - 1) {
            end = n;
            break;
        }
        const char next = text[i + 1];
        if (isStop(b)) {
            end = begun ? i : i + 1;
            break;
        }
        if (isBlank(b)) {
            if (begun) {
                end = i;
                break;
            }
            start = ++i;
            continue;
        }
        if (isQuote(b)) {
            end = skipQuoted(text, i + 1, b, dialect);  // a prefix before the quote stays in the token
            break;
        }
        if (b == '-' && next == '-') {
            if (begun) {
                end = i;
                break;
            }
            start = i = skipToLineEnd(text, i + 2);  // the line end that follows forms the next token
            continue;
        }
        if (b == '-') {
            // A minus and the byte after it belong to the token, which has thereby begun (so "-5" is not lost
            // to a following blank).
            begun = true;
            i += 2;
            continue;
        }
        if (b == '/') {
            if (begun) {
                end = i;
                break;
            }
            if (next == '*') {
                start = i = skipBlockComment(text, i + 2, 3);
                continue;
            }
            end = i + 1;
            break;
        }
        if (b == '(') {
            end = begun ? i : skipParenthesized(text, i + 1, dialect);
            break;
        }
        if (isDigit(b) && !begun) {
            end = skipNumber(text, i + 1);
            break;
        }
        begun = true;
        ++i;
    }
    if (start > end) start = end;
    std::string token = text.substr(start, end - start);
    text.erase(0, end);
    return token;
}
