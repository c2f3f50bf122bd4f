// The prepare forms' base.
#include "engine/designforms/CSPrepareForm.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSNewObjectValues.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMServer.h"
#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSGarbageCenter.h"

CSPrepareForm::CSPrepareForm(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory), m_context(context) {}

CMDesignForm* CSPrepareForm::modelOf(ICSForm* form) {
    return form != nullptr ? dynamic_cast<CMDesignForm*>(form->getModel()) : nullptr;
}

std::int64_t CSPrepareForm::serverVersionOf(CMBase* object) {
    CMServer* server = findAncestorOfType<CMServer>(object);
    return server != nullptr ? static_cast<std::int64_t>(server->getServerVersion()) : 0;
}

void CSPrepareForm::discard(CMObject* object) {
    if (object == nullptr) return;
    ICSGarbageCenter* garbage = m_appFactory != nullptr ? m_appFactory->getGarbageCenterFactory()->getShared() : nullptr;
    if (garbage != nullptr) {
        garbage->addGarbage(object);
    } else {
        delete object;
    }
}

void CSPrepareForm::setBaseline(CMDesignForm* model, CMBase* object) {
    if (model->ownsCopies && model->uneditedObject != model->editedObject) discard(model->uneditedObject);
    if (!model->ownsCopies) {
        // Copies the connection window handed in stay with it; from now on the model owns what the forms make.
        model->editedObject = nullptr;
    }
    model->ownsCopies = true;
    model->uneditedObject = object;
}

std::int32_t CSPrepareForm::prepareFrom(ICSForm* form, CMBase* object, std::int32_t mode) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    if (model->prepared || model->preparationBlocked) return kAlreadyPrepared;
    model->designMode = mode;
    model->preparedServerVersion = serverVersionOf(object);
    model->designedObject = object;
    _copyToBaseline(form, object);
    _afterPrepare(form);
    model->modified = false;
    model->prepared = false;
    return 0;
}

std::int32_t CSPrepareForm::prepareDuplicate(ICSForm* form, CMBase* object) {
    return prepareFrom(form, object, CMDesignForm::DesignDuplicate);
}

std::int32_t CSPrepareForm::prepareExisting(ICSForm* form, CMBase* object) {
    return prepareFrom(form, object, CMDesignForm::DesignExisting);
}

std::int32_t CSPrepareForm::prepareNew(ICSForm* form, CMBase* parent) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    CMBase* created = newObject(parent);
    if (created == nullptr) return 0;
    _initNewObject(created);
    setBaseline(model, created);
    model->designMode = CMDesignForm::DesignNew;
    model->preparedServerVersion = serverVersionOf(created);
    _afterPrepare(form);
    model->modified = false;
    model->prepared = true;
    return 0;
}

std::int32_t CSPrepareForm::fetchHolderList(std::int32_t objectType, CMBase* holder) {
    std::unique_ptr<ICSObjectFetcher> fetcher(m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, m_context));
    if (fetcher == nullptr || holder == nullptr) return 0;
    const std::int32_t result = fetcher->fetchObjects(holder, CMFetchScope::Direct, CMFetchDetailLevel::Names);
    // Zero and negative values both mean success to the fetchers.
    return result > 0 ? result : 0;
}

std::int32_t CSPrepareForm::adoptFound(ICSForm* form, CMDesignForm* model, CMBase* found, bool rebuild) {
    const std::int32_t result = designFound(form, model, found);
    settleFound(form, model, found, rebuild);
    return result;
}

std::int32_t CSPrepareForm::designFound(ICSForm* form, CMDesignForm* model, CMBase* found) {
    model->designedObject = found;
    model->designMode = CMDesignForm::DesignExisting;
    return _fetchObjectDetails(form, found);
}

void CSPrepareForm::settleFound(ICSForm* form, CMDesignForm* model, CMBase* found, bool rebuild) {
    _copyToBaseline(form, found);
    if (rebuild) {
        _afterPrepare(form);
        model->modified = false;
    }
    model->prepared = true;
}

bool CSPrepareForm::refreshHolderOfEdited(CMDesignForm* model, CMBase** holder, std::int32_t* code) {
    *holder = nullptr;
    *code = 0;
    auto* edited = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    if (edited == nullptr) return false;
    *holder = obtainParentHolder(edited);
    *code = fetchHolderList(edited->getObjectType(), *holder);
    return *code == 0;
}

std::int32_t CSPrepareForm::reprepareAfterSave(ICSForm* form, bool rebuild) {
    CMDesignForm* model = modelOf(form);
    CMBase* holder = nullptr;
    std::int32_t code = 0;
    if (!refreshHolderOfEdited(model, &holder, &code)) return code;
    CMBase* found = nullptr;
    if (holder != nullptr) {
        CSPropertyAccessorScope read(m_appFactory, holder, CSPropertyAccessorScope::Lock::Read);
        found = findDesignedObject(holder, model);
    } else {
        found = findDesignedObject(holder, model);
    }
    if (found == nullptr) return 0;
    return adoptFound(form, model, found, rebuild);
}

std::int32_t CSPrepareFormHolderDesign::reprepareAfterSave(ICSForm* form, bool rebuild) {
    CMDesignForm* model = modelOf(form);
    CMBase* holder = nullptr;
    std::int32_t code = 0;
    if (!refreshHolderOfEdited(model, &holder, &code)) return code;
    CMBase* found = findDesignedObject(holder, model);
    if (found == nullptr) return 0;
    return adoptFound(form, model, found, rebuild);
}

std::int32_t CSPrepareForm::fetchDesignedObject(ICSForm* form) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    auto* designed = dynamic_cast<CMBase*>(model->designedObject);
    if (designed == nullptr) return 0;
    const std::int32_t result = _fetchObjectDetails(form, designed);
    if (model->designMode == CMDesignForm::DesignDuplicate) {
        _prepareDuplicateFromSource(form, designed);
        CMBase* created = newObject(obtainParentHolder(dynamic_cast<CMBase*>(model->editedObject)));
        if (created != nullptr) {
            _initNewObject(created);
            setBaseline(model, created);
        }
        model->designedObject = nullptr;
    } else {
        _copyToBaseline(form, designed);
        _afterPrepare(form);
    }
    model->modified = false;
    model->prepared = true;
    return result;
}

std::int32_t CSPrepareForm::_fetchObjectDetails(ICSForm*, CMBase* object) {
    if (object == nullptr || m_appFactory == nullptr) return 0;
    std::unique_ptr<ICSObjectFetcher> fetcher(
        m_appFactory->getObjectFetcherFactory()->createFetcher(object->getObjectType(), m_context));
    if (fetcher == nullptr) return 0;
    const std::int32_t result =
        fetcher->fetchObjects(object, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren);
    return result > 0 ? result : 0;
}

void CSPrepareForm::_copyToBaseline(ICSForm* form, CMBase* object) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr || object == nullptr) return;
    CMBase* copy = nullptr;
    {
        CSPropertyAccessorScope read(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        copy = object->copy();
    }
    setBaseline(model, copy);
}

void CSPrepareForm::_afterPrepare(ICSForm* form) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return;
    if (model->ownsCopies && model->editedObject != model->uneditedObject) discard(model->editedObject);
    auto* baseline = dynamic_cast<CMBase*>(model->uneditedObject);
    model->editedObject = baseline != nullptr ? baseline->copy() : nullptr;
    if (model->objectChangedCallback) model->objectChangedCallback(form, model->editedObject);
}

void CSPrepareForm::_initNewObject(CMBase* object) {
    if (object == nullptr) return;
    prepareNewObjectValues(m_appFactory, object, serverVersionOf(object));
}

CMBase* CSPrepareForm::newObject(CMBase*) { return nullptr; }

CMBase* CSPrepareForm::obtainParentHolder(CMBase* object) { return object != nullptr ? object->getParent() : nullptr; }

CMBase* CSPrepareForm::findDesignedObject(CMBase*, CMDesignForm*) { return nullptr; }
