// The messages the XML service reports to the error centre.
#pragma once

inline constexpr const char* kXmlNotValid = "Not a valid XML.";
inline constexpr const char* kXmlCannotOpen = "Cannot open XML file.";
inline constexpr const char* kXmlFileExists = "XML File already exist.";
// Reading an opened file failed part way (an I/O error): nothing was parsed.
inline constexpr const char* kXmlCannotRead = "Cannot read XML file.";
