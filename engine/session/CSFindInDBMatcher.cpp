// The shared text match of find in database and the matcher factory.
#include "engine/session/CSFindInDBMatcher.h"

#include <algorithm>
#include <vector>

#include <regex.h>

#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSQuery.h"

namespace {

constexpr std::int32_t kWholeWord = 1;
constexpr std::int32_t kPrefix = 2;
constexpr std::int32_t kRegularExpression = 3;
// Bytes kept on each side of a match in its content entry.
constexpr std::size_t kContext = 40;

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) != 0 || c == '_';
}

// Every match as (offset, length), in text order.
std::vector<std::pair<std::size_t, std::size_t>> matchesIn(const std::string& text, const std::string& searchText,
                                                           std::int32_t option, bool caseSensitive) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    if (searchText.empty()) return found;
    if (option == kRegularExpression) {
        regex_t expression;
        if (regcomp(&expression, searchText.c_str(), REG_EXTENDED | (caseSensitive ? 0 : REG_ICASE)) != 0) {
            return found;
        }
        std::size_t at = 0;
        regmatch_t match;
        while (at <= text.size() &&
               regexec(&expression, text.c_str() + at, 1, &match, at > 0 ? REG_NOTBOL : 0) == 0) {
            const auto start = at + static_cast<std::size_t>(match.rm_so);
            const auto length = static_cast<std::size_t>(match.rm_eo - match.rm_so);
            if (length > 0) found.emplace_back(start, length);
            at = start + std::max<std::size_t>(length, 1);
        }
        regfree(&expression);
        return found;
    }
    const std::string haystack = caseSensitive ? text : lowered(text);
    const std::string needle = caseSensitive ? searchText : lowered(searchText);
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) {
        const bool startsWord = at == 0 || !isWordByte(haystack[at - 1]);
        const bool endsWord = at + needle.size() == haystack.size() || !isWordByte(haystack[at + needle.size()]);
        if ((option == kWholeWord && !(startsWord && endsWord)) || (option == kPrefix && !startsWord)) continue;
        found.emplace_back(at, needle.size());
    }
    return found;
}

}  // namespace

bool CSFindInDBMatcher::matchText(CMObject* object, const std::string& text, const std::string& searchText,
                                  std::int32_t option, bool caseSensitive, std::int32_t contentFlag,
                                  std::int32_t contentKind, CMFindInDBResult* result) {
    const auto found = matchesIn(text, searchText, option, caseSensitive);
    if (result != nullptr) {
        for (const auto& [at, length] : found) {
            const std::size_t from = at > kContext ? at - kContext : 0;
            const std::size_t to = std::min(text.size(), at + length + kContext);
            auto* content = new CMFindInDBResultContent();
            content->name = contentFlag == 0 ? "Name" : "Content";
            content->content = text.substr(from, to - from);
            content->highlightStart = static_cast<std::int32_t>(at - from);
            content->highlightLength = static_cast<std::int32_t>(length);
            content->object = object;
            content->propertyType = contentKind;
            result->getContents()->add(content);
        }
    }
    return !found.empty();
}

void CSFindInDBMatcher::setSearchOptions(std::int32_t databaseType, ICSFindInDBSearchOwner* searchOwner) {
    m_databaseType = databaseType;
    m_searchOwner = searchOwner;
}

std::string findInDBLabel(std::int32_t labelCode, std::int32_t databaseType) {
    switch (labelCode) {
        case 3: return std::string(databaseType == 8 ? "Collection" : "Table") + " Name";
        case 4: return std::string(databaseType == 8 ? "Collection" : "Table") + " Comment";
        case 5: return "Field Name";
        case 6: return "Field Comment";
        case 7: return "Index Name";
        case 8: return "Index Comment";
        case 9: return "Foreign Key Name";
        case 10: return "Foreign Key Comment";
        case 11: return "Trigger Name";
        case 12: return "Trigger Body";
        case 13: return "Trigger Comment";
        case 14: return "Unique Name";
        case 15: return "Unique Comment";
        case 16: return "Check Name";
        case 17: return "Check Comment";
        case 18: return "Exclude Name";
        case 19: return "Exclude Comment";
        case 20: return "Rule Name";
        case 21: return "Rule Comment";
        case 24: return "View Name";
        case 25: return "View Body";
        case 26: return "View Comment";
        case 28: return "Procedure Name";
        case 29: return "Procedure Body";
        case 30: return "Procedure Comment";
        case 32: return "Function Name";
        case 33: return "Function Body";
        case 34: return "Function Comment";
        case 36: return "Query Name";
        case 37: return "Query Body";
        case 40: return "Index Name";
        case 41: return "Index Comment";
        case 42: return "Field Name";
        case 44: return "Trigger Name";
        case 45: return "Trigger Body";
        case 46: return "Trigger Comment";
        case 48: return "Event Name";
        case 49: return "Event Body";
        case 50: return "Event Comment";
        case 52: return "Materialized View Name";
        case 53: return "Materialized View Body";
        case 54: return "Materialized View Comment";
        default: return {};
    }
}

std::string CSFindInDBMatcher::labelText(std::int32_t labelCode) const {
    return findInDBLabel(labelCode, m_databaseType);
}

bool CSFindInDBMatcher::matchText(CMObject* object, const std::string& text, const std::string& searchTerm,
                                  std::int32_t mode, bool caseSensitive, bool findAll, std::int32_t labelCode,
                                  CMFindInDBResult* result) {
    if (text.empty() || searchTerm.empty()) return false;
    // A carriage return with its newline, a lone newline or a tab each become one blank.
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            flat += ' ';
            ++i;
        } else if (text[i] == '\n' || text[i] == '\t') {
            flat += ' ';
        } else {
            flat += text[i];
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> hits;
    if (findAll) {
        hits = matchesIn(flat, searchTerm, mode, caseSensitive);
    } else {
        // Only the first occurrence counts: found by plain search (or the expression), then put to the word test.
        const auto first = matchesIn(flat, searchTerm, mode == kRegularExpression ? mode : 0, caseSensitive);
        if (!first.empty()) {
            const auto [at, length] = first.front();
            const bool startsWord = at == 0 || !isWordByte(flat[at - 1]);
            const bool endsWord = at + length == flat.size() || !isWordByte(flat[at + length]);
            if (!((mode == kWholeWord && !(startsWord && endsWord)) || (mode == kPrefix && !startsWord))) {
                hits.push_back(first.front());
            }
        }
    }
    bool matched = false;
    for (const auto& [at, length] : hits) {
        if (matched && isSearchStopped()) break;
        matched = true;
        if (result == nullptr) continue;
        auto* content = new CMFindInDBResultContent();
        content->name = labelText(labelCode);
        content->content = flat;
        content->highlightStart = static_cast<std::int32_t>(at);
        content->highlightLength = static_cast<std::int32_t>(length);
        content->object = object;
        content->propertyType = labelCode;
        result->getContents()->add(content);
    }
    return matched;
}

ICSFindInDBMatcher* CSFindInDBMatcherFactory::create(std::int32_t objectType) {
    if (const CSFindInDBMatcherMaker maker = m_makers.find(objectType)) return maker(m_appFactory, objectType);
    return objectType == ObjectType::CMQuery ? new CSQuery(m_appFactory) : nullptr;
}

void CSFindInDBMatcherFactory::registerMatcher(std::int32_t objectType, CSFindInDBMatcherMaker maker) {
    m_makers.set(objectType, maker);
}
