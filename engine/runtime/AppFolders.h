// Where the application keeps its files on Linux: the XDG base directories with the application's own folder names
// below them. Tests point them elsewhere through the XDG environment variables.
#pragma once

#include <optional>
#include <string>

// The application's folder words.
namespace AppFolderNames {
inline constexpr const char* Company = "Halvenstrom Tamberlin";
inline constexpr const char* Suite = "Divurur CC";
inline constexpr const char* Common = "Common";
inline constexpr const char* Tmp = ".tmp";
inline constexpr const char* ProductLine = "Divurur for PostgreSQL";
}  // namespace AppFolderNames

// The user's home folder: $HOME when it is an absolute path, else the password database's entry; none when
// neither gives one.
std::optional<std::string> userHomeFolder();
// $XDG_DATA_HOME when absolute, else the home folder + "/.local/share"; none without a home folder.
std::optional<std::string> userDataFolder();
// $XDG_CACHE_HOME when absolute, else the home folder + "/.cache"; none without a home folder.
std::optional<std::string> userCachesFolder();

// The user's data folder + "/Halvenstrom Tamberlin/Divurur CC": the application-support folder; empty when the
// user has no data folder.
std::string applicationSupportFolder();
// The application-support folder + "/Common": shared by every edition (connections, preferences, profiles).
std::string applicationSupportCommonFolder();
// The application-support folder + "/Divurur for PostgreSQL": this edition's own files.
std::string applicationSupportProductLineFolder();
// The folder of the running program, where the files installed with it lie.
std::string applicationBundleFolder();
