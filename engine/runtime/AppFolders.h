// Where the application keeps its files on Linux: the XDG base directories with the application's own folder names
// below them. Tests point them elsewhere through the XDG environment variables.
#pragma once

#include <string>

// $XDG_DATA_HOME (else ~/.local/share) + "/Halvenstrom Tamberlin/Divurur CC": the application-support folder.
std::string applicationSupportFolder();
// The application-support folder + "/Common": shared by every edition (connections, preferences, profiles).
std::string applicationSupportCommonFolder();
// The application-support folder + "/Divurur for PostgreSQL": this edition's own files.
std::string applicationSupportProductLineFolder();
// The folder of the running program, where the files installed with it lie.
std::string applicationBundleFolder();
