// The client-project callbacks the cloud-sync library calls to keep the user's cloud projects in step: it lists the
// context's projects, copies one into its project record, adds, updates, renames and removes projects and keeps
// the project index. The library names a project by the handle the project list gave it; a handle is used only
// after it was found among the context's projects, so a stale or unknown one is refused, never followed.
#pragma once

#include <cstdint>

#include "cloud/divurursync/ksy.h"

// Result codes of the callbacks that answer one.
inline constexpr std::int32_t kCloudProjectDone = 0;
inline constexpr std::int32_t kCloudProjectRefused = 1;
inline constexpr std::int32_t kCloudProjectDuplicate = 5;

void divurur_sync_client_projects_to_json(struct_ksy_data* data, ksy_json* out);
void divurur_sync_client_project_copy(struct_ksy_data* data, void* project, ksy_project* record);
std::int32_t divurur_sync_client_can_sync_projects(struct_ksy_data* data);
void divurur_sync_client_rebuild_project_index(struct_ksy_data* data);
void divurur_sync_client_clear_project_index(struct_ksy_data* data);
void divurur_sync_client_project_index_changed(struct_ksy_data* data);
void divurur_sync_client_project_members_changed(struct_ksy_data* data, const char* text);
std::int32_t divurur_sync_client_add_project(struct_ksy_data* data, const ksy_project* record, void** newProject,
                                             void** existingProject);
std::int32_t divurur_sync_client_update_project(struct_ksy_data* data, void* project, const ksy_project* record);
std::int32_t divurur_sync_client_remove_project(struct_ksy_data* data, void* project);
std::int32_t divurur_sync_client_set_project_name(struct_ksy_data* data, void* project, const ksy_string* name);
void divurur_sync_client_set_project_id(struct_ksy_data* data, void* project, const ksy_string* id);
void divurur_sync_client_project_id_changed(struct_ksy_data* data);
void divurur_sync_client_set_project_user_id(struct_ksy_data* data, void* project, const char* text);
void divurur_sync_client_set_project_account_id(struct_ksy_data* data, void* project, const char* text);
void divurur_sync_client_account_id_changed(struct_ksy_data* data);
void divurur_sync_client_set_project_members_count(struct_ksy_data* data, void* project, std::int32_t count);
std::int32_t divurur_sync_client_can_remove_projects(struct_ksy_data* data);

// Hands the eighteen callbacks to the library, in the library's order.
void registerDivururSyncClientProjectCallbacks();
