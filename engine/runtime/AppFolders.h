// Where the application keeps its files on Linux: the XDG base directories with the application's own folder names
// below them. Tests point them elsewhere through the XDG environment variables.
#pragma once

#include <string>

// Everything the application keeps lies under one root below $XDG_DATA_HOME (else ~/.local/share); folders it makes
// there are readable by their owner only (0700) and so are its files (0600).

// $XDG_DATA_HOME + "/Halvenstrom Tamberlin": the company folder, parent of the application-support folder and the
// folder where versions before 12 kept their settings.
std::string applicationCompanyFolder();
// The company folder + "/Divurur CC": the application-support folder.
std::string applicationSupportFolder();
// The application-support folder + "/Common": shared by every edition (connections, preferences, profiles).
std::string applicationSupportCommonFolder();
// The application-support folder + "/Divurur for PostgreSQL": this edition's own files.
std::string applicationSupportProductLineFolder();
// "Divurur for PostgreSQL": the name of this edition's folder (also the name of its folder before version 12).
std::string applicationSupportProductLineFolderName();
// The folder of the running program, where the files installed with it lie.
std::string applicationBundleFolder();
