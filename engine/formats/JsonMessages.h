// The messages the JSON service, centre and writer report to the error centre.
#pragma once

inline constexpr const char* kJsonNotValid = "Not a valid JSON.";
inline constexpr const char* kJsonCannotOpenToRead = "Cannot open json file.";
inline constexpr const char* kJsonCannotOpenToSave = "Cannot open JSON file.";
inline constexpr const char* kJsonFileExists = "JSON File already exist.";
inline constexpr const char* kJsonWriteRefused = "Fail to write a valid JSON.";
// A write, flush or close of a JSON file failed (a full disk, for instance): the file is incomplete.
inline constexpr const char* kJsonCannotWrite = "Cannot write JSON file.";
