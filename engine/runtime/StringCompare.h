// Shared text tests of the engine: empty and equal texts, ordering, containment, prefixes and
// suffixes, string sets. Case is ignored for ASCII letters only; bytes from 0x80 up compare as they are.
#pragma once

#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

// Engine strings are compared through their NUL-terminated contents: a byte 0 inside ends the compared part.
using StringSet = std::set<std::string>;

// ASCII-only case mapping of one byte; every other byte is returned as it is.
inline char asciiToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char asciiToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isEmptyCString(const char* text);
std::string stringFromCString(const char* text);
// A new array (free with delete[]) holding a copy of text and its NUL; null gives a one-byte empty string.
char* duplicateCString(const char* text);

bool isEqualStringIgnoreCase(const std::string& a, const std::string& b);
bool isEqualStringCaseSensitive(const std::string& a, const std::string& b);
bool isEqualString(const std::string& a, const std::string& b, bool caseSensitive);

// Null-safe: two nulls are equal, and null equals "" but never a non-empty text.
bool isEqualCStringCaseSensitive(const char* a, const char* b);
bool isEqualCStringIgnoreCase(const char* a, const char* b);
bool isEqualCString(const char* a, const char* b, bool caseSensitive);

// Ordering: negative, zero or positive; both pointers must be valid. Ignoring case folds to lower case.
int compareCStringCaseSensitive(const char* a, const char* b);
int compareCStringIgnoreCase(const char* a, const char* b);
int compareCStringIgnoreCase2(const char* a, const char* b);
int compareCString(const char* a, const char* b, bool caseSensitive);

// Containment, prefix and suffix: a null text, a null or empty part, or a text shorter than the part gives false.
bool containsCString(const char* text, const char* part);
bool containsString(const std::string& text, const std::string& part);
bool containsCStringIgnoreCase(const char* text, const char* part);
bool containsStringIgnoreCase(const std::string& text, const std::string& part);
bool hasPrefixCString(const char* text, const char* prefix);
bool hasPrefix(const std::string& text, const std::string& prefix);
bool hasPrefixCStringIgnoreCase(const char* text, const char* prefix);
bool hasPrefixIgnoreCase(const std::string& text, const std::string& prefix);
bool hasSuffixCString(const char* text, const char* suffix);
bool hasSuffix(const std::string& text, const std::string& suffix);
bool hasSuffixCStringIgnoreCase(const char* text, const char* suffix);
bool hasSuffixIgnoreCase(const std::string& text, const std::string& suffix);
void toUpperInPlace(char* text);

StringSet makeStringSet(const std::string* items, std::size_t count);
bool stringSetContains(const std::string& text, const StringSet& set, bool caseSensitive);
// The second text is looked up only when the first is found.
bool stringSetContainsBoth(const std::string& first, const std::string& second, const StringSet& set,
                           bool caseSensitive);

// The C library handle, or null when path or mode is empty or the open fails (errno tells why).
std::FILE* openFile(const std::string& path, const std::string& mode);
// A hook for trace output; it writes nothing.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
