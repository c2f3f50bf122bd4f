// Where the engine keeps its per-installation settings files.
#pragma once

#include <string>

// "$XDG_CONFIG_HOME" (or "~/.config") followed by the product line's folders and "Settings". Set
// CORELLINE_SETTINGS_DIR to use another folder (tests, portable set-ups).
std::string settingsFolderPath();
