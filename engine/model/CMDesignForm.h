// CMDesignForm: the model of a design form: the object being designed and whether the form creates a new object,
// edits an existing one or duplicates one. The design-form core brings the rest of it; here stand its getters and
// its reset. CMConnDesignFormCustomDbListSupport is the connection window's form model with its custom database
// list.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/CMForm.h"
#include "engine/runtime/COList.h"

class CMServerSettingsCustomDbEntry;

class CMDesignForm : public CMForm {
public:
    enum DesignMode : std::int32_t { DesignNew = 0, DesignExisting = 1, DesignDuplicate = 2 };

    explicit CMDesignForm(std::int32_t objectType) : CMForm(objectType) {}

    std::int32_t getDesignMode() const { return designMode; }
    // The working copy with the user's values (not owned).
    CMObject* getEditedObject() const { return editedObject; }
    // The object as it was when the form was opened; null for a new object (not owned).
    CMObject* getUneditedObject() const { return uneditedObject; }
    CMObject* getDesignedObject() const { return designedObject; }
    // Back to a form for a new object with nothing attached.
    std::int32_t reset() override;

    std::int32_t designMode = DesignNew;
    CMObject* editedObject = nullptr;
    CMObject* uneditedObject = nullptr;
    CMObject* designedObject = nullptr;
};

class CMConnDesignFormCustomDbListSupport : public CMDesignForm {
public:
    CMConnDesignFormCustomDbListSupport();
    // Deletes the entries of the list.
    ~CMConnDesignFormCustomDbListSupport() override;

    COList<CMServerSettingsCustomDbEntry*>& getCustomDbList() { return customDbList_; }

private:
    COList<CMServerSettingsCustomDbEntry*> customDbList_;
};
