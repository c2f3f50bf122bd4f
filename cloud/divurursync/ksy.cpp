// The cloud-sync library's stand-in.
#include "cloud/divurursync/ksy.h"

#include <mutex>

namespace {

constexpr char kUnavailable[] = "The cloud service is not available in this build.";

std::mutex registrationMutex;
ksy_callbacks_auth authCallbacks{};
ksy_callbacks_client_project clientProjectCallbacks{};

std::int32_t unavailable(struct_ksy_data* data) {
    if (data != nullptr) data->last_error = kUnavailable;
    return KSY_ERROR_UNAVAILABLE;
}

}  // namespace

struct_ksy_data* ksy_create_data(void* owner, std::int32_t accountKind) {
    return new struct_ksy_data{accountKind, owner, nullptr};
}

void ksy_free_data(struct_ksy_data* data) { delete data; }

bool ksy_string_valid(const ksy_string* handle) { return handle != nullptr && handle->valid; }

const char* ksy_string_get(const ksy_string* handle) {
    return handle != nullptr && handle->valid ? handle->text.c_str() : "";
}

void ksy_string_set(ksy_string* handle, const char* text) {
    if (handle == nullptr) return;
    handle->valid = text != nullptr;
    handle->text = text != nullptr ? text : "";
}

void ksy_json_set_string(ksy_json* handle, const char* text) {
    if (handle != nullptr) handle->text = text != nullptr ? text : "";
}

const char* ksy_json_get_string(const ksy_json* handle) { return handle != nullptr ? handle->text.c_str() : ""; }

void ksy_global_init_callback_auth(ksy_cb_context saveLoginData, ksy_cb_context sendDeviceIdentifier,
                                   ksy_cb_context downloadAvatarAsync, ksy_cb_json_async downloadUserAvatarsInJsonAsync,
                                   ksy_cb_context showAgreement, ksy_cb_context showVerifyEmail,
                                   ksy_cb_context showLoginExpired, ksy_cb_context showGoogle2FA) {
    std::lock_guard<std::mutex> lock(registrationMutex);
    authCallbacks = {saveLoginData,  sendDeviceIdentifier, downloadAvatarAsync, downloadUserAvatarsInJsonAsync,
                     showAgreement, showVerifyEmail,      showLoginExpired,    showGoogle2FA};
}

ksy_callbacks_auth ksy_global_callback_auth() {
    std::lock_guard<std::mutex> lock(registrationMutex);
    return authCallbacks;
}

std::int32_t ksy_auth_send_login_device_identifier(struct_ksy_data* data) { return unavailable(data); }

std::int32_t ksy_user_info_download_user_avatar(struct_ksy_data* data) { return unavailable(data); }

std::int32_t ksy_user_info_download_user_avatars_in_json_og(struct_ksy_data* data, const char*, void*,
                                                           ksy_json** result) {
    if (result != nullptr) *result = nullptr;
    return unavailable(data);
}

void ksy_user_info_download_user_avatars_in_json_free(ksy_json* result) { delete result; }

const char* ksy_last_error(const struct_ksy_data* data) {
    const char* message = data != nullptr ? data->last_error.load() : nullptr;
    return message != nullptr ? message : "";
}

void ksy_global_init_callback_client_project(
    decltype(ksy_callbacks_client_project::list_projects) listProjects,
    decltype(ksy_callbacks_client_project::copy_project) copyProject,
    decltype(ksy_callbacks_client_project::can_sync_projects) canSyncProjects,
    decltype(ksy_callbacks_client_project::rebuild_index) rebuildIndex,
    decltype(ksy_callbacks_client_project::clear_index) clearIndex,
    decltype(ksy_callbacks_client_project::index_changed) indexChanged,
    decltype(ksy_callbacks_client_project::members_changed) membersChanged,
    decltype(ksy_callbacks_client_project::add_project) addProject,
    decltype(ksy_callbacks_client_project::update_project) updateProject,
    decltype(ksy_callbacks_client_project::remove_project) removeProject,
    decltype(ksy_callbacks_client_project::set_project_name) setProjectName,
    decltype(ksy_callbacks_client_project::set_project_id) setProjectId,
    decltype(ksy_callbacks_client_project::project_id_changed) projectIdChanged,
    decltype(ksy_callbacks_client_project::set_user_id) setUserId,
    decltype(ksy_callbacks_client_project::set_account_id) setAccountId,
    decltype(ksy_callbacks_client_project::account_id_changed) accountIdChanged,
    decltype(ksy_callbacks_client_project::set_members_count) setMembersCount,
    decltype(ksy_callbacks_client_project::can_remove_projects) canRemoveProjects) {
    std::lock_guard<std::mutex> lock(registrationMutex);
    clientProjectCallbacks = {listProjects,   copyProject,    canSyncProjects,  rebuildIndex,     clearIndex,
                              indexChanged,   membersChanged, addProject,       updateProject,    removeProject,
                              setProjectName, setProjectId,   projectIdChanged, setUserId,        setAccountId,
                              accountIdChanged, setMembersCount, canRemoveProjects};
}

ksy_callbacks_client_project ksy_global_callback_client_project() {
    std::lock_guard<std::mutex> lock(registrationMutex);
    return clientProjectCallbacks;
}
