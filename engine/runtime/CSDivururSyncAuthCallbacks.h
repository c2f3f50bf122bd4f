// The sign-in callbacks the cloud-sync library calls: keep the account's login data, announce the sign-in steps that
// need the user, and run the device-identifier and avatar transfers on engine threads. They keep no state: all
// they act on is reached through the library context, whose owner is the cloud centre that created it.
#pragma once

#include "cloud/divurursync/ksy.h"

void divurur_sync_save_login_data(struct_ksy_data* data);
void divurur_sync_send_device_identifier(struct_ksy_data* data);
void divurur_sync_download_avatar_async(struct_ksy_data* data);
void divurur_sync_download_user_avatars_in_json_async(struct_ksy_data* data, const char* json, void* callerValue);
void divurur_sync_show_agreement(struct_ksy_data* data);
void divurur_sync_show_verify_email(struct_ksy_data* data);
void divurur_sync_show_login_expired(struct_ksy_data* data);
void divurur_sync_show_google_2fa(struct_ksy_data* data);

// Hands the eight callbacks to the library, in the library's order.
void registerDivururSyncAuthCallbacks();
