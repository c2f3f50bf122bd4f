// The design forms' base: the form over a design-form model, the three preparations through the prepare form of
// the object's kind, and the model's objects and callback.
#pragma once

#include <cstdint>

#include "engine/model/ICSDesignForm.h"
#include "engine/session/CSForm.h"

class CMDesignForm;
class CMObject;

class CSDesignForm : public CSForm, public virtual ICSDesignForm {
public:
    // The form owns the model and hands it to the garbage centre when it goes.
    CSDesignForm(ICSAppFactory* appFactory, CMContext* context, CMDesignForm* model);
    ~CSDesignForm() override;
    CSDesignForm(const CSDesignForm&) = delete;
    CSDesignForm& operator=(const CSDesignForm&) = delete;

    CMForm* getModel() override;
    CMDesignForm* designModel() const { return m_model; }

    // The prepare form of the object's kind (of objectKind for a new object) prepares the model; 0 when no prepare
    // form serves the kind.
    std::int32_t prepareWithDuplicateObject(CMBase* object) override;
    std::int32_t prepareWithExistingObject(CMBase* object) override;
    std::int32_t prepareNew(CMBase* parent, std::int32_t objectKind) override;
    std::int32_t fetch() override { return 0; }
    std::int32_t save(bool, std::int32_t* state, std::int32_t*) override;
    std::string obtainSQLText() override { return {}; }
    std::string obtainSQLPreview() override { return {}; }
    bool isPropertySupported(std::int32_t) override { return true; }
    std::vector<std::string> obtainPickList(std::int32_t) override { return {}; }
    std::int32_t saveWithName(const std::string&) override { return 1; }
    CMObject* getDesignedObject() override;
    CMObject* getSecondObject() override;
    void setObjectChangedCallback(ObjectChangedCallback callback) override;

    // Prepares the form again for its designed object; 0.
    virtual std::int32_t prepareForDesignedObject();

protected:
    CMDesignForm* m_model;
};
