// The profile manager form factory and the accessor of the profile manager's records.
#include "engine/accessors/CSProfileManagerForm.h"

#include <bit>
#include <vector>

#include "engine/model/tools/CMProfileManagerForm.h"

namespace {

// The record at the index; std::vector::at refuses an index outside the list (a negative one included).
CMProfileManagerItem& recordAt(std::vector<CMProfileManagerItem>& items, std::int32_t index) {
    return items.at(index < 0 ? items.size() : static_cast<std::size_t>(index));
}

bool isCountedId(std::int32_t id) {
    return id == 0 || id == 1 || id == 3 || (id >= 5 && id <= 8) || (id >= 11 && id <= 14) || id == 21 || id == 22 ||
           id == 24;
}

}  // namespace

ICSProfileManagerForm* CSProfileManagerFormFactory::create(std::int32_t formKind, CMObject* object,
                                                           CMJobInfo* jobInfo) {
    CSProfileManagerFormMaker maker = m_makers.find(formKind);
    return maker != nullptr ? maker(m_appFactory, object, jobInfo) : nullptr;
}

void CSProfileManagerFormFactory::registerForm(std::int32_t formKind, CSProfileManagerFormMaker maker) {
    m_makers.set(formKind, maker);
}

CMProfileManagerForm& CSProfileManagerFormPropertyAccessor::form() const {
    return static_cast<CMProfileManagerForm&>(*m_accessedObject);
}

bool CSProfileManagerFormPropertyAccessor::getBool(std::int32_t id, std::int32_t index) {
    if (!CMProfileManagerItem::isFlagId(id)) return false;
    return *recordAt(form().items(), index).boolRef(id);
}

std::string CSProfileManagerFormPropertyAccessor::getString(std::int32_t id, std::int32_t index) {
    if (!CMProfileManagerItem::isStringId(id)) return {};
    return *recordAt(form().items(), index).stringRef(id);
}

std::int32_t CSProfileManagerFormPropertyAccessor::getInt(std::int32_t id, std::int32_t index) {
    if (!CMProfileManagerItem::isIntId(id)) return 0;
    return *recordAt(form().items(), index).intRef(id);
}

std::uint64_t CSProfileManagerFormPropertyAccessor::getUInt64(std::int32_t id, std::int32_t index) {
    if (id != CMProfileManagerItem::kTimeId) return 0;
    return std::bit_cast<std::uint64_t>(recordAt(form().items(), index).time);
}

std::int32_t CSProfileManagerFormPropertyAccessor::getCount(std::int32_t id) {
    return isCountedId(id) ? static_cast<std::int32_t>(form().items().size()) : 0;
}

void CSProfileManagerFormPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t index) {
    if (!CMProfileManagerItem::isFlagId(id)) return;
    *recordAt(form().items(), index).boolRef(id) = value;
}

void CSProfileManagerFormPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t index) {
    if (!CMProfileManagerItem::isStringId(id)) return;
    *recordAt(form().items(), index).stringRef(id) = value;
}

void CSProfileManagerFormPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t index) {
    if (!CMProfileManagerItem::isIntId(id)) return;
    *recordAt(form().items(), index).intRef(id) = value;
}

void CSProfileManagerFormPropertyAccessor::setUInt64(std::int32_t id, std::uint64_t value, std::int32_t index) {
    if (id != CMProfileManagerItem::kTimeId) return;
    recordAt(form().items(), index).time = std::bit_cast<double>(value);
}
