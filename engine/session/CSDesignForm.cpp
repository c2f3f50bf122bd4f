// The design forms' base.
#include "engine/session/CSDesignForm.h"

#include "engine/model/CMDesignForm.h"
#include "engine/runtime/ICSGarbageCenter.h"

CSDesignForm::CSDesignForm(ICSAppFactory* appFactory, CMContext* context, CMDesignForm* model)
    : CSForm(appFactory, context), m_model(model) {}

CSDesignForm::~CSDesignForm() {
    if (m_model == nullptr) return;
    ICSGarbageCenter* garbage = m_appFactory != nullptr ? m_appFactory->getGarbageCenterFactory()->getShared() : nullptr;
    if (garbage != nullptr) {
        garbage->addGarbage(m_model);
    } else {
        delete m_model;
    }
}

CMForm* CSDesignForm::getModel() { return m_model; }

namespace {
std::int32_t prepare(CMDesignForm* model, CMObject* object, std::int32_t mode) {
    if (model == nullptr) return 0;
    model->designMode = mode;
    model->designedObject = object;
    model->editedObject = object;
    model->uneditedObject = mode == CMDesignForm::DesignNew ? nullptr : object;
    return 0;
}
}  // namespace

std::int32_t CSDesignForm::prepareNew(CMObject* object) { return prepare(m_model, object, CMDesignForm::DesignNew); }

std::int32_t CSDesignForm::prepareExisting(CMObject* object) {
    return prepare(m_model, object, CMDesignForm::DesignExisting);
}

std::int32_t CSDesignForm::prepareDuplicate(CMObject* object) {
    return prepare(m_model, object, CMDesignForm::DesignDuplicate);
}

std::int32_t CSDesignForm::prepareForDesignedObject() { return 0; }
