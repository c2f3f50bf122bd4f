// The BSON writer's interface: a BSON document built level by level with typed values.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class COBson;
class COBuffer;
class ICOBsonValue;
struct STDateTime;

// Every operation returns 0 or the error centre's number of the failure it reported. Inside a document or a
// database reference every value needs a key (the keyed forms); inside an array values take the next index (the
// forms without a key). A failed operation leaves the levels as they were.
class ICSBsonWriter {
public:
    virtual ~ICSBsonWriter() = default;

    // Starts a new root document, discarding anything left from an unfinished write; always 0.
    virtual std::uint32_t beginWrite() = 0;
    // Closes every open level and hands out the root, which then belongs to the caller.
    virtual std::uint32_t endWrite(COBson** document) = 0;
    virtual std::uint32_t beginDocument(const std::string& key) = 0;
    virtual std::uint32_t beginDocument() = 0;
    virtual std::uint32_t endDocument() = 0;
    virtual std::uint32_t beginArray(const std::string& key) = 0;
    virtual std::uint32_t beginArray() = 0;
    virtual std::uint32_t endArray() = 0;
    virtual std::uint32_t beginDBRef(const std::string& key) = 0;
    virtual std::uint32_t beginDBRef() = 0;
    // Closes a database reference: its first element must be "$ref" holding a string, its second "$id".
    virtual std::uint32_t endDBRef() = 0;

    virtual std::uint32_t writeValue(const std::string& key, ICOBsonValue* value) = 0;
    virtual std::uint32_t writeBool(const std::string& key, bool value) = 0;
    virtual std::uint32_t writeInt32(const std::string& key, std::int32_t value) = 0;
    virtual std::uint32_t writeInt64(const std::string& key, std::int64_t value) = 0;
    virtual std::uint32_t writeDouble(const std::string& key, double value) = 0;
    virtual std::uint32_t writeDecimal128(const std::string& key, const std::string& text) = 0;
    // The record read as UTC.
    virtual std::uint32_t writeDateTime(const std::string& key, const STDateTime& value) = 0;
    virtual std::uint32_t writeDateTimeMillis(const std::string& key, std::int64_t milliseconds) = 0;
    virtual std::uint32_t writeTimeT(const std::string& key, std::int64_t seconds) = 0;
    virtual std::uint32_t writeTimeval(const std::string& key, std::int64_t seconds, std::int32_t microseconds) = 0;
    virtual std::uint32_t writeNowUTC(const std::string& key) = 0;
    virtual std::uint32_t writeTimestamp(const std::string& key, std::uint32_t timestamp, std::uint32_t increment) = 0;
    virtual std::uint32_t writeCode(const std::string& key, const std::string& code) = 0;
    virtual std::uint32_t writeCodeWithScope(const std::string& key, const std::string& code, ICOBsonValue* scope) = 0;
    virtual std::uint32_t writeSymbol(const std::string& key, const std::string& text) = 0;
    virtual std::uint32_t writeMaxKey(const std::string& key) = 0;
    virtual std::uint32_t writeMinKey(const std::string& key) = 0;
    virtual std::uint32_t writeNull(const std::string& key) = 0;
    virtual std::uint32_t writeUndefined(const std::string& key) = 0;
    virtual std::uint32_t writeDBPointer(const std::string& key, const std::string& collection,
                                         const std::string& objectId) = 0;
    // An empty text writes a newly generated id; otherwise the text must be 24 hexadecimal digits.
    virtual std::uint32_t writeObjectId(const std::string& key, const std::string& objectId) = 0;
    virtual std::uint32_t writeRegex(const std::string& key, const std::string& pattern,
                                     const std::string& options) = 0;
    // Codes 1 to 6 give the subtypes 1, 2, 3, 4, 5 and 128; any other code subtype 0.
    virtual std::uint32_t writeBinary(const std::string& key, int subtypeCode, const COBuffer* bytes) = 0;
    virtual std::uint32_t writeBinaryRaw(const std::string& key, int subtype, const COBuffer* bytes) = 0;
    virtual std::uint32_t writeString(const std::string& key, const std::string& text) = 0;

    virtual std::uint32_t writeValue(ICOBsonValue* value) = 0;
    virtual std::uint32_t writeBool(bool value) = 0;
    virtual std::uint32_t writeInt32(std::int32_t value) = 0;
    virtual std::uint32_t writeInt64(std::int64_t value) = 0;
    virtual std::uint32_t writeDouble(double value) = 0;
    virtual std::uint32_t writeDecimal128(const std::string& text) = 0;
    virtual std::uint32_t writeDateTime(const STDateTime& value) = 0;
    virtual std::uint32_t writeDateTimeMillis(std::int64_t milliseconds) = 0;
    virtual std::uint32_t writeTimeT(std::int64_t seconds) = 0;
    virtual std::uint32_t writeTimeval(std::int64_t seconds, std::int32_t microseconds) = 0;
    virtual std::uint32_t writeNowUTC() = 0;
    virtual std::uint32_t writeTimestamp(std::uint32_t timestamp, std::uint32_t increment) = 0;
    virtual std::uint32_t writeCode(const std::string& code) = 0;
    virtual std::uint32_t writeCodeWithScope(const std::string& code, ICOBsonValue* scope) = 0;
    virtual std::uint32_t writeSymbol(const std::string& text) = 0;
    virtual std::uint32_t writeMaxKey() = 0;
    virtual std::uint32_t writeMinKey() = 0;
    virtual std::uint32_t writeNull() = 0;
    virtual std::uint32_t writeUndefined() = 0;
    virtual std::uint32_t writeDBPointer(const std::string& collection, const std::string& objectId) = 0;
    virtual std::uint32_t writeObjectId(const std::string& objectId) = 0;
    virtual std::uint32_t writeRegex(const std::string& pattern, const std::string& options) = 0;
    virtual std::uint32_t writeBinary(int subtypeCode, const COBuffer* bytes) = 0;
    virtual std::uint32_t writeBinaryRaw(int subtype, const COBuffer* bytes) = 0;
    virtual std::uint32_t writeString(const std::string& text) = 0;
};

// Makes writers; each belongs to its caller.
class ICSBsonWriterFactory : public ICSFactory {
public:
    virtual ICSBsonWriter* create() = 0;
};
