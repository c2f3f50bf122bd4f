// CMSQLResult: what a connection hands back for one statement: its session, the dataset of its rows, the client
// library's result and the affected rows.
#pragma once

#include <cstdint>

#include "engine/runtime/CMObject.h"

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

    CMConnSession* session = nullptr;
    CMDataset* dataset = nullptr;
    // The client library's result handle (for PostgreSQL a PGresult).
    void* nativeResult = nullptr;
    std::uint64_t affectedRows = 0;
};
