// The engine's JSON document (COJson) and handles onto the values inside it (COJsonValue).
// The values live in the document's memory pool; the document owns every handle made through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class COBuffer;
class COJson;

// A JSON value as the engine sees it. Getters return the kind's default (0, false, "") and lookups
// return null when the value is of another kind; nothing here ever aborts. A handle keeps reaching its value
// while members and elements around it are added and removed; once its own value (or a container holding it)
// is removed or replaced, the handle reaches nothing: isValid() is false, getType() 0, and writes do nothing.
class ICOJsonValue {
public:
    virtual ~ICOJsonValue() = default;

    virtual COJson* getJson() = 0;
    virtual bool isValid() = 0;
    // 0 none, 1 object, 2 array, 3 string, 4 number, 5 boolean, 6 null.
    virtual int getType() = 0;
    virtual bool isObject() = 0;
    virtual bool isArray() = 0;
    virtual bool isString() = 0;
    virtual bool isInt() = 0;
    virtual bool isInt64() = 0;
    virtual bool isUint() = 0;
    virtual bool isUint64() = 0;
    virtual bool isDouble() = 0;
    virtual bool isFloat() = 0;
    virtual bool isBool() = 0;
    virtual bool isNumber() = 0;
    virtual bool isNull() = 0;
    virtual bool hasMember(const std::string& name) = 0;
    virtual ICOJsonValue* duplicate() = 0;
    virtual std::vector<std::string> getMemberNames() = 0;
    virtual ICOJsonValue* getMember(const std::string& name) = 0;
    virtual ICOJsonValue* getChild(const std::string& name) = 0;
    virtual ICOJsonValue* getElement(unsigned index) = 0;
    virtual unsigned size() = 0;
    virtual ICOJsonValue* getChild(unsigned index) = 0;
    virtual std::string getString() = 0;
    virtual int32_t getInt() = 0;
    virtual int64_t getInt64() = 0;
    virtual uint32_t getUint() = 0;
    virtual uint64_t getUint64() = 0;
    virtual double getDouble() = 0;
    virtual float getFloat() = 0;
    virtual bool getBool() = 0;
    // Appends a member holding the handle's value; the document adopts the handle, which then
    // reaches the new member. The handle must be a free-standing one made for the same document.
    virtual void setMember(const std::string& name, ICOJsonValue* value) = 0;
    virtual ICOJsonValue* addMember(const std::string& name) = 0;
    virtual ICOJsonValue* appendValue(ICOJsonValue* value) = 0;
    virtual ICOJsonValue* appendNew() = 0;
    // Moves the last member into the removed member's place: member order is not kept.
    virtual void removeMember(const std::string& name) = 0;
    virtual void removeAt(unsigned index) = 0;
    virtual void removeLast() = 0;
    virtual void setObject() = 0;
    virtual void setArray() = 0;
    virtual void setString(const std::string& text) = 0;
    virtual void setInt(int32_t value) = 0;
    virtual void setInt64(int64_t value) = 0;
    virtual void setUint(uint32_t value) = 0;
    virtual void setUint64(uint64_t value) = 0;
    virtual void setDouble(double value) = 0;
    virtual void setFloat(float value) = 0;
    virtual void setBool(bool value) = 0;
    virtual void setNull() = 0;
    // Compact text; indented text (two blanks per level). UTF-8, no byte-order mark, no final
    // line break.
    virtual std::string toString() = 0;
    virtual std::string toPrettyString() = 0;
};

struct COJsonSlot;  // the library's value, opaque outside the .cpp files

class COJsonValue : public ICOJsonValue {
public:
    // A free-standing handle holding null, for building a value of `owner`; it is the caller's
    // until setMember or appendValue adopts it.
    explicit COJsonValue(COJson* owner);
    // A second handle onto the same value.
    COJsonValue(const COJsonValue& other);
    COJsonValue& operator=(const COJsonValue&) = delete;
    ~COJsonValue() override;

    COJson* getJson() override;
    bool isValid() override;
    int getType() override;
    bool isObject() override;
    bool isArray() override;
    bool isString() override;
    bool isInt() override;
    bool isInt64() override;
    bool isUint() override;
    bool isUint64() override;
    bool isDouble() override;
    bool isFloat() override;
    bool isBool() override;
    bool isNumber() override;
    bool isNull() override;
    bool hasMember(const std::string& name) override;
    ICOJsonValue* duplicate() override;
    std::vector<std::string> getMemberNames() override;
    ICOJsonValue* getMember(const std::string& name) override;
    ICOJsonValue* getChild(const std::string& name) override;
    ICOJsonValue* getElement(unsigned index) override;
    unsigned size() override;
    ICOJsonValue* getChild(unsigned index) override;
    std::string getString() override;
    int32_t getInt() override;
    int64_t getInt64() override;
    uint32_t getUint() override;
    uint64_t getUint64() override;
    double getDouble() override;
    float getFloat() override;
    bool getBool() override;
    void setMember(const std::string& name, ICOJsonValue* value) override;
    ICOJsonValue* addMember(const std::string& name) override;
    ICOJsonValue* appendValue(ICOJsonValue* value) override;
    ICOJsonValue* appendNew() override;
    void removeMember(const std::string& name) override;
    void removeAt(unsigned index) override;
    void removeLast() override;
    void setObject() override;
    void setArray() override;
    void setString(const std::string& text) override;
    void setInt(int32_t value) override;
    void setInt64(int64_t value) override;
    void setUint(uint32_t value) override;
    void setUint64(uint64_t value) override;
    void setDouble(double value) override;
    void setFloat(float value) override;
    void setBool(bool value) override;
    void setNull() override;
    std::string toString() override;
    std::string toPrettyString() override;

protected:
    // For COJson and for handles the document makes onto its own slots.
    COJsonValue(COJson* owner, COJsonSlot* target);

private:
    friend class COJson;
    friend struct COJsonAccess;
    bool isFreeStanding() const;
    // Registers the handle with its document, so that it follows its value when the value moves.
    void enlist();
    // Before the value is replaced: handles onto the values inside it stop reaching anything.
    void replacing();

    COJson* owner_;
    COJsonSlot* own_ = nullptr;  // storage of a free-standing handle; null otherwise
    COJsonSlot* target_;
    bool adopted_ = false;  // handed to a document by setMember or appendValue
};

class COJson : public COJsonValue {
public:
    // An empty document: root null, not valid.
    COJson();
    // Parses the text up to its first NUL byte.
    explicit COJson(const std::string& text);
    explicit COJson(const char* text);
    // Parses exactly `length` bytes, skipping a leading UTF-8 byte-order mark; with `keepText` the
    // document parses its own copy of the bytes.
    COJson(const char* data, std::size_t length, bool keepText);
    // Parses the buffer's bytes, skipping a leading UTF-8 byte-order mark.
    explicit COJson(const COBuffer* buffer);
    COJson(const COJson&) = delete;
    COJson& operator=(const COJson&) = delete;
    ~COJson() override;

    bool isValid() override;
    // The copy of the source text kept by the keep-text constructor; empty otherwise.
    const std::string& text() const { return text_; }

private:
    friend class COJsonValue;
    friend struct COJsonAccess;
    struct Impl;
    // A new handle onto a slot of this document, owned by the document.
    COJsonValue* makeHandle(COJsonSlot* target);
    // Takes over a free-standing handle made for this document; false when it is not one.
    bool adopt(COJsonValue* handle);
    void parse(const char* data, std::size_t length, bool skipMark);
    // Handles whose value lay in `range` (a container's children that were moved) now reach the same offset
    // from `to`.
    void relocate(std::pair<const char*, const char*> range, const char* to);
    // Handles onto the value (a library value) and onto anything inside it stop reaching anything.
    void detach(void* value);
    void detachBelow(COJsonSlot* slot);

    std::vector<COJsonValue*> handles_;
    std::unordered_set<COJsonValue*> live_;  // every handle onto this document, owned or not
    std::unique_ptr<Impl> impl_;
    bool valid_ = false;
    std::string text_;
};
