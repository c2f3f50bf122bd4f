#include "engine/fetchers/CSCatalogText_PGSQL.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMKeyValuePair.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/StringCompare.h"

namespace {

// Moves `at` past a quoted run that starts there ('...' or "..." with the quote doubled inside).
void skipQuoted(const std::string& text, std::size_t& at) {
    const char quote = text[at];
    for (++at; at < text.size(); ++at) {
        if (text[at] != quote) continue;
        if (at + 1 < text.size() && text[at + 1] == quote) {
            ++at;
            continue;
        }
        ++at;
        return;
    }
}

// Splits text[begin, end) at commas outside parentheses and quotes; pieces trimmed.
StringList splitTopLevel(const std::string& text, std::size_t begin, std::size_t end) {
    StringList pieces;
    int depth = 0;
    std::size_t start = begin;
    std::size_t at = begin;
    while (at < end) {
        const char c = text[at];
        if (c == '\'' || c == '"') {
            skipQuoted(text, at);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            pieces.push_back(trimString(text.substr(start, at - start)));
            start = at + 1;
        }
        ++at;
    }
    const std::string last = trimString(text.substr(start, std::min(at, end) - start));
    if (!last.empty() || !pieces.empty()) pieces.push_back(last);
    return pieces;
}

// A value of a bound: a single quoted literal loses its quotes and doubled inner quotes, anything else is kept.
std::string boundValue(const std::string& piece) {
    if (piece.size() < 2 || piece.front() != '\'' || piece.back() != '\'') return piece;
    std::size_t at = 0;
    skipQuoted(piece, at);
    if (at != piece.size()) return piece;  // more than one literal, or something after it
    return replaceAll(piece.substr(1, piece.size() - 2), "''", "'");
}

// Reads the parenthesised list that starts at the first "(" from `at` on; `at` ends past its ")". False when
// there is none or it is not closed.
bool readList(const std::string& text, std::size_t& at, StringList& values) {
    at = text.find('(', at);
    if (at == std::string::npos) return false;
    const std::size_t open = at;
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\'' || c == '"') {
            skipQuoted(text, at);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
        ++at;
    }
    if (at >= text.size()) return false;
    for (const std::string& piece : splitTopLevel(text, open + 1, at)) values.push_back(boundValue(piece));
    ++at;
    return true;
}

}  // namespace

STPartitionBoundValues readPartitionBound_PGSQL(const std::string& bound) {
    STPartitionBoundValues values;
    std::size_t at = 0;
    if (hasPrefixIgnoreCase(bound, "FOR VALUES IN")) {
        at = 13;
        if (!readList(bound, at, values.in)) values.in.clear();
    } else if (hasPrefixIgnoreCase(bound, "FOR VALUES FROM")) {
        at = 15;
        if (!readList(bound, at, values.from) || !readList(bound, at, values.to)) values = {};
    }
    return values;
}

StringList splitExpressionList_PGSQL(const std::string& text) { return splitTopLevel(text, 0, text.size()); }

void assignKeyValuePairs(ICSAppFactory* appFactory, ICSPropertyAccessor* accessor, std::int32_t listId,
                         const OptionList& options) {
    const auto wanted = static_cast<std::int32_t>(options.size());
    std::int32_t count = accessor->getCount(listId);
    for (std::int32_t i = 0; i < wanted; ++i) {
        auto* pair = i < count ? dynamic_cast<CMKeyValuePair*>(accessor->getObject(listId, i)) : nullptr;
        if (pair == nullptr) {
            pair = new CMKeyValuePair;
            pair->key = options[static_cast<std::size_t>(i)].first;
            pair->value = options[static_cast<std::size_t>(i)].second;
            accessor->insertObject(listId, pair, -1);
            count = accessor->getCount(listId);
            continue;
        }
        pair->key = options[static_cast<std::size_t>(i)].first;
        pair->value = options[static_cast<std::size_t>(i)].second;
    }
    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    while (accessor->getCount(listId) > wanted) {
        CMObject* surplus = accessor->getObject(listId, accessor->getCount(listId) - 1);
        accessor->removeObject(listId, surplus);
        garbage->addGarbage(surplus);
    }
}

std::string readObjectName(ICSAppFactory* appFactory, CMBase* object) {
    if (object == nullptr) return {};
    CSPropertyAccessorScope accessor(appFactory, object, CSPropertyAccessorScope::Lock::Read);
    return accessor->getString(0, -1);
}

void CSAppendedLists::clear(ICSPropertyAccessor* accessor) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    for (std::int32_t id : m_ids) accessor->removeAllStrings(id);
    accessor->endLock();
    m_started.insert(accessor->getAccessedObject());
}

void CSAppendedLists::beginRow(ICSPropertyAccessor* accessor) {
    if (accessor != nullptr && m_started.count(accessor->getAccessedObject()) == 0) clear(accessor);
}
