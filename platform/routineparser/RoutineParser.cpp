// A token scanner over PostgreSQL text that reads routine headers and argument texts; quotes, dollar quotes and
// comments are skipped whole, so nothing inside them is ever taken for a name, a parenthesis or a statement end.
#include "platform/routineparser/RoutineParser.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

constexpr int kPostgreSQL = 2;

enum class TokenKind { Word, QuotedName, String, Punct };

struct Token {
    TokenKind kind;
    std::size_t begin;
    std::size_t end;
    bool gapBefore;  // blanks or a comment stand between this token and the one before
};

bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

bool isOperatorByte(char c) { return std::strchr("+-*/<>=~!@#%^&|`?", c) != nullptr && c != '\0'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The end of a quoted stretch whose text starts at `from`: just past the closing quote (a doubled quote stands for
// itself; in an escape string a backslash hides the next byte), or nullopt when it is never closed.
std::optional<std::size_t> quotedEnd(std::string_view text, std::size_t from, char quote, bool backslashEscapes) {
    for (std::size_t j = from; j < text.size(); ++j) {
        if (backslashEscapes && text[j] == '\\') {
            ++j;
        } else if (text[j] == quote) {
            if (j + 1 < text.size() && text[j + 1] == quote) {
                ++j;
            } else {
                return j + 1;
            }
        }
    }
    return std::nullopt;
}

// Splits the text into tokens; nullopt when a quote, dollar quote or comment is left open.
std::optional<std::vector<Token>> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    bool gap = false;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (isBlank(c)) {
            gap = true;
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            const std::size_t eol = text.find('\n', i);
            i = eol == std::string_view::npos ? n : eol + 1;
            gap = true;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            int depth = 0;
            std::size_t j = i;
            do {
                if (j + 1 < n && text[j] == '/' && text[j + 1] == '*') {
                    ++depth;
                    j += 2;
                } else if (j + 1 < n && text[j] == '*' && text[j + 1] == '/') {
                    --depth;
                    j += 2;
                } else if (j < n) {
                    ++j;
                } else {
                    return std::nullopt;
                }
            } while (depth > 0);
            i = j;
            gap = true;
            continue;
        }
        const std::size_t begin = i;
        TokenKind kind = TokenKind::Punct;
        const bool escapeString = (c == 'e' || c == 'E') && i + 1 < n && text[i + 1] == '\'';
        if (c == '\'' || escapeString || c == '"') {
            const std::optional<std::size_t> end =
                quotedEnd(text, escapeString ? i + 2 : i + 1, escapeString ? '\'' : c, escapeString);
            if (!end) {
                return std::nullopt;
            }
            i = *end;
            kind = c == '"' ? TokenKind::QuotedName : TokenKind::String;
        } else if (c == '$' && (i + 1 < n) && (text[i + 1] == '$' || !(text[i + 1] >= '0' && text[i + 1] <= '9'))) {
            // A dollar quote: $tag$ ... $tag$ (a "$1" is a parameter reference, read as a word below).
            std::size_t j = i + 1;
            while (j < n && text[j] != '$' && isWordByte(static_cast<unsigned char>(text[j]))) {
                ++j;
            }
            if (j < n && text[j] == '$') {
                const std::string_view tag = text.substr(i, j - i + 1);
                const std::size_t close = text.find(tag, j + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                i = close + tag.size();
                kind = TokenKind::String;
            } else {
                i = j;
                kind = TokenKind::Word;
            }
        } else if (isWordByte(static_cast<unsigned char>(c))) {
            while (i < n && isWordByte(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            kind = TokenKind::Word;
        } else if (isOperatorByte(c)) {
            while (i < n && isOperatorByte(text[i]) && !(text[i] == '-' && i + 1 < n && text[i + 1] == '-') &&
                   !(text[i] == '/' && i + 1 < n && text[i + 1] == '*')) {
                ++i;
            }
        } else {
            ++i;  // ( ) [ ] , ; . : and anything else, one byte each
        }
        tokens.push_back({kind, begin, i, gap});
        gap = false;
    }
    return tokens;
}

bool wordIs(std::string_view text, const Token& token, std::string_view word) {
    if (token.kind != TokenKind::Word || token.end - token.begin != word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        char c = text[token.begin + k];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != word[k]) {
            return false;
        }
    }
    return true;
}

template <class Words>
bool wordIsAnyOf(std::string_view text, const Token& token, const Words& words) {
    for (std::string_view word : words) {
        if (wordIs(text, token, word)) {
            return true;
        }
    }
    return false;
}

bool wordIsAny(std::string_view text, const Token& token, std::initializer_list<std::string_view> words) {
    return wordIsAnyOf(text, token, words);
}

template <std::size_t N>
bool wordIsAny(std::string_view text, const Token& token, const std::string_view (&words)[N]) {
    return wordIsAnyOf(text, token, words);
}

bool punctIs(std::string_view text, const Token& token, char c) {
    return token.kind == TokenKind::Punct && token.end - token.begin == 1 && text[token.begin] == c;
}

// The tokens [first, last) written with one blank wherever the text had blanks or a comment.
std::string joinTokens(std::string_view text, const std::vector<Token>& tokens, std::size_t first,
                       std::size_t last) {
    std::string joined;
    for (std::size_t k = first; k < last; ++k) {
        if (k > first && tokens[k].gapBefore) {
            joined += ' ';
        }
        joined.append(text.substr(tokens[k].begin, tokens[k].end - tokens[k].begin));
    }
    return joined;
}

char* copyText(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

dparser_result* newResult(int errors) {
    auto* result = new dparser_result;
    result->databaseType = kPostgreSQL;
    result->errorCount = errors;
    result->definition = new dparser_definition;
    return result;
}

// The clause words that may follow a routine's result type.
constexpr std::string_view kClauseWords[] = {
    "AS",     "LANGUAGE", "TRANSFORM", "WINDOW", "IMMUTABLE", "STABLE",   "VOLATILE", "NOT",
    "LEAKPROOF", "CALLED", "RETURNS",  "STRICT", "EXTERNAL",  "SECURITY", "PARALLEL", "COST",
    "ROWS",   "SUPPORT",  "SET",       "BEGIN",  "RETURN"};

// Reads a CREATE [OR REPLACE] FUNCTION|PROCEDURE text; false when it is no single such statement.
bool readHeader(std::string_view text, const std::vector<Token>& tokens, dparser_definition& definition) {
    std::size_t k = 0;
    const std::size_t n = tokens.size();
    if (n == 0 || !wordIs(text, tokens[k++], "CREATE")) {
        return false;
    }
    if (k + 1 < n && wordIs(text, tokens[k], "OR") && wordIs(text, tokens[k + 1], "REPLACE")) {
        k += 2;
    }
    if (k >= n || !wordIsAny(text, tokens[k], {"FUNCTION", "PROCEDURE"})) {
        return false;
    }
    ++k;
    // The name, possibly qualified: the last part is the routine's own name.
    std::size_t nameToken = 0;
    for (;;) {
        if (k >= n || (tokens[k].kind != TokenKind::Word && tokens[k].kind != TokenKind::QuotedName)) {
            return false;
        }
        nameToken = k++;
        if (k < n && punctIs(text, tokens[k], '.')) {
            ++k;
            continue;
        }
        break;
    }
    if (k >= n || !punctIs(text, tokens[k], '(')) {
        return false;
    }
    const std::size_t open = k;
    int depth = 0;
    std::size_t close = n;
    for (; k < n; ++k) {
        if (punctIs(text, tokens[k], '(')) {
            ++depth;
        } else if (punctIs(text, tokens[k], ')') && --depth == 0) {
            close = k;
            break;
        }
    }
    if (close == n) {
        return false;
    }

    // The rest: balanced, with one statement end at most, and semicolons of a BEGIN ATOMIC body inside it.
    std::size_t resultFirst = 0;
    std::size_t resultLast = 0;
    bool inResult = false;
    bool atomic = false;
    int atomicDepth = 0;
    depth = 0;
    for (k = close + 1; k < n; ++k) {
        const Token& token = tokens[k];
        if (punctIs(text, token, '(') || punctIs(text, token, '[')) {
            ++depth;
        } else if (punctIs(text, token, ')') || punctIs(text, token, ']')) {
            if (--depth < 0) {
                return false;
            }
        }
        if (depth > 0) {
            continue;
        }
        if (inResult && (wordIsAny(text, token, kClauseWords) || token.kind == TokenKind::String ||
                         punctIs(text, token, ';'))) {
            resultLast = k;
            inResult = false;
        }
        if (atomic) {
            if (wordIs(text, token, "CASE") || wordIs(text, token, "BEGIN")) {
                ++atomicDepth;
            } else if (wordIs(text, token, "END") && atomicDepth-- == 0) {
                atomic = false;
            }
            continue;
        }
        if (wordIs(text, token, "BEGIN") && k + 1 < n && wordIs(text, tokens[k + 1], "ATOMIC")) {
            atomic = true;
            atomicDepth = 0;
            ++k;
        } else if (wordIs(text, token, "RETURNS") && resultFirst == 0 &&
                   !(k + 1 < n && wordIs(text, tokens[k + 1], "NULL"))) {
            resultFirst = k + 1;
            inResult = true;
        } else if (punctIs(text, token, ';')) {
            if (k + 1 != n) {
                return false;
            }
        }
    }
    if (depth != 0 || atomic) {
        return false;
    }
    if (inResult) {
        resultLast = n;
    }

    auto* node = new dparser_routine;
    const Token& name = tokens[nameToken];
    node->name = copyText(text.substr(name.begin, name.end - name.begin));
    node->number = static_cast<unsigned>(name.end);
    const std::size_t parametersBegin = tokens[open].end;
    node->parameters = copyText(text.substr(parametersBegin, tokens[close].begin - parametersBegin));
    node->extra = copyText(resultFirst != 0 && resultLast > resultFirst
                               ? joinTokens(text, tokens, resultFirst, resultLast)
                               : std::string());
    definition.secondRoutines = node;
    definition.secondRoutineCount = 1;
    return true;
}

// Words that begin a type written in more than one word, and the words that may continue one.
constexpr std::string_view kMultiWordTypeStarts[] = {
    "DOUBLE", "CHARACTER", "CHAR", "NATIONAL", "NCHAR", "BIT", "TIMESTAMP", "TIME", "INTERVAL"};
constexpr std::string_view kTypeContinuations[] = {
    "PRECISION", "VARYING", "WITH", "WITHOUT", "CHARACTER", "CHAR", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE",
    "SECOND"};

// One argument of an argument text, between two top-level commas: [mode] [name] type [DEFAULT ... | = ...].
dparser_item* readItem(std::string_view text, const std::vector<Token>& tokens, std::size_t first, std::size_t last) {
    // The DEFAULT part goes.
    int depth = 0;
    for (std::size_t k = first; k < last; ++k) {
        if (punctIs(text, tokens[k], '(') || punctIs(text, tokens[k], '[')) {
            ++depth;
        } else if (punctIs(text, tokens[k], ')') || punctIs(text, tokens[k], ']')) {
            --depth;
        } else if (depth == 0 && (wordIs(text, tokens[k], "DEFAULT") ||
                                  (tokens[k].kind == TokenKind::Punct && text.substr(tokens[k].begin,
                                                                                     tokens[k].end - tokens[k].begin) == "="))) {
            last = k;
            break;
        }
    }
    std::string mode;
    if (last - first > 1 && wordIsAny(text, tokens[first], {"IN", "OUT", "INOUT", "VARIADIC"})) {
        mode = std::string(text.substr(tokens[first].begin, tokens[first].end - tokens[first].begin));
        ++first;
    }
    // Groups of tokens that stand apart: a word with its qualifiers, modifiers, array brackets and %TYPE.
    std::vector<std::size_t> groupStarts;
    depth = 0;
    for (std::size_t k = first; k < last; ++k) {
        const Token& token = tokens[k];
        const bool attaches = punctIs(text, token, '(') || punctIs(text, token, '[') || punctIs(text, token, '.') ||
                              punctIs(text, token, '%') || (k > first && (punctIs(text, tokens[k - 1], '.') ||
                                                                          punctIs(text, tokens[k - 1], '%')));
        if (depth == 0 && (k == first || (token.gapBefore && !attaches))) {
            groupStarts.push_back(k);
        }
        if (punctIs(text, token, '(') || punctIs(text, token, '[')) {
            ++depth;
        } else if (punctIs(text, token, ')') || punctIs(text, token, ']')) {
            --depth;
        }
    }
    if (groupStarts.empty()) {
        return nullptr;
    }
    std::size_t typeFirst = first;
    std::string name;
    if (groupStarts.size() > 1) {
        const bool typeAlone = wordIsAny(text, tokens[groupStarts[0]], kMultiWordTypeStarts) &&
                               wordIsAny(text, tokens[groupStarts[1]], kTypeContinuations);
        if (!typeAlone) {
            name = joinTokens(text, tokens, groupStarts[0], groupStarts[1]);
            typeFirst = groupStarts[1];
        }
    }
    std::string type = joinTokens(text, tokens, typeFirst, last);
    if (!mode.empty()) {
        type = mode + " " + type;
    }
    auto* item = new dparser_item;
    item->name = copyText(name);
    item->type = copyText(type);
    return item;
}

// Reads an argument text into items; false when an item holds no type or the parentheses do not balance.
bool readItems(std::string_view text, const std::vector<Token>& tokens, dparser_definition& definition) {
    dparser_item** tail = &definition.items;
    int depth = 0;
    std::size_t pieceFirst = 0;
    for (std::size_t k = 0; k <= tokens.size(); ++k) {
        const bool end = k == tokens.size();
        if (!end) {
            if (punctIs(text, tokens[k], '(') || punctIs(text, tokens[k], '[')) {
                ++depth;
            } else if (punctIs(text, tokens[k], ')') || punctIs(text, tokens[k], ']')) {
                if (--depth < 0) {
                    return false;
                }
            } else if (punctIs(text, tokens[k], ';') && depth == 0) {
                return false;
            }
        }
        if (end || (depth == 0 && punctIs(text, tokens[k], ','))) {
            if (end && tokens.empty()) {
                break;
            }
            dparser_item* item = readItem(text, tokens, pieceFirst, k);
            if (item == nullptr) {
                return false;
            }
            *tail = item;
            tail = &item->next;
            ++definition.itemCount;
            pieceFirst = k + 1;
        }
    }
    return depth == 0;
}

// One type-text column of a SELECT: [schema .] name [(modifiers)] [further words [(modifiers)]] [brackets].
dparser_column* readColumn(std::string_view text, const std::vector<Token>& tokens, std::size_t first,
                           std::size_t last) {
    auto isName = [&](std::size_t k) {
        return k < last && (tokens[k].kind == TokenKind::Word || tokens[k].kind == TokenKind::QuotedName);
    };
    auto nameText = [&](std::size_t k) {
        const std::string_view written = text.substr(tokens[k].begin, tokens[k].end - tokens[k].begin);
        return tokens[k].kind == TokenKind::QuotedName ? routineIdentifierOf(written) : std::string(written);
    };
    // Skips a balanced group opened at k; answers the token after it, or last + 1 when it is not closed.
    auto skipGroup = [&](std::size_t k, char open, char close) {
        int depth = 0;
        for (; k < last; ++k) {
            if (punctIs(text, tokens[k], open)) {
                ++depth;
            } else if (punctIs(text, tokens[k], close) && --depth == 0) {
                return k + 1;
            }
        }
        return last + 1;
    };
    std::size_t k = first;
    if (!isName(k) || (tokens[k].kind == TokenKind::Word && text[tokens[k].begin] >= '0' &&
                       text[tokens[k].begin] <= '9')) {
        return nullptr;
    }
    std::string schema;
    std::string name = nameText(k++);
    while (k + 1 < last && punctIs(text, tokens[k], '.') && isName(k + 1)) {
        schema = name;
        name = nameText(k + 1);
        k += 2;
    }
    while (k < last) {
        if (punctIs(text, tokens[k], '(')) {
            k = skipGroup(k, '(', ')');
        } else if (tokens[k].kind == TokenKind::Word) {
            name += " " + std::string(text.substr(tokens[k].begin, tokens[k].end - tokens[k].begin));
            ++k;
        } else {
            break;
        }
    }
    if (k > last) {
        return nullptr;
    }
    std::string brackets;
    while (k < last && punctIs(text, tokens[k], '[')) {
        const std::size_t after = skipGroup(k, '[', ']');
        if (after > last) {
            return nullptr;
        }
        brackets += joinTokens(text, tokens, k, after);
        k = after;
    }
    if (k != last) {
        return nullptr;
    }
    auto* column = new dparser_column;
    column->parent2 = copyText(schema);
    column->name = copyText(name);
    column->arrayBrackets = copyText(brackets);
    return column;
}

// Reads SELECT followed by type texts separated by commas; false when anything else stands there.
bool readSelect(std::string_view text, const std::vector<Token>& tokens, dparser_select_stmt& select) {
    std::size_t last = tokens.size();
    if (last > 1 && punctIs(text, tokens[last - 1], ';')) {
        --last;
    }
    dparser_column** tail = &select.columns;
    std::size_t pieceFirst = 1;
    int depth = 0;
    for (std::size_t k = 1; k <= last; ++k) {
        if (k < last && (punctIs(text, tokens[k], '(') || punctIs(text, tokens[k], '['))) {
            ++depth;
        } else if (k < last && (punctIs(text, tokens[k], ')') || punctIs(text, tokens[k], ']'))) {
            --depth;
        }
        if (k == last || (depth == 0 && punctIs(text, tokens[k], ','))) {
            dparser_column* column = readColumn(text, tokens, pieceFirst, k);
            if (column == nullptr) {
                return false;
            }
            *tail = column;
            tail = &column->next;
            ++select.columnCount;
            pieceFirst = k + 1;
        }
    }
    return true;
}

void freeColumns(dparser_column* column) {
    while (column != nullptr) {
        dparser_column* next = column->next;
        std::free(column->parent2);
        std::free(column->name);
        std::free(column->arrayBrackets);
        delete column;
        column = next;
    }
}

void freeItems(dparser_item* item) {
    while (item != nullptr) {
        dparser_item* next = item->next;
        std::free(item->name);
        std::free(item->type);
        delete item;
        item = next;
    }
}

void freeRoutines(dparser_routine* node) {
    while (node != nullptr) {
        dparser_routine* next = node->next;
        std::free(node->name);
        std::free(node->parameters);
        std::free(node->extra);
        delete node;
        node = next;
    }
}

void clearDefinition(dparser_definition& definition) {
    freeRoutines(definition.firstRoutines);
    freeRoutines(definition.secondRoutines);
    freeItems(definition.items);
    definition = dparser_definition{};
}

}  // namespace

dparser_result* dparser_create(int databaseType, const char* text, int /*flags*/) {
    if (databaseType != kPostgreSQL || text == nullptr) {
        return nullptr;
    }
    const std::string_view source(text);
    const std::optional<std::vector<Token>> tokens = tokenize(source);
    if (!tokens) {
        return newResult(1);
    }
    dparser_result* result = newResult(0);
    if (!tokens->empty() && wordIs(source, tokens->front(), "SELECT")) {
        result->select = new dparser_select_stmt;
        if (readSelect(source, *tokens, *result->select)) {
            result->lastStatementType = 2;
        } else {
            freeColumns(result->select->columns);
            *result->select = dparser_select_stmt{};
            result->errorCount = 1;
        }
        return result;
    }
    const bool header = !tokens->empty() && wordIs(source, tokens->front(), "CREATE");
    const bool read = header ? readHeader(source, *tokens, *result->definition)
                             : readItems(source, *tokens, *result->definition);
    if (!read) {
        clearDefinition(*result->definition);
        result->errorCount = 1;
    }
    return result;
}

int dparser_number_of_error(const dparser_result* result) { return result != nullptr ? result->errorCount : 0; }

void dparser_free(dparser_result* result) {
    if (result == nullptr) {
        return;
    }
    if (result->definition != nullptr) {
        clearDefinition(*result->definition);
        delete result->definition;
    }
    if (result->select != nullptr) {
        freeColumns(result->select->columns);
        delete result->select;
    }
    delete result;
}

int dparser_last_stmt_type(const dparser_result* result) {
    return result != nullptr ? result->lastStatementType : 0;
}

dparser_select_stmt* dparser_select(const dparser_result* result) {
    return result != nullptr && result->lastStatementType == 2 ? result->select : nullptr;
}

unsigned dparser_select_number_of_columns(const dparser_select_stmt* select) {
    return select != nullptr ? select->columnCount : 0;
}

dparser_column* dparser_select_column_at(const dparser_select_stmt* select, unsigned index) {
    dparser_column* column = select != nullptr ? select->columns : nullptr;
    for (; column != nullptr && index > 0; --index) {
        column = column->next;
    }
    return column;
}

const char* dparser_select_column_name(const dparser_column* column) {
    return column != nullptr ? column->name : nullptr;
}

const char* dparser_select_column_parent2(const dparser_column* column) {
    return column != nullptr ? column->parent2 : nullptr;
}

const char* dparser_select_column_array_brackets(const dparser_column* column) {
    return column != nullptr ? column->arrayBrackets : nullptr;
}

std::string routineIdentifierOf(std::string_view written) {
    std::string identifier;
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"') {
        for (std::size_t k = 1; k + 1 < written.size(); ++k) {
            identifier += written[k];
            if (written[k] == '"' && k + 2 < written.size() && written[k + 1] == '"') {
                ++k;
            }
        }
        return identifier;
    }
    for (char c : written) {
        identifier += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return identifier;
}
