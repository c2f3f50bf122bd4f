// The controller's data and error path, the engine side of the notification bridge, and its bridge to the
// export form.
#include "bridge/CCDivurur.h"

#include <utility>

#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"

CCDivurur::CCDivurur(ICSAppFactory* appFactory)
    : m_appFactory(appFactory), m_context(new CMContext), m_ownsContext(true) {}

CCDivurur::~CCDivurur() {
    if (m_engineStarted) shutDownEngine();
    if (m_ownsContext) delete m_context;
}

CMObject* CCDivurur::contextObject() const {
    return m_context != nullptr ? m_context->getCoreOptions() : nullptr;
}

void CCDivurur::notifyError(std::int32_t code, CMObject* object) { notifyErrorAbout(code, object); }

void CCDivurur::notifyFormError(std::int32_t code, ICSForm* form) { notifyErrorAbout(code, form); }

void CCDivurur::notifyErrorAbout(std::int32_t code, void* subject) {
    if (code <= 0 || m_appFactory == nullptr) return;
    CCErrorNotificationInfo info;
    info.code = code;
    if (!m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, info.name, info.message)) return;
    postErrorNotification(info, subject);
}

void CCDivurur::postErrorNotification(CCErrorNotificationInfo& info, void* subject) {
    if (info.message.empty() || m_appFactory == nullptr) return;
    postNotification(CSNotificationName::UIPopError, subject, info.message.data());
}

void CCDivurur::errorDiscard(std::int32_t code) {
    if (code <= 0 || m_appFactory == nullptr) return;
    m_appFactory->getErrorCenterFactory()->getShared()->removeError(code);
}

ICSObserver* CCDivurur::addObserver(const std::string& name, void* subject,
                                    std::function<void(std::string, void*, void*)> callback) {
    return m_appFactory->getNotificationCenterFactory()->getShared()->addObserver(name, subject, std::move(callback));
}

void CCDivurur::removeObserver(ICSObserver* observer) { delete observer; }

void CCDivurur::postNotification(const std::string& name, void* subject, void* userInfo) {
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(name, subject, userInfo);
}

namespace {

ICSExportForm* exportForm(ICSForm* form) { return dynamic_cast<ICSExportForm*>(form); }

}  // namespace

ICSFlowController* CCDivurur::exportFormFlowController(CCDivurur*, ICSForm* form) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr ? exporter->getFlowController() : nullptr;
}

CMObject* CCDivurur::exportFormTarget(CCDivurur*, ICSForm* form) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr ? exporter->getExportModel() : nullptr;
}

void CCDivurur::exportFormSetObjectType(CCDivurur*, ICSForm* form, std::uint32_t objectType) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->prepare(objectType);
    }
}

void CCDivurur::exportFormSetPrepareCallback(CCDivurur*, ICSForm* form, CSExportPrepareCallback callback) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->setPrepareCallback(std::move(callback));
    }
}

void CCDivurur::exportFormVerifyFileFormatSupport(CCDivurur*, ICSForm* form) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->verifyFileFormatSupport();
    }
}

void CCDivurur::exportFormUpdateProperty(CCDivurur*, ICSForm* form, std::uint32_t propertyId) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->updateProperty(propertyId);
    }
}

bool CCDivurur::exportFormCheckProperty(CCDivurur*, ICSForm* form, std::uint32_t propertyId) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr && exporter->checkProperty(propertyId);
}

bool CCDivurur::exportFormCheckItems(CCDivurur*, ICSForm* form, std::uint32_t kind) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr && exporter->checkItems(kind);
}
