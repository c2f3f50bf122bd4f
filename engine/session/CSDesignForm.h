// The design forms' base, as far as the connection form needs it: the form over a design-form model, the prepare
// operations for a new, an existing or a duplicated object, and preparing the form again for its designed object.
#pragma once

#include <cstdint>

#include "engine/session/CSForm.h"

class CMDesignForm;
class CMObject;

class CSDesignForm : public CSForm {
public:
    // The form owns the model and hands it to the garbage centre when it goes.
    CSDesignForm(ICSAppFactory* appFactory, CMContext* context, CMDesignForm* model);
    ~CSDesignForm() override;
    CSDesignForm(const CSDesignForm&) = delete;
    CSDesignForm& operator=(const CSDesignForm&) = delete;

    CMForm* getModel() override;
    CMDesignForm* designModel() const { return m_model; }

    // The model designs a new object, the existing one or a copy of it; 0.
    virtual std::int32_t prepareNew(CMObject* object);
    virtual std::int32_t prepareExisting(CMObject* object);
    virtual std::int32_t prepareDuplicate(CMObject* object);
    // Prepares the form again for its designed object; 0.
    virtual std::int32_t prepareForDesignedObject();

protected:
    CMDesignForm* m_model;
};
