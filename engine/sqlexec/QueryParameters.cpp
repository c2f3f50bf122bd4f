// Query parameters and what a run reads from a statement's text.
#include "engine/sqlexec/QueryParameters.h"

#include <algorithm>

#include "engine/runtime/SqlTokenScanner.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

// Cuts the text into tokens and calls the visitor with each token and its byte offset until it answers false.
template <class Visitor>
void forEachToken(const std::string& text, std::int32_t serverKind, Visitor&& visit) {
    std::string rest = text;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        std::string token = takeNextSqlToken(rest, serverKind);
        if (token.empty() && rest.size() == before) break;
        if (token.empty()) continue;
        const std::size_t offset = text.size() - rest.size() - token.size();
        if (!visit(token, offset)) break;
    }
}

}  // namespace

std::vector<std::string> QueryParameters::distinctNames() const {
    std::vector<std::string> distinct;
    for (const std::string& name : names) {
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) distinct.push_back(name);
    }
    return distinct;
}

std::string QueryParameters::substitute(const std::string& statement, std::int32_t statementNumber) const {
    if (names.empty() || values.empty()) return statement;
    const std::vector<std::string> distinct = distinctNames();
    std::string text = statement;
    for (std::size_t i = positions.size(); i-- > 0;) {
        const QueryParameterPosition& position = positions[i];
        if (position.statement != statementNumber || i >= names.size()) continue;
        auto found = std::find(distinct.begin(), distinct.end(), names[i]);
        if (found == distinct.end()) continue;
        const auto index = static_cast<std::size_t>(found - distinct.begin());
        if (index >= values.size()) continue;
        const auto offset = static_cast<std::size_t>(position.offset);
        if (offset > text.size()) continue;
        text.replace(offset, std::min<std::size_t>(static_cast<std::size_t>(position.length), text.size() - offset),
                     values[index]);
    }
    return text;
}

void collectQueryParameters(const std::string& text, std::int32_t baseOffset, std::int32_t serverKind,
                            std::vector<std::string>& names, std::vector<QueryParameterPosition>& positions,
                            std::int32_t statementNumber) {
    forEachToken(text, serverKind, [&](const std::string& token, std::size_t offset) {
        const auto at = static_cast<std::int32_t>(offset);
        if (token.size() >= 4 && token.compare(0, 2, "[$") == 0) {
            const std::size_t close = token.find(']');
            if (close != std::string::npos) {
                names.push_back(token.substr(2, close - 2));
                positions.push_back({baseOffset + at, static_cast<std::int32_t>(close + 1), statementNumber});
                return true;
            }
        }
        if (token.size() >= 3 && token[0] == '(') {
            collectQueryParameters(token.substr(1), baseOffset + at + 1, serverKind, names, positions,
                                   statementNumber);
        }
        return true;
    });
}

bool statementModifiesRows(const std::string& statement, std::int32_t serverKind) {
    bool modifies = false;
    bool afterLoad = false;
    forEachToken(statement, serverKind, [&](const std::string& token, std::size_t) {
        if (afterLoad && (isEqualString(token, "DATA", false) || isEqualString(token, "XML", false))) {
            modifies = true;
            return false;
        }
        afterLoad = isEqualString(token, "LOAD", false);
        for (const char* word : {"INSERT", "DELETE", "UPDATE", "REPLACE"}) {
            if (isEqualString(token, word, false)) {
                modifies = true;
                return false;
            }
        }
        return true;
    });
    return modifies;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

std::size_t skipBlanks(const std::string& text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

// After the comment opener at `at`: blanks, NAME (any case), blanks, ":", blanks; the position of the name's
// first character, or npos.
std::size_t nameStart(const std::string& text, std::size_t at) {
    at = skipBlanks(text, at);
    if (text.size() - at < 4 || !isEqualString(text.substr(at, 4), "NAME", false)) return std::string::npos;
    at = skipBlanks(text, at + 4);
    if (at >= text.size() || text[at] != ':') return std::string::npos;
    return skipBlanks(text, at + 1);
}

}  // namespace

// The two comment forms are scanned by hand rather than with a regular expression: a statement may run to megabytes,
// which a backtracking matcher walks recursively.
std::string resultNameInStatement(const std::string& statement) {
    for (std::size_t at = statement.find("--"); at != std::string::npos; at = statement.find("--", at + 1)) {
        const std::size_t start = nameStart(statement, at + 2);
        if (start == std::string::npos || start >= statement.size()) continue;
        std::size_t end = start;
        while (end < statement.size() && !isLineEnd(statement[end])) ++end;
        if (end > start) return trimString(statement.substr(start, end - start));
    }
    for (std::size_t at = statement.find("/*"); at != std::string::npos; at = statement.find("/*", at + 1)) {
        const std::size_t start = nameStart(statement, at + 2);
        if (start == std::string::npos || start >= statement.size()) continue;
        std::size_t lineEnd = start;
        while (lineEnd < statement.size() && !isLineEnd(statement[lineEnd])) ++lineEnd;
        // The last "*/" on the name's line closes it; else one that only blanks separate from the line's end.
        const std::string line = statement.substr(start, lineEnd - start);
        const std::size_t close = line.size() >= 2 ? line.rfind("*/") : std::string::npos;
        if (close != std::string::npos && close > 0) return trimString(line.substr(0, close));
        const std::size_t after = skipBlanks(statement, lineEnd);
        if (!line.empty() && statement.compare(after, 2, "*/") == 0) return trimString(line);
    }
    return {};
}
