// The cloud responder: turns the cloud account's events into engine events for the windows. Only the cloud account
// (account kind 0) is served; for any other kind (-1) nothing is posted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class ICSNotificationCenter;

class CSDivururCloudResponder {
public:
    // The account kind the responder serves.
    static constexpr std::int32_t kCloudAccount = 0;
    // The kind for every account kind the responder does not serve.
    static constexpr std::int32_t kUnservedAccount = -1;
    // The kind handed to the responder for a context's account kind.
    static std::int32_t responderKind(std::int32_t accountKind) {
        return accountKind == kCloudAccount ? kCloudAccount : kUnservedAccount;
    }

    CSDivururCloudResponder(ICSAppFactory* appFactory, CMContext* context);
    virtual ~CSDivururCloudResponder() = default;

    virtual void accountInfoChanged(std::int32_t kind);
    virtual void showAgreement(std::int32_t kind);
    virtual void showVerifyEmail(std::int32_t kind);
    virtual void showExpiredLogin(std::int32_t kind);
    virtual void showGoogle2FA(std::int32_t kind);
    // Subject: the caller's value; payload: the JSON text's characters (empty after a failed download).
    virtual void downloadUserAvatarsInJsonCompleted(std::int32_t kind, void* callerValue, const std::string& json);
    // "DivururCloudProjectMemberChanged" with the text's characters as payload.
    virtual void postProjectMemberChanged(const std::string& text);

private:
    void post(std::int32_t kind, const char* name);

    ICSAppFactory* m_appFactory;            // not owned
    CMContext* m_context;                   // not owned
    ICSNotificationCenter* m_notifications;  // the shared centre; not owned
};
