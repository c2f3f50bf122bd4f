// The BSON writer: a stack of open levels over libbson's child documents, with the key rule, array indexes and
// the check of database references.
#include "engine/formats/CSBsonWriter.h"

#include <bson/bson.h>

#include <sys/time.h>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/formats/COBson.h"
#include "engine/formats/COBsonInternal.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSDateTimeService.h"

namespace {

const char* endMessage(std::int32_t kind) {
    return kind == 3 ? "Fail to end write document" : kind == 4 ? "Fail to end write array" : "Fail to end write dbref";
}

const char* wrongKindMessage(std::int32_t kind) {
    return kind == 3   ? "Fail to end write document, current node is not a document"
           : kind == 4 ? "Fail to end write array, current node is not an array"
                       : "Fail to end write dbref, current node is not a dbref";
}

// A database reference: "$ref" holding a string first, "$id" second, and neither key again later.
bool isCompleteReference(const bson_t* reference) {
    bson_iter_t iter;
    if (!bson_iter_init(&iter, reference)) {
        return false;
    }
    int index = 0;
    while (bson_iter_next(&iter)) {
        const char* key = bson_iter_key(&iter);
        const bool isRef = std::strcmp(key, "$ref") == 0;
        const bool isId = std::strcmp(key, "$id") == 0;
        if ((index == 0 && !(isRef && BSON_ITER_HOLDS_UTF8(&iter))) || (index == 1 && !isId) ||
            (index > 1 && (isRef || isId))) {
            return false;
        }
        ++index;
    }
    return index >= 2;
}

// An object id from its text: a new one for the empty text, none for a text that is not 24 hexadecimal digits.
bool objectIdFromText(const std::string& text, bson_oid_t* oid) {
    if (text.empty()) {
        bson_oid_init(oid, nullptr);
        return true;
    }
    if (text.size() != 24 || !bson_oid_is_valid(text.data(), text.size())) {
        return false;
    }
    bson_oid_init_from_string(oid, text.c_str());
    return true;
}

// A buffer's bytes for libbson, which wants a pointer even for no bytes.
const uint8_t* bytesOf(const COBuffer* buffer, uint32_t* length) {
    static const uint8_t kNone = 0;
    if (!buffer || !buffer->data() || buffer->length() > UINT32_MAX) {
        *length = 0;
        return &kNone;
    }
    *length = static_cast<uint32_t>(buffer->length());
    return buffer->data();
}

}  // namespace

CSBsonWriter::CSBsonWriter(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

CSBsonWriter::~CSBsonWriter() { discardLevels(); }

std::uint32_t CSBsonWriter::report(const char* message) { return reportEngineError(m_appFactory, "", message); }

void CSBsonWriter::discardLevels() {
    while (m_levels.size() > 1) {
        delete m_levels.back().document;  // an open child lives in its parent's buffer
        m_levels.pop_back();
    }
    if (!m_levels.empty()) {
        bson_destroy(m_levels.back().document);
        m_levels.clear();
    }
}

std::uint32_t CSBsonWriter::checkKey(const std::string* given, std::string& key) {
    if (m_levels.empty()) {
        return report("Parent level does not exist");
    }
    const Level& top = m_levels.back();
    if (top.kind != 4 && !given) {
        return report("Please provide key to write document item");
    }
    if (top.kind == 4 && given) {
        return report("Please do not state key to write array item");
    }
    key = given ? *given : std::to_string(top.count);
    return 0;
}

template <class Append>
std::uint32_t CSBsonWriter::write(const std::string* key, const char* message, Append append) {
    std::string name;
    if (const std::uint32_t result = checkKey(key, name)) {
        return result;
    }
    Level& top = m_levels.back();
    if (!append(top.document, name.c_str())) {
        return report(message);
    }
    ++top.count;
    return 0;
}

std::uint32_t CSBsonWriter::beginWrite() {
    discardLevels();
    m_levels.push_back(Level{bson_new(), 3, 0});
    return 0;
}

std::uint32_t CSBsonWriter::endWrite(COBson** document) {
    if (m_levels.empty()) {
        return report("Fail to end write, please call begin write first");
    }
    while (m_levels.size() > 1) {
        closeTop();
    }
    if (!m_levels.front().document) {
        m_levels.clear();
        return report("Fail to end write, no bson root there");
    }
    bson_t* root = m_levels.front().document;
    m_levels.clear();
    if (document) {
        *document = new COBson(root, true);
    } else {
        bson_destroy(root);
    }
    return 0;
}

void CSBsonWriter::closeTop() {
    Level top = m_levels.back();
    m_levels.pop_back();
    Level& parent = m_levels.back();
    if (top.kind == 4) {
        bson_append_array_end(parent.document, top.document);
    } else {
        bson_append_document_end(parent.document, top.document);
    }
    delete top.document;
    ++parent.count;
}

std::uint32_t CSBsonWriter::begin(const std::string* key, std::int32_t kind) {
    std::string name;
    if (const std::uint32_t result = checkKey(key, name)) {
        return result;
    }
    auto child = std::make_unique<bson_t>();
    bson_t* parent = m_levels.back().document;
    const bool ok = kind == 4 ? bson_append_array_begin(parent, name.c_str(), -1, child.get())
                              : bson_append_document_begin(parent, name.c_str(), -1, child.get());
    if (!ok) {
        return report(kind == 3   ? "Fail to begin write document"
                      : kind == 4 ? "Fail to begin write array"
                                  : "Fail to begin write dbref");
    }
    m_levels.push_back(Level{child.release(), kind, 0});
    return 0;
}

std::uint32_t CSBsonWriter::end(std::int32_t kind) {
    if (m_levels.size() < 2) {
        return report(endMessage(kind));
    }
    const Level& top = m_levels.back();
    if (top.kind != kind) {
        return report(wrongKindMessage(kind));
    }
    if (kind == 22 && !isCompleteReference(top.document)) {
        return report("Fail to end write dbref, $ref and $id are required");
    }
    Level& parent = m_levels[m_levels.size() - 2];
    const bool ok = kind == 4 ? bson_append_array_end(parent.document, top.document)
                              : bson_append_document_end(parent.document, top.document);
    if (!ok) {
        return report(endMessage(kind));
    }
    delete top.document;
    m_levels.pop_back();
    ++m_levels.back().count;
    return 0;
}

std::uint32_t CSBsonWriter::beginDocument(const std::string& key) { return begin(&key, 3); }
std::uint32_t CSBsonWriter::beginDocument() { return begin(nullptr, 3); }
std::uint32_t CSBsonWriter::endDocument() { return end(3); }
std::uint32_t CSBsonWriter::beginArray(const std::string& key) { return begin(&key, 4); }
std::uint32_t CSBsonWriter::beginArray() { return begin(nullptr, 4); }
std::uint32_t CSBsonWriter::endArray() { return end(4); }
std::uint32_t CSBsonWriter::beginDBRef(const std::string& key) { return begin(&key, 22); }
std::uint32_t CSBsonWriter::beginDBRef() { return begin(nullptr, 22); }
std::uint32_t CSBsonWriter::endDBRef() { return end(22); }

std::uint32_t CSBsonWriter::writeValueAt(const std::string* key, ICOBsonValue* value) {
    auto* bsonValue = dynamic_cast<COBsonValue*>(value);
    if (!bsonValue) {
        std::string unused;
        if (const std::uint32_t result = checkKey(key, unused)) {
            return result;
        }
        return report("Invalid bson value");
    }
    const bson_t* source = bsonValue->document();
    return write(key, "Fail to write value", [&](bson_t* document, const char* name) {
        if (!source) {
            return false;
        }
        if (bsonValue->key().empty() && bsonValue->path().empty()) {
            const int kind = bsonValue->kind();
            if (kind == 3 || kind == 22) {
                bson_iter_t result;
                if (bson_iter_init_find(&result, source, "kor_result")) {
                    return bson_append_iter(document, name, -1, &result);
                }
                return bson_append_document(document, name, -1, source);
            }
            return kind == 4 && bson_append_array(document, name, -1, source);
        }
        COBsonIteratorBlock* block = COBsonInternal::newIteratorBlock();
        bool ok = COBsonInternal::findValue(source, bsonValue->path(), bsonValue->key(), block);
        ok = ok && bson_append_iter(document, name, -1, reinterpret_cast<bson_iter_t*>(block));
        COBsonInternal::freeIteratorBlock(block);
        return ok;
    });
}

std::uint32_t CSBsonWriter::writeDateTimeAt(const std::string* key, const STDateTime& value) {
    std::unique_ptr<ICSDateTimeService> service(m_appFactory->getDateTimeServiceFactory()->create());
    std::int64_t milliseconds = service->toSeconds(value) * 1000;
    if (value.milliseconds >= 0.0) {
        milliseconds += static_cast<std::int64_t>(std::trunc(value.milliseconds));
    }
    return write(key, "Fail to write date time", [&](bson_t* document, const char* name) {
        return bson_append_date_time(document, name, -1, milliseconds);
    });
}

std::uint32_t CSBsonWriter::writeObjectIdAt(const std::string* key, const std::string& objectId) {
    return write(key, "Fail to write oid", [&](bson_t* document, const char* name) {
        bson_oid_t oid;
        return objectIdFromText(objectId, &oid) && bson_append_oid(document, name, -1, &oid);
    });
}

std::uint32_t CSBsonWriter::writeDBPointerAt(const std::string* key, const std::string& collection,
                                             const std::string& objectId) {
    return write(key, "Fail to write dbpointer", [&](bson_t* document, const char* name) {
        bson_oid_t oid;
        return objectIdFromText(objectId, &oid) && bson_append_dbpointer(document, name, -1, collection.c_str(), &oid);
    });
}

std::uint32_t CSBsonWriter::writeDecimal128At(const std::string* key, const std::string& text) {
    bson_decimal128_t value;
    if (!bson_decimal128_from_string(text.c_str(), &value)) {
        std::string unused;
        if (const std::uint32_t result = checkKey(key, unused)) {
            return result;
        }
        return report("Cannot convert value to decimal128");
    }
    return write(key, "Fail to write decimal128", [&](bson_t* document, const char* name) {
        return bson_append_decimal128(document, name, -1, &value);
    });
}

std::uint32_t CSBsonWriter::writeBinaryAt(const std::string* key, int subtype, const COBuffer* bytes) {
    return write(key, "Fail to write binary", [&](bson_t* document, const char* name) {
        uint32_t length = 0;
        const uint8_t* data = bytesOf(bytes, &length);
        return bson_append_binary(document, name, -1, static_cast<bson_subtype_t>(subtype & 0xFF), data, length);
    });
}

std::uint32_t CSBsonWriter::writeCodeWithScopeAt(const std::string* key, const std::string& code, ICOBsonValue* scope) {
    auto* scopeValue = dynamic_cast<COBsonValue*>(scope);
    const bson_t* scopeDocument = scopeValue ? scopeValue->document() : nullptr;
    return write(key, "Fail to write code with scope", [&](bson_t* document, const char* name) {
        return bson_append_code_with_scope(document, name, -1, code.c_str(), scopeDocument);
    });
}

namespace {

int binarySubtypeOfCode(int code) {
    static const int kSubtypes[] = {1, 2, 3, 4, 5, 128};
    return code >= 1 && code <= 6 ? kSubtypes[code - 1] : 0;
}

// The appends of the plain value kinds: each takes the level's document and the element's key.
auto appendBool(bool v) {
    return [v](bson_t* d, const char* n) { return bson_append_bool(d, n, -1, v); };
}
auto appendInt32(std::int32_t v) {
    return [v](bson_t* d, const char* n) { return bson_append_int32(d, n, -1, v); };
}
auto appendInt64(std::int64_t v) {
    return [v](bson_t* d, const char* n) { return bson_append_int64(d, n, -1, v); };
}
auto appendDouble(double v) {
    return [v](bson_t* d, const char* n) { return bson_append_double(d, n, -1, v); };
}
auto appendDateTime(std::int64_t milliseconds) {
    return [milliseconds](bson_t* d, const char* n) { return bson_append_date_time(d, n, -1, milliseconds); };
}
auto appendTimeT(std::int64_t seconds) {
    return [seconds](bson_t* d, const char* n) { return bson_append_time_t(d, n, -1, static_cast<time_t>(seconds)); };
}
auto appendTimeval(std::int64_t seconds, std::int32_t microseconds) {
    return [seconds, microseconds](bson_t* d, const char* n) {
        struct timeval value = {static_cast<time_t>(seconds), static_cast<suseconds_t>(microseconds)};
        return bson_append_timeval(d, n, -1, &value);
    };
}
auto appendNowUTC() {
    return [](bson_t* d, const char* n) { return bson_append_now_utc(d, n, -1); };
}
auto appendTimestamp(std::uint32_t timestamp, std::uint32_t increment) {
    return [=](bson_t* d, const char* n) { return bson_append_timestamp(d, n, -1, timestamp, increment); };
}
auto appendCode(const std::string& code) {
    return [&code](bson_t* d, const char* n) { return bson_append_code(d, n, -1, code.c_str()); };
}
auto appendSymbol(const std::string& text) {
    return [&text](bson_t* d, const char* n) { return bson_append_symbol(d, n, -1, text.c_str(), -1); };
}
auto appendMaxKey() {
    return [](bson_t* d, const char* n) { return bson_append_maxkey(d, n, -1); };
}
auto appendMinKey() {
    return [](bson_t* d, const char* n) { return bson_append_minkey(d, n, -1); };
}
auto appendNull() {
    return [](bson_t* d, const char* n) { return bson_append_null(d, n, -1); };
}
auto appendUndefined() {
    return [](bson_t* d, const char* n) { return bson_append_undefined(d, n, -1); };
}
auto appendRegex(const std::string& pattern, const std::string& options) {
    return [&](bson_t* d, const char* n) { return bson_append_regex(d, n, -1, pattern.c_str(), options.c_str()); };
}
auto appendString(const std::string& text) {
    return [&text](bson_t* d, const char* n) {
        return text.size() <= INT32_MAX && bson_append_utf8(d, n, -1, text.data(), static_cast<int>(text.size()));
    };
}

}  // namespace

std::uint32_t CSBsonWriter::writeValue(const std::string& key, ICOBsonValue* value) {
    return writeValueAt(&key, value);
}
std::uint32_t CSBsonWriter::writeBool(const std::string& key, bool value) {
    return write(&key, "Fail to write bool", appendBool(value));
}
std::uint32_t CSBsonWriter::writeInt32(const std::string& key, std::int32_t value) {
    return write(&key, "Fail to write int32", appendInt32(value));
}
std::uint32_t CSBsonWriter::writeInt64(const std::string& key, std::int64_t value) {
    return write(&key, "Fail to write int64", appendInt64(value));
}
std::uint32_t CSBsonWriter::writeDouble(const std::string& key, double value) {
    return write(&key, "Fail to write double", appendDouble(value));
}
std::uint32_t CSBsonWriter::writeDecimal128(const std::string& key, const std::string& text) {
    return writeDecimal128At(&key, text);
}
std::uint32_t CSBsonWriter::writeDateTime(const std::string& key, const STDateTime& value) {
    return writeDateTimeAt(&key, value);
}
std::uint32_t CSBsonWriter::writeDateTimeMillis(const std::string& key, std::int64_t milliseconds) {
    return write(&key, "Fail to write date time", appendDateTime(milliseconds));
}
std::uint32_t CSBsonWriter::writeTimeT(const std::string& key, std::int64_t seconds) {
    return write(&key, "Fail to write time_t", appendTimeT(seconds));
}
std::uint32_t CSBsonWriter::writeTimeval(const std::string& key, std::int64_t seconds, std::int32_t microseconds) {
    return write(&key, "Fail to write timeval", appendTimeval(seconds, microseconds));
}
std::uint32_t CSBsonWriter::writeNowUTC(const std::string& key) {
    return write(&key, "Fail to write now utc", appendNowUTC());
}
std::uint32_t CSBsonWriter::writeTimestamp(const std::string& key, std::uint32_t timestamp, std::uint32_t increment) {
    return write(&key, "timestamp", appendTimestamp(timestamp, increment));
}
std::uint32_t CSBsonWriter::writeCode(const std::string& key, const std::string& code) {
    return write(&key, "Fail to write code", appendCode(code));
}
std::uint32_t CSBsonWriter::writeCodeWithScope(const std::string& key, const std::string& code, ICOBsonValue* scope) {
    return writeCodeWithScopeAt(&key, code, scope);
}
std::uint32_t CSBsonWriter::writeSymbol(const std::string& key, const std::string& text) {
    return write(&key, "Fail to write symbol", appendSymbol(text));
}
std::uint32_t CSBsonWriter::writeMaxKey(const std::string& key) {
    return write(&key, "Fail to write max key", appendMaxKey());
}
std::uint32_t CSBsonWriter::writeMinKey(const std::string& key) {
    return write(&key, "Fail to write min key", appendMinKey());
}
std::uint32_t CSBsonWriter::writeNull(const std::string& key) {
    return write(&key, "Fail to write null", appendNull());
}
std::uint32_t CSBsonWriter::writeUndefined(const std::string& key) {
    return write(&key, "Fail to write undefined", appendUndefined());
}
std::uint32_t CSBsonWriter::writeDBPointer(const std::string& key, const std::string& collection,
                                           const std::string& objectId) {
    return writeDBPointerAt(&key, collection, objectId);
}
std::uint32_t CSBsonWriter::writeObjectId(const std::string& key, const std::string& objectId) {
    return writeObjectIdAt(&key, objectId);
}
std::uint32_t CSBsonWriter::writeRegex(const std::string& key, const std::string& pattern, const std::string& options) {
    return write(&key, "Fail to write regex", appendRegex(pattern, options));
}
std::uint32_t CSBsonWriter::writeBinary(const std::string& key, int subtypeCode, const COBuffer* bytes) {
    return writeBinaryAt(&key, binarySubtypeOfCode(subtypeCode), bytes);
}
std::uint32_t CSBsonWriter::writeBinaryRaw(const std::string& key, int subtype, const COBuffer* bytes) {
    return writeBinaryAt(&key, subtype, bytes);
}
std::uint32_t CSBsonWriter::writeString(const std::string& key, const std::string& text) {
    return write(&key, "Fail to write utf8 string", appendString(text));
}

std::uint32_t CSBsonWriter::writeValue(ICOBsonValue* value) { return writeValueAt(nullptr, value); }
std::uint32_t CSBsonWriter::writeBool(bool value) { return write(nullptr, "Fail to write bool", appendBool(value)); }
std::uint32_t CSBsonWriter::writeInt32(std::int32_t value) {
    return write(nullptr, "Fail to write int32", appendInt32(value));
}
std::uint32_t CSBsonWriter::writeInt64(std::int64_t value) {
    return write(nullptr, "Fail to write int64", appendInt64(value));
}
std::uint32_t CSBsonWriter::writeDouble(double value) {
    return write(nullptr, "Fail to write double", appendDouble(value));
}
std::uint32_t CSBsonWriter::writeDecimal128(const std::string& text) { return writeDecimal128At(nullptr, text); }
std::uint32_t CSBsonWriter::writeDateTime(const STDateTime& value) { return writeDateTimeAt(nullptr, value); }
std::uint32_t CSBsonWriter::writeDateTimeMillis(std::int64_t milliseconds) {
    return write(nullptr, "Fail to write date time", appendDateTime(milliseconds));
}
std::uint32_t CSBsonWriter::writeTimeT(std::int64_t seconds) {
    return write(nullptr, "Fail to write time_t", appendTimeT(seconds));
}
std::uint32_t CSBsonWriter::writeTimeval(std::int64_t seconds, std::int32_t microseconds) {
    return write(nullptr, "Fail to write timeval", appendTimeval(seconds, microseconds));
}
std::uint32_t CSBsonWriter::writeNowUTC() { return write(nullptr, "Fail to write now utc", appendNowUTC()); }
std::uint32_t CSBsonWriter::writeTimestamp(std::uint32_t timestamp, std::uint32_t increment) {
    return write(nullptr, "timestamp", appendTimestamp(timestamp, increment));
}
std::uint32_t CSBsonWriter::writeCode(const std::string& code) {
    return write(nullptr, "Fail to write code", appendCode(code));
}
std::uint32_t CSBsonWriter::writeCodeWithScope(const std::string& code, ICOBsonValue* scope) {
    return writeCodeWithScopeAt(nullptr, code, scope);
}
std::uint32_t CSBsonWriter::writeSymbol(const std::string& text) {
    return write(nullptr, "Fail to write symbol", appendSymbol(text));
}
std::uint32_t CSBsonWriter::writeMaxKey() { return write(nullptr, "Fail to write max key", appendMaxKey()); }
std::uint32_t CSBsonWriter::writeMinKey() { return write(nullptr, "Fail to write min key", appendMinKey()); }
std::uint32_t CSBsonWriter::writeNull() { return write(nullptr, "Fail to write null", appendNull()); }
std::uint32_t CSBsonWriter::writeUndefined() { return write(nullptr, "Fail to write undefined", appendUndefined()); }
std::uint32_t CSBsonWriter::writeDBPointer(const std::string& collection, const std::string& objectId) {
    return writeDBPointerAt(nullptr, collection, objectId);
}
std::uint32_t CSBsonWriter::writeObjectId(const std::string& objectId) { return writeObjectIdAt(nullptr, objectId); }
std::uint32_t CSBsonWriter::writeRegex(const std::string& pattern, const std::string& options) {
    return write(nullptr, "Fail to write regex", appendRegex(pattern, options));
}
std::uint32_t CSBsonWriter::writeBinary(int subtypeCode, const COBuffer* bytes) {
    return writeBinaryAt(nullptr, binarySubtypeOfCode(subtypeCode), bytes);
}
std::uint32_t CSBsonWriter::writeBinaryRaw(int subtype, const COBuffer* bytes) {
    return writeBinaryAt(nullptr, subtype, bytes);
}
std::uint32_t CSBsonWriter::writeString(const std::string& text) {
    return write(nullptr, "Fail to write utf8 string", appendString(text));
}

ICSBsonWriter* CSBsonWriterFactory::create() { return new CSBsonWriter(m_appFactory); }
