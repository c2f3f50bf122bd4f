// Reading BSON documents for the document-database features: finding values by key or path, recognising
// database references, dates as records, and rendering documents and values as relaxed extended JSON and as the
// document shell's notation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _bson_t;
struct COBsonIteratorBlock;  // a libbson iterator in a 128-byte block from libbson's allocator
struct STDateTime;
class COBson;
class COBsonValue;
class ICOBsonValue;

// How the shell notation is written; passed down unchanged to every nested value.
struct COBsonShellOptions {
    bool plainValues = false;           // 32-bit integers bare, code as its raw text
    bool identifierQuotedKeys = false;  // keys quoted as identifiers instead of as shell keys
    bool indented = false;              // one element per line, four blanks per level
    int level = 0;                      // nesting level of the container being written
};

// Stateless; every operation is used without an instance, and reaches the services it needs (date and time,
// the data converter) through the process-wide application factory. Container kinds: 3 document, 4 array, 22 database
// reference; any other kind renders as the empty text, as does a document that cannot be iterated.
class COBsonInternal {
public:
    virtual ~COBsonInternal() = default;

    static COBsonIteratorBlock* newIteratorBlock();
    static void freeIteratorBlock(COBsonIteratorBlock* block);

    // The find operations write the iterator only when they answer true.
    static bool findKey(const _bson_t* document, const std::string& key, COBsonIteratorBlock* iterator);
    static bool findPath(const _bson_t* document, const std::vector<std::string>& path, COBsonIteratorBlock* iterator);
    // findKey with the key when the path is empty, else findPath.
    static bool findValue(const _bson_t* document, const std::vector<std::string>& path, const std::string& key,
                          COBsonIteratorBlock* iterator);

    // An embedded document whose first element is "$ref" holding a string and whose second is "$id".
    static bool isDBRef(const COBsonIteratorBlock* iterator);
    // A new record (UTC, with milliseconds) of a date value, owned by the caller; null for other types.
    static STDateTime* dateTimeOf(const COBsonIteratorBlock* iterator);
    // Seconds since 1970 of a date or of an object id's time stamp; 0 for other types.
    static std::int64_t secondsOf(const COBsonIteratorBlock* iterator);

    static std::string toRelaxedText(const _bson_t* document, int kind);
    static std::string valueToRelaxedText(const COBsonIteratorBlock* iterator);
    static std::string toShellText(const _bson_t* document, int kind, const COBsonShellOptions& options);
    static std::string valueToShellText(const COBsonIteratorBlock* iterator, const COBsonShellOptions& options);
    // The 8-4-4-4-12 text of 16 bytes in their stored order, lower-case.
    static std::string uuidText(const unsigned char bytes[16]);

    // A COBson over a libbson document, taking it over or not; over a copy; with no document.
    static COBson* makeBson(_bson_t* document, bool takeOver);
    static COBson* makeBsonCopy(const _bson_t* document);
    static COBson* makeBsonCopyOf(const ICOBsonValue* value);
    static COBson* makeEmptyBson();
    static bool equal(const _bson_t* a, const _bson_t* b);
    // The document, key and path of a COBsonValue; none or empty for anything else.
    static const _bson_t* documentOf(const ICOBsonValue* value);
    static std::string keyOf(const ICOBsonValue* value);
    static std::vector<std::string> pathOf(const ICOBsonValue* value);
    // The text escaped for a JSON string (libbson's escaping); empty when the text is not valid UTF-8.
    static std::string escapeForJson(const std::string& text);
    // Value-kind code of a BSON type (and binary subtype), and of the value at an iterator (26 for a database
    // reference).
    static int kindOfType(int type, int binarySubtype);
    static int kindAt(const COBsonIteratorBlock* iterator);
    // Exactly 36 characters: 8, 4, 4, 4 and 12 hexadecimal digits joined by "-".
    static bool isUuidText(const std::string& text);
    // The 16 bytes of a UUID text (36 characters with dashes, or 32 digits); empty for any other text.
    static std::vector<unsigned char> uuidBytes(const std::string& text);

    // Shell-notation quoting used in place of a document-database SQL helper, which this system does not have:
    // keys and strings are written as JSON strings.
    static std::string quoteKey(const std::string& key);
    static std::string quoteIdentifier(const std::string& key);
    static std::string quoteString(const std::string& text);
};
