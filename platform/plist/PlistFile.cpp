// XML property lists read with libxml2 (no DTD, entity or network loading) and written as text.
#include "platform/plist/PlistFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool base64Decode(const std::string& text, std::string& bytes) {
    unsigned buffer = 0;
    int bits = 0;
    int padding = 0;
    bytes.clear();
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return false;  // nothing follows the padding
        const char* found = std::strchr(kBase64, c);
        if (found == nullptr || c == '\0') return false;
        buffer = (buffer << 6) | static_cast<unsigned>(found - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return padding <= 2;
}

std::string formatDate(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

bool parseDate(const std::string& text, std::int64_t& seconds) {
    std::tm parts{};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed) != 6 ||
        static_cast<size_t>(consumed) != text.size()) {
        return false;
    }
    if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 60) {
        return false;
    }
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    seconds = static_cast<std::int64_t>(timegm(&parts));
    return true;
}

void escapeInto(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";  // a bare carriage return would read back as a line feed
                break;
            default:
                out += c;
        }
    }
}

void writeValue(std::string& out, const COPlistValue& value, int depth) {
    const std::string indent(static_cast<size_t>(depth), '\t');
    out += indent;
    if (const auto* dictionary = value.asDictionary()) {
        if (dictionary->empty()) {
            out += "<dict/>\n";
            return;
        }
        out += "<dict>\n";
        for (const auto& [key, member] : *dictionary) {  // std::map: keys in byte order
            if (member.isAbsent()) continue;
            out += indent + "\t<key>";
            escapeInto(out, key);
            out += "</key>\n";
            writeValue(out, member, depth + 1);
        }
        out += indent + "</dict>\n";
    } else if (const auto* array = value.asArray()) {
        if (array->empty()) {
            out += "<array/>\n";
            return;
        }
        out += "<array>\n";
        for (const auto& element : *array) {
            if (!element.isAbsent()) writeValue(out, element, depth + 1);
        }
        out += indent + "</array>\n";
    } else if (value.isString()) {
        out += "<string>";
        escapeInto(out, value.getString());
        out += "</string>\n";
    } else if (value.isBool()) {
        out += value.getBool() ? "<true/>\n" : "<false/>\n";
    } else if (value.isInteger()) {
        out += "<integer>" + std::to_string(value.getInteger()) + "</integer>\n";
    } else if (value.isReal()) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.getReal());
        out += std::string("<real>") + text + "</real>\n";
    } else if (const COPlistData* data = value.asData()) {
        out += "<data>" + base64Encode(data->bytes) + "</data>\n";
    } else if (const COPlistDate* date = value.asDate()) {
        out += "<date>" + formatDate(date->seconds) + "</date>\n";
    } else {
        out += "<string></string>\n";  // an absent value at the root
    }
}

// XML 1.0 holds valid UTF-8 without control characters other than tab, line feed and carriage return.
bool isXmlText(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

bool isWritable(const COPlistValue& value) {
    if (const auto* dictionary = value.asDictionary()) {
        for (const auto& [key, member] : *dictionary) {
            if (!isXmlText(key) || !isWritable(member)) return false;
        }
        return true;
    }
    if (const auto* array = value.asArray()) {
        for (const auto& element : *array) {
            if (!isWritable(element)) return false;
        }
        return true;
    }
    return !value.isString() || isXmlText(value.getString());
}

bool isElement(const xmlNode* node) { return node != nullptr && node->type == XML_ELEMENT_NODE; }

bool nameIs(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The text of an element with nothing but text inside; false when it holds elements or entity references.
bool elementText(const xmlNode* node, std::string& text) {
    text.clear();
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content != nullptr) text += reinterpret_cast<const char*>(child->content);
        } else if (child->type != XML_COMMENT_NODE) {
            return false;
        }
    }
    return true;
}

// Only white space and comments may stand between the elements of a container.
bool onlyBlank(const xmlNode* node) {
    if (node->type == XML_COMMENT_NODE) return true;
    if (node->type != XML_TEXT_NODE || node->content == nullptr) return false;
    for (const xmlChar* c = node->content; *c != 0; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
    }
    return true;
}

bool readValue(const xmlNode* node, COPlistValue& value, std::string& message, int depth) {
    if (depth > 512) {
        message = "the property list is nested too deeply";
        return false;
    }
    std::string text;
    if (nameIs(node, "dict")) {
        COPlistValue::Dictionary dictionary;
        const xmlNode* child = node->children;
        while (child != nullptr) {
            if (!isElement(child)) {
                if (!onlyBlank(child)) break;
                child = child->next;
                continue;
            }
            if (!nameIs(child, "key") || !elementText(child, text)) {
                message = "a dictionary entry has no key";
                return false;
            }
            const xmlNode* member = child->next;
            while (member != nullptr && !isElement(member)) {
                if (!onlyBlank(member)) break;
                member = member->next;
            }
            if (!isElement(member)) {
                message = "the key \"" + text + "\" has no value";
                return false;
            }
            COPlistValue entry;
            if (!readValue(member, entry, message, depth + 1)) return false;
            dictionary[text] = std::move(entry);
            child = member->next;
        }
        if (child != nullptr) {
            message = "unexpected content in a dictionary";
            return false;
        }
        value = COPlistValue(std::move(dictionary));
        return true;
    }
    if (nameIs(node, "array")) {
        COPlistValue::Array array;
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (!isElement(child)) {
                if (onlyBlank(child)) continue;
                message = "unexpected content in an array";
                return false;
            }
            COPlistValue element;
            if (!readValue(child, element, message, depth + 1)) return false;
            array.push_back(std::move(element));
        }
        value = COPlistValue(std::move(array));
        return true;
    }
    if (nameIs(node, "true") || nameIs(node, "false")) {
        value = COPlistValue(nameIs(node, "true"));
        return true;
    }
    if (!elementText(node, text)) {
        message = std::string("the element <") + reinterpret_cast<const char*>(node->name) + "> holds markup";
        return false;
    }
    if (nameIs(node, "string")) {
        value = COPlistValue(text);
        return true;
    }
    if (nameIs(node, "integer")) {
        errno = 0;
        char* end = nullptr;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE) {
            message = "\"" + text + "\" is no integer";
            return false;
        }
        value = COPlistValue(static_cast<std::int64_t>(number));
        return true;
    }
    if (nameIs(node, "real")) {
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        if (text.empty() || end == nullptr || *end != '\0') {
            message = "\"" + text + "\" is no real number";
            return false;
        }
        value = COPlistValue(number);
        return true;
    }
    if (nameIs(node, "data")) {
        COPlistData data;
        if (!base64Decode(text, data.bytes)) {
            message = "the data is not base64";
            return false;
        }
        value = COPlistValue(std::move(data));
        return true;
    }
    if (nameIs(node, "date")) {
        COPlistDate date;
        if (!parseDate(text, date.seconds)) {
            message = "\"" + text + "\" is no date";
            return false;
        }
        value = COPlistValue(date);
        return true;
    }
    message = std::string("unknown element <") + reinterpret_cast<const char*>(node->name) + ">";
    return false;
}

}  // namespace

bool parsePlist(std::string_view text, COPlistValue& value, std::string* message) {
    std::string problem;
    auto fail = [&](const std::string& why) {
        if (message != nullptr) *message = why;
        return false;
    };
    if (text.substr(0, 6) == "bplist") return fail("a binary property list is not read");
    if (text.size() > static_cast<size_t>(INT32_MAX)) return fail("the property list is too large");
    // No DTD loading, no entity substitution, no network: the file is read as it stands.
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document == nullptr) {
        const xmlError* error = xmlGetLastError();
        return fail(error != nullptr && error->message != nullptr
                        ? "not well-formed XML (line " + std::to_string(error->line) + "): " + error->message
                        : std::string("not well-formed XML"));
    }
    bool ok = false;
    const xmlNode* root = xmlDocGetRootElement(document);
    if (root == nullptr || !nameIs(root, "plist")) {
        problem = "the root element is not <plist>";
    } else {
        const xmlNode* first = nullptr;
        bool extra = false;
        for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
            if (isElement(child)) {
                if (first != nullptr) extra = true;
                first = first == nullptr ? child : first;
            } else if (!onlyBlank(child)) {
                extra = true;
            }
        }
        if (first == nullptr) {
            problem = "the property list is empty";
        } else if (extra) {
            problem = "the property list holds more than one value";
        } else {
            COPlistValue parsed;
            ok = readValue(first, parsed, problem, 0);
            if (ok) value = std::move(parsed);
        }
    }
    xmlFreeDoc(document);
    return ok ? true : fail(problem);
}

std::string serializePlist(const COPlistValue& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

STFileError readPlistFile(const std::string& path, COPlistValue& dictionary) {
    std::string text;
    if (STFileError error = readWholeFile(path, text)) return error;
    COPlistValue value;
    std::string message;
    if (!parsePlist(text, value, &message)) {
        return {kPlistUnparseable, "\"" + path + "\" is no readable property list: " + message};
    }
    if (!value.isDictionary()) {
        return {kPlistUnparseable, "\"" + path + "\" is no readable property list: its root is no dictionary"};
    }
    dictionary = std::move(value);
    return {};
}

STFileError writePlistFile(const std::string& path, const COPlistValue& value, const STSafeSaveOptions& options) {
    // A file that could not be read back is never written: the old one stays.
    if (!isWritable(value)) {
        return {EILSEQ, "\"" + path + "\" is not saved: a text holds a control character or is not valid UTF-8"};
    }
    return saveFileSafely(path, serializePlist(value), options);
}
