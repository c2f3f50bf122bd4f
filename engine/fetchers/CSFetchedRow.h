// Writes the columns of one fetched row into an object's properties, each only when the result has the column, all
// under one write lock of the object's accessor.
#pragma once

#include <cstdint>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"

class CSFetchedRow {
public:
    CSFetchedRow(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row)
        : m_accessor(accessor), m_dataset(dataset), m_row(row) {
        m_accessor->beginWrite();
    }
    ~CSFetchedRow() { m_accessor->endLock(); }
    CSFetchedRow(const CSFetchedRow&) = delete;
    CSFetchedRow& operator=(const CSFetchedRow&) = delete;

    bool has(const char* column) { return m_dataset->findField(column) != nullptr; }
    void stringColumn(const char* column, std::int32_t id) {
        if (has(column)) m_accessor->setString(id, m_dataset->obtainStringData(m_row, column), -1);
    }
    void uintColumn(const char* column, std::int32_t id) {
        if (has(column)) m_accessor->setUInt(id, m_dataset->obtainUInt(m_row, column), -1);
    }
    void intColumn(const char* column, std::int32_t id) {
        if (has(column)) m_accessor->setInt(id, m_dataset->obtainInt(m_row, column), -1);
    }
    void boolColumn(const char* column, std::int32_t id) {
        if (has(column)) m_accessor->setBool(id, m_dataset->obtainBool(m_row, column), -1);
    }

private:
    ICSPropertyAccessor* m_accessor;
    ICSDataset* m_dataset;
    CMDatasetRow* m_row;
};
