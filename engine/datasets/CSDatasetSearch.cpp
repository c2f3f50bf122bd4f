// Search and replace over the cells and column names of a dataset, forward or backward from the current match and
// wrapping round once, with match counting and replacement through the row edits.
#include <algorithm>

#include "engine/datasets/CSDataset.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace {

constexpr int kFind = 0;
constexpr int kReplaceOne = 1;
constexpr int kReplaceAll = 2;

std::string foldedIf(bool fold, std::string text) {
    if (fold) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool isHidden(const STDatasetSearch& request, const std::string& name) {
    const std::vector<std::string>* hidden = request.hiddenColumnList;
    return hidden != nullptr && std::find(hidden->begin(), hidden->end(), name) != hidden->end();
}

// The result starts as the request's texts and flags with no match and no counts.
STDatasetSearch freshResult(const STDatasetSearch& request) {
    STDatasetSearch result;
    result.searchText = request.searchText;
    result.replaceText = request.replaceText;
    result.nextPosition = request.nextPosition;
    result.matchDataMode = request.matchDataMode;
    result.matchCaseSensitive = request.matchCaseSensitive;
    result.needCount = request.needCount;
    return result;
}

bool hasMatch(const STDatasetSearch& result) { return result.matchedRowIndex >= 0; }

}  // namespace

STDatasetSearch CSDataset::search(const STDatasetSearch& request) {
    if (request.matchDataMode == 0) return _searchData(request, kFind);
    if (request.matchDataMode == 1) return _searchColumns(request);
    return freshResult(request);
}

STDatasetSearch CSDataset::replace(const STDatasetSearch& request, bool replaceAll) {
    return _searchData(request, replaceAll ? kReplaceAll : kReplaceOne);
}

STDatasetSearch CSDataset::_searchData(const STDatasetSearch& original, int action) {
    STDatasetSearch result = freshResult(original);
    const char* event = action == kFind          ? CSNotificationName::CSDatasetSearchDataCompleted
                        : action == kReplaceOne ? CSNotificationName::CSDatasetReplaceDataCompleted
                                                : CSNotificationName::CSDatasetReplaceAllDataCompleted;
    if (original.matchDataMode == 1) return result;

    STDatasetSearch request = original;
    const auto rows = static_cast<std::int32_t>(m_dataset->getRows().count());
    const auto columns = static_cast<std::int32_t>(m_dataset->getFields().count());
    // Occurrences of an empty text cannot be listed: counting and replacing all refuse it and find nothing.
    const bool refused = request.searchText.empty() && (request.needCount || action == kReplaceAll);
    if (!refused && rows > 0 && columns > 0) {
        std::int32_t startColumn = 0;
        for (std::int32_t c = 0; c < columns; ++c) {
            if (obtainFieldNameAtIndex(c) == request.matchedColumnName) {
                startColumn = c;
                break;
            }
        }
        std::int32_t startRow = std::max(request.matchedRowIndex, 0);
        if (startRow >= rows) {
            // A row the dataset no longer has: start afresh from the first row.
            startRow = 0;
            request.matchedRowIndex = -1;
            request.matchedCursorIndex = -1;
            request.matchedLengthInByte = 0;
        }
        if (obtainFieldTypeAtIndex(startColumn) == kFieldTypeBinary) {
            const CODatasetValue start = _valueBuffer(rowAt(startRow), fieldAt(startColumn));
            request.matchedCursorIndex = static_cast<std::int64_t>(start.length());
        }
        const bool startCellAgain = request.matchedCursorIndex + request.matchedLengthInByte >= 0;
        // Replace-all visits every cell; find and replace-one stop at the first match unless counting.
        auto keepGoing = [&] { return request.needCount || action == kReplaceAll || !hasMatch(result); };
        auto visit = [&](std::int32_t r, std::int32_t c, bool firstPass) {
            if (keepGoing()) _searchCell(request, rowAt(r), firstPass, action, startColumn, r, c, result);
        };

        if (request.nextPosition) {
            for (std::int32_t r = startRow; r < rows; ++r) {
                for (std::int32_t c = r == startRow ? startColumn : 0; c < columns; ++c) visit(r, c, true);
            }
            if (!hasMatch(result) || action == kReplaceAll || request.needCount) {
                for (std::int32_t r = 0; r <= startRow; ++r) {
                    const std::int32_t end = r < startRow ? columns : startColumn + (startCellAgain ? 1 : 0);
                    for (std::int32_t c = 0; c < end; ++c) visit(r, c, false);
                }
            }
        } else {
            for (std::int32_t r = startRow; r >= 0; --r) {
                for (std::int32_t c = r == startRow ? startColumn : columns - 1; c >= 0; --c) visit(r, c, true);
            }
            if (!hasMatch(result) || action == kReplaceAll || request.needCount) {
                for (std::int32_t r = rows - 1; r >= startRow; --r) {
                    const std::int32_t low = r > startRow ? 0 : startColumn + (startCellAgain ? 0 : 1);
                    for (std::int32_t c = columns - 1; c >= low; --c) visit(r, c, false);
                }
            }
        }
    }
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(event, m_dataset, &result);
    return result;
}

bool CSDataset::_searchCell(STDatasetSearch& request, CMDatasetRow* row, bool firstPass, int action,
                            std::int32_t startColumn, std::int32_t rowIndex, std::int32_t columnIndex,
                            STDatasetSearch& result) {
    CMDatasetField* field = fieldAt(columnIndex);
    if (row == nullptr || field == nullptr) return false;
    const std::string columnName = obtainFieldNameAtIndex(columnIndex);
    if (isHidden(request, columnName) || !row->value(static_cast<std::uint32_t>(columnIndex)).exists() ||
        row->value(static_cast<std::uint32_t>(columnIndex)).isNull()) {
        return false;
    }
    const bool binary = obtainFieldTypeAtIndex(columnIndex) == kFieldTypeBinary;
    const std::string text = binary ? std::string(_valueBuffer(row, field).bytes()) : obtainStringData(row, columnIndex);
    const std::string& needle = request.searchText;
    const std::int64_t textLength = static_cast<std::int64_t>(text.size());
    const std::int64_t needleLength = static_cast<std::int64_t>(needle.size());
    const bool forward = request.nextPosition;
    const bool startCell = rowIndex == std::max(request.matchedRowIndex, 0) && columnIndex == startColumn &&
                           request.matchedRowIndex >= 0;
    const std::int64_t s = forward ? request.matchedCursorIndex + request.matchedLengthInByte : request.matchedCursorIndex;

    // The searched window and where it starts in the cell text.
    std::int64_t offset = 0;
    std::string window = text;
    if (startCell && firstPass) {
        if (s < 0 || s > textLength) {
            if (binary && s == -1) window.clear();
        } else if (forward) {
            offset = s;
            window = text.substr(static_cast<std::size_t>(s));
        } else {
            window = text.substr(0, static_cast<std::size_t>(std::clamp<std::int64_t>(s + needleLength - 1, 0, textLength)));
        }
    }
    const bool fold = !request.matchCaseSensitive;
    const std::string haystack = foldedIf(fold, window);
    const std::string wanted = foldedIf(fold, needle);

    // The candidate: the first occurrence forward, the last backward.
    std::size_t candidate = forward ? haystack.find(wanted) : haystack.rfind(wanted);
    // Only a cell with a current position in it keeps the other pass's matches out.
    const bool positioned = startCell && request.matchedCursorIndex >= 0;
    if (!forward && positioned && candidate != std::string::npos) {
        auto acceptable = [&](std::size_t at) {
            const std::int64_t absolute = offset + static_cast<std::int64_t>(at);
            return firstPass ? absolute < request.matchedCursorIndex : absolute >= request.matchedCursorIndex;
        };
        while (candidate != std::string::npos && !acceptable(candidate)) {
            candidate = candidate == 0 ? std::string::npos : haystack.rfind(wanted, candidate - 1);
        }
    }
    if (candidate == std::string::npos) return false;

    if (!hasMatch(result)) {
        result.matchedColumnName = columnName;
        result.matchedRowIndex = rowIndex;
        result.matchedCursorIndex = offset + static_cast<std::int64_t>(candidate);
        result.matchedLengthInByte = action == kFind ? needleLength
                                                     : static_cast<std::int64_t>(request.replaceText.value_or("").size());
    }

    const bool editable = isEditable();
    const std::string replacement = request.replaceText.value_or("");
    if (editable && (action == kReplaceAll || request.needCount) && !wanted.empty()) {
        std::vector<std::int64_t> occurrences;
        for (std::size_t at = haystack.find(wanted); at != std::string::npos; at = haystack.find(wanted, at + wanted.size())) {
            const std::int64_t absolute = offset + static_cast<std::int64_t>(at);
            if (positioned) {
                if (forward && !firstPass && absolute >= s) continue;
                if (!forward && firstPass && absolute >= s) continue;
                if (!forward && !firstPass && absolute < s) continue;
            }
            occurrences.push_back(absolute);
        }
        if (request.needCount && (!(startCell && !firstPass) || s >= 0)) result.matchedCount += occurrences.size();
        if (action == kReplaceAll && !occurrences.empty()) {
            std::string changed = text;
            for (auto it = occurrences.rbegin(); it != occurrences.rend(); ++it) {
                changed.replace(static_cast<std::size_t>(*it), needle.size(), replacement);
                ++result.replacedCount;
            }
            updateData(columnIndex, rowIndex, changed.data(), changed.size());
        }
    }
    if (action == kReplaceOne && editable && result.replacedCount == 0) {
        std::string changed = text;
        changed.replace(static_cast<std::size_t>(offset) + candidate, needle.size(), replacement);
        updateData(columnIndex, rowIndex, changed.data(), changed.size());
        result.replacedCount = 1;
    }
    return true;
}

bool CSDataset::_searchColumnName(const STDatasetSearch& request, std::int32_t columnIndex, STDatasetSearch& result) {
    const std::string name = obtainFieldNameAtIndex(columnIndex);
    if (isHidden(request, name)) return false;
    const bool fold = !request.matchCaseSensitive;
    if (!request.searchText.empty() &&
        foldedIf(fold, name).find(foldedIf(fold, request.searchText)) == std::string::npos) {
        return false;
    }
    if (!hasMatch(result)) {
        result.matchedColumnName = name;
        result.matchedRowIndex = std::max(request.matchedRowIndex, 0);
        result.matchedCursorIndex = -1;
        result.matchedLengthInByte = 0;
    }
    if (request.needCount) ++result.matchedCount;
    return true;
}

STDatasetSearch CSDataset::_searchColumns(const STDatasetSearch& request) {
    STDatasetSearch result = freshResult(request);
    const auto columns = static_cast<std::int32_t>(m_dataset->getFields().count());
    std::int32_t startColumn = 0;
    for (std::int32_t c = 0; c < columns; ++c) {
        if (obtainFieldNameAtIndex(c) == request.matchedColumnName) {
            startColumn = c;
            break;
        }
    }
    auto visit = [&](std::int32_t c) {
        if (request.needCount || !hasMatch(result)) _searchColumnName(request, c, result);
    };
    if (columns > 0) {
        if (request.nextPosition) {
            for (std::int32_t c = startColumn + 1; c < columns; ++c) visit(c);
            for (std::int32_t c = 0; c <= startColumn; ++c) visit(c);
        } else {
            for (std::int32_t c = startColumn - 1; c >= 0; --c) visit(c);
            for (std::int32_t c = columns - 1; c >= startColumn; --c) visit(c);
        }
    }
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::CSDatasetSearchColumnCompleted, m_dataset, &result);
    return result;
}
