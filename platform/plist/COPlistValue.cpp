// Property-list values in memory.
#include "platform/plist/COPlistValue.h"

std::string COPlistValue::getString(const std::string& fallback) const {
    const auto* text = std::get_if<std::string>(&m_value);
    return text != nullptr ? *text : fallback;
}

std::int64_t COPlistValue::getInteger(std::int64_t fallback) const {
    if (const auto* number = std::get_if<std::int64_t>(&m_value)) return *number;
    if (const auto* real = std::get_if<double>(&m_value)) return static_cast<std::int64_t>(*real);
    if (const auto* flag = std::get_if<bool>(&m_value)) return *flag ? 1 : 0;
    return fallback;
}

double COPlistValue::getReal(double fallback) const {
    if (const auto* real = std::get_if<double>(&m_value)) return *real;
    if (const auto* number = std::get_if<std::int64_t>(&m_value)) return static_cast<double>(*number);
    return fallback;
}

bool COPlistValue::getBool(bool fallback) const {
    if (const auto* flag = std::get_if<bool>(&m_value)) return *flag;
    if (const auto* number = std::get_if<std::int64_t>(&m_value)) return *number != 0;
    if (const auto* real = std::get_if<double>(&m_value)) return *real != 0.0;
    return fallback;
}

COPlistValue* COPlistValue::member(const std::string& key) {
    Dictionary* entries = asDictionary();
    if (entries == nullptr) return nullptr;
    auto found = entries->find(key);
    return found != entries->end() ? &found->second : nullptr;
}

const COPlistValue* COPlistValue::member(const std::string& key) const {
    return const_cast<COPlistValue*>(this)->member(key);
}

COPlistValue& COPlistValue::memberDictionary(const std::string& key) {
    if (!isDictionary()) m_value = Dictionary{};
    COPlistValue& entry = (*asDictionary())[key];
    if (!entry.isDictionary()) entry = dictionary();
    return entry;
}

void COPlistValue::setMember(const std::string& key, COPlistValue value) {
    if (!isDictionary()) m_value = Dictionary{};
    (*asDictionary())[key] = std::move(value);
}
