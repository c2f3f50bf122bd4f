// The cloud responder.
#include "engine/runtime/CSDivururCloudResponder.h"

#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"

CSDivururCloudResponder::CSDivururCloudResponder(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory),
      m_context(context),
      m_notifications(appFactory->getNotificationCenterFactory()->getShared()) {}

void CSDivururCloudResponder::post(std::int32_t kind, const char* name) {
    if (kind == kCloudAccount) m_notifications->postNotification(name, nullptr, nullptr);
}

void CSDivururCloudResponder::accountInfoChanged(std::int32_t kind) {
    post(kind, CSNotificationName::DivururCloudAccountInfoChanged);
}

void CSDivururCloudResponder::showAgreement(std::int32_t kind) {
    post(kind, CSNotificationName::DivururCloudAccountShowAgreement);
}

void CSDivururCloudResponder::showVerifyEmail(std::int32_t kind) {
    post(kind, CSNotificationName::DivururCloudAccountShowVerifyEmail);
}

void CSDivururCloudResponder::showExpiredLogin(std::int32_t kind) {
    post(kind, CSNotificationName::DivururCloudAccountShowLoginExpired);
}

void CSDivururCloudResponder::showGoogle2FA(std::int32_t kind) {
    post(kind, CSNotificationName::DivururCloudAccountShowGoogle2FA);
}

void CSDivururCloudResponder::downloadUserAvatarsInJsonCompleted(std::int32_t kind, void* callerValue,
                                                                 const std::string& json) {
    if (kind != kCloudAccount) return;
    m_notifications->postNotification(CSNotificationName::DivururCloudAccountDownloadUserAvatarsInJsonCompleted,
                                      callerValue, const_cast<char*>(json.c_str()));
}

void CSDivururCloudResponder::postProjectMemberChanged(const std::string& text) {
    m_notifications->postNotification(CSNotificationName::DivururCloudProjectMemberChanged, nullptr,
                                      const_cast<char*>(text.c_str()));
}
