// The application's folders on Linux.
#include "engine/runtime/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string dataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;  // relative values are invalid and ignored
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

}  // namespace

std::string applicationCompanyFolder() { return dataHome() + "/Halvenstrom Tamberlin"; }

std::string applicationSupportFolder() { return applicationCompanyFolder() + "/Divurur CC"; }

std::string applicationSupportCommonFolder() { return applicationSupportFolder() + "/Common"; }

std::string applicationSupportProductLineFolderName() { return "Divurur for PostgreSQL"; }

std::string applicationSupportProductLineFolder() {
    return applicationSupportFolder() + "/" + applicationSupportProductLineFolderName();
}

std::string applicationBundleFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}
