// The interface of the export wizard's engine form, as the controller reaches it: its export model, its flow
// controller, its preparation for a kind of object and the checks and updates of the export model's properties.
// The export tool implements it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/model/ICSForm.h"

class CMObject;
class ICSFlowController;

// What the form calls back into the wizard while it prepares.
using CSExportPrepareCallback = std::function<void()>;

class ICSExportForm : public virtual ICSForm {
public:
    // The form's export model; it stays the form's.
    virtual CMObject* getExportModel() = 0;
    // The form's flow controller; it stays the form's.
    virtual ICSFlowController* getFlowController() = 0;
    // Prepares the form and its export model for the object type of what is exported.
    virtual void prepare(std::uint32_t objectType) = 0;
    virtual void setPrepareCallback(CSExportPrepareCallback callback) = 0;
    // Lets the chosen file format's handler say which properties of the export model it supports.
    virtual void verifyFileFormatSupport() = 0;
    // Updates the property of the export model from the others through the chosen file format's handler.
    virtual void updateProperty(std::uint32_t propertyId) = 0;
    // True when the property passes; the form reports a failure itself.
    virtual bool checkProperty(std::uint32_t propertyId) = 0;
    // True when every export item passes the kind of check; the form reports the first failure itself.
    virtual bool checkItems(std::uint32_t kind) = 0;
};
