// CMDataSyncCompareResult: what the comparison of one source table (or collection) with one target table found: the
// compared field pairs, the compared rows with their positions by difference state, the count of identical rows and
// the two sides' datasets whose fields and records the rows are read through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMDataSyncCompareResultDatasetRow.h"
#include "engine/model/CMOwnedList.h"
#include "engine/runtime/COList.h"

class CMDataset;

// One compared pair of fields: the source field's name and the target field's, as the table mapping pairs them.
struct DataSyncFieldPair {
    std::string sourceName;
    std::string targetName;
};

class CMDataSyncCompareResult : public CMObject {
public:
    using RowList = COList<CMDataSyncCompareResultDatasetRow*>;

    // The five position lists by row kind: 0 every row not identical, 1 to 4 the rows of difference state 1 to 4.
    static constexpr std::int32_t kPositionListCount = 5;

    CMDataSyncCompareResult();
    // Deletes the rows and both datasets.
    ~CMDataSyncCompareResult() override;
    CMDataSyncCompareResult(const CMDataSyncCompareResult&) = delete;
    CMDataSyncCompareResult& operator=(const CMDataSyncCompareResult&) = delete;

    RowList& rows() const { return *rows_; }
    // The positions in rows() of the rows of a kind 0 to 4, in row order; null for any other kind.
    std::vector<std::int32_t>* positions(std::int32_t kind);
    const std::vector<std::int32_t>* positions(std::int32_t kind) const;

    // The result takes the datasets over, deleting the ones it held.
    void setSourceDataset(CMDataset* dataset);
    void setTargetDataset(CMDataset* dataset);
    CMDataset* getSourceDataset() const { return sourceDataset_.get(); }
    CMDataset* getTargetDataset() const { return targetDataset_.get(); }

    // The compared fields in column order; the column index of a row's records and differing-field bits.
    std::vector<DataSyncFieldPair> fieldPairs;
    // True when the table mapping came without field pairs: whole records (documents) are compared.
    bool noFieldMapping = true;
    // Identical rows found, also those the comparison did not keep in rows().
    std::int32_t identicalRowCount = 0;

private:
    // Declared first so that they go last: the rows point into the datasets' records.
    std::unique_ptr<CMDataset> sourceDataset_;
    std::unique_ptr<CMDataset> targetDataset_;
    CMOwnedList<CMDataSyncCompareResultDatasetRow, RowList> rows_;
    std::vector<std::int32_t> positions_[kPositionListCount];
};
