// The application's folders on Linux.
#include "engine/runtime/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// An environment variable holding an absolute path; relative and empty values are invalid and ignored.
std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> underHome(const char* variable, const char* belowHome) {
    if (auto xdg = absoluteVariable(variable)) return xdg;
    auto home = userHomeFolder();
    if (!home) return std::nullopt;
    return *home + belowHome;
}

// An empty base stays empty: no folder below a folder that is not there.
std::string below(const std::string& base, const char* name) { return base.empty() ? std::string() : base + "/" + name; }

}  // namespace

std::optional<std::string> userHomeFolder() {
    if (auto home = absoluteVariable("HOME")) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
        found->pw_dir[0] == '/')
        return std::string(found->pw_dir);
    return std::nullopt;
}

std::optional<std::string> userDataFolder() { return underHome("XDG_DATA_HOME", "/.local/share"); }

std::optional<std::string> userCachesFolder() { return underHome("XDG_CACHE_HOME", "/.cache"); }

std::string applicationSupportFolder() {
    auto data = userDataFolder();
    if (!data) return {};
    return *data + "/" + AppFolderNames::Company + "/" + AppFolderNames::Suite;
}

std::string applicationSupportCommonFolder() { return below(applicationSupportFolder(), AppFolderNames::Common); }

std::string applicationSupportProductLineFolder() { return below(applicationSupportFolder(), AppFolderNames::ProductLine); }

std::string applicationBundleFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}
