// The cloud callback handler.
#include "engine/session/cloud/CSDivururCloudCallbackHandler.h"

#include <memory>
#include <mutex>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/ICSForm.h"
#include "engine/runtime/CSDivururSyncAuthCallbacks.h"
#include "engine/session/cloud/CSDivururSyncClientProjectCallbacks.h"

namespace {

std::mutex hookMutex;
std::function<void(const std::string&)>& hookSlot() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

CSDivururCloudCallbackHandler::CSDivururCloudCallbackHandler(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory), m_context(context) {}

void CSDivururCloudCallbackHandler::registerCallbacks() {
    registerDivururSyncAuthCallbacks();
    registerDivururSyncClientProjectCallbacks();
}

bool CSDivururCloudCallbackHandler::isObjectFree(CMBase* object) {
    if (object == nullptr || m_context == nullptr) return true;
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(m_context));
    if (accessor != nullptr) accessor->beginRead();
    bool free = true;
    if (CMFormServices* services = m_context->getFormServices()) {
        const COList<ICSForm*>& forms = services->getForms();
        for (std::uint64_t i = 0; i < forms.count() && free; ++i) {
            ICSForm* form = forms.at(i);
            if (form != nullptr && form->isRelatedTo(object)) free = false;
        }
    }
    if (accessor != nullptr) accessor->endLock();
    return free;
}

void CSDivururCloudCallbackHandler::setDebugLogHook(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    hookSlot() = std::move(hook);
}

void CSDivururCloudCallbackHandler::debugLog(const std::string& line) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = hookSlot();
    }
    if (hook) hook(line);
}
