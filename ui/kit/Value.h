// Values as property lists hold them (booleans, numbers, text, data, dates, arrays, dictionaries), plus
// references to kit objects; and URLs.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kit {

class Object;

class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    using Data = std::vector<std::uint8_t>;
    using Date = std::chrono::system_clock::time_point;
    using ObjectRef = std::shared_ptr<Object>;

    Value() = default;
    Value(bool b) : v_(b) {}                                 // NOLINT: values convert implicitly
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}       // NOLINT
    Value(long i) : v_(static_cast<std::int64_t>(i)) {}      // NOLINT
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {} // NOLINT
    Value(unsigned u) : v_(static_cast<std::int64_t>(u)) {}  // NOLINT
    Value(unsigned long u) : v_(static_cast<std::int64_t>(u)) {}  // NOLINT
    Value(double d) : v_(d) {}                               // NOLINT
    Value(const char* s) : v_(std::string(s != nullptr ? s : "")) {}  // NOLINT
    Value(std::string s) : v_(std::move(s)) {}               // NOLINT
    Value(Data d) : v_(std::move(d)) {}                      // NOLINT
    Value(Date d) : v_(d) {}                                 // NOLINT
    Value(Array a) : v_(std::move(a)) {}                     // NOLINT
    Value(Dictionary d) : v_(std::move(d)) {}                // NOLINT
    Value(ObjectRef o) : v_(std::move(o)) {}                 // NOLINT

    bool isNull() const { return v_.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isData() const { return std::holds_alternative<Data>(v_); }
    bool isDate() const { return std::holds_alternative<Date>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(v_); }
    bool isObject() const { return std::holds_alternative<ObjectRef>(v_); }

    // Readers with the platform's lenient conversions between numbers and booleans; a value of
    // another kind reads as zero, false or empty.
    bool toBool() const;
    std::int64_t toInteger() const;
    double toReal() const;
    std::string toString() const;
    const Array& array() const;
    const Dictionary& dictionary() const;
    Array& array();
    Dictionary& dictionary();
    ObjectRef object() const;

    // Dictionary lookups: a missing key (or a receiver that is not a dictionary) gives a null value.
    const Value& operator[](const std::string& key) const;
    void set(const std::string& key, Value value);

    // The value under the key; when there is none, a new empty dictionary (array) stored under the key.
    // The receiver becomes a dictionary when it was null.
    Value& obtainDictionaryForKey(const std::string& key);
    Value& obtainArrayForKey(const std::string& key);

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary, ObjectRef> v_;
};

// A URL as text; file URLs are made from absolute paths.
class URL {
public:
    URL() = default;
    explicit URL(std::string text) : text_(std::move(text)) {}
    static URL fileURLWithPath(const std::string& path);
    const std::string& absoluteString() const { return text_; }
    std::string scheme() const;
    bool isFileURL() const { return scheme() == "file"; }
    // The decoded path of a file URL; empty for other URLs.
    std::string path() const;
    friend bool operator==(const URL&, const URL&) = default;

private:
    std::string text_;
};

}  // namespace kit
