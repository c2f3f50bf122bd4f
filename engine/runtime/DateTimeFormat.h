// Date-time records as text.
#pragma once

#include <string>

#include "engine/runtime/STDateTime.h"

// The record's year, month, day, hour, minute and second written with a strftime-style pattern ("%Y-%m-%d",
// "%H:%M:%S", "%Y%m%d%H%M%S"). Milliseconds are not written.
std::string formatDateTime(const STDateTime& dateTime, const std::string& pattern);
// "%Y-%m-%d %H:%M:%S"; the empty text for a record whose month or day is 0 (no date).
std::string formatDateTimeDefault(const STDateTime& dateTime);

// Reads a date-time from the start of the text with a strftime-style pattern using %Y, %y, %m, %d, %H, %M and %S
// (one or more digits each, %Y up to four and the others up to two; %y 69-99 are 19xx, 00-68 20xx); every other
// pattern byte must match itself, and text after the pattern's end is ignored. A new record owned by the caller,
// or null when the text does not follow the pattern or every part comes out 0.
STDateTime* parseDateTime(const std::string& text, const std::string& pattern);
