// The encodings the encoding menus offer, as the windows read them: one dictionary per encoding.
#pragma once

#include "ui/kit/Value.h"

#include <vector>

// Each entry holds "codepage" (the Windows code page, -1 when none), "NSStringEncoding" (the platform's
// encoding number), "displayName" (the IANA character-set name, else the localized name) and
// "localizedName" (empty when there is none). UTF-8 comes first, then the rest by display name ignoring
// case. With the flag set, encodings without a Windows code page are left out.
namespace framework {
std::vector<kit::Value> availableEncodingsIfWindowsCodePageAvailableOnly(bool windowsCodePageOnly);
}  // namespace framework
