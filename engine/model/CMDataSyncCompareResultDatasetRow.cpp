// Data-synchronization comparison rows.
#include "engine/model/CMDataSyncCompareResultDatasetRow.h"

#include "engine/model/CMDatasetRow.h"
#include "engine/runtime/ObjectTypes.h"

CMDataSyncCompareResultDatasetRow::CMDataSyncCompareResultDatasetRow()
    : CMObject(ObjectType::CMDataSyncCompareResultDatasetRow) {}

CMDataSyncCompareResultDatasetRow::~CMDataSyncCompareResultDatasetRow() = default;

void CMDataSyncCompareResultDatasetRow::setRow(CMDatasetRow* row) {
    if (row_.get() != row) {
        row_.reset(row);
    }
}
