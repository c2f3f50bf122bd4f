// CMDataSyncCompareResultDatasetRow: one row of a data-synchronization comparison: how the row differs, the
// values of both sides, the compared row's data and the paths of the document fields that differ.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"

class CMDatasetRow;

class CMDataSyncCompareResultDatasetRow : public CMObject {
public:
    enum Property : int {
        PropIsSelected = 0,      // bool
        PropDifferenceKind = 1,  // int: DifferenceKind
    };
    enum DifferenceKind : std::int32_t {
        DifferenceNone = 0,
        DifferenceOnlyInSource = 1,
        DifferenceDifferent = 2,
        DifferenceOnlyInTarget = 3,
        DifferenceIdentical = 4,
    };

    CMDataSyncCompareResultDatasetRow();
    CMDataSyncCompareResultDatasetRow(const CMDataSyncCompareResultDatasetRow&) = delete;
    CMDataSyncCompareResultDatasetRow& operator=(const CMDataSyncCompareResultDatasetRow&) = delete;
    // Deletes the lists, the sets and the row; never what the value pointers point to.
    ~CMDataSyncCompareResultDatasetRow() override;

    // Deletes the current row (when there is one) and keeps the given one.
    void setRow(CMDatasetRow* row);
    CMDatasetRow* getRow() const { return row_.get(); }
    std::set<std::string>* getSourceDifferentPaths() { return &sourceDifferentPaths_; }
    std::set<std::string>* getTargetDifferentPaths() { return &targetDifferentPaths_; }
    // The text list and the number list that the comparison fills; the texts are the row's key values, one per key
    // field.
    std::vector<std::string>* getTexts() { return &texts_; }
    std::vector<std::int64_t>* getNumbers() { return &numbers_; }

    bool isSelected = true;
    std::int32_t differenceKind = DifferenceNone;
    // The source and target records whose values the comparison window reads by column index; not owned.
    const CMDatasetRow* sourceValues = nullptr;
    const CMDatasetRow* targetValues = nullptr;
    // One bit per compared field, set where the source and target values differ.
    std::vector<bool> differingFields;
    // For documents, per side: the difference state of a field by its dotted key path.
    std::map<std::string, std::int32_t> sourcePathStates;
    std::map<std::string, std::int32_t> targetPathStates;

private:
    // Declared first so that it goes last, after the lists and sets.
    std::unique_ptr<CMDatasetRow> row_;
    std::vector<std::string> texts_;
    std::vector<std::int64_t> numbers_;
    std::set<std::string> sourceDifferentPaths_;
    std::set<std::string> targetDifferentPaths_;
};
