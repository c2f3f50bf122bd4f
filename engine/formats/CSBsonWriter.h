// The BSON writer over libbson and its factory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/ICSBsonWriter.h"

struct _bson_t;

class CSBsonWriter final : public ICSBsonWriter {
public:
    explicit CSBsonWriter(ICSAppFactory* appFactory);
    CSBsonWriter(const CSBsonWriter&) = delete;
    CSBsonWriter& operator=(const CSBsonWriter&) = delete;
    // Destroys the documents of every level still open.
    ~CSBsonWriter() override;

    std::uint32_t beginWrite() override;
    std::uint32_t endWrite(COBson** document) override;
    std::uint32_t beginDocument(const std::string& key) override;
    std::uint32_t beginDocument() override;
    std::uint32_t endDocument() override;
    std::uint32_t beginArray(const std::string& key) override;
    std::uint32_t beginArray() override;
    std::uint32_t endArray() override;
    std::uint32_t beginDBRef(const std::string& key) override;
    std::uint32_t beginDBRef() override;
    std::uint32_t endDBRef() override;
    std::uint32_t writeValue(const std::string& key, ICOBsonValue* value) override;
    std::uint32_t writeBool(const std::string& key, bool value) override;
    std::uint32_t writeInt32(const std::string& key, std::int32_t value) override;
    std::uint32_t writeInt64(const std::string& key, std::int64_t value) override;
    std::uint32_t writeDouble(const std::string& key, double value) override;
    std::uint32_t writeDecimal128(const std::string& key, const std::string& text) override;
    std::uint32_t writeDateTime(const std::string& key, const STDateTime& value) override;
    std::uint32_t writeDateTimeMillis(const std::string& key, std::int64_t milliseconds) override;
    std::uint32_t writeTimeT(const std::string& key, std::int64_t seconds) override;
    std::uint32_t writeTimeval(const std::string& key, std::int64_t seconds, std::int32_t microseconds) override;
    std::uint32_t writeNowUTC(const std::string& key) override;
    std::uint32_t writeTimestamp(const std::string& key, std::uint32_t timestamp, std::uint32_t increment) override;
    std::uint32_t writeCode(const std::string& key, const std::string& code) override;
    std::uint32_t writeCodeWithScope(const std::string& key, const std::string& code, ICOBsonValue* scope) override;
    std::uint32_t writeSymbol(const std::string& key, const std::string& text) override;
    std::uint32_t writeMaxKey(const std::string& key) override;
    std::uint32_t writeMinKey(const std::string& key) override;
    std::uint32_t writeNull(const std::string& key) override;
    std::uint32_t writeUndefined(const std::string& key) override;
    std::uint32_t writeDBPointer(const std::string& key, const std::string& collection,
                                 const std::string& objectId) override;
    std::uint32_t writeObjectId(const std::string& key, const std::string& objectId) override;
    std::uint32_t writeRegex(const std::string& key, const std::string& pattern, const std::string& options) override;
    std::uint32_t writeBinary(const std::string& key, int subtypeCode, const COBuffer* bytes) override;
    std::uint32_t writeBinaryRaw(const std::string& key, int subtype, const COBuffer* bytes) override;
    std::uint32_t writeString(const std::string& key, const std::string& text) override;
    std::uint32_t writeValue(ICOBsonValue* value) override;
    std::uint32_t writeBool(bool value) override;
    std::uint32_t writeInt32(std::int32_t value) override;
    std::uint32_t writeInt64(std::int64_t value) override;
    std::uint32_t writeDouble(double value) override;
    std::uint32_t writeDecimal128(const std::string& text) override;
    std::uint32_t writeDateTime(const STDateTime& value) override;
    std::uint32_t writeDateTimeMillis(std::int64_t milliseconds) override;
    std::uint32_t writeTimeT(std::int64_t seconds) override;
    std::uint32_t writeTimeval(std::int64_t seconds, std::int32_t microseconds) override;
    std::uint32_t writeNowUTC() override;
    std::uint32_t writeTimestamp(std::uint32_t timestamp, std::uint32_t increment) override;
    std::uint32_t writeCode(const std::string& code) override;
    std::uint32_t writeCodeWithScope(const std::string& code, ICOBsonValue* scope) override;
    std::uint32_t writeSymbol(const std::string& text) override;
    std::uint32_t writeMaxKey() override;
    std::uint32_t writeMinKey() override;
    std::uint32_t writeNull() override;
    std::uint32_t writeUndefined() override;
    std::uint32_t writeDBPointer(const std::string& collection, const std::string& objectId) override;
    std::uint32_t writeObjectId(const std::string& objectId) override;
    std::uint32_t writeRegex(const std::string& pattern, const std::string& options) override;
    std::uint32_t writeBinary(int subtypeCode, const COBuffer* bytes) override;
    std::uint32_t writeBinaryRaw(int subtype, const COBuffer* bytes) override;
    std::uint32_t writeString(const std::string& text) override;

private:
    struct Level {
        _bson_t* document;   // the root's is made by the writer; a nested level's is libbson's open child
        std::int32_t kind;   // 3 document, 4 array, 22 database reference
        std::int32_t count;  // elements written into this level; the next array index
    };

    std::uint32_t report(const char* message);
    // The key rule: null key for the forms without one. Sets `key` to the array index text when needed.
    std::uint32_t checkKey(const std::string* given, std::string& key);
    template <class Append>
    std::uint32_t write(const std::string* key, const char* message, Append append);
    std::uint32_t begin(const std::string* key, std::int32_t kind);
    std::uint32_t end(std::int32_t kind);
    std::uint32_t writeValueAt(const std::string* key, ICOBsonValue* value);
    std::uint32_t writeDateTimeAt(const std::string* key, const STDateTime& value);
    std::uint32_t writeObjectIdAt(const std::string* key, const std::string& objectId);
    std::uint32_t writeDBPointerAt(const std::string* key, const std::string& collection, const std::string& objectId);
    std::uint32_t writeDecimal128At(const std::string* key, const std::string& text);
    std::uint32_t writeBinaryAt(const std::string* key, int subtype, const COBuffer* bytes);
    std::uint32_t writeCodeWithScopeAt(const std::string* key, const std::string& code, ICOBsonValue* scope);
    void closeTop();
    void discardLevels();

    ICSAppFactory* m_appFactory;
    std::vector<Level> m_levels;
};

class CSBsonWriterFactory final : public ICSBsonWriterFactory {
public:
    explicit CSBsonWriterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSBsonWriter* create() override;

private:
    ICSAppFactory* m_appFactory;
};
