// The record into which the SQL splitter service writes where the statements of a script lie.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMSQLSplitterResult {
public:
    // An empty range list, no statement end (-1) and an empty delimiter.
    CMSQLSplitterResult() : ranges(std::make_unique<std::vector<std::pair<std::uint64_t, std::uint64_t>>>()) {}
    virtual ~CMSQLSplitterResult() = default;
    CMSQLSplitterResult(const CMSQLSplitterResult&) = delete;
    CMSQLSplitterResult& operator=(const CMSQLSplitterResult&) = delete;

    // The statements found, as (start offset, length) in bytes of the split text, in script order.
    std::unique_ptr<std::vector<std::pair<std::uint64_t, std::uint64_t>>> ranges;
    // The offset just past the last statement found; -1 until a split found one.
    std::int64_t nextStart = -1;
    // MySQL and MariaDB: the delimiter in force at the end of the split, carried into the next split with the same
    // record. SQL Server: a text that switches the splitter to batch separators alone when it is "\nGO".
    std::string delimiterText;
};
