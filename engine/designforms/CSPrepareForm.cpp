// The prepare forms' base.
#include "engine/designforms/CSPrepareForm.h"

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

void CSPrepareForm::markPrepared(CMDesignForm* model) {
    model->prepared = true;
    model->modified = false;
}

std::int32_t CSPrepareForm::prepareFrom(ICSForm* form, CMBase* object, std::int32_t mode) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    if (model->prepared || model->preparationBlocked) return kAlreadyPrepared;
    model->designMode = mode;
    model->preparedServerVersion = serverVersionOf(object);
    model->designedObject = object;
    _attachJobInfo(form, object);
    _afterPrepare(form);
    model->prepared = false;
    model->modified = false;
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
    if (model->ownsCopies) discard(model->uneditedObject);
    model->ownsCopies = true;
    model->uneditedObject = created;
    model->designMode = CMDesignForm::DesignNew;
    model->preparedServerVersion = serverVersionOf(created);
    _afterPrepare(form);
    markPrepared(model);
    return 0;
}

std::int32_t CSPrepareForm::prepareFromJobInfo(ICSForm*, bool) { return 0; }

std::int32_t CSPrepareForm::reprepare(ICSForm* form) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    auto* designed = dynamic_cast<CMBase*>(model->designedObject);
    if (designed == nullptr) return 0;
    if (model->designMode == CMDesignForm::DesignDuplicate) {
        CMBase* created = newObject(designed->getParent());
        if (created != nullptr) {
            if (model->ownsCopies) discard(model->uneditedObject);
            model->ownsCopies = true;
            model->uneditedObject = created;
        }
    } else {
        _attachJobInfo(form, designed);
    }
    _afterPrepare(form);
    markPrepared(model);
    return _fetchObjectDetails(form, designed);
}

std::int32_t CSPrepareForm::_fetchObjectDetails(ICSForm*, CMBase*) { return 0; }

void CSPrepareForm::_attachJobInfo(ICSForm* form, CMBase* object) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr || object == nullptr) return;
    if (model->ownsCopies) discard(model->uneditedObject);
    model->ownsCopies = true;
    model->uneditedObject = object->copy();
}

void CSPrepareForm::_afterPrepare(ICSForm* form) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return;
    if (model->ownsCopies && model->editedObject != model->uneditedObject) discard(model->editedObject);
    auto* saved = dynamic_cast<CMBase*>(model->uneditedObject);
    model->editedObject = saved != nullptr ? saved->copy() : nullptr;
    if (model->objectChangedCallback) model->objectChangedCallback(form, model->editedObject);
}

CMBase* CSPrepareForm::newObject(CMBase*) { return nullptr; }

CMBase* CSPrepareForm::obtainParentHolder(CMBase* object) { return object != nullptr ? object->getParent() : nullptr; }

CMBase* CSPrepareForm::findDesignedObject(CMBase*, CMDesignForm*) { return nullptr; }
