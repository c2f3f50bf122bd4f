// The request and result record of a search or replace in the cells or column names of a dataset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct STDatasetSearch {
    std::string searchText;
    // Null for a pure search.
    std::optional<std::string> replaceText;
    // true: the next match; false: the previous one.
    bool nextPosition = true;
    // 0: cell values; 1: column names.
    std::int32_t matchDataMode = 0;
    // Otherwise ASCII letters are lower-cased on both sides.
    bool matchCaseSensitive = false;
    // Visit every cell and count the matches instead of stopping at the first.
    bool needCount = false;
    // The current match on input (where a search continues); on output, the first match found.
    std::string matchedColumnName;
    std::int32_t matchedRowIndex = -1;
    std::int64_t matchedCursorIndex = -1;
    std::int64_t matchedLengthInByte = 0;
    std::uint64_t matchedCount = 0;
    std::uint64_t replacedCount = 0;
    // The grid's hidden columns by display name: their cells and names are skipped. Not owned; may be null.
    const std::vector<std::string>* hiddenColumnList = nullptr;
};
