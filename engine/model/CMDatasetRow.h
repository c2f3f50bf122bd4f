// CMDatasetRow: one row of a dataset. Its values join it with the dataset services; whoever holds a row deletes
// it through this destructor.
#pragma once

class CMDatasetRow {
public:
    CMDatasetRow() = default;
    CMDatasetRow(const CMDatasetRow&) = delete;
    CMDatasetRow& operator=(const CMDatasetRow&) = delete;
    virtual ~CMDatasetRow() = default;
};
