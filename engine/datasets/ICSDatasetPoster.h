// The dataset poster: writes the pending rows of a table's dataset back to the server, deletions first, then
// insertions, then updates, and announces each statement.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDataset.h"
#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMContext;
class CMObject;
class CMSQLResult;
class ICSDataset;

// User information of "CSDatasetPosterExecuted": valid only while the event is delivered.
struct PosterProgressInfo {
    std::int32_t written = 0;  // statements written so far in this post, 1 after the first
    std::int32_t total = 0;    // statements of this post
    const char* text = nullptr;  // the statement just run
};

// User information of "CSDatasetPosterError".
struct PosterErrorInfo {
    std::int32_t kind = 0;      // 1 INSERT, 2 UPDATE, 3 DELETE
    std::int32_t rowIndex = 0;  // the failing row's position in the dataset
};

class ICSDatasetPoster {
public:
    virtual ~ICSDatasetPoster() = default;
    // 0 when every pending row was written (or none was pending), else the code of the first failure; rows not
    // written keep their edits and their place in the change map.
    virtual std::int32_t post(bool refresh) = 0;
    // Called before the rows of a statement's result are read; does nothing here.
    virtual void willReadResult(ICSDataset* dataset, CMSQLResult* result) = 0;
    // The server-generated key of an inserted row from the statement's result.
    virtual std::int32_t fetchGeneratedKey(std::string& key, CMSQLResult* result) = 0;
    // Copies the values the server stored for an inserted row into the row as edits.
    virtual void applyReturnedValues(CMDatasetRow* row, const CMDataset::FieldList& fields, const std::string& key,
                                     CMSQLResult* result) = 0;
};

class ICSDatasetPosterFactory : public ICSFactory {
public:
    // Kind 2 PostgreSQL, 7 ODBC, null for any other kind; the poster belongs to the caller, nothing handed in does.
    virtual ICSDatasetPoster* createDatasetPoster(std::int32_t serverKind, CMContext* context, CMDataset* dataset,
                                                  CMConnSession* session, const std::string& schemaName,
                                                  const std::string& tableName, CMObject* tableObject) = 0;
};
