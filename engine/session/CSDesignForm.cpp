// The design forms' base.
#include "engine/session/CSDesignForm.h"

#include <memory>

#include "engine/designforms/CSPrepareForm.h"
#include "engine/model/CMDesignForm.h"
#include "engine/runtime/CMObject.h"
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

std::unique_ptr<CSPrepareForm> prepareFormFor(ICSAppFactory* appFactory, std::int32_t kind, CMContext* context) {
    if (appFactory == nullptr) return nullptr;
    return std::unique_ptr<CSPrepareForm>(appFactory->getPrepareFormFactory()->create(kind, context));
}

}  // namespace

std::int32_t CSDesignForm::prepareWithDuplicateObject(CMBase* object) {
    if (object == nullptr) return 0;
    auto prepare = prepareFormFor(m_appFactory, object->getObjectType(), m_context);
    return prepare != nullptr ? prepare->prepareDuplicate(this, object) : 0;
}

std::int32_t CSDesignForm::prepareWithExistingObject(CMBase* object) {
    if (object == nullptr) return 0;
    auto prepare = prepareFormFor(m_appFactory, object->getObjectType(), m_context);
    return prepare != nullptr ? prepare->prepareExisting(this, object) : 0;
}

std::int32_t CSDesignForm::prepareNew(CMBase* parent, std::int32_t objectKind) {
    auto prepare = prepareFormFor(m_appFactory, objectKind, m_context);
    return prepare != nullptr ? prepare->prepareNew(this, parent) : 0;
}

std::int32_t CSDesignForm::save(bool, std::int32_t* state, std::int32_t*) {
    if (state != nullptr) *state = 0;
    return 0;
}

CMObject* CSDesignForm::getDesignedObject() { return m_model != nullptr ? m_model->designedObject : nullptr; }

CMObject* CSDesignForm::getSecondObject() { return m_model != nullptr ? m_model->editedObject : nullptr; }

void CSDesignForm::setObjectChangedCallback(ObjectChangedCallback callback) {
    if (m_model != nullptr) m_model->objectChangedCallback = std::move(callback);
}

std::int32_t CSDesignForm::prepareForDesignedObject() { return 0; }
