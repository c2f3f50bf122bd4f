// The profile manager's records and form model.
#include "engine/model/tools/CMProfileManagerForm.h"

#include "engine/runtime/ObjectTypes.h"

bool CMProfileManagerItem::isStringId(std::int32_t id) {
    return id == 0 || id == 1 || id == 3 || (id >= 5 && id <= 9) || (id >= 11 && id <= 14) || id == 19 || id == 21 ||
           id == 22 || id == 24;
}

bool CMProfileManagerItem::isIntId(std::int32_t id) {
    return id == 2 || id == 4 || id == 10 || id == 17 || id == 20 || id == 23;
}

bool CMProfileManagerItem::isFlagId(std::int32_t id) { return id == 15 || id == 16; }

CMProfileManagerItem::CMProfileManagerItem() {
    m_flags[16] = true;
    m_ints[23] = 7;
}

std::string* CMProfileManagerItem::stringRef(std::int32_t id) { return isStringId(id) ? &m_strings[id] : nullptr; }

std::int32_t* CMProfileManagerItem::intRef(std::int32_t id) { return isIntId(id) ? &m_ints[id] : nullptr; }

bool* CMProfileManagerItem::boolRef(std::int32_t id) { return isFlagId(id) ? &m_flags[id] : nullptr; }

CMProfileManagerForm::CMProfileManagerForm() : CMForm(ObjectType::CMProfileManagerForm) {}

void CMProfileManagerForm::removeItemAt(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_items.size()) m_items.erase(m_items.begin() + index);
}
