// The engine's JSON document and value handles over the JSON library's value model.
#include "engine/formats/RapidJsonConfig.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/runtime/COBuffer.h"

namespace corelline::json {

namespace {
std::atomic<unsigned long> gAssertFailures{0};
}

void noteAssertFailure() noexcept { gAssertFailures.fetch_add(1, std::memory_order_relaxed); }
unsigned long assertFailures() noexcept { return gAssertFailures.load(std::memory_order_relaxed); }

bool consumedWholeFile(std::FILE* file, std::uint64_t position) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) return false;
    // Only a regular file has a size to compare with; a pipe ends where the parser stopped.
    return !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) == position;
}

}  // namespace corelline::json

using rapidjson::Value;

struct COJson::Impl {
    rapidjson::Document doc;
};

rapidjson::Document& COJsonAccess::document(COJson& json) { return json.impl_->doc; }

namespace {

Value& valueOf(COJsonSlot* slot) { return *COJsonAccess::value(slot); }

// Text up to its first NUL byte, as names and strings are stored.
std::size_t cLength(const std::string& text) { return std::strlen(text.c_str()); }

Value::MemberIterator findFirst(Value& object, const std::string& name) {
    auto end = object.MemberEnd();
    for (auto it = object.MemberBegin(); it != end; ++it) {
        const Value& key = it->name;
        if (key.GetStringLength() == name.size() && std::memcmp(key.GetString(), name.data(), name.size()) == 0)
            return it;
    }
    return end;
}

// The bytes that hold a container's members or elements; empty for any other value.
std::pair<const char*, const char*> childRange(Value& value) {
    if (value.IsObject()) {
        if (value.MemberCount() == 0) return {nullptr, nullptr};
        return {reinterpret_cast<const char*>(&*value.MemberBegin()),
                reinterpret_cast<const char*>(&*value.MemberBegin() + value.MemberCount())};
    }
    if (value.IsArray()) {
        if (value.Empty()) return {nullptr, nullptr};
        return {reinterpret_cast<const char*>(value.Begin()), reinterpret_cast<const char*>(value.End())};
    }
    return {nullptr, nullptr};
}

template <typename Writer>
std::string writeText(Value& value, Writer& writer, rapidjson::StringBuffer& buffer) {
    // A NaN or infinite double stops the writer; the text written so far is what is returned.
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// ---- COJsonValue ----

COJsonValue::COJsonValue(COJson* owner) : owner_(owner), own_(COJsonAccess::slot(new Value())), target_(own_) {
    enlist();
}

COJsonValue::COJsonValue(COJson* owner, COJsonSlot* target) : owner_(owner), target_(target) { enlist(); }

COJsonValue::COJsonValue(const COJsonValue& other)
    : ICOJsonValue(), owner_(other.owner_), own_(nullptr), target_(other.target_) {
    enlist();
}

COJsonValue::~COJsonValue() {
    if (owner_ != nullptr && static_cast<COJsonValue*>(owner_) != this) owner_->live_.erase(this);
    delete COJsonAccess::value(own_);
}

void COJsonValue::enlist() {
    // The document itself is under construction here and is no handle of its own.
    if (owner_ != nullptr && static_cast<COJsonValue*>(owner_) != this) owner_->live_.insert(this);
}

void COJsonValue::replacing() {
    if (owner_ != nullptr && target_ != nullptr) owner_->detachBelow(target_);
}

bool COJsonValue::isFreeStanding() const { return own_ != nullptr && !adopted_ && target_ == own_; }

COJson* COJsonValue::getJson() { return owner_; }

bool COJsonValue::isValid() { return owner_ != nullptr && target_ != nullptr && owner_->isValid(); }

int COJsonValue::getType() {
    if (!target_) return 0;
    switch (valueOf(target_).GetType()) {
        case rapidjson::kObjectType:
            return 1;
        case rapidjson::kArrayType:
            return 2;
        case rapidjson::kStringType:
            return 3;
        case rapidjson::kNumberType:
            return 4;
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return 5;
        case rapidjson::kNullType:
            return 6;
    }
    return 0;
}

bool COJsonValue::isObject() { return target_ && valueOf(target_).IsObject(); }
bool COJsonValue::isArray() { return target_ && valueOf(target_).IsArray(); }
bool COJsonValue::isString() { return target_ && valueOf(target_).IsString(); }
bool COJsonValue::isInt() { return target_ && valueOf(target_).IsInt(); }
bool COJsonValue::isInt64() { return target_ && valueOf(target_).IsInt64(); }
bool COJsonValue::isUint() { return target_ && valueOf(target_).IsUint(); }
bool COJsonValue::isUint64() { return target_ && valueOf(target_).IsUint64(); }
bool COJsonValue::isDouble() { return target_ && valueOf(target_).IsDouble(); }
bool COJsonValue::isBool() { return target_ && valueOf(target_).IsBool(); }
bool COJsonValue::isNumber() { return target_ && valueOf(target_).IsNumber(); }
bool COJsonValue::isNull() { return target_ && valueOf(target_).IsNull(); }

bool COJsonValue::isFloat() {
    if (!isDouble()) return false;
    double d = valueOf(target_).GetDouble();
    if (!(d >= -3.4028234e38 && d <= 3.4028234e38)) return false;
    double back = static_cast<double>(static_cast<float>(d));
    return back >= d && back <= d;
}

bool COJsonValue::hasMember(const std::string& name) {
    return isObject() && findFirst(valueOf(target_), name) != valueOf(target_).MemberEnd();
}

ICOJsonValue* COJsonValue::duplicate() { return owner_ ? owner_->makeHandle(target_) : nullptr; }

std::vector<std::string> COJsonValue::getMemberNames() {
    std::vector<std::string> names;
    if (!isObject()) return names;
    Value& object = valueOf(target_);
    names.reserve(object.MemberCount());
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it)
        names.emplace_back(it->name.GetString(), it->name.GetStringLength());
    return names;
}

ICOJsonValue* COJsonValue::getMember(const std::string& name) {
    if (!owner_ || !isObject()) return nullptr;
    Value& object = valueOf(target_);
    auto it = findFirst(object, name);
    return it == object.MemberEnd() ? nullptr : owner_->makeHandle(COJsonAccess::slot(&it->value));
}

ICOJsonValue* COJsonValue::getChild(const std::string& name) { return getMember(name); }

ICOJsonValue* COJsonValue::getElement(unsigned index) {
    if (!owner_ || !isArray() || index >= valueOf(target_).Size()) return nullptr;
    return owner_->makeHandle(COJsonAccess::slot(&valueOf(target_)[index]));
}

unsigned COJsonValue::size() {
    if (isObject()) return valueOf(target_).MemberCount();
    if (isArray()) return valueOf(target_).Size();
    return 0;
}

ICOJsonValue* COJsonValue::getChild(unsigned index) { return getElement(index); }

std::string COJsonValue::getString() { return isString() ? std::string(valueOf(target_).GetString()) : std::string(); }
int32_t COJsonValue::getInt() { return isInt() ? valueOf(target_).GetInt() : 0; }
int64_t COJsonValue::getInt64() { return isInt64() ? valueOf(target_).GetInt64() : 0; }
uint32_t COJsonValue::getUint() { return isUint() ? valueOf(target_).GetUint() : 0; }
uint64_t COJsonValue::getUint64() { return isUint64() ? valueOf(target_).GetUint64() : 0; }
double COJsonValue::getDouble() { return isNumber() ? valueOf(target_).GetDouble() : 0.0; }
float COJsonValue::getFloat() { return static_cast<float>(getDouble()); }
bool COJsonValue::getBool() { return isBool() && valueOf(target_).GetBool(); }

void COJsonValue::setMember(const std::string& name, ICOJsonValue* value) {
    auto* handle = dynamic_cast<COJsonValue*>(value);
    if (!owner_ || !target_ || !handle || handle == this || handle->owner_ != owner_ || !handle->isFreeStanding())
        return;
    owner_->adopt(handle);
    auto& alloc = COJsonAccess::document(*owner_).GetAllocator();
    Value& object = valueOf(target_);
    if (!object.IsObject()) {
        replacing();
        object.SetObject();
    }
    Value key(name.c_str(), static_cast<rapidjson::SizeType>(cLength(name)), alloc);
    const auto before = childRange(object);
    object.AddMember(key, valueOf(handle->own_), alloc);
    // The members may have moved to a larger block: handles onto them follow.
    owner_->relocate(before, childRange(object).first);
    handle->target_ = COJsonAccess::slot(&(object.MemberEnd() - 1)->value);
}

ICOJsonValue* COJsonValue::addMember(const std::string& name) {
    if (!owner_ || !target_) return nullptr;
    auto* handle = new COJsonValue(owner_);
    setMember(name, handle);
    return handle;
}

ICOJsonValue* COJsonValue::appendValue(ICOJsonValue* value) {
    auto* handle = dynamic_cast<COJsonValue*>(value);
    if (!owner_ || !target_ || !handle || handle == this || handle->owner_ != owner_ || !handle->isFreeStanding())
        return nullptr;
    owner_->adopt(handle);
    auto& alloc = COJsonAccess::document(*owner_).GetAllocator();
    Value& array = valueOf(target_);
    if (!array.IsArray()) {
        replacing();
        array.SetArray();
    }
    const auto before = childRange(array);
    array.PushBack(valueOf(handle->own_), alloc);
    owner_->relocate(before, childRange(array).first);
    handle->target_ = COJsonAccess::slot(&array[array.Size() - 1]);
    return handle;
}

ICOJsonValue* COJsonValue::appendNew() {
    if (!owner_ || !target_) return nullptr;
    return appendValue(new COJsonValue(owner_));
}

void COJsonValue::removeMember(const std::string& name) {
    if (!isObject()) return;
    Value& object = valueOf(target_);
    auto it = findFirst(object, name);
    if (it == object.MemberEnd()) return;
    // Handles onto the removed member (and below it) stop reaching anything; the last member moves into its
    // place, and handles onto that one follow it.
    owner_->detach(&it->value);
    auto last = object.MemberEnd() - 1;
    const char* lastBegin = reinterpret_cast<const char*>(&*last);
    const char* target = reinterpret_cast<const char*>(&*it);
    object.RemoveMember(it);
    if (target != lastBegin) owner_->relocate({lastBegin, lastBegin + sizeof(*last)}, target);
}

void COJsonValue::removeAt(unsigned index) {
    if (!isArray() || index >= valueOf(target_).Size()) return;
    Value& array = valueOf(target_);
    Value* removed = array.Begin() + index;
    owner_->detach(removed);
    const char* after = reinterpret_cast<const char*>(removed + 1);
    const char* end = reinterpret_cast<const char*>(array.End());
    array.Erase(removed);
    // The elements after it move down by one.
    owner_->relocate({after, end}, reinterpret_cast<const char*>(removed));
}

void COJsonValue::removeLast() {
    if (!isArray() || valueOf(target_).Empty()) return;
    owner_->detach(valueOf(target_).End() - 1);
    valueOf(target_).PopBack();
}

void COJsonValue::setObject() {
    if (!target_) return;
    replacing();
    valueOf(target_).SetObject();
}

void COJsonValue::setArray() {
    if (!target_) return;
    replacing();
    valueOf(target_).SetArray();
}

void COJsonValue::setString(const std::string& text) {
    if (!owner_ || !target_) return;
    replacing();
    valueOf(target_).SetString(text.c_str(), static_cast<rapidjson::SizeType>(cLength(text)),
                               COJsonAccess::document(*owner_).GetAllocator());
}

void COJsonValue::setInt(int32_t value) {
    if (!target_) return;
    replacing();
    valueOf(target_).SetInt(value);
}
void COJsonValue::setInt64(int64_t value) {
    if (!target_) return;
    replacing();
    valueOf(target_).SetInt64(value);
}
void COJsonValue::setUint(uint32_t value) {
    if (!target_) return;
    replacing();
    valueOf(target_).SetUint(value);
}
void COJsonValue::setUint64(uint64_t value) {
    if (!target_) return;
    replacing();
    valueOf(target_).SetUint64(value);
}
void COJsonValue::setDouble(double value) {
    if (!target_) return;
    replacing();
    valueOf(target_).SetDouble(value);
}
void COJsonValue::setFloat(float value) { setDouble(static_cast<double>(value)); }
void COJsonValue::setBool(bool value) {
    if (!target_) return;
    replacing();
    valueOf(target_).SetBool(value);
}
void COJsonValue::setNull() {
    if (!target_) return;
    replacing();
    valueOf(target_).SetNull();
}

std::string COJsonValue::toString() {
    if (!target_) return std::string();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    return writeText(valueOf(target_), writer, buffer);
}

std::string COJsonValue::toPrettyString() {
    if (!target_) return std::string();
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    return writeText(valueOf(target_), writer, buffer);
}

// ---- COJson ----

COJson::COJson() : COJsonValue(this, nullptr), impl_(new Impl) { target_ = COJsonAccess::slot(&impl_->doc); }

COJson::COJson(const std::string& text) : COJson() { parse(text.c_str(), cLength(text), false); }

COJson::COJson(const char* text) : COJson() {
    if (text) parse(text, std::strlen(text), false);
}

COJson::COJson(const char* data, std::size_t length, bool keepText) : COJson() {
    if (!data) return;
    if (keepText) {
        text_.assign(data, length);
        parse(text_.data(), length, true);
    } else {
        parse(data, length, true);
    }
}

COJson::COJson(const COBuffer* buffer) : COJson() {
    if (buffer && buffer->data()) {
        parse(reinterpret_cast<const char*>(buffer->data()), static_cast<std::size_t>(buffer->length()), true);
    }
}

COJson::~COJson() {
    // Handles the caller still holds outlive the document: they reach nothing from now on.
    for (COJsonValue* handle : live_) {
        handle->owner_ = nullptr;
        handle->target_ = nullptr;
    }
    live_.clear();
    for (COJsonValue* handle : handles_) delete handle;
}

void COJson::relocate(std::pair<const char*, const char*> range, const char* to) {
    if (range.first == to || range.first == range.second) return;
    for (COJsonValue* handle : live_) {
        const char* target = reinterpret_cast<const char*>(handle->target_);
        if (std::less_equal<const char*>()(range.first, target) && std::less<const char*>()(target, range.second))
            handle->target_ = reinterpret_cast<COJsonSlot*>(const_cast<char*>(to + (target - range.first)));
    }
}

void COJson::detach(void* value) {
    detachBelow(COJsonAccess::slot(static_cast<Value*>(value)));
    for (COJsonValue* handle : live_)
        if (handle->target_ == value) handle->target_ = nullptr;
}

void COJson::detachBelow(COJsonSlot* slot) {
    if (live_.empty()) return;
    // Every handle onto a value inside the container's children stops reaching anything; walked without
    // recursion, since a built document may be nested without bound.
    std::vector<Value*> pending{COJsonAccess::value(slot)};
    while (!pending.empty()) {
        Value* value = pending.back();
        pending.pop_back();
        if (!value->IsObject() && !value->IsArray()) continue;
        const auto range = childRange(*value);
        for (COJsonValue* handle : live_) {
            const char* target = reinterpret_cast<const char*>(handle->target_);
            if (std::less_equal<const char*>()(range.first, target) && std::less<const char*>()(target, range.second))
                handle->target_ = nullptr;
        }
        if (value->IsObject()) {
            for (auto it = value->MemberBegin(); it != value->MemberEnd(); ++it) pending.push_back(&it->value);
        } else {
            for (auto it = value->Begin(); it != value->End(); ++it) pending.push_back(it);
        }
    }
}

bool COJson::isValid() { return valid_; }

void COJson::parse(const char* data, std::size_t length, bool skipMark) {
    if (skipMark && length >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
        static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF) {
        data += 3;
        length -= 3;
    }
    rapidjson::MemoryStream stream(data, length);
    bool ok = corelline::json::parseInto(impl_->doc, stream);
    // A NUL byte inside the given length looks like the end of the text to the parser; the bytes
    // after it still count as trailing content.
    if (ok && stream.Tell() != length) {
        impl_->doc.SetNull();
        ok = false;
    }
    valid_ = ok;
}

COJsonValue* COJson::makeHandle(COJsonSlot* target) {
    auto* handle = new COJsonValue(this, target);
    handles_.push_back(handle);
    return handle;
}

bool COJson::adopt(COJsonValue* handle) {
    if (!handle || handle->owner_ != this || !handle->isFreeStanding()) return false;
    handle->adopted_ = true;
    handles_.push_back(handle);
    return true;
}
