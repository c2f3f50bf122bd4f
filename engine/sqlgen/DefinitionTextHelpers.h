// The plain helpers of the designers' one-line texts: cutting text outside quotes, finding words without regard
// to case, and reading and writing list properties through the property accessor of the object's kind. They keep
// no state and report nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMObject;
class ICSPropertyAccessor;

// Removes every character of the set from both ends of the text, in place.
void trimCharacters(std::string& text, const char* characters);
// The index of the first wanted character outside quoted stretches (each quote character toggles), or -1.
std::int64_t findOutsideQuotes(char wanted, const std::string& text, char quote);
std::int64_t findBlankOutsideQuotes(const std::string& text, char quote);
// Head and tail around the first "." outside double quotes; without one the whole text is the tail and the head
// stays as it was.
void splitAtFirstDotOutsideQuotes(const std::string& text, std::string& head, std::string& tail);
// The first (last) occurrence of the pattern, ASCII letters compared in upper case, or -1; an empty pattern gives 0.
std::int64_t findNoCase(const std::string& text, const std::string& pattern);
std::int64_t rfindNoCase(const std::string& text, const std::string& pattern);
// The pieces between the commas that stand outside parentheses, brackets and single or double quotes, untrimmed:
// "coalesce(a, b), c" gives two pieces; an empty text none.
std::vector<std::string> splitAtTopLevelCommas(const std::string& text);

// The accessor of the object's kind with its locking switched off; closePropertyAccessor (null allowed) ends its
// lock level and deletes it.
ICSPropertyAccessor* openPropertyAccessor(CMObject* object);
void closePropertyAccessor(ICSPropertyAccessor* accessor);
// A new object of the type inserted into the list property at the index (-1 appends); null, and nothing inserted,
// when the object factory makes none.
CMObject* insertNewListObject(ICSPropertyAccessor* accessor, std::int32_t propertyId, std::int32_t objectType,
                              std::int32_t index);
// The strings of a string-list property joined with ", " (empty items keep their separator).
std::string joinListProperty(CMObject* object, std::int32_t propertyId);
// Empties the string-list property and appends each piece of the text between separators, trimmed of blanks,
// tabs and line ends. With ',' as separator only top-level commas separate.
void splitIntoListProperty(CMObject* object, const std::string& text, std::int32_t propertyId, char separator);
// Empties an object-list property and deletes the objects it held.
void deleteListObjects(ICSPropertyAccessor* accessor, std::int32_t propertyId);
