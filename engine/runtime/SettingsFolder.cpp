// The settings folder under the XDG configuration folder.
#include "engine/runtime/SettingsFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string settingsFolderPath() {
    if (const char* override = std::getenv("CORELLINE_SETTINGS_DIR"); override != nullptr && *override == '/') {
        return override;
    }
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            passwd entry{};
            passwd* found = nullptr;
            char buffer[4096];
            home = (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
                       ? found->pw_dir
                       : "/";
            base = std::string(home) + "/.config";
        } else {
            base = std::string(home) + "/.config";
        }
    }
    return base + "/Halvenstrom Tamberlin/Divurur CC/Common/Settings";
}
