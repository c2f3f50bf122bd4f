// The record accessor: every slot asks the record for its member of that kind.
#include "engine/accessors/CSStructPropertyAccessor.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/model/CMBookmarkedPath.h"
#include "engine/model/CMStruct.h"

namespace {

bool isInside(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

template <class T>
T valueOr(const T* member) {
    return member != nullptr ? *member : T{};
}

template <class T>
void store(T* member, T value) {
    if (member != nullptr) *member = value;
}

}  // namespace

CMStruct& CSStructPropertyAccessor::record() const { return *static_cast<CMStruct*>(m_accessedObject); }

bool CSStructPropertyAccessor::getBool(std::int32_t id, std::int32_t index) {
    return valueOr(record().getBoolRef(id, index));
}

std::string CSStructPropertyAccessor::getString(std::int32_t id, std::int32_t index) {
    if (const std::string* member = record().getStringRef(id, index)) return *member;
    if (const auto* list = record().getStringVectorRef(id, index)) {
        if (!isInside(index, list->size())) throw std::out_of_range("string list index");
        return (*list)[static_cast<std::size_t>(index)];
    }
    return {};
}

std::uint8_t CSStructPropertyAccessor::getByte(std::int32_t id, std::int32_t index) {
    return valueOr(record().getByteRef(id, index));
}

std::uint16_t CSStructPropertyAccessor::getUShort(std::int32_t id, std::int32_t index) {
    return valueOr(record().getUShortRef(id, index));
}

std::int32_t CSStructPropertyAccessor::getInt(std::int32_t id, std::int32_t index) {
    if (const std::int32_t* member = record().getIntRef(id, index)) return *member;
    if (const auto* set = record().getIntSetRef(id, index)) {
        if (!isInside(index, set->size())) return 0;
        return *std::next(set->begin(), index);
    }
    return 0;
}

std::uint32_t CSStructPropertyAccessor::getUInt(std::int32_t id, std::int32_t index) {
    return valueOr(record().getUIntRef(id, index));
}

std::int64_t CSStructPropertyAccessor::getInt64(std::int32_t id, std::int32_t index) {
    return valueOr(record().getInt64Ref(id, index));
}

std::uint64_t CSStructPropertyAccessor::getUInt64(std::int32_t id, std::int32_t index) {
    return valueOr(record().getUInt64Ref(id, index));
}

double CSStructPropertyAccessor::getDouble(std::int32_t id, std::int32_t index) {
    return valueOr(record().getDoubleRef(id, index));
}

CMObject* CSStructPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    if (index != -1) {
        if (const auto* list = record().getObjectVectorRef(id, index)) {
            if (!isInside(index, list->size())) throw std::out_of_range("object list index");
            return (*list)[static_cast<std::size_t>(index)];
        }
    }
    CMObject** member = record().getObjectRef(id, index);
    return member != nullptr ? *member : nullptr;
}

std::string CSStructPropertyAccessor::getData(std::int32_t id, const std::uint8_t** data, std::int32_t* length,
                                              std::int32_t index) {
    const CMBookmarkedPath* member = record().getDataRef(id, index);
    if (member == nullptr) return {};
    if (data != nullptr) *data = member->getBookmarkData();
    if (length != nullptr) *length = member->getBookmarkLength();
    return member->getPath();
}

std::int32_t CSStructPropertyAccessor::getCount(std::int32_t id) {
    if (const auto* objects = record().getObjectVectorRef(id, -1)) return static_cast<std::int32_t>(objects->size());
    if (const auto* strings = record().getStringVectorRef(id, -1)) return static_cast<std::int32_t>(strings->size());
    if (const auto* ints = record().getIntSetRef(id, -1)) return static_cast<std::int32_t>(ints->size());
    return 0;
}

void CSStructPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t index) {
    store(record().getBoolRef(id, index), value);
}

void CSStructPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t index) {
    store(record().getStringRef(id, index), value);
    if (auto* list = record().getStringVectorRef(id, index)) {
        if (isInside(index, list->size())) {
            (*list)[static_cast<std::size_t>(index)] = value;
        } else {
            list->push_back(value);
        }
    }
}

void CSStructPropertyAccessor::setByte(std::int32_t id, std::uint8_t value, std::int32_t index) {
    store(record().getByteRef(id, index), value);
}

void CSStructPropertyAccessor::setUShort(std::int32_t id, std::uint16_t value, std::int32_t index) {
    store(record().getUShortRef(id, index), value);
}

void CSStructPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t index) {
    store(record().getIntRef(id, index), value);
    if (auto* set = record().getIntSetRef(id, index)) set->insert(value);
}

void CSStructPropertyAccessor::setUInt(std::int32_t id, std::uint32_t value, std::int32_t index) {
    store(record().getUIntRef(id, index), value);
}

void CSStructPropertyAccessor::setInt64(std::int32_t id, std::int64_t value, std::int32_t index) {
    store(record().getInt64Ref(id, index), value);
}

void CSStructPropertyAccessor::setUInt64(std::int32_t id, std::uint64_t value, std::int32_t index) {
    store(record().getUInt64Ref(id, index), value);
}

void CSStructPropertyAccessor::setDouble(std::int32_t id, double value, std::int32_t index) {
    store(record().getDoubleRef(id, index), value);
}

void CSStructPropertyAccessor::setData(std::int32_t id, const std::string& text, const std::uint8_t* data,
                                       std::int32_t length, std::int32_t index) {
    CMBookmarkedPath* member = record().getDataRef(id, index);
    if (member == nullptr) return;
    member->setPath(text);
    member->setBookmark(data, length);
}

void CSStructPropertyAccessor::insertString(std::int32_t id, const std::string& value, std::int32_t index) {
    auto* list = record().getStringVectorRef(id, index);
    if (list == nullptr) return;
    list->insert(isInside(index, list->size()) ? list->begin() + index : list->end(), value);
}

void CSStructPropertyAccessor::insertInt(std::int32_t id, std::int32_t value, std::int32_t index) {
    if (auto* set = record().getIntSetRef(id, index)) set->insert(value);
}

void CSStructPropertyAccessor::removeInt(std::int32_t id, std::int32_t value) {
    if (auto* set = record().getIntSetRef(id, -1)) set->erase(value);
}

void CSStructPropertyAccessor::removeAllInts(std::int32_t id) {
    if (auto* set = record().getIntSetRef(id, -1)) set->clear();
}

void CSStructPropertyAccessor::removeString(std::int32_t id, const std::string& value) {
    auto* list = record().getStringVectorRef(id, -1);
    if (list == nullptr) return;
    auto found = std::find(list->begin(), list->end(), value);
    if (found != list->end()) list->erase(found);
}

void CSStructPropertyAccessor::removeStringAt(std::int32_t id, std::int32_t index) {
    auto* list = record().getStringVectorRef(id, index);
    if (list != nullptr && isInside(index, list->size())) list->erase(list->begin() + index);
}

void CSStructPropertyAccessor::removeAllStrings(std::int32_t id) {
    if (auto* list = record().getStringVectorRef(id, -1)) list->clear();
}

bool CSStructPropertyAccessor::_ownsObject(std::int32_t id, CMObject* object) {
    if (object == nullptr || !record().ownsObjects(id)) return false;
    return record().getObjectRef(id, -1) != nullptr || record().getObjectVectorRef(id, -1) != nullptr;
}

void CSStructPropertyAccessor::_setObject(std::int32_t id, CMObject* object, std::int32_t index) {
    CMObject** member = record().getObjectRef(id, index);
    if (member == nullptr || *member == object) return;
    CMObject* old = *member;
    *member = object;
    if (record().ownsObjects(id)) discard(old);
}

void CSStructPropertyAccessor::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    auto* list = record().getObjectVectorRef(id, index);
    if (list == nullptr) return;
    const bool inside = index >= 0 && static_cast<std::size_t>(index) <= list->size();
    list->insert(inside ? list->begin() + index : list->end(), object);
}

void CSStructPropertyAccessor::_removeObject(std::int32_t id, CMObject* object) {
    auto* list = record().getObjectVectorRef(id, -1);
    if (list == nullptr) return;
    auto found = std::find(list->begin(), list->end(), object);
    if (found != list->end()) list->erase(found);
}

void CSStructPropertyAccessor::_removeObjectAt(std::int32_t id, std::int32_t index) {
    auto* list = record().getObjectVectorRef(id, index);
    if (list != nullptr && isInside(index, list->size())) list->erase(list->begin() + index);
}

void CSStructPropertyAccessor::_removeAllObjects(std::int32_t id) {
    if (auto* list = record().getObjectVectorRef(id, -1)) list->clear();
}
