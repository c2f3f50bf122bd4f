// A property-list value in memory: the dictionaries of connection data and saved lists that the engine exchanges
// with the application's property-list files through the bridge callbacks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class COPlistValue {
public:
    using Array = std::vector<COPlistValue>;
    using Dictionary = std::map<std::string, COPlistValue>;

    // Absent: what a missing entry reads as.
    COPlistValue() = default;
    COPlistValue(const char* text) : m_value(std::string(text)) {}
    COPlistValue(std::string text) : m_value(std::move(text)) {}
    COPlistValue(bool value) : m_value(value) {}
    COPlistValue(std::int32_t value) : m_value(static_cast<std::int64_t>(value)) {}
    COPlistValue(std::int64_t value) : m_value(value) {}
    COPlistValue(double value) : m_value(value) {}
    COPlistValue(Dictionary dictionary) : m_value(std::move(dictionary)) {}
    COPlistValue(Array array) : m_value(std::move(array)) {}

    static COPlistValue dictionary() { return COPlistValue(Dictionary{}); }

    bool isAbsent() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }

    // Typed reads: the value when it has that type (numbers convert between integer, real and boolean), else the
    // default.
    std::string getString(const std::string& fallback = {}) const;
    std::int64_t getInteger(std::int64_t fallback = 0) const;
    bool getBool(bool fallback = false) const;

    // The dictionary or array itself; null when the value is another kind.
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&m_value); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&m_value); }
    Array* asArray() { return std::get_if<Array>(&m_value); }
    const Array* asArray() const { return std::get_if<Array>(&m_value); }
    // The text of a string value; null for any other kind.
    const std::string* asString() const { return std::get_if<std::string>(&m_value); }
    // An integer or real value as a real; none for any other kind (booleans included).
    std::optional<double> asNumber() const {
        if (const auto* number = std::get_if<std::int64_t>(&m_value)) return static_cast<double>(*number);
        if (const auto* real = std::get_if<double>(&m_value)) return *real;
        return std::nullopt;
    }

    // The entry of a dictionary under the key; null when this is no dictionary or has no such entry.
    COPlistValue* member(const std::string& key);
    const COPlistValue* member(const std::string& key) const;
    // The dictionary under the key, made empty when the entry is missing or no dictionary; this value becomes a
    // dictionary first when it is not one.
    COPlistValue& memberDictionary(const std::string& key);
    // Stores the value under the key; this value becomes a dictionary first when it is not one.
    void setMember(const std::string& key, COPlistValue value);

    bool operator==(const COPlistValue& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dictionary> m_value;
};
