// Results of executed statements and import rows.
#include "engine/model/CMSQLResult.h"

#include <charconv>
#include <cstring>

#include "engine/model/CMDataset.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/ObjectTypes.h"

CMSQLResult::CMSQLResult(CMConnSession* session, CMDataset* dataset, void* nativeResult)
    : CMObject(ObjectType::CMSQLResult), session(session), dataset(dataset), nativeResult(nativeResult) {}

CMSQLResult::~CMSQLResult() { delete dataset; }

void CMSQLResult::setAffectedRowsFromCommandStatus(const char* rowCount) {
    affectedRows = 0;
    if (rowCount == nullptr) {
        return;
    }
    const char* end = rowCount + std::strlen(rowCount);
    std::uint64_t count = 0;
    auto [stop, error] = std::from_chars(rowCount, end, count);
    if (error == std::errc() && stop == end) {
        affectedRows = count;
    }
}

CMImportSQLDataRow::~CMImportSQLDataRow() = default;

void CMImportSQLDataRow::append(COBuffer* value) { values_.emplace_back(value); }
