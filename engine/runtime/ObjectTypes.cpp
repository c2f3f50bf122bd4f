// Words of the object-type codes, both ways.
#include "engine/runtime/ObjectTypes.h"

#include <iterator>

#include "engine/runtime/WordTable.h"

namespace {

#define CORELLINE_OBJECT_TYPE_ROW(constant, code, word) {code, word},
constexpr WordTable::Entry kObjectTypes[] = {CORELLINE_OBJECT_TYPES(CORELLINE_OBJECT_TYPE_ROW)};
#undef CORELLINE_OBJECT_TYPE_ROW

// A code is given once, in code order, inside the fixed range.
constexpr bool isStrictlyOrderedInRange() {
    for (std::size_t i = 0; i < std::size(kObjectTypes); ++i) {
        if (kObjectTypes[i].code < ObjectType::First || kObjectTypes[i].code > ObjectType::Last) {
            return false;
        }
        if (i > 0 && kObjectTypes[i - 1].code >= kObjectTypes[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(isStrictlyOrderedInRange(), "object-type codes must be unique, in code order and within First..Last");

const WordTable& table() {
    static const WordTable words(kObjectTypes, std::size(kObjectTypes));
    return words;
}

}  // namespace

std::string objectTypeName(int code) { return table().name(code); }

int objectTypeFromName(const std::string& name) { return table().parse(name, ObjectType::Fallback); }
