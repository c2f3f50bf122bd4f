// The data synchronization models: the window's form model with the settings it owns and the progress a running
// synchronization updates, and the table and field mappings of the compared pairs.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/model/CMForm.h"
#include "engine/model/CMOwnedList.h"
#include "engine/runtime/COList.h"

// The settings of one synchronization; the data synchronization tool fills them.
class CMDataSync : public CMObject {
public:
    CMDataSync();
};

class CMDataSyncForm : public CMForm {
public:
    CMDataSyncForm();
    ~CMDataSyncForm() override;
    CMDataSyncForm(const CMDataSyncForm&) = delete;
    CMDataSyncForm& operator=(const CMDataSyncForm&) = delete;

    std::vector<CMObject*> getSubObjects() const override;
    CMDataSync* getDataSync() const { return dataSync_; }

    // 0 to 100; written by the running synchronization in one atomic store, so a window may poll it.
    std::atomic<double> progress{0.0};
    std::string message;

private:
    CMDataSync* dataSync_;
};

class CMDataSyncFieldMapping : public CMObject {
public:
    CMDataSyncFieldMapping();
    std::string sourceField;
    std::string targetField;
};

// One compared table pair with its field and key-field mappings, which it owns.
class CMDataSyncTableMapping : public CMObject {
public:
    using MappingList = COList<CMDataSyncFieldMapping*>;

    CMDataSyncTableMapping();
    std::vector<CMObject*> getSubObjects() const override;

    MappingList* getFields() const { return fields_.get(); }
    MappingList* getKeys() const { return keys_.get(); }

    bool selected = true;
    std::string sourceTable;
    std::string targetTable;

private:
    CMOwnedList<CMDataSyncFieldMapping, MappingList> fields_;
    CMOwnedList<CMDataSyncFieldMapping, MappingList> keys_;
};
