// Shared text tests of the engine; case folding touches ASCII letters only, whatever the locale.
#include "engine/runtime/StringCompare.h"

#include <algorithm>
#include <cstring>

namespace {

inline unsigned char foldLower(char c) { return static_cast<unsigned char>(asciiToLower(c)); }

// Compares the NUL-terminated texts byte by byte, as unsigned bytes, with or without ASCII case folding.
int compareBytes(const char* a, const char* b, bool caseSensitive) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        const int cx = caseSensitive ? *x : foldLower(static_cast<char>(*x));
        const int cy = caseSensitive ? *y : foldLower(static_cast<char>(*y));
        if (cx != cy || cx == 0) {
            return cx - cy;
        }
    }
}

bool equalNullSafe(const char* a, const char* b, bool caseSensitive) {
    if (a && b) {
        return compareBytes(a, b, caseSensitive) == 0;
    }
    if (!a && !b) {
        return true;
    }
    return isEmptyCString(a ? a : b);
}

bool sameBytes(const char* a, const char* b, std::size_t n, bool caseSensitive) {
    for (std::size_t i = 0; i < n; ++i) {
        if (caseSensitive ? a[i] != b[i] : asciiToUpper(a[i]) != asciiToUpper(b[i])) {
            return false;
        }
    }
    return true;
}

enum class Where { Anywhere, Start, End };

// The one matcher behind the twelve containment, prefix and suffix tests, with their shared guards.
bool matchPart(const char* text, const char* part, Where where, bool caseSensitive) {
    if (!text || isEmptyCString(part)) {
        return false;
    }
    const std::size_t textLen = std::strlen(text);
    const std::size_t partLen = std::strlen(part);
    if (textLen < partLen) {
        return false;
    }
    switch (where) {
        case Where::Start:
            return sameBytes(text, part, partLen, caseSensitive);
        case Where::End:
            return sameBytes(text + textLen - partLen, part, partLen, caseSensitive);
        case Where::Anywhere:
            break;
    }
    for (std::size_t i = 0; i + partLen <= textLen; ++i) {
        if (sameBytes(text + i, part, partLen, caseSensitive)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isEmptyCString(const char* text) { return !text || text[0] == '\0'; }

std::string stringFromCString(const char* text) { return text ? std::string(text) : std::string(); }

char* duplicateCString(const char* text) {
    const std::size_t len = text ? std::strlen(text) : 0;
    char* copy = new char[len + 1];
    if (len) {
        std::memcpy(copy, text, len);
    }
    copy[len] = '\0';
    return copy;
}

bool isEqualStringIgnoreCase(const std::string& a, const std::string& b) {
    return compareBytes(a.c_str(), b.c_str(), false) == 0;
}

bool isEqualStringCaseSensitive(const std::string& a, const std::string& b) {
    return compareBytes(a.c_str(), b.c_str(), true) == 0;
}

bool isEqualString(const std::string& a, const std::string& b, bool caseSensitive) {
    return compareBytes(a.c_str(), b.c_str(), caseSensitive) == 0;
}

bool isEqualCStringCaseSensitive(const char* a, const char* b) { return equalNullSafe(a, b, true); }
bool isEqualCStringIgnoreCase(const char* a, const char* b) { return equalNullSafe(a, b, false); }
bool isEqualCString(const char* a, const char* b, bool caseSensitive) { return equalNullSafe(a, b, caseSensitive); }

int compareCStringCaseSensitive(const char* a, const char* b) { return compareBytes(a, b, true); }
int compareCStringIgnoreCase(const char* a, const char* b) { return compareBytes(a, b, false); }
int compareCStringIgnoreCase2(const char* a, const char* b) { return compareBytes(a, b, false); }
int compareCString(const char* a, const char* b, bool caseSensitive) { return compareBytes(a, b, caseSensitive); }

bool containsCString(const char* text, const char* part) { return matchPart(text, part, Where::Anywhere, true); }
bool containsString(const std::string& text, const std::string& part) {
    return containsCString(text.c_str(), part.c_str());
}
bool containsCStringIgnoreCase(const char* text, const char* part) {
    return matchPart(text, part, Where::Anywhere, false);
}
bool containsStringIgnoreCase(const std::string& text, const std::string& part) {
    return containsCStringIgnoreCase(text.c_str(), part.c_str());
}
bool hasPrefixCString(const char* text, const char* prefix) { return matchPart(text, prefix, Where::Start, true); }
bool hasPrefix(const std::string& text, const std::string& prefix) {
    return hasPrefixCString(text.c_str(), prefix.c_str());
}
bool hasPrefixCStringIgnoreCase(const char* text, const char* prefix) {
    return matchPart(text, prefix, Where::Start, false);
}
bool hasPrefixIgnoreCase(const std::string& text, const std::string& prefix) {
    return hasPrefixCStringIgnoreCase(text.c_str(), prefix.c_str());
}
bool hasSuffixCString(const char* text, const char* suffix) { return matchPart(text, suffix, Where::End, true); }
bool hasSuffix(const std::string& text, const std::string& suffix) {
    return hasSuffixCString(text.c_str(), suffix.c_str());
}
bool hasSuffixCStringIgnoreCase(const char* text, const char* suffix) {
    return matchPart(text, suffix, Where::End, false);
}
bool hasSuffixIgnoreCase(const std::string& text, const std::string& suffix) {
    return hasSuffixCStringIgnoreCase(text.c_str(), suffix.c_str());
}

void toUpperInPlace(char* text) {
    for (char* p = text; p && *p; ++p) {
        *p = asciiToUpper(*p);
    }
}

StringSet makeStringSet(const std::string* items, std::size_t count) {
    StringSet set;
    for (std::size_t i = 0; items && i < count; ++i) {
        set.insert(items[i]);
    }
    return set;
}

bool stringSetContains(const std::string& text, const StringSet& set, bool caseSensitive) {
    if (caseSensitive) {
        return set.count(text) != 0;
    }
    return std::any_of(set.begin(), set.end(),
                       [&text](const std::string& item) { return isEqualStringIgnoreCase(item, text); });
}

bool stringSetContainsBoth(const std::string& first, const std::string& second, const StringSet& set,
                           bool caseSensitive) {
    return stringSetContains(first, set, caseSensitive) && stringSetContains(second, set, caseSensitive);
}

std::FILE* openFile(const std::string& path, const std::string& mode) {
    if (path.empty() || mode.empty()) {
        return nullptr;
    }
    return std::fopen(path.c_str(), mode.c_str());
}

void debugLog(const char* /*format*/, ...) {}
