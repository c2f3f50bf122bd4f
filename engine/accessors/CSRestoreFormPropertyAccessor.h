// The property accessors of three tool-form models: the restore form, the recovery form and the form services of
// the application context.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMRestoreForm by property id: 0 the restore job (owned; set takes only a CMRestore, and the job it replaces
// leaves the tree), 1 to 4 the progress counters (int64, stored and read atomically: objects, records, processed
// objects, processed records), 5 to 30 the read-only availability flags of the restore options.
class CSRestoreFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMRecoverForm by property id: 0 the recoverable items (CMRecoverFormInfo, owned); removeAllObjects deletes them.
class CSRecoverFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMFormServices by property id: 0 the open engine forms (an interface list). Insert takes only an ICSForm
// (negative index appends); remove takes the form out without deleting it; an index outside the list raises
// std::out_of_range on reading.
class CSFormServicesPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    ICSInterface* getInterface(std::int32_t id, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    void insertInterface(std::int32_t id, ICSInterface* value, std::int32_t index) override;
    void removeInterface(std::int32_t id, ICSInterface* value) override;
};
