#include "ui/kit/CodeText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <unordered_set>

namespace kit::code {

// ---- UTF-8 ----

namespace {

// The length of the UTF-8 character at i, or 0 when the bytes there are not one.
std::size_t charLength(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t n;
    unsigned min;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000;
    else return 0;
    if (i + n > s.size()) return 0;
    unsigned cp = c & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool isValidUTF8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = charLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string sanitizeUTF8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = charLength(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t utf8BoundaryAtOrBefore(std::string_view s, std::size_t limit) {
    if (limit >= s.size()) return s.size();
    std::size_t i = limit;
    // Back over continuation bytes to the lead byte; keep the character only when it ends by the limit.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && limit - i < 4) --i;
    return i;
}

// ---- Text index ----

void TextIndex::reset(std::string_view text) {
    text_.assign(text);
    length_ = text.size();
    lines_.clear();
    std::size_t start = 0, u16 = 0;
    auto addLine = [&](std::size_t end, std::size_t next) {
        std::size_t units = 0;
        for (std::size_t i = start; i < end;) {
            std::size_t n = charLength(text_, i);
            if (n == 0) n = 1;  // a stray byte shows as one replacement character
            units += n == 4 ? 2 : 1;
            i += n;
        }
        lines_.push_back(Line{start, end, next, u16, units});
        u16 += units + 1;
        start = next;
    };
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\n') addLine(i, i + 1);
        else if (text_[i] == '\r') {
            std::size_t next = i + 1 < text_.size() && text_[i + 1] == '\n' ? i + 2 : i + 1;
            addLine(i, next);
            i = next - 1;
        }
    }
    addLine(text_.size(), text_.size());
}

std::size_t TextIndex::utf16OfUTF8(std::size_t byte) const {
    if (lines_.empty()) return 0;
    byte = std::min(byte, length_);
    // The last line that starts at or before the offset.
    auto it = std::upper_bound(lines_.begin(), lines_.end(), byte, [](std::size_t b, const Line& l) { return b < l.byteStart; });
    const Line& l = *(it == lines_.begin() ? it : std::prev(it));
    if (byte >= l.byteEnd) return l.utf16Start + l.utf16Length;
    std::size_t units = 0;
    for (std::size_t i = l.byteStart; i < l.byteEnd;) {
        std::size_t n = charLength(text_, i);
        if (n == 0) n = 1;
        if (i + n > byte) break;  // the offset lies inside this character: its start
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return l.utf16Start + units;
}

std::size_t TextIndex::utf8OfUTF16(std::size_t position) const {
    if (lines_.empty()) return 0;
    auto it = std::upper_bound(lines_.begin(), lines_.end(), position, [](std::size_t p, const Line& l) { return p < l.utf16Start; });
    const Line& l = *(it == lines_.begin() ? it : std::prev(it));
    std::size_t units = 0, i = l.byteStart;
    while (i < l.byteEnd && units < position - l.utf16Start) {
        std::size_t n = charLength(text_, i);
        if (n == 0) n = 1;
        if (units + (n == 4 ? 2 : 1) > position - l.utf16Start) break;
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return i;
}

std::string TextIndex::displayText() const {
    std::string out;
    out.reserve(length_);
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        if (k > 0) out += '\n';
        out.append(text_, lines_[k].byteStart, lines_[k].byteEnd - lines_[k].byteStart);
    }
    return out;
}

std::string_view TextIndex::line(std::size_t index) const {
    if (index >= lines_.size()) return {};
    return std::string_view(text_).substr(lines_[index].byteStart, lines_[index].byteEnd - lines_[index].byteStart);
}

// ---- Keywords ----

namespace {

const std::unordered_set<std::string>& sqlKeywords() {
    static const std::unordered_set<std::string> words = {
        "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST", "CHECK",
        "COLUMN", "COMMENT", "COMMIT", "CONSTRAINT", "CREATE", "CROSS", "DATABASE", "DECLARE", "DEFAULT", "DELETE", "DESC",
        "DISTINCT", "DO", "DROP", "ELSE", "END", "EXCEPT", "EXISTS", "EXTENSION", "FALSE", "FOR", "FOREIGN", "FROM", "FULL",
        "FUNCTION", "GRANT", "GROUP", "HAVING", "IF", "ILIKE", "IN", "INDEX", "INNER", "INSERT", "INTERSECT", "INTO", "IS",
        "JOIN", "KEY", "LANGUAGE", "LEFT", "LIKE", "LIMIT", "NOT", "NULL", "OFFSET", "ON", "OR", "ORDER", "OUTER", "OWNER",
        "PRIMARY", "PROCEDURE", "REFERENCES", "RETURN", "RETURNING", "RETURNS", "REVOKE", "RIGHT", "ROLE", "ROLLBACK",
        "SCHEMA", "SELECT", "SEQUENCE", "SET", "TABLE", "THEN", "TO", "TRIGGER", "TRUE", "TYPE", "UNION", "UNIQUE",
        "UPDATE", "USING", "VALUES", "VIEW", "WHEN", "WHERE", "WITH", "REPLACE", "TEMPORARY", "TEMP", "OR", "RECURSIVE",
        "INTEGER", "INT", "BIGINT", "SMALLINT", "TEXT", "VARCHAR", "CHAR", "BOOLEAN", "NUMERIC", "SERIAL", "BIGSERIAL",
        "TIMESTAMP", "DATE", "TIME", "INTERVAL", "JSONB", "JSON", "UUID", "BYTEA", "REAL", "DOUBLE", "PRECISION",
        "COLLATE", "PLPGSQL", "SECURITY", "DEFINER", "IMMUTABLE", "STABLE", "VOLATILE", "STRICT", "RAISE", "NOTICE",
        "EXCEPTION", "LOOP", "WHILE", "ELSIF", "PERFORM", "EXECUTE", "OVER", "PARTITION", "WINDOW", "LATERAL", "NATURAL",
        "FETCH", "FIRST", "NEXT", "ROWS", "ROW", "ONLY", "MATERIALIZED", "CONFLICT", "NOTHING", "VACUUM", "ANALYZE",
        "EXPLAIN", "TRUNCATE", "RENAME", "USER", "PASSWORD", "LOGIN", "NOLOGIN", "CONNECT", "USAGE", "PRIVILEGES"};
    return words;
}

const std::unordered_set<std::string>& scriptKeywords() {
    static const std::unordered_set<std::string> words = {"break", "case", "catch", "const", "continue", "default", "delete",
        "do", "else", "false", "finally", "for", "function", "if", "in", "instanceof", "let", "new", "null", "return",
        "switch", "this", "throw", "true", "try", "typeof", "undefined", "var", "void", "while"};
    return words;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isWordStart(unsigned char c) { return std::isalpha(c) != 0 || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '$' || c >= 0x80; }
bool isOperatorChar(char c) { return std::string_view("+-*/<>=~!@#%^&|?:").find(c) != std::string_view::npos; }

// Scanner modes, the low four bits of a state; a dollar body keeps its tag's number above them.
enum Mode { Normal = 0, InBlockComment = 1, InString = 2, InEscapeString = 3, InQuotedIdentifier = 4, InBacktick = 5,
            InDoubleString = 6, InDollar = 7 };

struct Dialect {
    bool dollar = false, escapeStrings = false, hashComments = false, backticks = false, brackets = false;
    bool doubleQuotedStrings = false, slashComments = false, backslashInStrings = false;
};

Dialect dialectOf(int language) {
    Dialect d;
    switch (language) {
        case PostgreSQLLanguage: d.dollar = d.escapeStrings = true; break;
        case 1:
        case 6: d.hashComments = d.backticks = d.doubleQuotedStrings = d.backslashInStrings = true; break;
        case 5: d.brackets = true; break;
        case ScriptLanguage: d.slashComments = d.backticks = d.doubleQuotedStrings = d.backslashInStrings = true; break;
        default: break;
    }
    return d;
}

using Emit = std::function<void(Token::Kind, std::size_t start, std::size_t length)>;

// Scans text from a mode; returns the mode left at the end (inside a construct that did not close).
// The dollar tag of an open body is in `tag`.
int scan(std::string_view s, int language, int mode, std::string& tag, const Emit& emit) {
    Dialect d = dialectOf(language);
    std::size_t i = 0, n = s.size();
    // Runs to the end of a quoted construct closed by `q` (doubled to escape, or after a backslash).
    auto closeQuote = [&](std::size_t from, char q, bool backslash) -> std::size_t {
        for (std::size_t k = from; k < n; ++k) {
            if (backslash && s[k] == '\\') {
                ++k;
                continue;
            }
            if (s[k] == q) {
                if (k + 1 < n && s[k + 1] == q) {
                    ++k;
                    continue;
                }
                return k + 1;
            }
        }
        return std::string_view::npos;
    };
    auto resume = [&](Token::Kind kind, std::size_t end, int openMode) -> bool {
        if (end == std::string_view::npos) {
            emit(kind, i, n - i);
            i = n;
            mode = openMode;
            return false;
        }
        emit(kind, i, end - i);
        i = end;
        mode = Normal;
        return true;
    };
    // A construct left open by the line before.
    switch (mode & 15) {
        case InBlockComment: {
            auto e = s.find("*/");
            resume(Token::BlockComment, e == std::string_view::npos ? e : e + 2, InBlockComment);
            break;
        }
        case InString: resume(Token::String, closeQuote(0, '\'', d.backslashInStrings), InString); break;
        case InEscapeString: resume(Token::String, closeQuote(0, '\'', true), InEscapeString); break;
        case InQuotedIdentifier: resume(Token::QuotedIdentifier, closeQuote(0, '"', false), InQuotedIdentifier); break;
        case InBacktick: resume(Token::QuotedIdentifier, closeQuote(0, '`', false), InBacktick); break;
        case InDoubleString: resume(Token::String, closeQuote(0, '"', true), InDoubleString); break;
        case InDollar: {
            std::string closing = "$" + tag + "$";
            auto e = s.find(closing);
            resume(Token::DollarBody, e == std::string_view::npos ? e : e + closing.size(), InDollar);
            break;
        }
        default: mode = Normal; break;
    }
    while (i < n) {
        char c = s[i];
        auto at = [&](std::size_t k) { return k < n ? s[k] : '\0'; };
        if (c == '\n' || c == '\r') {
            std::size_t len = c == '\r' && at(i + 1) == '\n' ? 2 : 1;
            emit(Token::Newline, i, len);
            i += len;
        } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            std::size_t e = i;
            while (e < n && (s[e] == ' ' || s[e] == '\t' || s[e] == '\f' || s[e] == '\v')) ++e;
            emit(Token::Space, i, e - i);
            i = e;
        } else if ((c == '-' && at(i + 1) == '-' && language != ScriptLanguage) || (d.hashComments && c == '#') ||
                   (d.slashComments && c == '/' && at(i + 1) == '/')) {
            std::size_t e = s.find_first_of("\r\n", i);
            if (e == std::string_view::npos) e = n;
            emit(Token::LineComment, i, e - i);
            i = e;
        } else if (c == '/' && at(i + 1) == '*') {
            auto e = s.find("*/", i + 2);
            resume(Token::BlockComment, e == std::string_view::npos ? e : e + 2, InBlockComment);
        } else if (c == '\'') {
            resume(Token::String, closeQuote(i + 1, '\'', d.backslashInStrings), InString);
        } else if (d.escapeStrings && (c == 'E' || c == 'e') && at(i + 1) == '\'') {
            resume(Token::String, closeQuote(i + 2, '\'', true), InEscapeString);
        } else if (c == '"') {
            if (d.doubleQuotedStrings) resume(Token::String, closeQuote(i + 1, '"', true), InDoubleString);
            else resume(Token::QuotedIdentifier, closeQuote(i + 1, '"', false), InQuotedIdentifier);
        } else if (d.backticks && c == '`') {
            resume(Token::QuotedIdentifier, closeQuote(i + 1, '`', false), InBacktick);
        } else if (d.brackets && c == '[') {
            auto e = s.find(']', i + 1);
            emit(Token::QuotedIdentifier, i, (e == std::string_view::npos ? n : e + 1) - i);
            i = e == std::string_view::npos ? n : e + 1;
        } else if (d.dollar && c == '$' && (at(i + 1) == '$' || isWordStart(static_cast<unsigned char>(at(i + 1)))) &&
                   std::isdigit(static_cast<unsigned char>(at(i + 1))) == 0) {
            std::size_t e = i + 1;
            while (e < n && isWordChar(static_cast<unsigned char>(s[e])) && s[e] != '$') ++e;
            if (e < n && s[e] == '$') {
                tag.assign(s.substr(i + 1, e - i - 1));
                std::string closing = "$" + tag + "$";
                auto end = s.find(closing, e + 1);
                resume(Token::DollarBody, end == std::string_view::npos ? end : end + closing.size(), InDollar);
            } else {
                emit(Token::Operator, i, 1);
                ++i;
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0 || (c == '.' && std::isdigit(static_cast<unsigned char>(at(i + 1))) != 0)) {
            std::size_t e = i;
            while (e < n && (std::isdigit(static_cast<unsigned char>(s[e])) != 0 || s[e] == '.')) ++e;
            if (e < n && (s[e] == 'e' || s[e] == 'E')) {
                std::size_t k = e + 1;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < n && std::isdigit(static_cast<unsigned char>(s[k])) != 0) {
                    e = k;
                    while (e < n && std::isdigit(static_cast<unsigned char>(s[e])) != 0) ++e;
                }
            }
            emit(Token::Number, i, e - i);
            i = e;
        } else if (isWordStart(static_cast<unsigned char>(c)) || c == '$') {
            std::size_t e = i + 1;
            while (e < n && isWordChar(static_cast<unsigned char>(s[e]))) ++e;
            emit(isKeyword(s.substr(i, e - i), language) ? Token::Keyword : Token::Word, i, e - i);
            i = e;
        } else if (c == '(' || c == '[' || c == '{') {
            emit(Token::Open, i, 1);
            ++i;
        } else if (c == ')' || c == ']' || c == '}') {
            emit(Token::Close, i, 1);
            ++i;
        } else if (c == ',') {
            emit(Token::Comma, i, 1);
            ++i;
        } else if (c == ';') {
            emit(Token::Semicolon, i, 1);
            ++i;
        } else if (c == '.') {
            emit(Token::Dot, i, 1);
            ++i;
        } else if (isOperatorChar(c)) {
            std::size_t e = i;
            while (e < n && isOperatorChar(s[e]) && !(s[e] == '-' && at(e + 1) == '-' && e > i) &&
                   !(s[e] == '/' && at(e + 1) == '*') && !(d.hashComments && s[e] == '#'))
                ++e;
            if (e == i) e = i + 1;
            emit(Token::Operator, i, e - i);
            i = e;
        } else {
            std::size_t len = std::max<std::size_t>(1, charLength(s, i));
            emit(Token::Operator, i, std::min(len, n - i));
            i += std::min(len, n - i);
        }
    }
    return mode;
}

}  // namespace

bool isKeyword(std::string_view word, int language) {
    if (language == ScriptLanguage) return scriptKeywords().count(std::string(word)) != 0;
    return sqlKeywords().count(upper(word)) != 0;
}

// ---- Lexer ----

int Lexer::tagId(const std::string& tag) {
    auto it = std::find(tags_.begin(), tags_.end(), tag);
    if (it != tags_.end()) return static_cast<int>(it - tags_.begin());
    tags_.push_back(tag);
    return static_cast<int>(tags_.size()) - 1;
}

std::vector<Span> Lexer::colourLine(std::string_view line, int& state) {
    std::vector<Span> spans;
    int mode = state < 0 ? 0 : state & 15;
    std::string tag;
    if (mode == InDollar) {
        auto id = static_cast<std::size_t>(state >> 4);
        tag = id < tags_.size() ? tags_[id] : std::string();
    }
    int left = scan(line, language_, mode, tag, [&](Token::Kind k, std::size_t start, std::size_t length) {
        int type = CommonColour;
        switch (k) {
            case Token::LineComment:
            case Token::BlockComment: type = CommentColour; break;
            case Token::Number: type = NumberColour; break;
            case Token::String:
            case Token::DollarBody: type = StringColour; break;
            case Token::Keyword: type = KeywordColour; break;
            case Token::Operator: type = OperatorColour; break;
            default: return;
        }
        spans.push_back(Span{start, length, type});
    });
    state = left == InDollar ? InDollar | (tagId(tag) << 4) : left;
    return spans;
}

// ---- Beautify ----

std::vector<Token> tokenize(std::string_view text, int language) {
    std::vector<Token> out;
    std::string tag;
    scan(text, language, Normal, tag, [&](Token::Kind k, std::size_t start, std::size_t length) {
        out.push_back(Token{k, std::string(text.substr(start, length))});
    });
    return out;
}

namespace {

// Keywords that begin a main clause on a line of their own.
bool startsClause(const std::string& upperWord) {
    static const std::unordered_set<std::string> words = {"SELECT", "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "LIMIT",
        "OFFSET", "UNION", "EXCEPT", "INTERSECT", "VALUES", "SET", "RETURNING", "INSERT", "UPDATE", "DELETE", "WITH",
        "JOIN", "LEFT", "RIGHT", "INNER", "FULL", "CROSS"};
    return words.count(upperWord) != 0;
}

}  // namespace

std::string beautify(std::string_view text, int language) {
    std::vector<Token> tokens;
    for (auto& t : tokenize(text, language))
        if (t.kind != Token::Space && t.kind != Token::Newline) tokens.push_back(std::move(t));
    std::string out;
    int depth = 0;
    bool lineStart = true;
    std::string previousWord;  // the keyword before, upper-cased ("LEFT" keeps "JOIN" on its line)
    // Spaces go only before tokens, so no line ends in one of ours (a token's own trailing spaces stay).
    auto newline = [&] {
        if (!out.empty()) out += '\n';
        lineStart = true;
    };
    auto indent = [&] {
        if (!lineStart) return;
        out.append(static_cast<std::size_t>(std::max(depth, 0)) * 2, ' ');
        lineStart = false;
    };
    const Token* prev = nullptr;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        std::string word = t.kind == Token::Keyword && language != ScriptLanguage ? upper(t.text) : t.text;
        if (t.kind == Token::Keyword && startsClause(word) && prev != nullptr && prev->kind != Token::Open) {
            bool joined = (word == "JOIN" && (previousWord == "LEFT" || previousWord == "RIGHT" || previousWord == "INNER" ||
                                              previousWord == "FULL" || previousWord == "CROSS" || previousWord == "OUTER")) ||
                          (word == "FROM" && previousWord == "DELETE") || (word == "SELECT" && previousWord == "UNION") ||
                          (word == "SELECT" && previousWord == "ALL");
            if (!joined && !lineStart) newline();
        }
        if (t.kind == Token::Close) depth = std::max(0, depth - 1);
        bool space = prev != nullptr && !lineStart && prev->kind != Token::Open && prev->kind != Token::Dot &&
                     t.kind != Token::Close && t.kind != Token::Comma && t.kind != Token::Semicolon && t.kind != Token::Dot &&
                     !(t.kind == Token::Open && (prev->kind == Token::Word || prev->kind == Token::QuotedIdentifier)) &&
                     !(prev->kind == Token::Operator && prev->text == "::") && !(t.kind == Token::Operator && t.text == "::");
        indent();
        if (space) out += ' ';
        out += t.kind == Token::Keyword ? word : t.text;
        if (t.kind == Token::Open) ++depth;
        if (t.kind == Token::Keyword) previousWord = word;
        else if (t.kind != Token::LineComment && t.kind != Token::BlockComment) previousWord.clear();
        // A line comment runs to the end of its line; a statement ends its line.
        if (t.kind == Token::LineComment) newline();
        if (t.kind == Token::Semicolon) {
            depth = 0;
            newline();
        }
        prev = &t;
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out;
}

}  // namespace kit::code
