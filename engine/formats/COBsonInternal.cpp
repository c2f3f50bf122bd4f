// Lookup and text rendering of BSON documents over libbson.
#include "engine/formats/COBsonInternal.h"

#include <bson/bson.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/formats/COBson.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/DateTimeFormat.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSDateTimeService.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/StringTransform.h"

namespace {

static_assert(sizeof(bson_iter_t) <= 128 && alignof(bson_iter_t) <= 128, "an iterator must fit its block");

bson_iter_t* iterOf(COBsonIteratorBlock* block) { return reinterpret_cast<bson_iter_t*>(block); }
const bson_iter_t* iterOf(const COBsonIteratorBlock* block) { return reinterpret_cast<const bson_iter_t*>(block); }
const COBsonIteratorBlock* blockOf(const bson_iter_t* iter) {
    return reinterpret_cast<const COBsonIteratorBlock*>(iter);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Moves the iterator to the element of its level with exactly this key.
bool findAtLevel(bson_iter_t* iter, const std::string& key) {
    if (key.find('\0') != std::string::npos) {
        return false;  // BSON keys never hold a NUL byte
    }
    return bson_iter_find_w_len(iter, key.data(), static_cast<int>(key.size()));
}

// The embedded document or array at the iterator as a read-only document over the same bytes.
bool embedded(const bson_iter_t* iter, bson_t* out) {
    uint32_t length = 0;
    const uint8_t* data = nullptr;
    if (BSON_ITER_HOLDS_DOCUMENT(iter)) {
        bson_iter_document(iter, &length, &data);
    } else if (BSON_ITER_HOLDS_ARRAY(iter)) {
        bson_iter_array(iter, &length, &data);
    } else {
        return false;
    }
    return data != nullptr && bson_init_static(out, data, length);
}

// Calls `item` for each element of the document; false when it cannot be iterated.
template <class Item>
bool forEachElement(const bson_t* document, Item item) {
    bson_iter_t iter;
    if (!document || !bson_iter_init(&iter, document)) {
        return false;
    }
    while (bson_iter_next(&iter)) {
        item(iter);
    }
    return true;
}

// libbson's canonical extended JSON of a whole document.
std::string canonicalJson(const bson_t* document) {
    std::size_t length = 0;
    char* json = bson_as_canonical_extended_json(document, &length);
    if (!json) {
        return std::string();
    }
    std::string text(json, length);
    bson_free(json);
    return text;
}

// libbson's canonical extended JSON of the single value at the iterator, without the key around it.
std::string canonicalValue(const bson_iter_t* iter) {
    bson_t holder;
    bson_init(&holder);
    std::string text;
    if (bson_append_iter(&holder, "kor_key", -1, iter)) {
        text = canonicalJson(&holder);
    }
    bson_destroy(&holder);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::string();
    }
    text.erase(0, colon + 1);
    text.pop_back();
    trimInPlace(text);
    return text;
}

// Rendering recurses once per level of nesting: a document nested deeper than the JSON reader accepts is not
// valid, and its rendering is the empty text.
constexpr int kMaxRenderDepth = 512;
thread_local int tRenderDepth = 0;
thread_local bool tTooDeep = false;

// One level of a rendering; the outermost level reports a document that was too deep.
class RenderLevel {
public:
    RenderLevel() : m_outermost(tRenderDepth == 0) {
        if (m_outermost) tTooDeep = false;
        if (++tRenderDepth > kMaxRenderDepth) tTooDeep = true;
    }
    ~RenderLevel() { --tRenderDepth; }
    RenderLevel(const RenderLevel&) = delete;
    RenderLevel& operator=(const RenderLevel&) = delete;

    bool tooDeep() const { return tTooDeep; }
    std::string finish(std::string text) const {
        if (!tTooDeep) return text;
        if (m_outermost) reportEngineError(CSAppFactory::instance(), "", "Not a valid BSON.");
        return std::string();
    }

private:
    bool m_outermost;
};

bool isReferencePart(const char* key) {
    return std::strcmp(key, "$ref") == 0 || std::strcmp(key, "$id") == 0 || std::strcmp(key, "$db") == 0;
}

// "[ a, b ]" or "{ a, b }"; "[ ]" or "{ }" without items.
std::string oneLine(int kind, const std::vector<std::string>& items) {
    const std::string open = kind == 4 ? "[ " : "{ ";
    const std::string close = kind == 4 ? "]" : "}";
    return items.empty() ? open + close : open + joinStrings(items, ", ") + " " + close;
}

std::string numberText(double value) { return stringFromDouble(value, 15); }

bool allRegexOptionsKnown(const char* options) {
    for (const char* p = options; *p; ++p) {
        if (!std::strchr("ilmsux", *p)) {
            return false;
        }
    }
    return true;
}

std::string oidText(const bson_oid_t* oid) {
    char text[25];
    bson_oid_to_string(oid, text);
    return text;
}

}  // namespace

COBsonIteratorBlock* COBsonInternal::newIteratorBlock() {
    return static_cast<COBsonIteratorBlock*>(bson_aligned_alloc0(128, 128));
}

void COBsonInternal::freeIteratorBlock(COBsonIteratorBlock* block) { bson_free(block); }

bool COBsonInternal::findKey(const _bson_t* document, const std::string& key, COBsonIteratorBlock* iterator) {
    bson_iter_t iter;
    if (!document || !bson_iter_init(&iter, document) || !findAtLevel(&iter, key)) {
        return false;
    }
    *iterOf(iterator) = iter;
    return true;
}

bool COBsonInternal::findPath(const _bson_t* document, const std::vector<std::string>& path,
                              COBsonIteratorBlock* iterator) {
    bson_iter_t iter;
    if (path.empty() || !document || !bson_iter_init(&iter, document)) {
        return false;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!findAtLevel(&iter, path[i])) {
            return false;
        }
        if (i + 1 == path.size()) {
            *iterOf(iterator) = iter;
            return true;
        }
        bson_iter_t child;
        if (!(BSON_ITER_HOLDS_DOCUMENT(&iter) || BSON_ITER_HOLDS_ARRAY(&iter)) || !bson_iter_recurse(&iter, &child)) {
            return false;
        }
        iter = child;
    }
    return false;
}

bool COBsonInternal::findValue(const _bson_t* document, const std::vector<std::string>& path, const std::string& key,
                               COBsonIteratorBlock* iterator) {
    return path.empty() ? findKey(document, key, iterator) : findPath(document, path, iterator);
}

bool COBsonInternal::isDBRef(const COBsonIteratorBlock* iterator) {
    const bson_iter_t* iter = iterOf(iterator);
    bson_iter_t child;
    if (!BSON_ITER_HOLDS_DOCUMENT(iter) || !bson_iter_recurse(iter, &child)) {
        return false;
    }
    if (!bson_iter_next(&child) || std::strcmp(bson_iter_key(&child), "$ref") != 0 || !BSON_ITER_HOLDS_UTF8(&child)) {
        return false;
    }
    return bson_iter_next(&child) && std::strcmp(bson_iter_key(&child), "$id") == 0;
}

STDateTime* COBsonInternal::dateTimeOf(const COBsonIteratorBlock* iterator) {
    const bson_iter_t* iter = iterOf(iterator);
    if (!BSON_ITER_HOLDS_DATE_TIME(iter)) {
        return nullptr;
    }
    const std::int64_t milliseconds = bson_iter_date_time(iter);
    // A date this far out has no time point in microseconds.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
    if (milliseconds > kLimit || milliseconds < -kLimit) {
        return nullptr;
    }
    std::unique_ptr<ICSDateTimeService> service(CSAppFactory::instance()->getDateTimeServiceFactory()->create());
    STDateTime record = service->toDateTime(milliseconds * 1000);
    if (record.milliseconds < 0.0) {
        record.milliseconds = 0.0;
    }
    return new STDateTime(record);
}

std::int64_t COBsonInternal::secondsOf(const COBsonIteratorBlock* iterator) {
    const bson_iter_t* iter = iterOf(iterator);
    if (BSON_ITER_HOLDS_OID(iter)) {
        return static_cast<std::int64_t>(bson_oid_get_time_t(bson_iter_oid(iter)));
    }
    std::unique_ptr<STDateTime> record(dateTimeOf(iterator));
    if (!record) {
        return 0;
    }
    std::unique_ptr<ICSDateTimeService> service(CSAppFactory::instance()->getDateTimeServiceFactory()->create());
    return service->toSeconds(*record);
}

namespace {

std::string relaxedText(const _bson_t* document, int kind) {
    if (kind == 22) {
        bson_t reference;
        bson_init(&reference);
        std::string text;
        const bool ok = forEachElement(document, [&](const bson_iter_t& element) {
            if (isReferencePart(bson_iter_key(&element))) {
                bson_append_iter(&reference, nullptr, -1, &element);
            }
        });
        if (ok) {
            text = canonicalJson(&reference);
        }
        bson_destroy(&reference);
        return text;
    }
    if (kind != 3 && kind != 4) {
        return std::string();
    }
    std::vector<std::string> items;
    const bool ok = forEachElement(document, [&](const bson_iter_t& element) {
        std::string value = COBsonInternal::valueToRelaxedText(blockOf(&element));
        items.push_back(kind == 4 ? value : COBsonInternal::quoteIdentifier(bson_iter_key(&element)) + " : " + value);
    });
    return ok ? oneLine(kind, items) : std::string();
}

}  // namespace

std::string COBsonInternal::toRelaxedText(const _bson_t* document, int kind) {
    RenderLevel level;
    return level.finish(level.tooDeep() ? std::string() : relaxedText(document, kind));
}

std::string COBsonInternal::valueToRelaxedText(const COBsonIteratorBlock* iterator) {
    const bson_iter_t* iter = iterOf(iterator);
    const bson_type_t type = bson_iter_type(iter);
    switch (type) {
        case BSON_TYPE_DOUBLE:
            return numberText(bson_iter_double(iter));
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY: {
            bson_t child;
            if (!embedded(iter, &child)) {
                return std::string();
            }
            return toRelaxedText(&child, type == BSON_TYPE_ARRAY ? 4 : (isDBRef(iterator) ? 22 : 3));
        }
        case BSON_TYPE_INT64:
            return "{ \"$numberLong\" : \"" + std::to_string(bson_iter_int64(iter)) + "\" }";
        case BSON_TYPE_UTF8:
        case BSON_TYPE_BINARY:
        case BSON_TYPE_UNDEFINED:
        case BSON_TYPE_OID:
        case BSON_TYPE_BOOL:
        case BSON_TYPE_DATE_TIME:
        case BSON_TYPE_NULL:
        case BSON_TYPE_REGEX:
        case BSON_TYPE_DBPOINTER:
        case BSON_TYPE_CODE:
        case BSON_TYPE_SYMBOL:
        case BSON_TYPE_CODEWSCOPE:
        case BSON_TYPE_INT32:
        case BSON_TYPE_TIMESTAMP:
        case BSON_TYPE_DECIMAL128:
        case BSON_TYPE_MAXKEY:
        case BSON_TYPE_MINKEY:
            return canonicalValue(iter);
        default:
            return std::string();
    }
}

namespace {

std::string shellText(const _bson_t* document, int kind, const COBsonShellOptions& options) {
    if (kind == 22) {
        COBsonShellOptions inner = options;
        inner.indented = false;
        std::vector<std::string> parts;
        const bool ok = forEachElement(document, [&](const bson_iter_t& element) {
            if (isReferencePart(bson_iter_key(&element))) {
                parts.push_back(COBsonInternal::valueToShellText(blockOf(&element), inner));
            }
        });
        return ok ? "DBRef(" + joinStrings(parts, ", ") + ")" : std::string();
    }
    if (kind != 3 && kind != 4) {
        return std::string();
    }
    COBsonShellOptions child = options;
    child.level = options.level + 1;
    std::vector<std::string> items;
    const bool ok = forEachElement(document, [&](const bson_iter_t& element) {
        std::string value = COBsonInternal::valueToShellText(blockOf(&element), child);
        if (kind == 4) {
            items.push_back(value);
        } else {
            const char* key = bson_iter_key(&element);
            items.push_back((options.identifierQuotedKeys ? COBsonInternal::quoteIdentifier(key) : COBsonInternal::quoteKey(key)) + ": " + value);
        }
    });
    if (!ok) {
        return std::string();
    }
    if (!options.indented || items.empty()) {
        return oneLine(kind, items);
    }
    const char* open = kind == 4 ? "[" : "{";
    const char* close = kind == 4 ? "]" : "}";
    const std::string outer(static_cast<std::size_t>(4 * options.level), ' ');
    const std::string inner = outer + "    ";
    for (std::string& item : items) {
        item.insert(0, inner);
    }
    return std::string(open) + "\n" + joinStrings(items, ",\n") + "\n" + outer + close;
}

}  // namespace

std::string COBsonInternal::toShellText(const _bson_t* document, int kind, const COBsonShellOptions& options) {
    RenderLevel level;
    return level.finish(level.tooDeep() ? std::string() : shellText(document, kind, options));
}

std::string COBsonInternal::valueToShellText(const COBsonIteratorBlock* iterator, const COBsonShellOptions& options) {
    const bson_iter_t* iter = iterOf(iterator);
    const bson_type_t type = bson_iter_type(iter);
    switch (type) {
        case BSON_TYPE_DOUBLE: {
            const double value = bson_iter_double(iter);
            if (std::isinf(value)) {
                return value > 0 ? "Infinity" : "-Infinity";
            }
            if (std::isnan(value)) {
                return "NaN";
            }
            return trimTrailingZeros(numberText(value));
        }
        case BSON_TYPE_UTF8: {
            uint32_t length = 0;
            const char* text = bson_iter_utf8(iter, &length);
            return quoteString(std::string(text, length));
        }
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY: {
            bson_t child;
            if (!embedded(iter, &child)) {
                return std::string();
            }
            return toShellText(&child, type == BSON_TYPE_ARRAY ? 4 : (isDBRef(iterator) ? 22 : 3), options);
        }
        case BSON_TYPE_BINARY: {
            bson_subtype_t subtype = BSON_SUBTYPE_BINARY;
            uint32_t length = 0;
            const uint8_t* bytes = nullptr;
            bson_iter_binary(iter, &subtype, &length, &bytes);
            if ((subtype == BSON_SUBTYPE_UUID_DEPRECATED || subtype == BSON_SUBTYPE_UUID) && length == 16) {
                return "UUID(" + quoted(uuidText(bytes)) + ")";
            }
            const std::string raw(reinterpret_cast<const char*>(bytes), length);
            const std::string base64 =
                CSAppFactory::instance()->getDataConverterFactory()->getShared()->encodeBase64(raw);
            return "BinData(" + std::to_string(static_cast<int>(subtype)) + ", " + quoted(base64) + ")";
        }
        case BSON_TYPE_UNDEFINED:
            return "undefined";
        case BSON_TYPE_OID:
            return "ObjectId(" + quoted(oidText(bson_iter_oid(iter))) + ")";
        case BSON_TYPE_BOOL:
            return bson_iter_bool(iter) ? "true" : "false";
        case BSON_TYPE_DATE_TIME: {
            std::unique_ptr<STDateTime> record(dateTimeOf(iterator));
            if (!record) {
                return canonicalValue(iter);  // beyond what a date record can hold
            }
            return "ISODate(" +
                   quoted(formatDateTime(*record, "%Y-%m-%d") + "T" + formatDateTime(*record, "%H:%M:%S") + "Z") + ")";
        }
        case BSON_TYPE_NULL:
            return "null";
        case BSON_TYPE_REGEX: {
            const char* options = nullptr;
            const char* pattern = bson_iter_regex(iter, &options);
            return "/" + std::string(pattern ? pattern : "") + "/" +
                   (options && allRegexOptionsKnown(options) ? options : "");
        }
        case BSON_TYPE_DBPOINTER: {
            uint32_t length = 0;
            const char* collection = nullptr;
            const bson_oid_t* oid = nullptr;
            bson_iter_dbpointer(iter, &length, &collection, &oid);
            return "DBPointer(" + quoted(std::string(collection ? collection : "", collection ? length : 0)) +
                   ", ObjectId(" + quoted(oid ? oidText(oid) : std::string()) + "))";
        }
        case BSON_TYPE_CODE: {
            uint32_t length = 0;
            const char* code = bson_iter_code(iter, &length);
            const std::string text(code ? code : "", code ? length : 0);
            return options.plainValues ? text : "Code(" + quoteString(text) + ")";
        }
        case BSON_TYPE_SYMBOL: {
            uint32_t length = 0;
            const char* symbol = bson_iter_symbol(iter, &length);
            return "Symbol(" + quoted(std::string(symbol ? symbol : "", symbol ? length : 0)) + ")";
        }
        case BSON_TYPE_CODEWSCOPE: {
            uint32_t length = 0;
            uint32_t scopeLength = 0;
            const uint8_t* scopeData = nullptr;
            const char* code = bson_iter_codewscope(iter, &length, &scopeLength, &scopeData);
            bson_t scope;
            std::string scopeText;
            if (scopeData && bson_init_static(&scope, scopeData, scopeLength)) {
                COBsonShellOptions flat = options;
                flat.indented = false;
                scopeText = toShellText(&scope, 3, flat);
            }
            return "Code(" + quoteString(std::string(code ? code : "", code ? length : 0)) + ", " + scopeText + ")";
        }
        case BSON_TYPE_INT32: {
            const std::string number = std::to_string(bson_iter_int32(iter));
            return options.plainValues ? number : "NumberInt(" + quoted(number) + ")";
        }
        case BSON_TYPE_TIMESTAMP: {
            uint32_t timestamp = 0;
            uint32_t increment = 0;
            bson_iter_timestamp(iter, &timestamp, &increment);
            return "Timestamp(" + std::to_string(timestamp) + ", " + std::to_string(increment) + ")";
        }
        case BSON_TYPE_INT64:
            return "NumberLong(" + quoted(std::to_string(bson_iter_int64(iter))) + ")";
        case BSON_TYPE_DECIMAL128: {
            bson_decimal128_t value;
            char text[BSON_DECIMAL128_STRING];
            if (!bson_iter_decimal128(iter, &value)) {
                return std::string();
            }
            bson_decimal128_to_string(&value, text);
            return "NumberDecimal(" + quoted(trimTrailingZeros(text)) + ")";
        }
        case BSON_TYPE_MAXKEY:
            return "MaxKey";
        case BSON_TYPE_MINKEY:
            return "MinKey";
        default:
            return std::string();
    }
}

std::string COBsonInternal::uuidText(const unsigned char bytes[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

COBson* COBsonInternal::makeBson(_bson_t* document, bool takeOver) { return new COBson(document, takeOver); }

COBson* COBsonInternal::makeBsonCopy(const _bson_t* document) {
    return document ? new COBson(bson_copy(document), true) : new COBson();
}

COBson* COBsonInternal::makeBsonCopyOf(const ICOBsonValue* value) { return makeBsonCopy(documentOf(value)); }

COBson* COBsonInternal::makeEmptyBson() { return new COBson(); }

bool COBsonInternal::equal(const _bson_t* a, const _bson_t* b) { return a && b && bson_equal(a, b); }

const _bson_t* COBsonInternal::documentOf(const ICOBsonValue* value) {
    auto* bsonValue = dynamic_cast<const COBsonValue*>(value);
    return bsonValue ? bsonValue->document() : nullptr;
}

std::string COBsonInternal::keyOf(const ICOBsonValue* value) {
    auto* bsonValue = dynamic_cast<const COBsonValue*>(value);
    return bsonValue ? bsonValue->key() : std::string();
}

std::vector<std::string> COBsonInternal::pathOf(const ICOBsonValue* value) {
    auto* bsonValue = dynamic_cast<const COBsonValue*>(value);
    return bsonValue ? bsonValue->path() : std::vector<std::string>();
}

std::string COBsonInternal::escapeForJson(const std::string& text) {
    // libbson trusts the bytes to be UTF-8 and would read past the end of a cut-off sequence.
    if (!bson_utf8_validate(text.data(), text.size(), true)) {
        return std::string();
    }
    char* escaped = bson_utf8_escape_for_json(text.data(), static_cast<ssize_t>(text.size()));
    if (!escaped) {
        return std::string();
    }
    std::string result(escaped);
    bson_free(escaped);
    return result;
}

int COBsonInternal::kindOfType(int type, int binarySubtype) {
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 4:
            return type;
        case 5:
            switch (binarySubtype) {
                case 1:
                    return 6;
                case 3:
                case 4:
                    return 7;
                case 5:
                    return 8;
                case 128:
                    return 9;
                default:
                    return 5;
            }
        case 127:
            return 24;
        case 255:
            return 25;
        default:
            return type >= 6 && type <= 19 ? type + 4 : 0;
    }
}

int COBsonInternal::kindAt(const COBsonIteratorBlock* iterator) {
    if (isDBRef(iterator)) {
        return 26;
    }
    const bson_iter_t* iter = iterOf(iterator);
    int subtype = 0;
    if (BSON_ITER_HOLDS_BINARY(iter)) {
        bson_subtype_t raw = BSON_SUBTYPE_BINARY;
        uint32_t length = 0;
        const uint8_t* bytes = nullptr;
        bson_iter_binary(iter, &raw, &length, &bytes);
        subtype = static_cast<int>(raw);
    }
    return kindOfType(static_cast<int>(bson_iter_type(iter)), subtype);
}

bool COBsonInternal::isUuidText(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

std::vector<unsigned char> COBsonInternal::uuidBytes(const std::string& text) {
    std::string digits = toLowerString(text);
    if (digits.size() == 36 && isUuidText(digits)) {
        std::string plain;
        for (char c : digits) {
            if (c != '-') {
                plain += c;
            }
        }
        digits = plain;
    }
    std::vector<unsigned char> bytes;
    if (digits.size() != 32) {
        return bytes;
    }
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i < 32; i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(digits[i])) ||
            !std::isxdigit(static_cast<unsigned char>(digits[i + 1]))) {
            return {};
        }
        bytes.push_back(static_cast<unsigned char>(nibble(digits[i]) * 16 + nibble(digits[i + 1])));
    }
    return bytes;
}

namespace {

// The document database's SQL helper, asked for anew at each use; this system has none, so the JSON string
// form stands in for its quoting.
ICSSQLHelper_MONGODB* documentDatabaseHelper() {
    ICSSQLHelperFactory* factory = CSAppFactory::instance()->getSQLHelperFactory();
    return factory != nullptr ? factory->getMongoDBHelper() : nullptr;
}

}  // namespace

std::string COBsonInternal::quoteKey(const std::string& key) {
    if (ICSSQLHelper_MONGODB* helper = documentDatabaseHelper()) return helper->quoteKey(key, 0);
    return quoted(escapeForJson(key));
}

std::string COBsonInternal::quoteIdentifier(const std::string& key) {
    if (ICSSQLHelper_MONGODB* helper = documentDatabaseHelper()) return helper->quoteIdentifier(key, 0);
    return quoted(escapeForJson(key));
}

std::string COBsonInternal::quoteString(const std::string& text) {
    if (ICSSQLHelper_MONGODB* helper = documentDatabaseHelper()) return quoted(helper->escapeString(text));
    return quoted(escapeForJson(text));
}
