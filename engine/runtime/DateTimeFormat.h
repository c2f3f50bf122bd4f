// Date-time records as text.
#pragma once

#include <string>

#include "engine/runtime/STDateTime.h"

// The record's year, month, day, hour, minute and second written with a strftime-style pattern ("%Y-%m-%d",
// "%H:%M:%S", "%Y%m%d%H%M%S"). Milliseconds are not written.
std::string formatDateTime(const STDateTime& dateTime, const std::string& pattern);
