// The property accessors of the import wizard's model and of its progress record.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMImportWizardForm by property id: 0 the import job, 1 the progress record (objects, read only), 2 to 40 the
// wizard's option flags.
class CSImportWizardFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMImportProgressInfo by property id: 0 to 7 the counters (uint64, read only: processed tables, processed
// records, errors, inserted, updated, deleted, total size, processed size), 8 the log lines not yet shown (an index
// outside the list raises std::out_of_range on reading), 9 the engine's last value.
class CSImportProgressInfoPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
