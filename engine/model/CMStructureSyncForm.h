// The structure synchronization models the window reads and writes by property id: the form model with the
// chosen source and target, the settings it owns, the rows of the last comparison and the progress of a running
// comparison. The settings and the rows are filled by the structure synchronization tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"
#include "engine/model/CMOwnedList.h"
#include "engine/runtime/COList.h"

class CMHolder;

// The settings of one structure synchronization.
class CMStructureSync : public CMObject {
public:
    CMStructureSync();
};

// One row of the comparison tree.
class CMStructureSyncDisplayInfo : public CMObject {
public:
    CMStructureSyncDisplayInfo();
};

class CMStructureSyncForm : public CMForm {
public:
    enum Property : int {
        PropSourceHolder = 0,       // object: a CMHolder, referenced
        PropTargetHolder = 1,       // object: a CMHolder, referenced
        PropStructureSync = 2,      // object: the owned settings, read only
        PropGroupingMode = 3,       // int
        PropGroupedRows = 4,        // object list of CMStructureSyncDisplayInfo, read only
        PropDisplayRows = 5,        // object list of CMStructureSyncDisplayInfo, read only
        PropProgressPercent = 6,    // double
        PropProgressStepCount = 7,  // double
        PropStatusText = 8,         // string
    };

    // Grouping of the comparison tree (groupingMode).
    enum Grouping : std::int32_t { ByObjectType = 0, ByOperation = 1 };

    using RowList = COList<CMStructureSyncDisplayInfo*>;

    CMStructureSyncForm();
    // Deletes the settings and every row of both lists.
    ~CMStructureSyncForm() override;
    CMStructureSyncForm(const CMStructureSyncForm&) = delete;
    CMStructureSyncForm& operator=(const CMStructureSyncForm&) = delete;

    // The settings, then the rows of both lists.
    std::vector<CMObject*> getSubObjects() const override;

    CMStructureSync* getStructureSync() const { return structureSync_; }
    // The group header rows (the top level of the comparison tree).
    RowList* getGroupedRows() const { return groupedRows_.get(); }
    // Every object row of the last comparison.
    RowList* getDisplayRows() const { return displayRows_.get(); }

    // The source and target schema or database in the model tree; not owned.
    CMHolder* sourceHolder = nullptr;
    CMHolder* targetHolder = nullptr;
    std::int32_t groupingMode = ByOperation;
    // Progress of the running comparison, 0 to 100, and its number of steps.
    double progressPercent = 0.0;
    double progressStepCount = 0.0;
    std::string statusText;

private:
    CMStructureSync* structureSync_;
    CMOwnedList<CMStructureSyncDisplayInfo, RowList> groupedRows_;
    CMOwnedList<CMStructureSyncDisplayInfo, RowList> displayRows_;
};
