// CMImportWizardForm: the model the import wizard window and the import engine share: the import job, the
// progress record the engine fills while it runs, and the flags that switch the wizard's options on and off.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"
#include "engine/runtime/CMObject.h"

// The settings of one import job; the import engine fills them.
class CMImport : public CMObject {
public:
    CMImport();
};

// The running totals of one import. The counters are written by the import engine directly.
class CMImportProgressInfo : public CMBase {
public:
    static constexpr int kCounterCount = 8;

    CMImportProgressInfo();
    CMImportProgressInfo* copy() const override;
    // Back to a new record's state: counters 0, no messages, the last value -1.
    void reset();

    // Processed tables, processed records, errors, inserted, updated, deleted, total size, processed size.
    std::array<std::uint64_t, kCounterCount> counters{};
    // Log lines not yet shown.
    std::vector<std::string> messages;
    std::int32_t lastValue = -1;

protected:
    CMImportProgressInfo(const CMImportProgressInfo& other) = default;
};

class CMImportWizardForm : public CMForm {
public:
    static constexpr int kFlagCount = 39;  // property ids 2 to 40

    CMImportWizardForm();
    ~CMImportWizardForm() override;
    CMImportWizardForm(const CMImportWizardForm&) = delete;
    CMImportWizardForm& operator=(const CMImportWizardForm&) = delete;

    // The import job, then the progress record.
    std::vector<CMObject*> getSubObjects() const override;

    CMImport* getImport() const { return import_; }
    CMImportProgressInfo* getProgressInfo() const { return progress_; }

    std::array<bool, kFlagCount> flags{};

private:
    CMImport* import_;
    CMImportProgressInfo* progress_;
};
