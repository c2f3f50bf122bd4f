// Data-synchronization compare results.
#include "engine/model/CMDataSyncCompareResult.h"

#include "engine/model/CMDataset.h"
#include "engine/runtime/ObjectTypes.h"

CMDataSyncCompareResult::CMDataSyncCompareResult() : CMObject(ObjectType::CMDataSyncCompareResult) {}

CMDataSyncCompareResult::~CMDataSyncCompareResult() = default;

std::vector<std::int32_t>* CMDataSyncCompareResult::positions(std::int32_t kind) {
    return kind >= 0 && kind < kPositionListCount ? &positions_[kind] : nullptr;
}

const std::vector<std::int32_t>* CMDataSyncCompareResult::positions(std::int32_t kind) const {
    return kind >= 0 && kind < kPositionListCount ? &positions_[kind] : nullptr;
}

void CMDataSyncCompareResult::setSourceDataset(CMDataset* dataset) {
    if (sourceDataset_.get() != dataset) sourceDataset_.reset(dataset);
}

void CMDataSyncCompareResult::setTargetDataset(CMDataset* dataset) {
    if (targetDataset_.get() != dataset) targetDataset_.reset(dataset);
}
