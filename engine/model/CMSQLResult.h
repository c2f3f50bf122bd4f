// Records of executed statements and of import rows: CMSQLResult is what a connection hands back for one statement
// (its session, the dataset of its rows, the client library's result and the counts), CMImportSQLDataRow one row of
// source values made ready for an import's SQL.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/COBuffer.h"

class CMConnSession;
class CMDataset;

class CMSQLResult : public CMObject {
public:
    // The result owns the dataset (may be null: a statement without rows); session and native result are borrowed.
    CMSQLResult(CMConnSession* session, CMDataset* dataset, void* nativeResult);
    CMSQLResult(const CMSQLResult&) = delete;
    CMSQLResult& operator=(const CMSQLResult&) = delete;
    // Deletes the dataset and nothing else: the connection that made the native result releases it.
    ~CMSQLResult() override;

    // Affected rows from a command-status row count as libpq gives it ("" or null when the status carries none,
    // which gives 0; so does a text that is not a count).
    void setAffectedRowsFromCommandStatus(const char* rowCount);
    // The rows fetched so far; other threads read it while a fetch runs.
    std::int64_t fetchedRows() const { return fetchedRowCount.load(std::memory_order_acquire); }
    void addFetchedRow() { fetchedRowCount.fetch_add(1, std::memory_order_acq_rel); }

    CMConnSession* session = nullptr;
    CMDataset* dataset = nullptr;
    // The client library's result handle (for PostgreSQL a PGresult), or the HTTP tunnel's reply buffer.
    void* nativeResult = nullptr;
    std::uint64_t affectedRows = 0;
    std::atomic<std::int64_t> fetchedRowCount{0};
    bool flag = true;
    // Set while this result keeps its connection's statement lock (from the execute that made it until the last
    // result of that statement is read or released); the lock is let go once, whichever call ends the statement.
    bool holdsStatementLock = false;
};

class CMImportSQLDataRow {
public:
    CMImportSQLDataRow() = default;
    CMImportSQLDataRow(const CMImportSQLDataRow&) = delete;
    CMImportSQLDataRow& operator=(const CMImportSQLDataRow&) = delete;
    ~CMImportSQLDataRow();

    // The row owns the value from then on.
    void append(COBuffer* value);
    // Throws std::out_of_range at or beyond the count.
    COBuffer* valueAt(std::uint64_t index) const { return values_.at(index).get(); }
    std::uint64_t count() const { return values_.size(); }
    void clear() { values_.clear(); }

    // Copied from the raw source row the values came from.
    std::int32_t rowTag = 0;

private:
    std::vector<std::unique_ptr<COBuffer>> values_;
};
