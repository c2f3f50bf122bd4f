// Reshaping texts: ASCII case changes, trimming, replacing, splitting, file-name pieces and the
// {key=value,...} option lists that the server stores as array literals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using StringList = std::vector<std::string>;
using OptionList = std::vector<std::pair<std::string, std::string>>;

std::string toUpperString(const std::string& text);
std::string toLowerString(const std::string& text);
void toLowerInPlace(char* text);

// Trims TAB, LF, CR and blank from both ends (not vertical tab or form feed).
void trimInPlace(std::string& text);
std::string trimString(const std::string& text);

// Left to right, resuming after each inserted replacement; an empty search text changes nothing.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);

// The text up to and including the first byte that is one of delimiters, with that byte's index plus one
// in *position; the whole text and position 0 when there is none.
std::string cutAfterFirstOf(const std::string& text, const std::string& delimiters, std::size_t* position = nullptr);

// Pieces between delimiters as a line reader gives them: consecutive delimiters give empty pieces, a
// final delimiter gives no empty last piece, an empty text gives none.
void splitStringByChar(const std::string& text, char delimiter, StringList& pieces);
StringList splitStringByCharToVector(const std::string& text, char delimiter);
// Pieces between occurrences of a multi-byte delimiter. Empty pieces between delimiters are kept; an empty
// last piece is not. A delimiter cut short by the end of the text stays part of the last piece.
StringList splitStringByString(const std::string& text, const char* delimiter);
// The pieces with the separator between each two of them; an empty list gives "".
std::string joinStrings(const StringList& pieces, const std::string& separator);
// Signed integers separated by the delimiter, up to the first item that is not a number.
std::vector<std::int32_t> splitIntegers(const std::string& text, char delimiter);

// Eight "0"/"1" characters per byte, most significant bit first.
std::string bitPatternString(const std::string& text);

// The part after the last "/" or "\\".
std::string fileNameFromPath(const std::string& path);
// The part before the last ".", wherever it lies.
std::string removeExtension(const std::string& text);
// Stem and extension (without the dot) of the file name after the last "/".
void splitFileName(const std::string& path, std::string& stem, std::string& extension);

// Names from files and servers become one folder level each: a name holding "/" or NUL, or equal to "." or "..",
// is percent-encoded ("%" too, so that encoded names stay apart); every other name is used as it stands.
std::string encodePathComponent(const std::string& name);

// Every run of two or more of the byte reduced to one.
std::string collapseRepeatedChar(const std::string& text, char c);

// Reads {key=value,key=value}: the first and last byte are dropped, items are cut at commas outside double
// quotes, quoted parts lose their quotes and backslash escapes, and each item with "=" gives (key, value),
// cut at its first "=".
OptionList parseArrayLiteral(const std::string& text);
