// The query execution form as windows and the query design form see it: run, explain and stop the query model's
// text, move the current record of a result, and the page controls of document results; and its factory.
#pragma once

#include <cstdint>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMDataset;
class CMQueryDesignForm;

class ICSExecuteQueryDesignForm : public virtual ICSForm {
public:
    virtual void run() = 0;
    virtual void explain() = 0;
    // From another thread while a run is in progress.
    virtual void stop() = 0;
    virtual void movePriorRecord(CMDataset* dataset) = 0;
    virtual void moveNextRecord(CMDataset* dataset) = 0;
    virtual void moveFirstRecord(CMDataset* dataset) = 0;
    virtual void moveLastRecord(CMDataset* dataset) = 0;
    virtual void moveToRecord(CMDataset* dataset, std::int64_t record) = 0;
    virtual void goToPage(CMDataset* dataset, std::int32_t page) = 0;
    virtual std::int64_t pageCount(CMDataset* dataset, std::int64_t limit) = 0;
    virtual void previousPage(CMDataset* dataset) = 0;
    virtual void nextPage(CMDataset* dataset) = 0;
    virtual void firstPage(CMDataset* dataset) = 0;
    virtual void lastPage(CMDataset* dataset) = 0;
    virtual void applyLimit(CMDataset* dataset, bool on, std::int64_t count) = 0;
    virtual void setLimit(CMDataset* dataset, std::int64_t count) = 0;
};

class ICSExecuteQueryDesignFormFactory : public ICSFactory {
public:
    // The execution form of the model's target's server kind, owned by the caller; null for a kind none serves.
    virtual ICSExecuteQueryDesignForm* create(CMQueryDesignForm* model, CMContext* context) = 0;
    virtual ICSExecuteQueryDesignForm* create(CMQueryDesignForm* model, CMContext* context,
                                              std::int32_t serverKind) = 0;
};
