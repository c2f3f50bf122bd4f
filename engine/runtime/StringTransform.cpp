// Reshaping texts: case changes, trimming, replacing, splitting and option-list reading.
#include "engine/runtime/StringTransform.h"

#include <cstring>
#include <sstream>

#include "engine/runtime/StringCompare.h"

namespace {

bool isTrimByte(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

std::string toUpperString(const std::string& text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiToUpper(c);
    }
    return out;
}

std::string toLowerString(const std::string& text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiToLower(c);
    }
    return out;
}

void toLowerInPlace(char* text) {
    for (char* p = text; p && *p; ++p) {
        *p = asciiToLower(*p);
    }
}

void trimInPlace(std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && isTrimByte(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && isTrimByte(text[end - 1])) {
        --end;
    }
    text = text.substr(begin, end - begin);
}

std::string trimString(const std::string& text) {
    std::string out(text);
    trimInPlace(out);
    return out;
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty()) {
        return text;
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
        out.append(text, from, at - from);
        out += replacement;
        from = at + search.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string cutAfterFirstOf(const std::string& text, const std::string& delimiters, std::size_t* position) {
    const std::size_t at = delimiters.empty() ? std::string::npos : text.find_first_of(delimiters);
    if (at == std::string::npos) {
        if (position) {
            *position = 0;
        }
        return text;
    }
    if (position) {
        *position = at + 1;
    }
    return text.substr(0, at + 1);
}

void splitStringByChar(const std::string& text, char delimiter, StringList& pieces) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t at = text.find(delimiter, from);
        if (at == std::string::npos) {
            at = text.size();
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

StringList splitStringByCharToVector(const std::string& text, char delimiter) {
    StringList pieces;
    splitStringByChar(text, delimiter, pieces);
    return pieces;
}

std::string joinStrings(const StringList& pieces, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += pieces[i];
    }
    return text;
}

StringList splitStringByString(const std::string& text, const char* delimiter) {
    StringList pieces;
    const std::size_t delimiterLen = delimiter ? std::strlen(delimiter) : 0;
    std::size_t from = 0;
    if (delimiterLen) {
        for (std::size_t at = text.find(delimiter, 0, delimiterLen); at != std::string::npos;
             at = text.find(delimiter, from, delimiterLen)) {
            pieces.push_back(text.substr(from, at - from));
            from = at + delimiterLen;
        }
    }
    if (from < text.size()) {
        pieces.push_back(text.substr(from));
    }
    return pieces;
}

std::vector<std::int32_t> splitIntegers(const std::string& text, char delimiter) {
    std::vector<std::int32_t> numbers;
    std::istringstream in(text);
    std::int32_t value = 0;
    while (in >> value) {
        numbers.push_back(value);
        if (in.peek() == static_cast<unsigned char>(delimiter)) {
            in.get();
        }
    }
    return numbers;
}

std::string bitPatternString(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 8);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        for (int bit = 7; bit >= 0; --bit) {
            out += ((byte >> bit) & 1U) ? '1' : '0';
        }
    }
    return out;
}

std::string fileNameFromPath(const std::string& path) {
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string removeExtension(const std::string& text) {
    const std::size_t at = text.rfind('.');
    return at == std::string::npos ? text : text.substr(0, at);
}

void splitFileName(const std::string& path, std::string& stem, std::string& extension) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        stem = name;
        extension.clear();
    } else {
        stem = name.substr(0, dot);
        extension = name.substr(dot + 1);
    }
}

std::string collapseRepeatedChar(const std::string& text, char c) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != c || i == 0 || text[i - 1] != c) {
            out += text[i];
        }
    }
    return out;
}

OptionList parseArrayLiteral(const std::string& text) {
    OptionList options;
    if (text.size() <= 2) {
        return options;
    }
    const std::string body = text.substr(1, text.size() - 2);
    StringList items;
    std::string item;
    bool quoted = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (quoted) {
            if (c == '\\' && i + 1 < body.size()) {
                item += body[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(item);
    // The key ends at the first "="; the value is all the rest, since option values may hold "=" themselves
    // ("options=-c search_path=x").
    for (const std::string& one : items) {
        const std::size_t equals = one.find('=');
        if (equals != std::string::npos) {
            options.emplace_back(one.substr(0, equals), one.substr(equals + 1));
        }
    }
    return options;
}

std::string encodePathComponent(const std::string& name) {
    const bool plain = name != "." && name != ".." && name.find('/') == std::string::npos &&
                       name.find('\0') == std::string::npos;
    if (plain) return name;
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : name) {
        if (c == '/' || c == '\0' || c == '.' || c == '%') {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}
