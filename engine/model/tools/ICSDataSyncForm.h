// The engine form of the data-synchronization window, as the controller reaches it. The data synchronization tool
// implements it.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/model/ICSForm.h"

class CMDataSyncCompareResult;
class CMDataSyncTableMapping;
class ICSDeploymentForm;
class ICSFlowController;

class ICSDataSyncForm : public virtual ICSForm {
public:
    // Both stay the form's. The deployment form holds the statements the deployment will run.
    virtual ICSFlowController* getFlowController() = 0;
    virtual ICSDeploymentForm* getDeploymentForm() = 0;
    // Pairs the tables of the chosen source and target into table mappings.
    virtual void prepareMapping() = 0;
    // When a source is chosen, makes the comparison of the mapped tables the flow controller's start job; nothing
    // runs yet.
    virtual void compare() = 0;
    // Builds the statements of the selected rows into the deployment form.
    virtual void prepareDeployment() = 0;
    // The ids of the options the chosen source and target support.
    virtual std::set<std::int32_t> supportedOptionIds() = 0;
    // A name other than the mapping's present target first deletes the mapping's field and key pairs.
    virtual void setMappingTarget(CMDataSyncTableMapping* mapping, const std::string& targetTable) = 0;
    // Fetches the fields and (or) the keys of the mapping's source and target tables.
    virtual void prepareTableMapping(CMDataSyncTableMapping* mapping, bool fields, bool keys) = 0;
    // Sets the selected flag of the result's rows of difference state 1, 2 or 3; other states change nothing.
    virtual void setRowsSelected(CMDataSyncCompareResult* result, std::int32_t state, bool selected) = 0;
};
