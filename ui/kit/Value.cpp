// Property-list values and URLs.
#include "ui/kit/Value.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kit {

bool Value::toBool() const {
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i != 0;
    if (auto d = std::get_if<double>(&v_)) return *d != 0;
    if (auto s = std::get_if<std::string>(&v_)) return *s == "YES" || *s == "true" || std::atoll(s->c_str()) != 0;
    return false;
}

std::int64_t Value::toInteger() const {
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i;
    if (auto d = std::get_if<double>(&v_)) return static_cast<std::int64_t>(*d);
    if (auto s = std::get_if<std::string>(&v_)) return std::atoll(s->c_str());
    return 0;
}

double Value::toReal() const {
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto s = std::get_if<std::string>(&v_)) return std::atof(s->c_str());
    return static_cast<double>(toInteger());
}

std::string Value::toString() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
    if (auto b = std::get_if<bool>(&v_)) return *b ? "1" : "0";
    if (auto d = std::get_if<double>(&v_)) {
        std::ostringstream out;
        out << *d;
        return out.str();
    }
    return {};
}

const Value::Array& Value::array() const {
    static const Array empty;
    auto a = std::get_if<Array>(&v_);
    return a != nullptr ? *a : empty;
}

const Value::Dictionary& Value::dictionary() const {
    static const Dictionary empty;
    auto d = std::get_if<Dictionary>(&v_);
    return d != nullptr ? *d : empty;
}

Value::Array& Value::array() {
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}

Value::Dictionary& Value::dictionary() {
    if (!isDictionary()) v_ = Dictionary{};
    return std::get<Dictionary>(v_);
}

Value::ObjectRef Value::object() const {
    auto o = std::get_if<ObjectRef>(&v_);
    return o != nullptr ? *o : nullptr;
}

const Value& Value::operator[](const std::string& key) const {
    static const Value null;
    const auto& d = dictionary();
    auto it = d.find(key);
    return it == d.end() ? null : it->second;
}

void Value::set(const std::string& key, Value value) { dictionary()[key] = std::move(value); }

Value& Value::obtainDictionaryForKey(const std::string& key) {
    auto [it, inserted] = dictionary().try_emplace(key, Dictionary{});
    return it->second;
}

Value& Value::obtainArrayForKey(const std::string& key) {
    auto [it, inserted] = dictionary().try_emplace(key, Array{});
    return it->second;
}

namespace {

bool keepsInURLPath(unsigned char c) {
    return std::isalnum(c) != 0 || std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

URL URL::fileURLWithPath(const std::string& path) {
    std::string text = "file://";
    for (unsigned char c : path) {
        if (keepsInURLPath(c)) {
            text += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            text += buf;
        }
    }
    return URL(std::move(text));
}

std::string URL::scheme() const {
    auto colon = text_.find(':');
    if (colon == std::string::npos) return {};
    std::string s = text_.substr(0, colon);
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string URL::path() const {
    if (!isFileURL()) return {};
    std::string_view rest(text_);
    rest.remove_prefix(5);  // "file:"
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto slash = rest.find('/');
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    std::string out;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 &&
            hexDigit(rest[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
            i += 2;
        } else {
            out += rest[i];
        }
    }
    return out;
}

}  // namespace kit
