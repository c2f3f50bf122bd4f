// Our XML property-list format: reading and writing every value kind (dictionaries with their keys sorted, arrays,
// strings, integers, reals, booleans, base64 data and ISO-8601 dates), and whole files. The reader loads no DTD,
// substitutes no entity and opens no network connection; a binary property list counts as unparseable.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/files/SafeSave.h"
#include "platform/plist/COPlistValue.h"

// The value of an XML property list; false with a message when the text is none.
bool parsePlist(std::string_view text, COPlistValue& value, std::string* message = nullptr);
// The XML text of the value.
std::string serializePlist(const COPlistValue& value);

// Error code of a file that exists but holds no property list whose root is a dictionary.
inline constexpr int kPlistUnparseable = EBADMSG;

// Reads a property-list file whose root is a dictionary: ENOENT when it does not exist, kPlistUnparseable when it
// is damaged, truncated, binary or has another root.
STFileError readPlistFile(const std::string& path, COPlistValue& dictionary);
// Writes the value whole through a safe save.
STFileError writePlistFile(const std::string& path, const COPlistValue& value, const STSafeSaveOptions& options = {});
