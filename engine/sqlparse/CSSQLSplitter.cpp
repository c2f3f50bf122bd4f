// The splitter service over the dialect splitters.
#include "engine/sqlparse/CSSQLSplitter.h"

#include <algorithm>
#include <memory>

#include "engine/model/CMSQLSplitterResult.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqlparse/NSplitter.h"

int splitterDialectOfConnectionType(int connectionType) {
    switch (connectionType) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return connectionType;
        case 6:
            return 1;
        case 8:
            return 6;
        default:
            return 0;
    }
}

void CSSQLSplitter::split(int connectionType, const char* text, std::int64_t length, CMSQLSplitterResult* result) {
    splitWithDelimiter(connectionType, text, length, std::string(), result);
}

void CSSQLSplitter::splitWithDelimiter(int connectionType, const char* text, std::int64_t length,
                                       const std::string& delimiter, CMSQLSplitterResult* result) {
    int dialect = splitterDialectOfConnectionType(connectionType);
    if (dialect == 0 || result == nullptr) {
        return;
    }
    std::unique_ptr<NSplitter> splitter(createSplitter(dialect));
    if (!splitter) {
        return;
    }
    bool mysql = dialect == 1;
    bool mssql = dialect == 5;
    if (mysql) {
        std::string inForce = trimString(delimiter.empty() ? result->delimiterText : delimiter);
        splitter->setDelimiter(inForce.c_str(), 0);
    } else if (mssql) {
        splitter->setGoOnly(isEqualStringIgnoreCase(result->delimiterText, "\nGO"));
    }
    // Zero bytes are ordinary bytes: only a missing or empty text is refused.
    if (text != nullptr && length > 0) {
        auto& ranges = *result->ranges;
        ranges.clear();
        splitter->resplitFrom(text, length, 0);
        for (const auto& range : splitter->statements()) {
            if (range->end < range->start) {
                continue;
            }
            auto start = static_cast<std::uint64_t>(range->start);
            auto size = static_cast<std::uint64_t>(range->end - range->start + 1);
            if (mssql && range->end + 1 < length && text[range->end + 1] == ';') {
                ++size;
            }
            ranges.emplace_back(start, size);
        }
        if (!ranges.empty() && statementText(text, result, ranges.size() - 1, true).empty()) {
            ranges.pop_back();
        }
        if (!ranges.empty()) {
            result->nextStart = static_cast<std::int64_t>(ranges.back().first + ranges.back().second);
        }
    }
    if (mysql) {
        result->delimiterText = splitter->currentDelimiter();
    }
}

std::string CSSQLSplitter::statementText(const char* text, const CMSQLSplitterResult* result, std::size_t index,
                                         bool trim) {
    if (text == nullptr || result == nullptr || index >= result->ranges->size()) {
        return std::string();
    }
    const auto& [start, size] = (*result->ranges)[index];
    std::string statement(text + start, static_cast<std::size_t>(size));
    if (trim) {
        trimInPlace(statement);
    }
    return statement;
}

std::pair<std::uint64_t, std::uint64_t> CSSQLSplitter::statementRange(const CMSQLSplitterResult* result,
                                                                      std::int64_t offset, bool nearest) {
    if (result == nullptr || result->ranges->empty()) {
        return {0, 0};
    }
    const auto& ranges = *result->ranges;
    if (offset < 0) {
        return nearest ? ranges.front() : std::pair<std::uint64_t, std::uint64_t>{0, 0};
    }
    auto position = static_cast<std::uint64_t>(offset);
    // The last statement that starts at or before the offset; ranges never overlap.
    auto after = std::upper_bound(ranges.begin(), ranges.end(), position,
                                  [](std::uint64_t value, const auto& range) { return value < range.first; });
    if (after == ranges.begin()) {
        return nearest ? ranges.front() : std::pair<std::uint64_t, std::uint64_t>{0, 0};
    }
    const auto& range = *std::prev(after);
    if (nearest || position < range.first + range.second) {
        return range;
    }
    return {0, 0};
}
