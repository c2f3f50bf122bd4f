// CMVariantMap: a named record of input values handed to a form as a command: its name and typed values (text,
// integer, float, double or an object address) under key strings.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

class CMVariantMap {
public:
    // An object address kept as given: the map never reads through it and never frees it.
    struct ObjectRef {
        void* address = nullptr;
        bool operator==(const ObjectRef&) const = default;
    };
    using Value = std::variant<std::int64_t, std::string, float, double, ObjectRef>;

    CMVariantMap() = default;
    explicit CMVariantMap(std::string name) : name(std::move(name)) {}

    bool contains(const std::string& key) const { return values.find(key) != values.end(); }
    // The value as a string (an integer in decimal); empty when the key is absent or holds another kind.
    std::string getString(const std::string& key) const {
        const Value* value = find(key);
        if (value == nullptr) return {};
        if (const auto* text = std::get_if<std::string>(value)) return *text;
        if (const auto* number = std::get_if<std::int64_t>(value)) return std::to_string(*number);
        return {};
    }
    // The value as an integer (a string read as a whole decimal number, else 0; a float or double without its
    // fraction); 0 when the key is absent or holds an object.
    std::int64_t getInteger(const std::string& key) const {
        const Value* value = find(key);
        if (value == nullptr) return 0;
        if (const auto* number = std::get_if<std::int64_t>(value)) return *number;
        if (const auto* text = std::get_if<std::string>(value)) {
            std::int64_t result = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), result);
            return error == std::errc() && end == text->data() + text->size() ? result : 0;
        }
        const double real = getDouble(key);
        // Outside the integer range the fraction-less value has no meaning: 0 rather than undefined behaviour.
        return real >= -9.2e18 && real <= 9.2e18 ? static_cast<std::int64_t>(real) : 0;
    }
    // The value of a number kind as a double (a float widened); 0 for an absent key, a text or an object.
    double getDouble(const std::string& key) const {
        const Value* value = find(key);
        if (value == nullptr) return 0;
        if (const auto* real = std::get_if<double>(value)) return *real;
        if (const auto* single = std::get_if<float>(value)) return *single;
        if (const auto* number = std::get_if<std::int64_t>(value)) return static_cast<double>(*number);
        return 0;
    }
    float getFloat(const std::string& key) const { return static_cast<float>(getDouble(key)); }
    // The object address stored under the key; null for an absent key or a value of another kind.
    void* getObject(const std::string& key) const {
        const Value* value = find(key);
        const auto* object = value != nullptr ? std::get_if<ObjectRef>(value) : nullptr;
        return object != nullptr ? object->address : nullptr;
    }
    const Value* find(const std::string& key) const {
        auto it = values.find(key);
        return it != values.end() ? &it->second : nullptr;
    }

    // Each setter replaces what the key held, whatever its kind.
    void set(const std::string& key, std::string value) { values[key] = std::move(value); }
    void set(const std::string& key, std::int64_t value) { values[key] = value; }
    void setFloat(const std::string& key, float value) { values[key] = value; }
    void setDouble(const std::string& key, double value) { values[key] = value; }
    void setObject(const std::string& key, void* address) { values[key] = ObjectRef{address}; }

    std::string name;
    std::map<std::string, Value> values;
};
