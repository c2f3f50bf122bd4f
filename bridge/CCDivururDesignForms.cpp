// The controller's door to the designers' engine forms: the guarded prepare, fetch and save, the privilege fetches,
// and the light questions and hand-overs (lists, supported properties, save SQL, names, callbacks, recovery
// information and the part-list texts of sub-items).
#include <array>
#include <string_view>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMForm.h"
#include "engine/model/CMJump.h"
#include "engine/model/ICSDesignForm.h"
#include "engine/model/ICSPrivilegeCollectionDesignForm.h"
#include "engine/model/ICSRoleDesignForm.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/sqlgen/DefinitionTextDispatch.h"

namespace {

constexpr std::array<const char*, 3> kDesignFormOperations{
    CSOperationName::PrepareDesignForm, CSOperationName::FetchDesignForm, CSOperationName::SaveDesignForm};

// One guarded call on a design form: begun when none of the three design-form operations runs on the form, ended
// on every path when it goes out of scope.
class DesignFormGuard {
public:
    DesignFormGuard(ICSAppFactory* app, const char* name, ICSForm* form) {
        if (app == nullptr || form == nullptr) return;
        ICSOperationCenter* operations = app->getOperationCenterFactory()->getShared();
        // A busy form is refused before anything is begun, so a refused call posts nothing.
        if (othersRunning(operations, name, form)) return;
        // Two calls of the same name: the look and the begin are one step in the centre.
        const std::int32_t id = operations->startOperationUnlessRunning(name, form);
        if (id == -1) return;
        // Two calls of different names that passed the first look together: each sees the other's begin now and
        // gives way, so at most one of them goes on.
        if (othersRunning(operations, name, form)) {
            operations->endOperation(id);
            return;
        }
        m_operations = operations;
        m_id = id;
    }
    ~DesignFormGuard() {
        if (m_operations != nullptr) m_operations->endOperation(m_id);
    }
    DesignFormGuard(const DesignFormGuard&) = delete;
    DesignFormGuard& operator=(const DesignFormGuard&) = delete;

    bool begun() const { return m_operations != nullptr; }

private:
    static bool othersRunning(ICSOperationCenter* operations, const char* name, ICSForm* form) {
        for (const char* other : kDesignFormOperations) {
            if (std::string_view(other) != name && operations->findOperation(other, form) != -1) return true;
        }
        return false;
    }

    ICSOperationCenter* m_operations = nullptr;
    std::int32_t m_id = -1;
};

ICSDesignForm* asDesignForm(ICSForm* form) { return dynamic_cast<ICSDesignForm*>(form); }

CMDesignForm* designModelOf(ICSForm* form) {
    return form != nullptr ? dynamic_cast<CMDesignForm*>(form->getModel()) : nullptr;
}

// The three preparations: guarded as "PrepareDesignForm", a failure reported with the form's model.
template <class Prepare>
void prepareGuarded(CCDivurur& controller, ICSForm* form, Prepare prepare) {
    ICSDesignForm* design = asDesignForm(form);
    if (design == nullptr) return;
    DesignFormGuard guard(controller.getAppFactory(), CSOperationName::PrepareDesignForm, form);
    if (!guard.begun()) return;
    controller.notifyError(prepare(design), form->getModel());
}

}  // namespace

void CCDivurur::designFormPrepareWithDuplicate(ICSForm* form, CMObject* object) {
    prepareGuarded(*this, form, [object](ICSDesignForm* design) {
        return design->prepareWithDuplicateObject(dynamic_cast<CMBase*>(object));
    });
}

void CCDivurur::designFormPrepareWithExisting(ICSForm* form, CMObject* object) {
    prepareGuarded(*this, form, [object](ICSDesignForm* design) {
        return design->prepareWithExistingObject(dynamic_cast<CMBase*>(object));
    });
}

void CCDivurur::designFormPrepareNew(ICSForm* form, CMObject* parent, std::int32_t objectType) {
    CMBase* under = parent != nullptr ? dynamic_cast<CMBase*>(parent) : static_cast<CMBase*>(m_context);
    prepareGuarded(*this, form, [under, objectType](ICSDesignForm* design) { return design->prepareNew(under, objectType); });
}

bool CCDivurur::designFormFetch(ICSForm* form) {
    ICSDesignForm* design = asDesignForm(form);
    if (design == nullptr) return false;
    DesignFormGuard guard(m_appFactory, CSOperationName::FetchDesignForm, form);
    if (!guard.begun()) return false;
    const std::int32_t code = design->fetch();
    if (code < 1) return true;
    notifyError(code, form->getModel());
    return false;
}

std::int32_t CCDivurur::designFormSave(ICSForm* form, bool saveAsNew) {
    std::int32_t status = 2;
    std::int32_t refreshCode = 0;
    ICSDesignForm* design = asDesignForm(form);
    if (design == nullptr) return status;
    DesignFormGuard guard(m_appFactory, CSOperationName::SaveDesignForm, form);
    if (!guard.begun()) return status;
    const std::int32_t code = design->save(saveAsNew, &status, &refreshCode);
    notifyError(code, form->getModel());
    notifyError(refreshCode, form->getModel());
    return status;
}

bool CCDivurur::privilegeCollectionFormFetch(ICSForm* form, CMObject* object, const std::string& grantee,
                                             std::int32_t objectType) {
    auto* collection = dynamic_cast<ICSPrivilegeCollectionDesignForm*>(form);
    if (collection == nullptr) return false;
    DesignFormGuard guard(m_appFactory, CSOperationName::FetchDesignForm, form);
    if (!guard.begun()) return false;
    const std::int32_t code = collection->loadPrivileges(dynamic_cast<CMBase*>(object), grantee, objectType);
    if (code < 1) return true;
    notifyError(code, form->getModel());
    return false;
}

bool CCDivurur::roleFormFetchDatabasePrivileges(ICSForm* form, const std::string& database) {
    auto* role = dynamic_cast<ICSRoleDesignForm*>(form);
    if (role == nullptr) return false;
    const std::int32_t code = role->fetchPrivilegesOfCatalog(database);
    if (code < 1) return true;
    notifyError(code, form->getModel());
    return false;
}

bool CCDivurur::designFormIsNew(ICSForm* form) {
    CMDesignForm* model = designModelOf(form);
    return model != nullptr && model->isNew();
}

std::int32_t CCDivurur::designFormDesignMode(ICSForm* form) {
    CMDesignForm* model = designModelOf(form);
    return model != nullptr ? model->getDesignMode() : CMDesignForm::DesignNew;
}

CMObject* CCDivurur::designFormObject(ICSForm* form) {
    ICSDesignForm* design = asDesignForm(form);
    return design != nullptr ? design->getDesignedObject() : nullptr;
}

CMObject* CCDivurur::designFormParentObject(ICSForm* form) {
    ICSDesignForm* design = asDesignForm(form);
    return design != nullptr ? design->getEditingObject() : nullptr;
}

std::set<std::int32_t> CCDivurur::designFormVersionSupportedProperties(ICSForm* form, std::int32_t objectType) {
    ICSDesignForm* design = asDesignForm(form);
    return design != nullptr ? design->obtainVersionSupportedProperties(objectType) : std::set<std::int32_t>{};
}

std::set<std::int32_t> CCDivurur::designFormPropertySupport(ICSForm* form, CMObject* object) {
    ICSDesignForm* design = asDesignForm(form);
    return design != nullptr ? design->obtainRelatedSupportedProperties(dynamic_cast<CMBase*>(object))
                             : std::set<std::int32_t>{};
}

std::vector<CSDesignFormListEntry> CCDivurur::designFormObtainList(ICSForm* form, std::int32_t listKind, bool refresh,
                                                                   STMiscParams* parameters) {
    ICSDesignForm* design = asDesignForm(form);
    return design != nullptr ? design->obtainList(listKind, refresh, parameters) : std::vector<CSDesignFormListEntry>{};
}

std::string CCDivurur::designFormObtainSaveSQL(ICSForm* form, bool saveAsNew, const std::string& name) {
    std::string sql;
    ICSDesignForm* design = asDesignForm(form);
    if (design == nullptr) return sql;
    notifyError(design->obtainChangesSQL(saveAsNew, name, sql), form->getModel());
    return sql;
}

bool CCDivurur::designFormIsNameAvailable(ICSForm* form, const std::string& name) {
    ICSDesignForm* design = asDesignForm(form);
    return design != nullptr && design->isNameAvailable(name);
}

void CCDivurur::designFormSetCallback(ICSForm* form, DesignFormCallback callback) {
    if (ICSDesignForm* design = asDesignForm(form)) design->setPreparedCallback(std::move(callback));
}

void CCDivurur::designFormRecoverableSetRecoveryInfo(ICSForm* form, RecoveryFileFunction save,
                                                     RecoveryFileFunction recover, CMObject* followUpInfo) {
    auto* recoverable = dynamic_cast<ICSDesignFormRecoverable*>(form);
    if (recoverable == nullptr) return;
    // The form names each text by its location key; the window keeps one text and wants the path and the message
    // only. A form callback without a message slot gets the window's message dropped.
    auto adapt = [](RecoveryFileFunction function) -> CSRecoveryItemHandler {
        if (!function) return {};
        return [function = std::move(function)](const std::string&, const std::string& path, auto&... message) {
            if constexpr (sizeof...(message) == 0) {
                std::string dropped;
                return function(path, dropped);
            } else {
                return function(path, message...);
            }
        };
    };
    recoverable->setRecoverySaveHandler(adapt(std::move(save)));
    recoverable->setRecoveryLoadHandler(adapt(std::move(recover)));
    auto* autoSave = dynamic_cast<CMAutoSaveJumpFollowUpInfo*>(followUpInfo);
    recoverable->setRecoveryJump(autoSave != nullptr ? autoSave->getOwningJump() : nullptr);
}

std::string CCDivurur::designFormGetFieldsText(CMObject* object, std::int32_t textKind) {
    return definitionTextOf(object, textKind, static_cast<int>(objectServerVersion(object)));
}

void CCDivurur::designFormSetFieldsText(CMObject* object, const std::string& text, std::int32_t textKind) {
    setDefinitionText(object, text, textKind, static_cast<int>(objectServerVersion(object)));
}
