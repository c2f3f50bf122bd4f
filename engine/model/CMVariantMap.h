// CMVariantMap: a named record of input values handed to a form as a command: its name and values under key
// strings, each readable as an integer or as a string.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

class CMVariantMap {
public:
    using Value = std::variant<std::int64_t, std::string>;

    CMVariantMap() = default;
    explicit CMVariantMap(std::string name) : name(std::move(name)) {}

    bool contains(const std::string& key) const { return values.find(key) != values.end(); }
    // The value as a string (an integer in decimal); empty when the key is absent.
    std::string getString(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end()) return {};
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
        return std::to_string(std::get<std::int64_t>(it->second));
    }
    // The value as an integer (a string read as a whole decimal number, else 0); 0 when the key is absent.
    std::int64_t getInteger(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end()) return 0;
        if (const auto* number = std::get_if<std::int64_t>(&it->second)) return *number;
        const std::string& text = std::get<std::string>(it->second);
        std::int64_t result = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        return error == std::errc() && end == text.data() + text.size() ? result : 0;
    }
    void set(const std::string& key, std::string value) { values[key] = std::move(value); }
    void set(const std::string& key, std::int64_t value) { values[key] = value; }

    std::string name;
    std::map<std::string, Value> values;
};
