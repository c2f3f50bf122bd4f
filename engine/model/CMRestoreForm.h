// CMRestoreForm: the model of the restore window and its engine form, with the restore job it owns, the progress
// counters the restore engine raises while the window reads them, and the flags of the options the window offers.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/model/CMForm.h"

// The restore job's settings: its eighteen option switches.
class CMRestore : public CMObject {
public:
    static constexpr int kOptionCount = 18;
    CMRestore();
    std::array<bool, kOptionCount> options{};
};

class CMRestoreForm : public CMForm {
public:
    // The option flags, by property id; all true in a new model.
    static constexpr int kFirstFlagId = 5;
    static constexpr int kLastFlagId = 30;

    CMRestoreForm();
    ~CMRestoreForm() override;
    CMRestoreForm(const CMRestoreForm&) = delete;
    CMRestoreForm& operator=(const CMRestoreForm&) = delete;

    std::vector<CMObject*> getSubObjects() const override;

    CMRestore* getRestore() const { return restore_; }
    // Takes ownership of the job and answers the one it replaces, which now belongs to the caller.
    CMRestore* replaceRestore(CMRestore* restore);

    // The flag of a property id from 5 to 30; null for any other id.
    bool* flag(std::int32_t id);

    // One atomic addition each: the restore job raises them on its thread while the window reads them.
    void addProcessedObjects(std::int64_t count) { processedObjects.fetch_add(count); }
    void addProcessedRecords(std::int64_t count) { processedRecords.fetch_add(count); }

    std::atomic<std::int64_t> objectCount{0};
    std::atomic<std::int64_t> recordCount{0};
    std::atomic<std::int64_t> processedObjects{0};
    std::atomic<std::int64_t> processedRecords{0};

private:
    CMRestore* restore_;
    std::array<bool, kLastFlagId - kFirstFlagId + 1> flags_;
};
