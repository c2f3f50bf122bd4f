// The hybrid table field.
#include "engine/model/CMHybridTableField.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

// Positions 1 to 60; '-' are the named members above, the others belong to other database kinds.
constexpr std::string_view kLayout =
    "-----btbtt-itbb-ttbbtt"
    "----------------"
    "tiiittitittbtbbbbbbbib";
static_assert(kLayout.size() == 60 && CMHybridReservedProperties::isValidLayout(kLayout));

}  // namespace

CMHybridTableField::CMHybridTableField() : CMHybridBase(ObjectType::CMHybridTableField), reserved_(kLayout) {}

CMHybridTableField::~CMHybridTableField() = default;

CMHybridTableField* CMHybridTableField::copy() const { return new CMHybridTableField(*this); }
