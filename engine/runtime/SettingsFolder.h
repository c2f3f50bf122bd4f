// Where the engine keeps its per-installation settings files (the default cipher, the keychain's store file).
#pragma once

#include <string>

// The common application-support folder + "/Settings" (under $XDG_DATA_HOME). A settings folder of the earlier
// layout ("$XDG_CONFIG_HOME/Halvenstrom Tamberlin/Divurur CC/Common/Settings") is moved there on first use; while
// its key file cannot be moved, the old folder stays in use, so no second key is ever made beside it. Set
// CORELLINE_SETTINGS_DIR to use another folder (tests, portable set-ups).
std::string settingsFolderPath();
