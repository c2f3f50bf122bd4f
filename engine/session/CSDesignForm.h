// The design forms' base: the form over a design-form model. It hands each step to the service of the edited
// object's kind: the three preparations and the fetch to the kind's prepare form, the save and the SQL preview to
// the kind's saver, the supported properties to the version support and the related-properties consultor, pick
// lists to the misc-info fetcher and the name check to the holder's children.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/model/ICSDesignForm.h"
#include "engine/session/CSForm.h"

class CMDesignForm;
class CMObject;

class CSDesignForm : public CSForm, public virtual ICSDesignForm {
public:
    // The form kind under which a design form's objects are recorded as recently opened.
    static constexpr std::int32_t kRecentFormKind = 25;

    // The form owns the model and hands it to the garbage centre when it goes.
    CSDesignForm(ICSAppFactory* appFactory, CMContext* context, CMDesignForm* model);
    ~CSDesignForm() override;
    CSDesignForm(const CSDesignForm&) = delete;
    CSDesignForm& operator=(const CSDesignForm&) = delete;

    // The plain design form over a plain model (object type 99): the form of every designer kind without one of its
    // own.
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    CMForm* getModel() override;
    CMDesignForm* designModel() const { return m_model; }

    // An existing object (not a new one) is recorded as recently opened when the form opens and closes.
    std::int32_t open() override;
    std::int32_t close() override;

    // The prepare form of the object's kind (of objectType for a new object) prepares the model; its answer is
    // passed on. A kind no prepare form serves answers an error.
    std::int32_t prepareWithDuplicateObject(CMBase* object) override;
    std::int32_t prepareWithExistingObject(CMBase* object) override;
    std::int32_t prepareNew(CMBase* parent, std::int32_t objectType) override;
    std::int32_t fetch() override;
    // The saver of the editing object's kind runs the statements; after status 0 or 1 the saved object is found
    // again on the server (the editing copy is rebuilt only after status 0). No saver: an error, status 2.
    std::int32_t save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) override;
    std::int32_t obtainChangesSQL(bool saveAsNew, std::string name, std::string& sql) override;
    std::set<std::int32_t> obtainVersionSupportedProperties(std::int32_t objectType) override;
    std::set<std::int32_t> obtainRelatedSupportedProperties(CMBase* object) override;
    std::vector<CSDesignFormListEntry> obtainList(std::int32_t listKind, bool refresh, STMiscParams* argument) override;
    bool isNameAvailable(const std::string& name) override;
    CMObject* getDesignedObject() override;
    CMObject* getEditingObject() override;
    void setPreparedCallback(PreparedCallback callback) override;

protected:
    // Records the baseline as recently opened when the form designs an existing object or a duplicate and the
    // model is of a kind whose objects are recorded.
    void recordBaselineAsRecent();

    CMDesignForm* m_model;
};
