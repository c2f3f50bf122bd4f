// A stand-in of the cloud-sync library, as far as the application's callbacks need it: the library context with
// its owner and account kind, the process-wide registration of the sign-in and client-project callback groups,
// the library's string and JSON handles, and the transfers of the sign-in steps, which answer
// KSY_ERROR_UNAVAILABLE: this build has no cloud service behind it. A cloud backend (the tests' stands here) reads
// the registered groups back with ksy_global_callback_auth and ksy_global_callback_client_project and fires them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

// Result codes of the library's operations.
inline constexpr std::int32_t KSY_OK = 0;
inline constexpr std::int32_t KSY_ERROR_UNAVAILABLE = 503;

// The library context. The library keeps the account kind and the owner at its start; everything after them is
// the library's own.
struct struct_ksy_data {
    std::int32_t account_kind;  // the kind the owner gave: 0 the cloud account
    void* owner;                // the application's cloud centre
    // The message of the last failed operation, or null; set by any thread that runs an operation on the data.
    std::atomic<const char*> last_error;
};
static_assert(offsetof(struct_ksy_data, account_kind) == 0);
static_assert(offsetof(struct_ksy_data, owner) == 8);

// A context owned by the caller until ksy_free_data.
struct_ksy_data* ksy_create_data(void* owner, std::int32_t accountKind);
void ksy_free_data(struct_ksy_data* data);

// A string handle of the library: a text, or no valid text at all.
struct ksy_string {
    std::string text;
    bool valid = false;
};
bool ksy_string_valid(const ksy_string* handle);
// The text; an empty text for a null or invalid handle. Valid until the handle changes.
const char* ksy_string_get(const ksy_string* handle);
// Stores a copy of the text and makes the handle valid; null makes it invalid.
void ksy_string_set(ksy_string* handle, const char* text);

// A JSON text handle of the library.
struct ksy_json {
    std::string text;
};
void ksy_json_set_string(ksy_json* handle, const char* text);
// The text; empty for a null handle.
const char* ksy_json_get_string(const ksy_json* handle);

// The library's project record, filled by the client-project callbacks.
struct ksy_project {
    void* client_obj;         // the application's handle of the project
    ksy_string* user_id;      // the owner's user id
    ksy_string* divurur_id;   // the owner's account id
    ksy_string* proj_id;      // the project id
    ksy_string* proj_name;    // the project name
    std::uint8_t is_initial;  // the account's initial project
    ksy_string* role;         // the user's role in the project
    void* reserved;
    std::int32_t members_count;
};
static_assert(offsetof(ksy_project, client_obj) == 0);
static_assert(offsetof(ksy_project, user_id) == 8);
static_assert(offsetof(ksy_project, divurur_id) == 16);
static_assert(offsetof(ksy_project, proj_id) == 24);
static_assert(offsetof(ksy_project, proj_name) == 32);
static_assert(offsetof(ksy_project, is_initial) == 40);
static_assert(offsetof(ksy_project, role) == 48);
static_assert(offsetof(ksy_project, members_count) == 64);

// ---- The sign-in group.
using ksy_cb_context = void (*)(struct_ksy_data* data);
using ksy_cb_json_async = void (*)(struct_ksy_data* data, const char* json, void* callerValue);

struct ksy_callbacks_auth {
    ksy_cb_context save_login_data;
    ksy_cb_context send_device_identifier;
    ksy_cb_context download_avatar_async;
    ksy_cb_json_async download_user_avatars_in_json_async;
    ksy_cb_context show_agreement;
    ksy_cb_context show_verify_email;
    ksy_cb_context show_login_expired;
    ksy_cb_context show_google_2fa;
};

void ksy_global_init_callback_auth(ksy_cb_context saveLoginData, ksy_cb_context sendDeviceIdentifier,
                                   ksy_cb_context downloadAvatarAsync, ksy_cb_json_async downloadUserAvatarsInJsonAsync,
                                   ksy_cb_context showAgreement, ksy_cb_context showVerifyEmail,
                                   ksy_cb_context showLoginExpired, ksy_cb_context showGoogle2FA);
// What is registered (all null before the registration).
ksy_callbacks_auth ksy_global_callback_auth();

std::int32_t ksy_auth_send_login_device_identifier(struct_ksy_data* data);
std::int32_t ksy_user_info_download_user_avatar(struct_ksy_data* data);
// On success *result receives a JSON handle that ksy_user_info_download_user_avatars_in_json_free releases.
std::int32_t ksy_user_info_download_user_avatars_in_json_og(struct_ksy_data* data, const char* json,
                                                           void* operationGroup, ksy_json** result);
void ksy_user_info_download_user_avatars_in_json_free(ksy_json* result);
// The message of the context's last failure.
const char* ksy_last_error(const struct_ksy_data* data);

// ---- The client-project group, in registration order.
struct ksy_callbacks_client_project {
    void (*list_projects)(struct_ksy_data* data, ksy_json* out);
    void (*copy_project)(struct_ksy_data* data, void* project, ksy_project* record);
    std::int32_t (*can_sync_projects)(struct_ksy_data* data);
    void (*rebuild_index)(struct_ksy_data* data);
    void (*clear_index)(struct_ksy_data* data);
    void (*index_changed)(struct_ksy_data* data);
    void (*members_changed)(struct_ksy_data* data, const char* text);
    std::int32_t (*add_project)(struct_ksy_data* data, const ksy_project* record, void** newProject,
                                void** existingProject);
    std::int32_t (*update_project)(struct_ksy_data* data, void* project, const ksy_project* record);
    std::int32_t (*remove_project)(struct_ksy_data* data, void* project);
    std::int32_t (*set_project_name)(struct_ksy_data* data, void* project, const ksy_string* name);
    void (*set_project_id)(struct_ksy_data* data, void* project, const ksy_string* id);
    void (*project_id_changed)(struct_ksy_data* data);
    void (*set_user_id)(struct_ksy_data* data, void* project, const char* text);
    void (*set_account_id)(struct_ksy_data* data, void* project, const char* text);
    void (*account_id_changed)(struct_ksy_data* data);
    void (*set_members_count)(struct_ksy_data* data, void* project, std::int32_t count);
    std::int32_t (*can_remove_projects)(struct_ksy_data* data);
};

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
    decltype(ksy_callbacks_client_project::can_remove_projects) canRemoveProjects);
ksy_callbacks_client_project ksy_global_callback_client_project();
