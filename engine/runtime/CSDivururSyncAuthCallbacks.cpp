// The cloud-sync library's sign-in callbacks.
//
// The background transfers run on threads of the shared thread centre and still use the context, its owner and
// the responder after the callback returned: whoever frees a library context stops the thread centre first (its
// stop waits for the attached threads), so that no transfer outlives the context it works on.
#include "engine/runtime/CSDivururSyncAuthCallbacks.h"

#include <string>
#include <utility>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSDivururCloudResponder.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSThreadCenter.h"

namespace {

ICSDivururCloudCenter* ownerOf(struct_ksy_data* data) { return static_cast<ICSDivururCloudCenter*>(data->owner); }

std::int32_t responderKindOf(struct_ksy_data* data) {
    return CSDivururCloudResponder::responderKind(data->account_kind);
}

// Starts the work item on a thread of its own; a stopped centre refuses it and the work never runs.
void runInBackground(CSThreadStopBody work) {
    ICSThreadCenter* threads = CSAppFactory::instance()->getThreadCenterFactory()->getShared();
    if (threads != nullptr) threads->startThread(std::move(work));
}

template <class Announce>
void announce(struct_ksy_data* data, Announce call) {
    if (data == nullptr || data->owner == nullptr) return;
    CSDivururCloudResponder* responder = ownerOf(data)->responder();
    if (responder != nullptr) call(responder, responderKindOf(data));
}

}  // namespace

void divurur_sync_save_login_data(struct_ksy_data* data) {
    if (data == nullptr || data->owner == nullptr) return;
    ownerOf(data)->saveLoginData();
}

void divurur_sync_send_device_identifier(struct_ksy_data* data) {
    if (data == nullptr) return;
    runInBackground([data](std::atomic<bool>*) { ksy_auth_send_login_device_identifier(data); });
}

void divurur_sync_download_avatar_async(struct_ksy_data* data) {
    if (data == nullptr || data->owner == nullptr) return;
    CSDivururCloudResponder* responder = ownerOf(data)->responder();
    const std::int32_t kind = responderKindOf(data);
    runInBackground([data, responder, kind](std::atomic<bool>*) {
        ksy_user_info_download_user_avatar(data);
        // Announced whatever the download gave.
        if (responder != nullptr) responder->accountInfoChanged(kind);
    });
}

void divurur_sync_download_user_avatars_in_json_async(struct_ksy_data* data, const char* json, void* callerValue) {
    if (data == nullptr || json == nullptr || data->owner == nullptr) return;
    ICSAppFactory* appFactory = CSAppFactory::instance();
    ICSDivururCloudCenter* owner = ownerOf(data);
    // The library may reuse its buffer as soon as this returns: the work item keeps its own copy.
    std::string text(json);
    runInBackground([appFactory, owner, text = std::move(text), callerValue](std::atomic<bool>*) {
        ICSDivururCloudAction* action = owner->cloudAction();
        if (action == nullptr) return;
        const std::int32_t code = action->downloadUserAvatarsInJson(text, callerValue, nullptr);
        // The completion event reported the failure; the error centre keeps nothing of it.
        if (code != 0) appFactory->getErrorCenterFactory()->getShared()->removeError(code);
    });
}

void divurur_sync_show_agreement(struct_ksy_data* data) {
    announce(data, [](CSDivururCloudResponder* responder, std::int32_t kind) { responder->showAgreement(kind); });
}

void divurur_sync_show_verify_email(struct_ksy_data* data) {
    announce(data, [](CSDivururCloudResponder* responder, std::int32_t kind) { responder->showVerifyEmail(kind); });
}

void divurur_sync_show_login_expired(struct_ksy_data* data) {
    announce(data, [](CSDivururCloudResponder* responder, std::int32_t kind) { responder->showExpiredLogin(kind); });
}

void divurur_sync_show_google_2fa(struct_ksy_data* data) {
    announce(data, [](CSDivururCloudResponder* responder, std::int32_t kind) { responder->showGoogle2FA(kind); });
}

void registerDivururSyncAuthCallbacks() {
    ksy_global_init_callback_auth(&divurur_sync_save_login_data, &divurur_sync_send_device_identifier,
                                  &divurur_sync_download_avatar_async,
                                  &divurur_sync_download_user_avatars_in_json_async, &divurur_sync_show_agreement,
                                  &divurur_sync_show_verify_email, &divurur_sync_show_login_expired,
                                  &divurur_sync_show_google_2fa);
}
