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

ICSFindInDBMatcher* CSFindInDBMatcherFactory::create(std::int32_t objectType) {
    return objectType == ObjectType::CMQuery ? new CSQuery(m_appFactory) : nullptr;
}
