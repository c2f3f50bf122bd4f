// The engine form of the data-transfer and SQL-dump windows, as the controller reaches it. The data transfer tool
// implements it.
#pragma once

#include <cstdint>
#include <set>

#include "engine/model/ICSForm.h"

class CMDataTransfer;
class ICSFlowController;

class ICSDataTransferForm : public virtual ICSForm {
public:
    // Both stay the form's.
    virtual ICSFlowController* getFlowController() = 0;
    virtual CMDataTransfer* getDataTransfer() = 0;
    virtual std::set<std::int32_t> supportedObjectKindIds() = 0;
    virtual std::set<std::int32_t> supportedOptionIds() = 0;
    // Under the model's write lock: empties the six object lists and puts the per-kind flags back to their defaults.
    virtual void clearObjects() = 0;
    // Looks the listed object names up in the source schema (fetching a kind's list when needed) and fills the
    // object lists with the objects found.
    virtual void resolveObjects() = 0;
};
