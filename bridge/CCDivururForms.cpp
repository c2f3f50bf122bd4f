// The controller's engine forms by kind: the table of makers, the open-form list, and the forms' lifetime after
// their windows have closed and unregistered them.
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSTableViewForm.h"
#include "engine/designforms/CSDefaultObjectCenter.h"
#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/designforms/maintain/CSMaintainForm.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMHistoryLogForm.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/model/ICSDesignForm.h"
#include "engine/runtime/CMObject.h"
#include "engine/session/CSConsoleForm.h"
#include "engine/session/CSHistoryLogForm.h"
#include "engine/session/CSRecoverForm.h"
#include "engine/session/CSSQLFileExecutorForm.h"
#include "engine/sqlexec/ICSExecuteQueryDesignForm.h"

namespace {

using MadeForm = CCDivurur::MadeForm;

MadeForm designForm(ICSAppFactory* app, CMContext* context, std::int32_t kind) {
    return {app->getDesignFormFactory()->create(kind, context), nullptr};
}

MadeForm historyLogForm(ICSAppFactory* app, CMContext* context, std::int32_t) {
    return {app->getHistoryLogFormFactory()->create(context, new CMHistoryLogForm), nullptr};
}

MadeForm tableViewForm(ICSAppFactory* app, CMContext* context, std::int32_t) {
    return {app->getTableViewFormFactory()->createTableViewForm(context, new CMTableViewForm), nullptr};
}

MadeForm consoleForm(ICSAppFactory* app, CMContext* context, std::int32_t) {
    return {new CSConsoleForm_PGSQL(app, context), nullptr};
}

// The maintenance tabs' forms, one per database kind.
MadeForm maintainForm(ICSAppFactory* app, CMContext* context, std::int32_t kind) {
    return {CSMaintainFormFactory(app).create(context, CSMaintainFormFactory::databaseKindOfFormKind(kind)), nullptr};
}

// The recover form owns its model.
MadeForm recoverForm(ICSAppFactory* app, CMContext* context, std::int32_t) {
    return {new CSRecoverForm(app, context, new CMRecoverForm), nullptr};
}

MadeForm sqlFileExecutorForm(ICSAppFactory* app, CMContext* context, std::int32_t) {
    return {new CSSQLFileExecutorForm(app, context), nullptr};
}

// The query execution form works on a model it does not own: the model leaves with the form.
MadeForm queryExecutionForm(ICSAppFactory* app, CMContext* context, std::int32_t kind) {
    static const std::map<std::int32_t, std::int32_t> serverKinds{{83, 1}, {84, 6}, {85, 8}, {86, 2},
                                                                  {87, 5}, {88, 3}, {89, 4}};
    auto model = std::make_unique<CMQueryDesignForm>();
    ICSForm* form = app->getExecuteQueryDesignFormFactory()->create(model.get(), context, serverKinds.at(kind));
    if (form == nullptr) return {};
    return {form, std::move(model)};
}

struct FormTable {
    std::mutex mutex;
    std::map<std::int32_t, CCDivurur::FormMaker> makers;

    FormTable() {
        for (std::int32_t kind : {2, 3, 5, 6, 7, 8, 9, 10, 11, 25, 28, 29, 30, 31, 32, 33, 38, 50, 51, 52, 53, 54, 55,
                                  65, 66, 68, 75, 76, 77, 81, 82}) {
            makers[kind] = &designForm;
        }
        for (std::int32_t kind = 83; kind <= 89; ++kind) makers[kind] = &queryExecutionForm;
        makers[14] = &consoleForm;
        makers[39] = &historyLogForm;
        for (std::int32_t kind = 41; kind <= 46; ++kind) makers[kind] = &maintainForm;
        makers[69] = &sqlFileExecutorForm;
        makers[74] = &tableViewForm;
        makers[90] = &recoverForm;
    }

    CCDivurur::FormMaker find(std::int32_t kind) {
        std::lock_guard lock(mutex);
        auto found = makers.find(kind);
        return found != makers.end() ? found->second : nullptr;
    }
};

FormTable& formTable() {
    static FormTable table;
    return table;
}

// The forms the controller made that are not yet both closed and unregistered; the last of the two deletes the
// form (and a model it does not own). The windows close on the shared queue and unregister on the main thread.
class FormLifetimes {
public:
    void made(ICSForm* form, std::unique_ptr<CMObject> model) {
        std::lock_guard lock(m_mutex);
        // A form freed with its context's open-form list may leave an entry under an address now reused.
        State& state = m_forms[form];
        state = State{};
        state.model = std::move(model);
    }
    void closed(ICSForm* form) { finish(form, true); }
    void unregistered(ICSForm* form) { finish(form, false); }

private:
    struct State {
        bool closed = false;
        bool unregistered = false;
        std::unique_ptr<CMObject> model;
    };

    void finish(ICSForm* form, bool closing) {
        std::unique_ptr<CMObject> model;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_forms.find(form);
            if (found == m_forms.end()) return;
            (closing ? found->second.closed : found->second.unregistered) = true;
            if (!found->second.closed || !found->second.unregistered) return;
            model = std::move(found->second.model);
            m_forms.erase(found);
        }
        delete form;
    }

    std::mutex m_mutex;
    std::map<ICSForm*, State> m_forms;
};

FormLifetimes& formLifetimes() {
    static FormLifetimes lifetimes;
    return lifetimes;
}

}  // namespace

void CCDivurur::registerFormMaker(std::int32_t formKind, FormMaker maker) {
    FormTable& table = formTable();
    std::lock_guard lock(table.mutex);
    if (maker == nullptr) {
        table.makers.erase(formKind);
    } else {
        table.makers[formKind] = maker;
    }
}

ICSForm* CCDivurur::formCreate(std::int32_t formKind) {
    if (formKind < 1 || formKind > 97) return nullptr;
    MadeForm made;
    if (FormMaker maker = formTable().find(formKind)) made = maker(m_appFactory, m_context, formKind);
    ICSForm* form = made.form;
    if (form == nullptr) return nullptr;
    formLifetimes().made(form, std::move(made.model));
    ICSPropertyAccessor* accessor = createAccessor(m_context->getFormServices(), AccessorLock::Write);
    accessor->insertInterface(0, form, -1);
    propertyAccessorRelease(accessor);
    return form;
}

void CCDivurur::formOpen(ICSForm* form) {
    if (form == nullptr) return;
    const std::int32_t code = form->open();
    if (code != 0) errorDiscard(code);
}

void CCDivurur::formClose(ICSForm* form) {
    if (form == nullptr) return;
    const std::int32_t code = form->close();
    if (code != 0) errorDiscard(code);
    consoleFormEndOutput(form);
    formLifetimes().closed(form);
}

void CCDivurur::formUnregister(ICSForm* form) {
    if (form == nullptr) return;
    ICSPropertyAccessor* accessor = createAccessor(m_context->getFormServices(), AccessorLock::Write);
    accessor->removeInterface(0, form);
    propertyAccessorRelease(accessor);
    formLifetimes().unregistered(form);
}

CMObject* CCDivurur::formHolder(ICSForm* form) { return form != nullptr ? form->getObject() : nullptr; }

void CCDivurur::formSetHolder(ICSForm* form, CMObject* holder) {
    if (form != nullptr) form->setObject(dynamic_cast<CMHolder*>(holder));
}

CMObject* CCDivurur::formCMObject(ICSForm* form) { return form != nullptr ? form->getModel() : nullptr; }

bool CCDivurur::formIsUnderHolder(ICSForm* form, CMObject* holder) {
    return form != nullptr && form->isRelatedTo(dynamic_cast<CMHolder*>(holder));
}

bool CCDivurur::formIsDesignForm(ICSForm* form) { return dynamic_cast<ICSDesignForm*>(form) != nullptr; }

// The default object of the model's kind for the version of the server above the form's object (0: none).
ICSPropertyAccessor* CCDivurur::formDefaultAccessor(ICSForm* form) {
    if (form == nullptr || form->getModel() == nullptr) return nullptr;
    const std::int32_t objectType = form->getModel()->getObjectType();
    const auto version = static_cast<std::int32_t>(objectServerVersion(form->getObject()));
    return m_appFactory->getDefaultObjectCenterFactory()->getShared()->obtainDefaultObjectAccessor(objectType, version);
}

namespace {

template <class T, class Read>
T readDefault(ICSPropertyAccessor* accessor, Read read) {
    return accessor != nullptr ? read(*accessor) : T{};
}

}  // namespace

std::int32_t CCDivurur::formDefaultInt(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<std::int32_t>(formDefaultAccessor(form), [&](ICSPropertyAccessor& a) { return a.getInt(id, index); });
}
bool CCDivurur::formDefaultBool(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<bool>(formDefaultAccessor(form), [&](ICSPropertyAccessor& a) { return a.getBool(id, index); });
}
std::string CCDivurur::formDefaultString(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<std::string>(formDefaultAccessor(form),
                                    [&](ICSPropertyAccessor& a) { return a.getString(id, index); });
}
std::uint32_t CCDivurur::formDefaultUInt(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<std::uint32_t>(formDefaultAccessor(form),
                                      [&](ICSPropertyAccessor& a) { return a.getUInt(id, index); });
}
std::int64_t CCDivurur::formDefaultInt64(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<std::int64_t>(formDefaultAccessor(form),
                                     [&](ICSPropertyAccessor& a) { return a.getInt64(id, index); });
}
std::uint64_t CCDivurur::formDefaultUInt64(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<std::uint64_t>(formDefaultAccessor(form),
                                      [&](ICSPropertyAccessor& a) { return a.getUInt64(id, index); });
}
double CCDivurur::formDefaultDouble(ICSForm* form, std::int32_t id, std::int32_t index) {
    return readDefault<double>(formDefaultAccessor(form), [&](ICSPropertyAccessor& a) { return a.getDouble(id, index); });
}
