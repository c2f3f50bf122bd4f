// The settings folder under the application-support root, and the move of the earlier layout's folder.
#include "engine/runtime/SettingsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/runtime/AppFolders.h"
#include "platform/files/SafeSave.h"

namespace {

constexpr const char* kKeyFile = "default-cipher";

std::string homeFolder() { return userHomeFolder().value_or("/"); }

std::string earlierSettingsFolder() {
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        base = config;
    } else {
        base = homeFolder() + "/.config";
    }
    return base + "/Halvenstrom Tamberlin/Divurur CC/Common/Settings";
}

// Moves every entry of the old folder that the new one lacks (rename, else copy and remove), then the old folder
// when it is empty. True when the old folder no longer holds a key file.
bool moveEarlierFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (createPrivateFolders(to.string())) return !std::filesystem::exists(from / kKeyFile, error);
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        const std::filesystem::path target = to / entry.path().filename();
        if (std::filesystem::exists(target, error)) continue;
        std::error_code moveError;
        std::filesystem::rename(entry.path(), target, moveError);
        if (moveError && entry.is_regular_file(error)) {
            std::error_code copyError;
            if (std::filesystem::copy_file(entry.path(), target, copyError)) {
                std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                             copyError);
                std::filesystem::remove(entry.path(), copyError);
            }
        }
    }
    std::filesystem::remove(from, error);  // only when empty
    return !std::filesystem::exists(from / kKeyFile, error);
}

}  // namespace

std::string settingsFolderPath() {
    if (const char* override = std::getenv("CORELLINE_SETTINGS_DIR"); override != nullptr && *override == '/') {
        return override;
    }
    static std::mutex moving;
    std::lock_guard guard(moving);
    const std::filesystem::path earlier = earlierSettingsFolder();
    const std::string common = applicationSupportCommonFolder();
    if (common.empty()) return earlier.string();  // no data folder: the earlier place is the only one
    const std::filesystem::path current = common + "/Settings";
    std::error_code error;
    if (earlier != current && std::filesystem::is_directory(earlier, error) && !moveEarlierFolder(earlier, current)) {
        return earlier.string();
    }
    return current.string();
}
